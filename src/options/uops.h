// The Options dialog: the player settings, their previews, and applying them to the game.
// SPDX-License-Identifier: MIT
#pragma once

#include "logic/rules.h"
#include "widgets/choicelist.h"
#include "widgets/circleshape.h"
#include "widgets/colorbar.h"
#include "widgets/colors.h"
#include "widgets/trackbar.h"
#include "widgets/windowform.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <optional>

class ColorChooser;

namespace Ui {
class Tfrmops;
}

class Tfrmops : public QDialog, private WindowForm<Ui::Tfrmops> {
    Q_OBJECT

public:
    explicit Tfrmops(QWidget* parent = nullptr);

    // Of the form's controls, those used outside the dialog: the player settings.
    QTabWidget* const Notebook1; // the tabs:
    QWidget* const Page1;        // Player 1
    QWidget* const Page2;        // Player 2
    QWidget* const Page3;        // Other: the ball's colour
    // Each player's name, paddle colour and size, keys, computer control and its skill, and the
    // preview of the paddle.
    QLineEdit* const P1Name;
    ChoiceList* const P1Color;
    QSpinBox* const P1Size;
    ChoiceList* const P1Up;
    ChoiceList* const P1Down;
    QCheckBox* const P1Auto;
    TrackBar* const P1IQ;
    ColorBar* const TestPaddle1;
    QLineEdit* const P2Name;
    ChoiceList* const P2Color;
    QSpinBox* const P2Size;
    ChoiceList* const P2Up;
    ChoiceList* const P2Down;
    QCheckBox* const P2Auto;
    TrackBar* const P2IQ;
    ColorBar* const TestPaddle2;
    // The ball's colour and its preview.
    ChoiceList* const BallColor;
    CircleShape* const TestBall;
    QPushButton* const Ok;
    QPushButton* const BitBtn1; // Cancel

    ColorChooser* ColorDialog1; // custom colour of player 1's paddle
    ColorChooser* ColorDialog2; // custom colour of player 2's paddle
    ColorChooser* ColorDialog3; // custom colour of the ball

    // Takes the custom colours and the previews' colours from the main window.
    void FormCreate();
    void P1ColorChange();
    void P2ColorChange();
    void BallColorChange();
    void SpinEdit1Change(); // player 1's paddle size
    void P2SizeChange();
    void P1UpChange();
    void P1DownChange();
    void P2UpChange();
    void P2DownChange();
    void OkClick();
    void BitBtn1Click(); // Cancel

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void connectHandlers();
    void fitCaptions();
    // A colour list's colour: its fixed item's, or its chooser's after running the chooser for
    // "Choose..."; none for no item.
    std::optional<TColor> pickColor(const ChoiceList* list, const std::array<TColor, 6>& items,
                                    ColorChooser* chooser);
    // Opens the key capture for the custom key numbered `which` when `list` is at "Choose...".
    void chooseKeyAt(const ChoiceList* list, int chooseIndex, std::int8_t which);

    bool shownByGame_ = false; // shown by the game and not hidden since
};

// The custom keys behind the key lists' "Choose..." items.
extern std::uint16_t P1UpChooseKey, P1DownChooseKey, P2UpChooseKey, P2DownChooseKey;
// Which custom key the key capture dialog fills next: one of the codes below.
extern std::int8_t CurrentChooseKey;
namespace customKey {
constexpr std::int8_t P1Down = 1, P1Up = 2, P2Down = 3, P2Up = 4;
}
extern Tfrmops* frmops;

void resetOptionsGlobals();

// What the lists' fixed items stand for, in item order; the "Choose..." item follows
// the last of them.
inline constexpr std::array<TColor, 6> P1ColorItems{clLime,   clBlack, clBlue,
                                                    clYellow, clRed,   clWhite};
inline constexpr std::array<TColor, 6> P2ColorItems{clRed,    clBlack, clBlue,
                                                    clYellow, clLime,  clWhite};
inline constexpr std::array<TColor, 6> BallColorItems{clAqua,   clRed,   clBlack,
                                                      clYellow, clGreen, clWhite};
// The key lists start with the default keys.
inline constexpr std::array<std::uint16_t, 10> P1UpItems{
    defaultP1UpKey, 87, 69, 82, 84, 49, 50, 51, 52, 53};
inline constexpr std::array<std::uint16_t, 10> P1DownItems{
    defaultP1DownKey, 83, 68, 70, 71, 90, 88, 67, 86, 66};
inline constexpr std::array<std::uint16_t, 5> P2UpItems{defaultP2UpKey, 104, 109, 33, 16};
inline constexpr std::array<std::uint16_t, 5> P2DownItems{defaultP2DownKey, 98, 107, 34, 17};

// The index of a list's "Choose..." item: just after its fixed items.
template <typename Value, std::size_t Count>
constexpr int chooseItemIndex(const std::array<Value, Count>&) {
    return static_cast<int>(Count);
}

// The value a list's item index stands for: a fixed item's, the custom value for "Choose..."
// (the index just after the fixed items), and none for -1 or any other index.
template <typename Value, std::size_t Count>
std::optional<Value> listValue(const std::array<Value, Count>& items, int index, Value custom) {
    if (index >= 0 && static_cast<std::size_t>(index) < Count)
        return items[static_cast<std::size_t>(index)];
    if (index >= 0 && static_cast<std::size_t>(index) == Count)
        return custom;
    return std::nullopt;
}

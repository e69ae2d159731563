// The Options dialog: the player settings, their previews, and applying them to the game.
#pragma once

#include "ui_uops.h"

#include <QDialog>
#include <cstdint>

class ColorChooser;

class Tfrmops : public QDialog, public Ui::Tfrmops {
    Q_OBJECT

public:
    explicit Tfrmops(QWidget* parent = nullptr);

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

private:
    void connectHandlers();
};

// The custom keys behind the key lists' "Choose..." items.
extern std::uint16_t P1UpChooseKey, P1DownChooseKey, P2UpChooseKey, P2DownChooseKey;
// Which custom key the key capture dialog fills next: 1 P1Down, 2 P1Up, 3 P2Down, 4 P2Up.
extern std::int8_t CurrentChooseKey;
extern Tfrmops* frmops;

void resetOptionsGlobals();

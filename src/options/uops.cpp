// The Options dialog: the player settings, their previews, and applying them to the game.
// SPDX-License-Identifier: MIT
#include "options/uops.h"

#include "logic/rules.h"

#include "game/tavorin.h"
#include "logic/linelist.h"
#include "options/testkey.h"
#include "ui_uops.h"
#include "widgets/application.h"
#include "widgets/colorchooser.h"
#include "widgets/controls.h"
#include "widgets/shape.h"
#include "widgets/standardicon.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QStyle>
#include <QValidator>

#include <algorithm>
#include <limits>

std::uint16_t P1UpChooseKey, P1DownChooseKey, P2UpChooseKey, P2DownChooseKey;
std::int8_t CurrentChooseKey;
Tfrmops* frmops;

void resetOptionsGlobals() {
    P1UpChooseKey = P1DownChooseKey = P2UpChooseKey = P2DownChooseKey = 0;
    CurrentChooseKey = 0;
}

namespace {

// A name is one line, also when it is pasted or dropped with line breaks: each becomes a space,
// so that the saved game keeps its lines and the name reads back as the box showed it.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        if (input.contains(u'\r') || input.contains(u'\n')) {
            pos = static_cast<int>(
                oneLine(input.first(std::clamp<qsizetype>(pos, 0, input.size()))).size());
            input = oneLine(input);
        }
        return Acceptable;
    }
};

} // namespace

Tfrmops::Tfrmops(QWidget* parent)
    : QDialog(parent), WindowForm(this), Notebook1(ui->Notebook1), Page1(ui->Page1),
      Page2(ui->Page2), Page3(ui->Page3), P1Name(ui->P1Name), P1Color(ui->P1Color),
      P1Size(ui->P1Size), P1Up(ui->P1Up), P1Down(ui->P1Down), P1Auto(ui->P1Auto), P1IQ(ui->P1IQ),
      TestPaddle1(ui->TestPaddle1), P2Name(ui->P2Name), P2Color(ui->P2Color), P2Size(ui->P2Size),
      P2Up(ui->P2Up), P2Down(ui->P2Down), P2Auto(ui->P2Auto), P2IQ(ui->P2IQ),
      TestPaddle2(ui->TestPaddle2), BallColor(ui->BallColor), TestBall(ui->TestBall), Ok(ui->Ok),
      BitBtn1(ui->BitBtn1) {
    setUpWindow(this, MinimiseBox::Shown, {662, 16}, QuitOnClose::Yes, [this] { fitCaptions(); });
    resize(296, 640);
    BitBtn1->setIcon(standardIcon(QStyle::SP_DialogCancelButton));
    Ok->setIcon(standardIcon(QStyle::SP_DialogOkButton));
    // A name may be of any length, a loaded one too.
    for (QLineEdit* name : {P1Name, P2Name}) {
        name->setMaxLength(std::numeric_limits<int>::max());
        name->setValidator(new OneLineValidator(name));
    }

    ColorDialog1 = new ColorChooser(QStringLiteral("ColorDialog1"),
                                    QStringLiteral("Choose a color for player 1"), clLime, this);
    ColorDialog2 = new ColorChooser(QStringLiteral("ColorDialog2"),
                                    QStringLiteral("Choose a color for player 2"), clRed, this);
    ColorDialog3 = new ColorChooser(QStringLiteral("ColorDialog3"),
                                    QStringLiteral("Select color For the ball"), clAqua, this);
    connectHandlers();
    FormCreate();
}

void Tfrmops::connectHandlers() {
    connectGuarded(P1Color, &QComboBox::activated, this, [this] { P1ColorChange(); });
    connectGuarded(P2Color, &QComboBox::activated, this, [this] { P2ColorChange(); });
    connectGuarded(BallColor, &QComboBox::activated, this, [this] { BallColorChange(); });
    connectGuarded(P1Size, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connectGuarded(P2Size, &QSpinBox::valueChanged, this, [this] { P2SizeChange(); });
    connectGuarded(P1Up, &QComboBox::activated, this, [this] { P1UpChange(); });
    connectGuarded(P1Down, &QComboBox::activated, this, [this] { P1DownChange(); });
    connectGuarded(P2Up, &QComboBox::activated, this, [this] { P2UpChange(); });
    connectGuarded(P2Down, &QComboBox::activated, this, [this] { P2DownChange(); });
    connectGuarded(Ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void Tfrmops::fitCaptions() {
    // Captions keep their laid-out place but are never cut off, at the bottom or at the right:
    // one too small for its text grows to it. Measuring them loads the fonts of their heights,
    // which start-up need not wait for: it is done at the first show, before the dialog is drawn.
    for (QLabel* label : findChildren<QLabel*>())
        label->resize(label->size().expandedTo(label->sizeHint()));
    ui->Label1->adjustSize();
    for (QCheckBox* box : {P1Auto, P2Auto})
        box->resize(box->size().expandedTo(box->sizeHint()));
}

void Tfrmops::showEvent(QShowEvent* event) {
    // Each time the game shows the hidden dialog: not when the window system merely re-maps it
    // (a restore after a minimise), and not when Options... is chosen while it stands open,
    // which some Qt releases also announce as a show.
    if (!event->spontaneous() && !shownByGame_) {
        shownByGame_ = true;
        guarded([this] { FormCreate(); });
    }
    QDialog::showEvent(event);
}

void Tfrmops::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        shownByGame_ = false;
    QDialog::hideEvent(event);
}

void Tfrmops::FormCreate() {
    ColorDialog3->setColor(Form1->Ball->brushColor());
    ColorDialog1->setColor(Form1->Paddle1->brushColor());
    ColorDialog2->setColor(Form1->Paddle2->brushColor());
    TestPaddle1->setColor(Form1->Paddle1->brushColor());
    TestPaddle2->setColor(Form1->Paddle2->brushColor());
    TestBall->setBrushColor(Form1->Ball->brushColor());
}

std::optional<TColor> Tfrmops::pickColor(const ChoiceList* list, const std::array<TColor, 6>& items,
                                         ColorChooser* chooser) {
    const int index = list->itemIndex();
    if (index == static_cast<int>(items.size()))
        chooser->execute(this); // a cancelled chooser keeps the custom colour
    return listValue(items, index, chooser->color());
}

void Tfrmops::P1ColorChange() {
    if (const std::optional<TColor> color = pickColor(P1Color, P1ColorItems, ColorDialog1))
        TestPaddle1->setColor(*color);
}

void Tfrmops::P2ColorChange() {
    if (const std::optional<TColor> color = pickColor(P2Color, P2ColorItems, ColorDialog2))
        TestPaddle2->setColor(*color);
}

void Tfrmops::BallColorChange() {
    if (const std::optional<TColor> color = pickColor(BallColor, BallColorItems, ColorDialog3))
        TestBall->setBrushColor(*color);
}

void Tfrmops::SpinEdit1Change() {
    setHeight(TestPaddle1, paddleHeight(P1Size->value()));
}

void Tfrmops::P2SizeChange() {
    setHeight(TestPaddle2, paddleHeight(P2Size->value()));
}

void Tfrmops::chooseKeyAt(const ChoiceList* list, int chooseIndex, std::int8_t which) {
    if (list->itemIndex() != chooseIndex)
        return;
    CurrentChooseKey = which;
    // Shown, or left open and brought forward, and active so that the next key press goes to it.
    showActive(SelectKey);
}

void Tfrmops::P1UpChange() {
    chooseKeyAt(P1Up, chooseItemIndex(P1UpItems), customKey::P1Up);
}

void Tfrmops::P1DownChange() {
    chooseKeyAt(P1Down, chooseItemIndex(P1DownItems), customKey::P1Down);
}

void Tfrmops::P2UpChange() {
    chooseKeyAt(P2Up, chooseItemIndex(P2UpItems), customKey::P2Up);
}

void Tfrmops::P2DownChange() {
    chooseKeyAt(P2Down, chooseItemIndex(P2DownItems), customKey::P2Down);
}

namespace {

template <std::size_t Count>
void applyKey(std::uint8_t& key, const ChoiceList* list,
              const std::array<std::uint16_t, Count>& items, std::uint16_t custom) {
    // The main module keeps key codes in 8 bits: a custom key counts by its low byte.
    if (const std::optional<std::uint16_t> code = listValue(items, list->itemIndex(), custom))
        key = static_cast<std::uint8_t>(*code);
}

} // namespace

void Tfrmops::OkClick() {
    setCaption(Form1->Label5, P1Name->text() + QStringLiteral("'s Score"));
    setCaption(Form1->Label7, P2Name->text() + QStringLiteral("'s Score"));
    if (const auto color = listValue(P1ColorItems, P1Color->itemIndex(), ColorDialog1->color()))
        Form1->Paddle1->setBrushColor(*color);
    if (const auto color = listValue(P2ColorItems, P2Color->itemIndex(), ColorDialog2->color()))
        Form1->Paddle2->setBrushColor(*color);
    setHeight(Form1->Paddle1, paddleHeight(P1Size->value()));
    setHeight(Form1->Paddle2, paddleHeight(P2Size->value()));
    if (const auto color = listValue(BallColorItems, BallColor->itemIndex(), ColorDialog3->color()))
        Form1->Ball->setBrushColor(*color);
    applyKey(P1UpKey, P1Up, P1UpItems, P1UpChooseKey);
    applyKey(P1DownKey, P1Down, P1DownItems, P1DownChooseKey);
    applyKey(P2DownKey, P2Down, P2DownItems, P2DownChooseKey);
    applyKey(P2UpKey, P2Up, P2UpItems, P2UpChooseKey);
    hide();
}

void Tfrmops::BitBtn1Click() {
    hide();
}

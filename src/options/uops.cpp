// The Options dialog: the player settings, their previews, and applying them to the game.
#include "options/uops.h"

#include "game/tavorin.h"
#include "platform/application.h"
#include "platform/colorchooser.h"

#include <QShowEvent>
#include <QStyle>

#include <algorithm>

std::uint16_t P1UpChooseKey, P1DownChooseKey, P2UpChooseKey, P2DownChooseKey;
std::int8_t CurrentChooseKey;
Tfrmops* frmops;

void resetOptionsGlobals() {
    P1UpChooseKey = P1DownChooseKey = P2UpChooseKey = P2DownChooseKey = 0;
    CurrentChooseKey = 0;
}

Tfrmops::Tfrmops(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(296, 640);
    move(662, 16);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    Ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    // Captions keep their laid-out place but are never cut off at the bottom.
    for (QLabel* label : findChildren<QLabel*>())
        label->resize(label->width(), std::max(label->height(), label->sizeHint().height()));
    for (QCheckBox* box : {P1Auto, P2Auto})
        box->resize(box->size().expandedTo(box->sizeHint()));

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

void Tfrmops::showEvent(QShowEvent* event) {
    // Each time the dialog is shown by the game, not when the window system merely re-maps it.
    if (!event->spontaneous())
        guarded([this] { FormCreate(); });
    QDialog::showEvent(event);
}

void Tfrmops::FormCreate() {
    ColorDialog3->setColor(Form1->Ball->brushColor());
    ColorDialog1->setColor(Form1->Paddle1->color());
    ColorDialog2->setColor(Form1->Paddle2->color());
    TestPaddle1->setColor(Form1->Paddle1->color());
    TestPaddle2->setColor(Form1->Paddle2->color());
    TestBall->setBrushColor(Form1->Ball->brushColor());
}

void Tfrmops::P1ColorChange() {}

void Tfrmops::P2ColorChange() {}

void Tfrmops::BallColorChange() {}

void Tfrmops::SpinEdit1Change() {}

void Tfrmops::P2SizeChange() {}

void Tfrmops::P1UpChange() {}

void Tfrmops::P1DownChange() {}

void Tfrmops::P2UpChange() {}

void Tfrmops::P2DownChange() {}

void Tfrmops::OkClick() {}

void Tfrmops::BitBtn1Click() {
    hide();
}

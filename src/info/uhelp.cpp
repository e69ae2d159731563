// The How To Play window: a short text on the game and its default keys.
// SPDX-License-Identifier: MIT
#include "info/uhelp.h"

#include "ui_uhelp.h"
#include "widgets/application.h"
#include "widgets/controls.h"

Tfrmhowto* frmhowto;

Tfrmhowto::Tfrmhowto(QWidget* parent)
    : QWidget(parent), WindowForm(this), Label2(ui->Label2), Button1(ui->Button1) {
    setUpWindow(this, MinimiseBox::Shown, {562, 344}, QuitOnClose::No, [this] {
        setWindowIcon(QIcon(QStringLiteral(":/pictures/howto-icon.png")));
        ui->Label1->adjustSize();
        Label2->adjustSize();
    });
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    FormCreate();
}

void Tfrmhowto::FormCreate() {
    // The lines end in a carriage return alone; Label2 breaks its lines there.
    Label2->setText(QStringLiteral("Tavorin is a simple game where a ball moves about\r"
                                   "the screen and you hit it with paddles.\r"
                                   "The defualt keys to move the paddles are Q and A for\r"
                                   "player 1 and up arrow and down arrow for player 2.\r"
                                   "To play, click the play button and hit the ball. If your\r"
                                   "opponet misses, you score. If you miss, your opponet\r"
                                   "scores. You can set the difficalty and other options under\r"
                                   "settings on the main menu."));
}

void Tfrmhowto::Button1Click() {
    close();
}

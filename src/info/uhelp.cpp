// The How To Play window: a short text on the game and its default keys.
// SPDX-License-Identifier: MIT
#include "info/uhelp.h"

#include "platform/application.h"
#include "platform/controls.h"

Tfrmhowto* frmhowto;

Tfrmhowto::Tfrmhowto(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    applyFontPixelSizes(this);
    setWindowFrame(this, MinimiseBox::Shown);
    // Closing it only hides it, and never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(562, 344);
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

void Tfrmhowto::showEvent(QShowEvent* event) {
    // Its icon is decoded and its captions measured when it is first shown, before it is drawn:
    // start-up need not do either for a window that is not on the screen.
    if (!shownBefore_) {
        shownBefore_ = true;
        setWindowIcon(QIcon(QStringLiteral(":/pictures/howto-icon.png")));
        Label1->adjustSize();
        Label2->adjustSize();
    }
    QWidget::showEvent(event);
}

void Tfrmhowto::Button1Click() {
    close();
}

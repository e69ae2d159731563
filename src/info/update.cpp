// The Update window: a panel for updates that the game never offers.
// SPDX-License-Identifier: MIT
#include "info/update.h"

#include "platform/application.h"
#include "platform/controls.h"

Tfrmupdate* frmupdate;

Tfrmupdate::Tfrmupdate(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    applyFontPixelSizes(this);
    setWindowFrame(this, MinimiseBox::Shown);
    // Closing it only hides it, and never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(462, 0);
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void Tfrmupdate::showEvent(QShowEvent* event) {
    // Its pictures are decoded and its captions measured when it is first shown, before it is
    // drawn: start-up need not do either for a window that is not on the screen.
    if (!shownBefore_) {
        shownBefore_ = true;
        for (QLabel* mark : {no1, no2, no3})
            mark->setPixmap(QPixmap(QStringLiteral(":/pictures/update-cross.png")));
        for (QLabel* mark : {err1, err2, err3})
            mark->setPixmap(QPixmap(QStringLiteral(":/pictures/update-error.png")));
        for (QLabel* mark : {yes1, yes2, yes3})
            mark->setPixmap(QPixmap(QStringLiteral(":/pictures/update-tick.png")));
        BitBtn1->setIcon(QIcon(QStringLiteral(":/pictures/update-check.png")));
        keepTextWhole(Label2);
        for (QLabel* label : {Label1, Label3, Label4, Label6})
            label->adjustSize();
    }
    QWidget::showEvent(event);
}

void Tfrmupdate::Button1Click() {
    close();
}

// The game has no updates to look for.
void Tfrmupdate::BitBtn1Click() {}

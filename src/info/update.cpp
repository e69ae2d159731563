// The Update window: a panel for updates that the game never offers.
// SPDX-License-Identifier: MIT
#include "info/update.h"

#include "platform/application.h"
#include "platform/controls.h"

Tfrmupdate* frmupdate;

Tfrmupdate::Tfrmupdate(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    applyFontPixelSizes(this);
    showPicturesWhenPolished(this);
    setWindowFrame(this, MinimiseBox::Shown);
    // Closing it only hides it, and never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(462, 0);
    fitWhenPolished(Label2, keepTextWhole);
    for (QLabel* label : {Label1, Label3, Label4, Label6})
        fitWhenPolished(label, [](QLabel* label) { label->adjustSize(); });
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void Tfrmupdate::Button1Click() {
    close();
}

// The game has no updates to look for.
void Tfrmupdate::BitBtn1Click() {}

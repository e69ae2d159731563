// The About window: the game's title, its credits and a picture.
// SPDX-License-Identifier: MIT
#include "info/about.h"

#include "platform/application.h"
#include "platform/controls.h"

TForm2* Form2;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    applyFontPixelSizes(this);
    showPicturesWhenPolished(this);
    setWindowFrame(this, MinimiseBox::Shown);
    // Closing it only hides it, and never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(368, 100);
    for (QLabel* label : {Label1, lblinfo, Label2, Label5, Label6, Label7})
        fitWhenPolished(label, keepTextWhole);
    for (QLabel* label : {Label3, Label4})
        fitWhenPolished(label, [](QLabel* label) { label->adjustSize(); });
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm2::Button1Click() {
    close();
}

// The About window: the game's title, its credits and a picture.
// SPDX-License-Identifier: MIT
#include "info/about.h"

#include "platform/application.h"
#include "platform/controls.h"

TForm2* Form2;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    applyFontPixelSizes(this);
    setWindowFrame(this, MinimiseBox::Shown);
    // Closing it only hides it, and never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(368, 100);
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm2::showEvent(QShowEvent* event) {
    // Its pictures are decoded and its captions measured when it is first shown, before it is
    // drawn: start-up need not do either for a window that is not on the screen.
    if (!shownBefore_) {
        shownBefore_ = true;
        setWindowIcon(QIcon(QStringLiteral(":/pictures/about-icon.png")));
        Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/about-picture.png")));
        for (QLabel* label : {Label1, lblinfo, Label2, Label5, Label6, Label7})
            keepTextWhole(label);
        for (QLabel* label : {Label3, Label4})
            label->adjustSize();
    }
    QWidget::showEvent(event);
}

void TForm2::Button1Click() {
    close();
}

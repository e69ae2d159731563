// The About window: the game's title, its credits and a picture.
// SPDX-License-Identifier: MIT
#include "info/about.h"

#include "ui_about.h"
#include "widgets/application.h"
#include "widgets/controls.h"

// Hands setUpWindow a callback that sets the window's icon, picture and label sizes, and connects
// the one button so that a click closes the window.
TForm2* Form2;

// WindowForm is a base class, so it is built before the const member Image1 takes its pointer from
// ui.
TForm2::TForm2(QWidget* parent) : QWidget(parent), WindowForm(this), Image1(ui->Image1) {
    setUpWindow(this, MinimiseBox::Shown, {368, 100}, QuitOnClose::No, [this] {
        setWindowIcon(QIcon(QStringLiteral(":/pictures/about-icon.png")));
        Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/about-picture.png")));
        for (QLabel* label :
             {ui->Label1, ui->lblinfo, ui->Label2, ui->Label5, ui->Label6, ui->Label7})
            keepTextWhole(label);
        for (QLabel* label : {ui->Label3, ui->Label4})
            label->adjustSize();
    });
    connectGuarded(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm2::Button1Click() {
    close();
}

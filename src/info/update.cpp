// The Update window: a panel for updates that the game never offers.
// SPDX-License-Identifier: MIT
#include "info/update.h"

#include "ui_update.h"
#include "widgets/application.h"
#include "widgets/controls.h"

// Puts cross, error and tick pictures on the marks of three steps, sizes the labels and connects
// two buttons. Button1 closes the window; BitBtn1 runs an empty handler, so a click on it changes
// neither the marks nor the staitus list.
Tfrmupdate* frmupdate;

Tfrmupdate::Tfrmupdate(QWidget* parent)
    : QWidget(parent), WindowForm(this), no1(ui->no1), err1(ui->err1), yes1(ui->yes1), no2(ui->no2),
      err2(ui->err2), yes2(ui->yes2), no3(ui->no3), err3(ui->err3), yes3(ui->yes3),
      staitus(ui->staitus), BitBtn1(ui->BitBtn1), Button1(ui->Button1) {
    setUpWindow(this, MinimiseBox::Shown, {462, 0}, QuitOnClose::No, [this] {
        // The loops go by kind of mark, not by step: step 1 gets its cross through no1 here, then
        // its error through err1 and its tick through yes1 below.
        for (QLabel* mark : {no1, no2, no3})
            mark->setPixmap(QPixmap(QStringLiteral(":/pictures/update-cross.png")));
        for (QLabel* mark : {err1, err2, err3})
            mark->setPixmap(QPixmap(QStringLiteral(":/pictures/update-error.png")));
        for (QLabel* mark : {yes1, yes2, yes3})
            mark->setPixmap(QPixmap(QStringLiteral(":/pictures/update-tick.png")));
        BitBtn1->setIcon(QIcon(QStringLiteral(":/pictures/update-check.png")));
        keepTextWhole(ui->Label2);
        for (QLabel* label : {ui->Label1, ui->Label3, ui->Label4, ui->Label6})
            label->adjustSize();
    });
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void Tfrmupdate::Button1Click() {
    close();
}

// The game has no updates to look for.
void Tfrmupdate::BitBtn1Click() {}

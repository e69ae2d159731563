// The Update window: a panel for updates that the game never offers.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/listbox.h"
#include "widgets/windowform.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace Ui {
class Tfrmupdate;
}

class Tfrmupdate : public QWidget, private WindowForm<Ui::Tfrmupdate> {
    Q_OBJECT

public:
    explicit Tfrmupdate(QWidget* parent = nullptr);

    // Of the form's controls, those used outside the window.
    // The marks of the three steps (check, download, install): a cross, an error, a tick.
    QLabel* const no1;
    QLabel* const err1;
    QLabel* const yes1;
    QLabel* const no2;
    QLabel* const err2;
    QLabel* const yes2;
    QLabel* const no3;
    QLabel* const err3;
    QLabel* const yes3;
    ListBox* const staitus;     // Status:
    QPushButton* const BitBtn1; // Check for updates
    QPushButton* const Button1; // Close

    void Button1Click(); // Close
    void BitBtn1Click(); // Check for updates
};

extern Tfrmupdate* frmupdate;

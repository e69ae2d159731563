// The How To Play window: a short text on the game and its default keys.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/linebreaklabel.h"
#include "widgets/windowform.h"

#include <QPushButton>
#include <QWidget>

namespace Ui {
class Tfrmhowto;
}

class Tfrmhowto : public QWidget, private WindowForm<Ui::Tfrmhowto> {
    Q_OBJECT

public:
    explicit Tfrmhowto(QWidget* parent = nullptr);

    // Of the form's controls, those used outside the window.
    LineBreakLabel* const Label2; // the text
    QPushButton* const Button1;   // Close

    void FormCreate();
    void Button1Click(); // Close
};

extern Tfrmhowto* frmhowto;

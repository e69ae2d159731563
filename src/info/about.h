// The About window: the game's title, its credits and a picture.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/windowform.h"

#include <QLabel>
#include <QWidget>

namespace Ui {
class TForm2;
}

class TForm2 : public QWidget, private WindowForm<Ui::TForm2> {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    // Of the form's controls, the one used outside the window: the picture.
    QLabel* const Image1;

    void Button1Click(); // Close
};

extern TForm2* Form2;

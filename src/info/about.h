// The About window: the game's title, its credits and a picture.
// SPDX-License-Identifier: MIT
#pragma once

#include "ui_about.h"

#include <QWidget>

class TForm2 : public QWidget, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    void Button1Click(); // Close

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shownBefore_ = false;
};

extern TForm2* Form2;

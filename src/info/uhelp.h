// The How To Play window: a short text on the game and its default keys.
// SPDX-License-Identifier: MIT
#pragma once

#include "ui_uhelp.h"

#include <QWidget>

class Tfrmhowto : public QWidget, public Ui::Tfrmhowto {
    Q_OBJECT

public:
    explicit Tfrmhowto(QWidget* parent = nullptr);

    void FormCreate();
    void Button1Click(); // Close

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shownBefore_ = false;
};

extern Tfrmhowto* frmhowto;

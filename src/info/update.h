// The Update window: a panel for updates that the game never offers.
// SPDX-License-Identifier: MIT
#pragma once

#include "ui_update.h"

#include <QWidget>

class Tfrmupdate : public QWidget, public Ui::Tfrmupdate {
    Q_OBJECT

public:
    explicit Tfrmupdate(QWidget* parent = nullptr);

    void Button1Click(); // Close
    void BitBtn1Click(); // Check for updates

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shownBefore_ = false;
};

extern Tfrmupdate* frmupdate;

// The key capture dialog: waits for one key press and stores it as a custom key.
// SPDX-License-Identifier: MIT
#pragma once

#include "ui_testkey.h"

#include <QWidget>
#include <cstdint>

class QKeyEvent;

class TSelectKey : public QWidget, public Ui::TSelectKey {
    Q_OBJECT

public:
    explicit TSelectKey(QWidget* parent = nullptr);

    // Stores the key in the custom key that CurrentChooseKey names, then hides.
    void FormKeyDown(std::uint16_t Key, Qt::KeyboardModifiers Shift);
    void BitBtn1Click(); // Cancel

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyWentDown(const QKeyEvent& key);

    bool promptFitted_ = false;
};

extern TSelectKey* SelectKey;

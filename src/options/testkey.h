// The key capture dialog: waits for one key press and stores it as a custom key.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/windowform.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstdint>

class QKeyEvent;

namespace Ui {
class TSelectKey;
}

class TSelectKey : public QWidget, private WindowForm<Ui::TSelectKey> {
    Q_OBJECT

public:
    explicit TSelectKey(QWidget* parent = nullptr);

    // Stores the key in the custom key that CurrentChooseKey names, then hides.
    void FormKeyDown(std::uint16_t Key, Qt::KeyboardModifiers Shift);
    void BitBtn1Click(); // Cancel

    // The form's controls, used outside the window too.
    QLabel* const Label1;       // the prompt
    QPushButton* const BitBtn1; // Cancel

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyWentDown(const QKeyEvent& key);
};

extern TSelectKey* SelectKey;

// A drop-down list whose value is its item index; setting its text selects the matching item.
// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

class ChoiceList : public QComboBox {
    Q_OBJECT

public:
    explicit ChoiceList(QWidget* parent = nullptr);

    int itemIndex() const { return currentIndex(); }
    // Selects an item by its index; -1 selects none. Runs no change handler.
    void setItemIndex(int index);
    // Selects the item with exactly this text, or none when no item has it.
    void setText(const QString& text);
    QString text() const { return currentText(); }

    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The open list has closed at a key (Return, Enter, Escape) whose press is yet to come.
    bool closedAtKey_ = false;
};

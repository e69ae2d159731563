// A drop-down list whose value is its item index; setting its text selects the matching item.
// SPDX-License-Identifier: MIT
#include "widgets/choicelist.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <utility>

ChoiceList::ChoiceList(QWidget* parent) : QComboBox(parent) {}

void ChoiceList::setItemIndex(int index) {
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void ChoiceList::setText(const QString& text) {
    setItemIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ChoiceList::showPopup() {
    // The open list is made at its first showing; watching it from then on costs start-up nothing.
    view()->installEventFilter(this);
    QComboBox::showPopup();
}

bool ChoiceList::eventFilter(QObject* watched, QEvent* event) {
    // Qt's open list chooses its item at Return or Enter before the key's press is delivered (so
    // that no shortcut takes it), and closes.
    if (watched == view() && event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        choseAtKey_ = key == Qt::Key_Return || key == Qt::Key_Enter;
    } else if (watched == view() && event->type() == QEvent::KeyPress) {
        // The press came to the list, as the desktop sent it there.
        choseAtKey_ = false;
    }
    return QComboBox::eventFilter(watched, event);
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
    // Where the desktop sends the keys to the dialog's window rather than to the open list's own
    // (sway), the press of the key that chose comes to the list once closed, and would go on to
    // press the dialog's default button: the choice was all it did.
    if (std::exchange(choseAtKey_, false) &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

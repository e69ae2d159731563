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

namespace {

// The keys with which the open list closes, Return and Enter choosing its item, Escape none.
bool closesTheOpenList(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
           event.key() == Qt::Key_Escape;
}

} // namespace

bool ChoiceList::eventFilter(QObject* watched, QEvent* event) {
    // Qt's open list closes at such a key before the key's press is delivered (so that no shortcut
    // takes it).
    if (watched == view() && event->type() == QEvent::ShortcutOverride) {
        closedAtKey_ = closesTheOpenList(*static_cast<const QKeyEvent*>(event));
    } else if (watched == view() && event->type() == QEvent::KeyPress) {
        // The press came to the list, as the desktop sent it there.
        closedAtKey_ = false;
    }
    return QComboBox::eventFilter(watched, event);
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
    // Where the desktop sends the keys to the dialog's window rather than to the open list's own
    // (sway), the press of the key that closed the list comes to the list itself once closed,
    // and would go on to the dialog: to OK at Return, to Cancel at Escape. Closing the list was
    // all it did.
    if (std::exchange(closedAtKey_, false) && closesTheOpenList(*event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

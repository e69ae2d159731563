// A drop-down list whose value is its item index; setting its text selects the matching item.
// SPDX-License-Identifier: MIT
#include "widgets/choicelist.h"

ChoiceList::ChoiceList(QWidget* parent) : QComboBox(parent) {}

void ChoiceList::setItemIndex(int index) {
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void ChoiceList::setText(const QString& text) {
    setItemIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// A list box whose Qt list is made when its window is first shown.
// SPDX-License-Identifier: MIT
#include "widgets/listbox.h"

#include <QEvent>
#include <QListWidget>

ListBox::ListBox(QWidget* parent) : QWidget(parent) {
    // The list inside takes the focus; the box itself never does.
    setFocusPolicy(Qt::NoFocus);
}

int ListBox::count() const {
    return list_ ? list_->count() : 0;
}

QListWidget* ListBox::list() {
    if (!list_) {
        list_ = new QListWidget(this);
        list_->setGeometry(rect());
        // Right after the box in the window's tab order, where a list made with the window
        // would stand (Qt orders only widgets that take the focus), and the box's focus goes to
        // it.
        setFocusPolicy(Qt::StrongFocus);
        QWidget::setTabOrder(this, list_);
        setFocusPolicy(Qt::NoFocus);
        setFocusProxy(list_);
        list_->show();
    }
    return list_;
}

bool ListBox::event(QEvent* event) {
    // Shown with its window, before the window is drawn.
    if (event->type() == QEvent::Show)
        list();
    return QWidget::event(event);
}

void ListBox::resizeEvent(QResizeEvent* event) {
    if (list_)
        list_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

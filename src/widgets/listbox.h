// A list box whose Qt list is made when its window is first shown.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QListWidget;

// Until its window is first shown the list box is a bare widget of its place and size; then it
// makes Qt's list inside itself, filling it, and hands the list its place in the window's tab order
// and the focus it would take. A window that is never shown never makes the list: Qt's item views
// are a good part of what the program's code costs in memory.
class ListBox : public QWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    // The number of lines; 0 while the list is not made yet.
    int count() const;
    // The list, made now if it is not yet.
    QListWidget* list();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QListWidget* list_ = nullptr;
};

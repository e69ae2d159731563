// A colour chooser: a modal colour dialog that starts from, and remembers, its colour.
// SPDX-License-Identifier: MIT
#include "widgets/colorchooser.h"

#include <QColorDialog>
#include <QPointer>

ColorChooser::ColorChooser(const QString& objectName, const QString& title, TColor color,
                           QObject* parent)
    : QObject(parent), title_(title), color_(color) {
    setObjectName(objectName);
}

bool ColorChooser::execute(QWidget* parent) {
    QPointer<QColorDialog> dialog = new QColorDialog(toQColor(color_), parent);
    dialog->setObjectName(objectName());
    dialog->setWindowTitle(title_);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return false;
    if (accepted)
        color_ = colorFromQColor(dialog->selectedColor());
    delete dialog;
    return accepted;
}

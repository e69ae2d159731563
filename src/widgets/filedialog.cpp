// The game's file-open and file-save dialogs: their settings live with the main window, the
// dialog itself is made only when it runs.
// SPDX-License-Identifier: MIT
#include "widgets/filedialog.h"

#include <QFileDialog>
#include <QPointer>

FileDialog::FileDialog(const QString& objectName, Kind kind, const QString& title,
                       const QString& filter, QObject* parent)
    : QObject(parent), kind_(kind), title_(title), filter_(filter) {
    setObjectName(objectName);
}

bool FileDialog::execute(QWidget* parent) {
    // exec() runs an event loop of its own, in which the parent may be destroyed and take its
    // child dialog along; the QPointer then reads null instead of dangling, and the run counts as
    // cancelled.
    QPointer<QFileDialog> dialog = new QFileDialog(parent, title_);
    dialog->setObjectName(objectName());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilter(filter_);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setSizeGripEnabled(true);
    dialog->resize(441, 468);
    if (kind_ == Kind::Open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    }
    // A name from setFileName or from an earlier accepted run is selected beforehand.
    if (!fileName_.isEmpty())
        dialog->selectFile(fileName_);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return false;
    // Cancelling leaves fileName_ as it was, so the next run starts from the same name again.
    if (accepted && !dialog->selectedFiles().isEmpty())
        fileName_ = dialog->selectedFiles().constFirst();
    delete dialog;
    return accepted && !fileName_.isEmpty();
}

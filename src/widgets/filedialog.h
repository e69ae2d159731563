// The game's file-open and file-save dialogs: their settings live with the main window, the
// dialog itself is made only when it runs.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class QWidget;

class FileDialog : public QObject {
    Q_OBJECT

public:
    enum class Kind { Open, Save };

    FileDialog(const QString& objectName, Kind kind, const QString& title, const QString& filter,
               QObject* parent);

    Kind kind() const { return kind_; }
    const QString& title() const { return title_; }
    const QString& filter() const { return filter_; }
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }

    // Runs the dialog modally; true with the chosen name in fileName(), false when cancelled.
    // Qt's own dialog asks before an existing file is overwritten.
    bool execute(QWidget* parent);

private:
    Kind kind_;
    QString title_;
    QString filter_;
    QString fileName_;
};

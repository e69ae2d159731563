// The application object: its title, the error report, and the guard every handler runs through.
// SPDX-License-Identifier: MIT
#include "widgets/application.h"

#include "logic/errors.h"
#include "widgets/controls.h"
#include "widgets/showntext.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <cstdio>
#include <cstdlib>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The menu entry's name: the desktop finds the game's icon and menu entry by it (it is the
    // Wayland application id).
    setDesktopFileName(QStringLiteral("org.example.tavorin"));
}

void keepNothingBetweenRuns() {
    // Qt's file and colour dialogs keep their history, last folder and custom colours in Qt's
    // own settings file, in the user's and the system's configuration folders, and read them back
    // at the next start. The game keeps nothing between runs: those settings live in a folder
    // that cannot exist (below a device, not a folder), so that nothing is read or written.
    // Within a run the file dialogs still start where the last one ended.
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null/settings"));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    guarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

QString applicationTitle() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString errorReportText(const QString& message) {
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text + QStringLiteral("\n\nPress Ok to ignore.\nPress Cancel to stop the program.");
}

void reportError(const QString& message) {
    // A message quotes a file's value whole, which may be megabytes long: the report shows its
    // ends.
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorReportText(shownText(message)),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setObjectName(QStringLiteral("ErrorReport"));
    // The message may quote a file's text: shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    tieMessageBoxToMainWindow(&box);
    box.setEscapeButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Ok)
        terminateProgram();
}

void terminateProgram() {
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void reportCurrentException() {
    try {
        throw;
    } catch (const GameError& error) {
        reportError(error.message());
    } catch (const std::exception& error) {
        reportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
}

// The application object: its title, the error report, and the guard every handler runs through.
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <utility>

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // A safety net: an exception escaping an event handler is reported instead of crossing Qt.
    bool notify(QObject* receiver, QEvent* event) override;
};

// The game keeps nothing between runs: Qt's own dialogs read and write no settings file either.
// Called before the first dialog is made.
void keepNothingBetweenRuns();

// The program file's name without its extension; it titles every message box.
QString applicationTitle();

// The text of the error report for an error's message.
QString errorReportText(const QString& message);

// Shows the error report: OK returns, Cancel or closing the box ends the program at once.
void reportError(const QString& message);

// Ends the program at once, without running any more handlers.
[[noreturn]] void terminateProgram();

void reportCurrentException();

// Runs a handler; an error it raises ends the handler and is shown as the error report.
template <typename Handler> void guarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportCurrentException();
    }
}

// Connects a signal to a handler that runs through the guard.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context, [handler](auto&&...) { guarded(handler); });
}

// What the game's tests share: the windows as start-up makes them, and answering modal boxes.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "game/startup.h"
#include "game/tavorin.h"
#include "options/uops.h"
#include "platform/random.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {
int pendingAnswers = 0;
}

GameWindows::GameWindows() {
    resetGameGlobals();
    resetOptionsGlobals();
    resetRandom();
    createAllWindows();
}

GameWindows::~GameWindows() {
    destroyAllWindows();
}

void answerNextModal(std::function<void(QWidget*)> answer) {
    ++pendingAnswers;
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        --pendingAnswers;
        answer(modal);
        // A check that failed inside the answer returned before the box was closed: close it
        // here, so the test goes on to report the failure instead of waiting for the watchdog.
        if (QTest::currentTestFailed() && QApplication::activeModalWidget() == modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    poll->start();
}

std::function<void(QWidget*)> pressButton(const QString& buttonText, QString* text) {
    return [buttonText, text](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && text)
            *text = box->text();
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            if (button->text() == buttonText && button->isVisible()) {
                button->click();
                return;
            }
        }
        qWarning("No button \"%s\" on the modal window", qPrintable(buttonText));
        modal->close();
    };
}

bool allModalsAnswered() {
    return pendingAnswers == 0;
}

namespace {

// The fixture's lines, read once.
const QStringList& layoutFixture() {
    static const QStringList lines = [] {
        QFile fixture(QFINDTESTDATA("fixtures/layout.txt"));
        if (!fixture.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringList();
        return QString::fromUtf8(fixture.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }();
    return lines;
}

} // namespace

QStringList laidOutLines(const QString& window) {
    QStringList lines;
    for (const QString& line : layoutFixture()) {
        if (line.section(u' ', 0, 0) == window)
            lines.append(line);
    }
    return lines;
}

bool laidOutWithThisFace() {
    const QStringList& lines = layoutFixture();
    return !lines.isEmpty() &&
           QFontInfo(QApplication::font()).family() == lines.first().section(u' ', 2);
}

int laidOutLength(const QString& field, int hint) {
    if (field == u"hint")
        return hint;
    if (field.endsWith(u'+'))
        return std::max(field.chopped(1).toInt(), hint);
    return field.toInt();
}

QRect laidOutPlace(const QString& window, const QString& control, const QWidget* measured) {
    const QSize hint = measured ? measured->sizeHint() : QSize(0, 0);
    for (const QString& line : laidOutLines(window)) {
        const QStringList fields = line.split(u' ');
        if (fields.size() >= 6 && fields[1] == control)
            return QRect(fields[2].toInt(), fields[3].toInt(),
                         laidOutLength(fields[4], hint.width()),
                         laidOutLength(fields[5], hint.height()));
    }
    return {};
}

// What the game's tests share: the windows as start-up makes them, answering modal boxes, and
// what the screen shows.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "game/startup.h"
#include "game/tavorin.h"
#include "logic/random.h"
#include "options/uops.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {
// Answers asked for and not yet begun. answerNextModal() raises it and lowers it again once a
// modal window is found; allModalsAnswered() reads it.
int pendingAnswers = 0;
}

// The globals outlive the windows, so bindings, scores or levels changed by one test would reach
// the next. They are reset first, so that the windows are created from the starting values.
GameWindows::GameWindows() {
    resetGameGlobals();
    resetOptionsGlobals();
    resetRandom();
    createAllWindows();
}

GameWindows::~GameWindows() {
    destroyAllWindows();
}

// Call this before the code that opens the box: that code blocks, but the box's own event loop
// still fires this timer, which looks for a modal window every 5 ms.
void answerNextModal(std::function<void(QWidget*)> answer) {
    ++pendingAnswers;
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopped before the answer runs, because an answer may wait in an event loop, where
        // another timeout would start it a second time.
        poll->stop();
        // Deleted later and not at once, since the running lambda belongs to this timer's
        // connection.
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

// The button's text is copied into the returned function, but text is kept as a pointer and has to
// live until the answer has run. It is filled in only for a QMessageBox.
std::function<void(QWidget*)> pressButton(const QString& buttonText, QString* text) {
    return [buttonText, text](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && text)
            *text = box->text();
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            // The text must match in full, including any & that marks a shortcut.
            if (button->text() == buttonText && button->isVisible()) {
                button->click();
                return;
            }
        }
        qWarning("No button \"%s\" on the modal window", qPrintable(buttonText));
        // Closing the window lets the blocked test go on even though the button was not found.
        modal->close();
    };
}

bool allModalsAnswered() {
    return pendingAnswers == 0;
}

namespace {

// The fixture's lines, read once.
const QStringList& layoutFixture() {
    // A fixture that cannot be opened gives an empty list, which is then kept for the whole run.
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
    // The face's name runs from the third field to the end of the first line, so a name with
    // spaces stays whole.
    return !lines.isEmpty() &&
           QFontInfo(QApplication::font()).family() == lines.first().section(u' ', 2);
}

// With a hint of 80, "hint" gives 80, "75+" gives the larger value, 80, and "75" gives 75. With a
// hint of 60, "75+" gives 75.
int laidOutLength(const QString& field, int hint) {
    if (field == u"hint")
        return hint;
    if (field.endsWith(u'+'))
        return std::max(field.chopped(1).toInt(), hint);
    return field.toInt();
}

QRect laidOutPlace(const QString& window, const QString& control, const QWidget* measured) {
    // Without a widget the hint is 0, so "75+" comes out as 75 and "hint" as 0.
    const QSize hint = measured ? measured->sizeHint() : QSize(0, 0);
    for (const QString& line : laidOutLines(window)) {
        const QStringList fields = line.split(u' ');
        // The fields are window, control, x, y, width and height; shorter lines are passed over,
        // and no match gives a null rectangle.
        if (fields.size() >= 6 && fields[1] == control)
            return QRect(fields[2].toInt(), fields[3].toInt(),
                         laidOutLength(fields[4], hint.width()),
                         laidOutLength(fields[5], hint.height()));
    }
    return {};
}

QImage onScreen(QWidget* widget) {
    // Lets pending paint events run first, or the picture could show the state before them.
    QCoreApplication::processEvents();
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QString firstDifference(const QImage& shown, const QImage& expected) {
    // Checked first, because the loop below uses the first picture's bounds for both.
    if (shown.size() != expected.size())
        return QStringLiteral("size %1 x %2, not %3 x %4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(expected.width())
            .arg(expected.height());
    // Most pictures compared are equal: that is asked of the whole picture at once.
    if (shown == expected)
        return {};
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("%1, %2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(shown.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
        }
    }
    // Reached when the pictures differ as a whole, for instance in format, but each pixel has the
    // same colour; that counts as no difference.
    return {};
}

QImage repaintedWhole(QWidget* widget) {
    // update() only queues the repaint; onScreen() carries it out before it takes the picture.
    widget->update();
    return onScreen(widget);
}

QImage repaintedWhole() {
    return repaintedWhole(Form1->PnlPlayingArea);
}

bool waitForTheKeyboard(QWidget* window) {
    // An active window need not be the one with the keyboard, so the second wait asks for the
    // focus window itself.
    return QTest::qWaitForWindowActive(window) && QTest::qWaitFor([window] {
               return QGuiApplication::focusWindow() == window->windowHandle();
           });
}

// What the game's tests share: the windows as start-up makes them, answering modal boxes, and
// what the screen shows.
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Creates the six windows in start-up order on fresh globals; destroys them at the end.
class GameWindows {
public:
    GameWindows();
    ~GameWindows();
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;
};

// Waits (through the event loop) for the next modal window and hands it to the answer, which
// must close it. Call it before the code that opens the window. An answer records what it sees
// and closes the window before anything is checked: a failing check inside it would return with
// the window still open (it is then closed for it, and the test fails).
void answerNextModal(std::function<void(QWidget*)> answer);

// Presses the message box button with this text (for example "OK", "&Yes", "Cancel") and
// returns the box's text through `text` when it is given.
std::function<void(QWidget*)> pressButton(const QString& buttonText, QString* text = nullptr);

// True once every modal answer set up has run.
bool allModalsAnswered();

// The windows' laid-out geometry is pinned in one place, tests/fixtures/layout.txt: a line for
// each window and each of its named controls as the shown window has them. The window's own line
// gives its place on the screen and its client size; a control's line its place in its parent.
// The fixture's lines for one window, in the order its controls were made.
QStringList laidOutLines(const QString& window);
// Whether the application's font has the face the fixture's sizes were taken with (sizes of
// captions depend on it).
bool laidOutWithThisFace();
// A window's or control's place and size; an empty rectangle when the fixture has no such line.
// Where the game sizes the control to its text, the fixture says so ("hint", "N+") and the size
// is the platform's: that of the size hint of `measured`, the control itself as shown (nothing
// without it).
QRect laidOutPlace(const QString& window, const QString& control,
                   const QWidget* measured = nullptr);
// A size field of the fixture for a control of this size hint's length: the layout's own
// length, the hint ("hint"), or the layout's grown to the hint ("N+").
int laidOutLength(const QString& field, int hint);

// What the screen shows of the widget's rectangle, once every pending repaint has been done:
// offscreen what the window's backing store holds, on an X display the X server's pixels.
QImage onScreen(QWidget* widget);
// The first pixel where two pictures differ: "x, y is shown, not expected", or empty when none
// does.
QString firstDifference(const QImage& shown, const QImage& expected);
// The widget as a repaint of all of it draws it now, on the screen; without a widget, the
// playing area.
QImage repaintedWhole(QWidget* widget);
QImage repaintedWhole();

// Waits until the window has the keyboard. Qt counts a window active at once while a window
// standing over it (tied to it) has the keyboard; the game's held keys and pads go by the
// keyboard's window.
bool waitForTheKeyboard(QWidget* window);

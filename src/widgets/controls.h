// Small operations on Qt widgets in the terms the game's handlers use.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QLabel;
class QTimer;
class QWidget;

// A label sizes itself to its text. It shows a bounded part of a long text (see shownText), but
// keeps the whole of it as its caption.
void setCaption(QLabel* label, const QString& text);
// The text last given to setCaption, whole; or what the label shows when that was set otherwise.
QString caption(const QLabel* label);

// Starts a stopped timer or stops a running one; enabling a running timer does not restart it.
void setTimerEnabled(QTimer* timer, bool enabled);

void setHeight(QWidget* widget, int height);

// A label of fixed size keeps its place and laid-out size, but grows to the right and downwards
// where its text would be cut off (the library's fonts are narrower than most of Qt's).
void keepTextWhole(QLabel* label);

// Gives every control of the window that carries a "fontPixelSize" in its form a font of that
// height in pixels, keeping the rest of its font. Fonts are set as fonts rather than style sheets,
// which Qt would parse and apply to each control at start-up.
void applyFontPixelSizes(QWidget* window);

// A window of its own has a title, a system menu and a close box, and a minimise box when asked
// for; never a maximise box, for every window of the game has one size.
enum class MinimiseBox { Shown, Hidden };
// Whether the window counts for ending the program when the last such window closes (Qt's way
// for every window); closing one that does not only hides it.
enum class QuitOnClose { Yes, No };

// The set-up every window of the game has once its form is set up: the fonts its form gives
// (applyFontPixelSizes), its frame, its place on the screen and what closing it does.
// `firstShown`, if any, runs once, when the window is first shown and before it is drawn: there a
// window decodes its pictures and measures its captions, which start-up need not wait for while
// the window is not on the screen.
void setUpWindow(QWidget* window, MinimiseBox minimise, QPoint place, QuitOnClose quit,
                 std::function<void()> firstShown = {});

// The game's main window. Every other window of the game, and every message box, stands over it
// (the main window is their transient parent), so that a desktop places them over the game and
// takes the message boxes for the game's own; on X11 they keep the places they are given.
void setMainWindow(QWidget* window);
QWidget* mainWindow();
// The window is tied to the main window each time it is shown, before it reaches the screen.
void tieToMainWindowWhenShown(QWidget* window);
// A window that another window of the game opens stands over that one instead (while it is
// shown): closing it gives the keyboard back to its opener.
void standOver(QWidget* window, QWidget* opener);
// The same for a message box, but on X11: there Qt makes a message box the game's own already
// (transient for all its windows), and one tied to the main window would stand over its middle
// instead of the screen's.
void tieMessageBoxToMainWindow(QWidget* box);

// Shows the window, or brings it forward when it is open, and asks the desktop to give it the
// keyboard. A menu or a drop-down list that chose the command may still hold the keyboard as it
// closes, which leaves the desktop no window of the game to grant the request for (on Wayland);
// the window then asks again once the keyboard is back at a window of the game.
void showActive(QWidget* window);

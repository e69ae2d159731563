// Small operations on Qt widgets in the terms the game's handlers use.
#pragma once

#include <QString>

class QLabel;
class QTimer;
class QWidget;

// A label sizes itself to its text.
void setCaption(QLabel* label, const QString& text);

// Starts a stopped timer or stops a running one; enabling a running timer does not restart it.
void setTimerEnabled(QTimer* timer, bool enabled);

void setLeft(QWidget* widget, int left);
void setTop(QWidget* widget, int top);
void setHeight(QWidget* widget, int height);

// A label of fixed size keeps its place and laid-out size, but grows to the right and downwards
// where its text would be cut off (the library's fonts are narrower than most of Qt's).
void keepTextWhole(QLabel* label);

// A window of its own with a title, a system menu and a close box, and a minimise box when asked
// for; never a maximise box, for every window of the game has one size.
enum class MinimiseBox { Shown, Hidden };
void setWindowFrame(QWidget* window, MinimiseBox minimise);

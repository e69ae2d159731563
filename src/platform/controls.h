// Small operations on Qt widgets in the terms the game's handlers use.
#pragma once

#include <QString>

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

void setLeft(QWidget* widget, int left);
void setTop(QWidget* widget, int top);
void setHeight(QWidget* widget, int height);

// A label of fixed size keeps its place and laid-out size, but grows to the right and downwards
// where its text would be cut off (the library's fonts are narrower than most of Qt's).
void keepTextWhole(QLabel* label);

// Small operations on Qt widgets in the terms the game's handlers use.
#include "platform/controls.h"

#include "platform/showntext.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The property that keeps a caption cut for showing whole: the text shown, then the whole text.
const char* const wholeCaption = "wholeCaption";

} // namespace

void setCaption(QLabel* label, const QString& text) {
    // Captions carry names and loaded texts: shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    const QString shown = shownText(text);
    label->setProperty(wholeCaption, shown.size() == text.size()
                                         ? QVariant()
                                         : QVariant(QStringList{shown, text}));
    label->setText(shown);
    label->adjustSize();
}

QString caption(const QLabel* label) {
    const QStringList whole = label->property(wholeCaption).toStringList();
    return whole.size() == 2 && whole[0] == label->text() ? whole[1] : label->text();
}

void setTimerEnabled(QTimer* timer, bool enabled) {
    if (enabled && !timer->isActive())
        timer->start();
    else if (!enabled && timer->isActive())
        timer->stop();
}

void setLeft(QWidget* widget, int left) {
    widget->move(left, widget->y());
}
void setTop(QWidget* widget, int top) {
    widget->move(widget->x(), top);
}
void setHeight(QWidget* widget, int height) {
    widget->resize(widget->width(), std::max(height, 0));
}

void keepTextWhole(QLabel* label) {
    label->resize(label->size().expandedTo(label->sizeHint()));
}

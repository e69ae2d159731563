// Small operations on Qt widgets in the terms the game's handlers use.
// SPDX-License-Identifier: MIT
#include "platform/controls.h"

#include "platform/showntext.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <QEvent>
#include <QPaintEvent>
#include <QPixmap>

#include <algorithm>

namespace {

// The property that keeps a caption cut for showing whole: the text shown, then the whole text.
const char* const wholeCaption = "wholeCaption";

} // namespace

void setCaption(QLabel* label, const QString& text) {
    // Captions carry names and loaded texts: shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    const QString shown = shownText(text);
    if (shown.size() != text.size())
        label->setProperty(wholeCaption, QStringList{shown, text});
    else if (label->property(wholeCaption).isValid())
        label->setProperty(wholeCaption, QVariant());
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

// A move to where the widget already is is no move: Qt would still have the parent work out
// again which of its children cover it.
void setLeft(QWidget* widget, int left) {
    if (left != widget->x())
        widget->move(left, widget->y());
}
void setTop(QWidget* widget, int top) {
    if (top != widget->y())
        widget->move(widget->x(), top);
}
void setPlace(QWidget* widget, int left, int top) {
    if (left != widget->x() || top != widget->y())
        widget->move(left, top);
}
void setHeight(QWidget* widget, int height) {
    widget->resize(widget->width(), std::max(height, 0));
}

void keepTextWhole(QLabel* label) {
    label->resize(label->size().expandedTo(label->sizeHint()));
}

void applyFontPixelSizes(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const int pixels = control->property("fontPixelSize").toInt();
        if (pixels <= 0)
            continue;
        QFont font = control->font();
        font.setPixelSize(pixels);
        control->setFont(font);
    }
}

namespace {

class FitWhenPolished : public QObject {
public:
    FitWhenPolished(QLabel* label, void (*fit)(QLabel*)) : QObject(label), fit_(fit) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish)
            return false;
        // The label takes its polish (style, font) first, then is measured, once.
        watched->removeEventFilter(this);
        watched->event(event);
        fit_(static_cast<QLabel*>(watched));
        deleteLater();
        return true;
    }

private:
    void (*fit_)(QLabel*);
};

} // namespace

void fitWhenPolished(QLabel* label, void (*fit)(QLabel*)) {
    if (label->testAttribute(Qt::WA_WState_Polished))
        fit(label);
    else
        new FitWhenPolished(label, fit);
}

void showPicturesWhenPolished(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->property("picture").isValid())
            fitWhenPolished(label, [](QLabel* shown) {
                shown->setPixmap(QPixmap(shown->property("picture").toString()));
            });
    }
}

namespace {

class SkipPaintsInsideBorder : public QObject {
public:
    explicit SkipPaintsInsideBorder(QFrame* frame) : QObject(frame), frame_(frame) {
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != frame_ || event->type() != QEvent::Paint)
            return false;
        // Only a frame with no background of its own paints nothing inside its border; the
        // window's background beneath is painted by Qt before this event.
        if (frame_->autoFillBackground() || frame_->testAttribute(Qt::WA_StyledBackground))
            return false;
        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        return (region - frame_->contentsRect()).isEmpty();
    }

private:
    QFrame* frame_;
};

} // namespace

void skipPaintsInsideBorder(QFrame* frame) {
    new SkipPaintsInsideBorder(frame);
}

void setWindowFrame(QWidget* window, MinimiseBox minimise) {
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimise == MinimiseBox::Shown)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
}

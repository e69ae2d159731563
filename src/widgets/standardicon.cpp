// The style's standard pictures for menu items and buttons, fetched from the style only when first
// drawn.
// SPDX-License-Identifier: MIT
#include "widgets/standardicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <memory>
#include <optional>

namespace {

class DeferredStandardIcon : public QIconEngine {
public:
    explicit DeferredStandardIcon(QStyle::StandardPixmap which)
        : which_(which), icon_(std::make_shared<std::optional<QIcon>>()) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // Qt asks for the size in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        if (scale <= 1.0)
            return pixmap(size, mode, state);
        return icon().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& icon() {
        if (!*icon_)
            *icon_ = QApplication::style()->standardIcon(which_);
        return **icon_;
    }

    QStyle::StandardPixmap which_;
    // Shared by the copies Qt makes of the icon, so the style is asked once.
    std::shared_ptr<std::optional<QIcon>> icon_;
};

} // namespace

QIcon standardIcon(QStyle::StandardPixmap which) {
    return QIcon(new DeferredStandardIcon(which));
}

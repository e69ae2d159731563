// A colour chooser: a modal colour dialog that starts from, and remembers, its colour.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/colors.h"

#include <QObject>
#include <QString>

class QWidget;

class ColorChooser : public QObject {
    Q_OBJECT

public:
    ColorChooser(const QString& objectName, const QString& title, TColor color, QObject* parent);

    const QString& title() const { return title_; }
    TColor color() const { return color_; }
    void setColor(TColor color) { color_ = color; }

    // Runs the dialog; true and the picked colour when the player accepts, the colour unchanged
    // otherwise.
    bool execute(QWidget* parent);

private:
    QString title_;
    TColor color_;
};

// What the benchmarks that play a rally share: a point's message answered at once.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/tavorin.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

// Answers the message of a point and serves again, so that a measured rally never waits on it.
// Installed as the application's event filter.
class PointAnswer : public QObject {
public:
    int points = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                ++points;
                QMetaObject::invokeMethod(
                    box, [box] { box->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
                QTimer::singleShot(0, Form1, [] { Form1->BtnStartClick(); });
            }
        }
        return false;
    }
};

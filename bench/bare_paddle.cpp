// The floor of a paddle's answer to a key: a bare Qt window of the game's size that moves a
// paddle-sized widget by 20 pixels on Q (up) and A (down), each press and each of the desktop's
// repeats. With "--rally MS", once 's' comes on the control pipe, it shows the motion of a rally
// every MS: a ball-sized widget crossing, a second paddle-sized widget following it, and a clock
// label changing every 20 steps.
// SPDX-License-Identifier: MIT
//
// bare_paddle [--control PIPE] [--rally MS]
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

QWidget* block(QWidget* parent, const QRect& place, Qt::GlobalColor colour) {
    auto* widget = new QWidget(parent);
    widget->setGeometry(place);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

class Window : public QWidget {
public:
    Window() {
        setWindowTitle(QStringLiteral("Bare paddle"));
        setFixedSize(688, 460);
        move(218, 182);
        paddle_ = block(this, {2, 138, 14, 60}, Qt::green);
        other_ = block(this, {672, 138, 14, 60}, Qt::red);
        ball_ = block(this, {313, 160, 18, 17}, Qt::cyan);
        clock_ = new QLabel(QStringLiteral("0"), this);
        clock_->setGeometry(336, 420, 40, 16);
        connect(&rally_, &QTimer::timeout, this, [this] { step(); });
        rally_.setTimerType(Qt::PreciseTimer);
    }
    void startRally(int interval) { rally_.start(interval); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int by = event->key() == Qt::Key_Q ? -20 : event->key() == Qt::Key_A ? 20 : 0;
        if (by != 0)
            paddle_->move(2, std::clamp(paddle_->y() + by, 2, 362 - paddle_->height()));
    }

private:
    void step() {
        QPoint at = ball_->pos() + QPoint(dx_, dy_);
        if (at.x() < 20 || at.x() > 650)
            dx_ = -dx_;
        if (at.y() < 2 || at.y() > 340)
            dy_ = -dy_;
        ball_->move(at);
        other_->move(672, std::clamp(at.y() - 20, 2, 302));
        if (++steps_ % 20 == 0)
            clock_->setText(QString::number(steps_ / 20));
    }

    QWidget *paddle_, *other_, *ball_;
    QLabel* clock_;
    QTimer rally_;
    int dx_ = 7, dy_ = 3, steps_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QString control;
    int rally = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--control"))
            control = args[i + 1];
        if (args[i] == QLatin1String("--rally"))
            rally = args[i + 1].toInt();
    }
    Window window;
    window.show();
    if (!control.isEmpty()) {
        const int pipe = open(QFile::encodeName(control).constData(), O_RDONLY | O_NONBLOCK);
        auto* notifier = new QSocketNotifier(pipe, QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, [&, pipe] {
            char said[16];
            for (ssize_t length; (length = read(pipe, said, sizeof said)) > 0;) {
                if (std::find(said, said + length, 's') != said + length && rally > 0)
                    window.startRally(rally);
            }
        });
    }
    return app.exec();
}

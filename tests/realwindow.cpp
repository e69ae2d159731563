// The game in a real X window: real key presses from xdotool reach the paddles, once each.
#include "testsupport.h"

#include "game/tavorin.h"

#include <QProcess>
#include <QtTest>

namespace {

// Watches for a marker key, so a test knows every key sent before it has been handled.
class MarkerWatch : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12)
            seen = true;
        return false;
    }
};

bool xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void realKeysMoveThePaddlesOnce_data();
    void realKeysMoveThePaddlesOnce();
};

void RealWindowTest::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display");
}

void RealWindowTest::realKeysMoveThePaddlesOnce_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("buttonHasFocus");
    QTest::addColumn<int>("paddle1After");
    QTest::addColumn<int>("paddle2After");
    QTest::newRow("Q on Play!") << QStringList{"q"} << true << 116 << 136;
    QTest::newRow("Q on the window") << QStringList{"q"} << false << 116 << 136;
    QTest::newRow("A") << QStringList{"a"} << true << 156 << 136;
    QTest::newRow("Shift+Q") << QStringList{"shift+q"} << true << 116 << 136;
    QTest::newRow("up arrow") << QStringList{"Up"} << true << 136 << 116;
    QTest::newRow("down arrow on the window") << QStringList{"Down"} << false << 136 << 156;
    QTest::newRow("three presses") << QStringList{"a", "a", "Down"} << true << 176 << 156;
    QTest::newRow("unbound key") << QStringList{"z"} << true << 136 << 136;
    // Play! clicked with the mouse takes the focus and then gives it up as it is disabled.
    QTest::newRow("after clicking Play!") << QStringList{"CLICKPLAY", "a"} << true << 156 << 136;
    // Keys a program sends straight to the window arrive like typed ones.
    QTest::newRow("sent to the window")
        << QStringList{"--window", "WINDOW", "a"} << true << 156 << 136;
}

void RealWindowTest::realKeysMoveThePaddlesOnce() {
    QFETCH(QStringList, keys);
    QFETCH(bool, buttonHasFocus);
    QFETCH(int, paddle1After);
    QFETCH(int, paddle2After);
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QString window = QString::number(Form1->winId());
    QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    QTRY_VERIFY(Form1->isActiveWindow());
    if (buttonHasFocus)
        Form1->BtnStart->setFocus();
    else
        Form1->BtnStart->clearFocus();
    QCOMPARE(Form1->BtnStart->hasFocus(), buttonHasFocus);

    MarkerWatch marker;
    qApp->installEventFilter(&marker);
    keys.replaceInStrings(QStringLiteral("WINDOW"), window);
    if (keys.removeAll(QStringLiteral("CLICKPLAY"))) {
        Form1->Timer1->setInterval(1000000); // the rally must not end while the keys go in
        const QPoint play = Form1->BtnStart->mapToGlobal(QPoint(95, 12));
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(play.x()),
                         QString::number(play.y()), QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_VERIFY(!Form1->BtnStart->isEnabled());
        Form1->Ball->move(343, 180);
    }
    QVERIFY(xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys +
        QStringList{QStringLiteral("F12")}));
    QTRY_VERIFY(marker.seen);
    qApp->removeEventFilter(&marker);
    QCOMPARE(Form1->Paddle1->y(), paddle1After);
    QCOMPARE(Form1->Paddle2->y(), paddle2After);
}

QTEST_MAIN(RealWindowTest)
#include "realwindow.moc"

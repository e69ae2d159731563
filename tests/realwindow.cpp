// The game in a real X window: real key presses from xdotool reach the paddles, once each; Exit
// and the close box end the game's process.
#include "testsupport.h"

#include "game/tavorin.h"

#include <QProcess>
#include <QtTest>
#include <memory>
#include <xcb/xcb.h>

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

// What xdotool prints, or nothing when it fails or has not finished within a minute.
QString xdotoolOutput(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(60000)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return QString();
    }
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

// The first visible window of the process with a title matching the pattern, once it exists.
QString windowOf(const QProcess& process, const QString& titlePattern) {
    return xdotoolOutput({QStringLiteral("search"), QStringLiteral("--sync"),
                          QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                          QString::number(process.processId()), QStringLiteral("--name"),
                          titlePattern})
        .section(QLatin1Char('\n'), 0, 0);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, std::uint16_t(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Asks the window to close as its title bar's close box does: the window manager's
// WM_DELETE_WINDOW message, sent here for want of a window manager.
bool pressCloseBox(xcb_window_t window) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so that the server has handled the request before the connection goes: a request
    // only flushed is sometimes lost when the connection closes right after it.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char*>(&message)));
    const bool sent = error == nullptr;
    std::free(error);
    xcb_disconnect(connection);
    return sent;
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void realKeysMoveThePaddlesOnce_data();
    void realKeysMoveThePaddlesOnce();
    void exitAndTheCloseBoxEndTheGameWithOptionsOpen_data();
    void exitAndTheCloseBoxEndTheGameWithOptionsOpen();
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

void RealWindowTest::exitAndTheCloseBoxEndTheGameWithOptionsOpen_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("File > Exit") << false;
    QTest::newRow("close box") << true;
}

// The game runs as its own process; with the Options window still open, closing the main window
// must end the program, not merely hide the main window.
void RealWindowTest::exitAndTheCloseBoxEndTheGameWithOptionsOpen() {
    QFETCH(bool, closeBox);
    QProcess game;
    game.setProgram(QStringLiteral(TAVORIN_GAME));
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game.start();
    QVERIFY(game.waitForStarted());
    const auto stop = qScopeGuard([&game] {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished();
        }
    });
    const QString mainWindow = windowOf(game, QStringLiteral("^Tavorin!$"));
    QVERIFY(!mainWindow.isEmpty());
    // Settings > Options... from the keyboard: Alt selects File, Right moves to Settings, Down
    // opens it on its first item.
    QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindow}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                     QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Down"),
                     QStringLiteral("Return")}));
    QVERIFY(!windowOf(game, QStringLiteral("^Options$")).isEmpty());

    if (closeBox) {
        QVERIFY(pressCloseBox(mainWindow.toUInt()));
    } else {
        // File > Exit: File opens on New Game; Exit is the fourth item.
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindow}));
        QVERIFY(
            xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                     QStringLiteral("alt"), QStringLiteral("Down"), QStringLiteral("Down"),
                     QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
    }
    QVERIFY2(game.waitForFinished(60000), "the game still runs");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
}

QTEST_MAIN(RealWindowTest)
#include "realwindow.moc"

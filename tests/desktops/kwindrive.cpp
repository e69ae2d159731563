// Drives a KWin Wayland session for the test that plays the game there: the windows it shows
// (read by a KWin script that calls back over D-Bus), pictures of the screen
// (org.kde.KWin.ScreenShot2), and keys and the pointer as a keyboard and a mouse would
// (org_kde_kwin_fake_input). It takes one command a line on its standard input and answers each
// with the lines of its answer and then a line "ok", or one line "error: ..."; at its start it
// answers so too, with a line "no pictures: WHY" where KWin gives no screenshots:
//   windows            one line a window or pop-up: whether it has the keyboard (1 or 0), the
//                      menu entry it is tied to, its title, the title of the window it stands
//                      over, whether it is modal (1 or 0), whether it is a pop-up (1 or 0), its
//                      place from the bottom in the stacking order, and the x, y, width and
//                      height of its inside (without KWin's frame)
//   pointer            where the pointer stands: x and y
//   activate TITLE     gives the window of that title the keyboard, as a click on it would
//   close TITLE        closes the window of that title as its close button would
//   keys CODE...       presses and releases each key (evdev codes); "+CODE" only presses it and
//                      "-CODE" only releases it
//   click X Y          moves the pointer there and clicks the left button
//   picture FILE       saves the screen as a PPM picture
// The same Wayland connection stays for all commands: a key held stays held between them.
// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryFile>
#include <QThread>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// The fake input protocol's interface (fake-input.xml of plasma-wayland-protocols), as its XML
// describes it up to the requests used here.
const wl_interface* noTypes[] = {nullptr, nullptr};
const wl_message fakeInputRequests[] = {
    {"authenticate", "ss", noTypes}, {"pointer_motion", "ff", noTypes},
    {"button", "uu", noTypes},       {"axis", "uf", noTypes},
    {"touch_down", "2uff", noTypes}, {"touch_motion", "2uff", noTypes},
    {"touch_up", "2u", noTypes},     {"touch_cancel", "2", noTypes},
    {"touch_frame", "2", noTypes},   {"pointer_motion_absolute", "3ff", noTypes},
    {"keyboard_key", "4uu", noTypes}};
const wl_interface fakeInputInterface = {"org_kde_kwin_fake_input", 4, 11,
                                         fakeInputRequests,         0, nullptr};
enum : std::uint32_t {
    authenticateRequest = 0,
    buttonRequest = 2,
    motionRequest = 9,
    keyRequest = 10
};
constexpr std::uint32_t leftButton = 0x110; // BTN_LEFT

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    if (std::strcmp(interface, fakeInputInterface.name) == 0 && version >= 4)
        *static_cast<wl_proxy**>(data) =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &fakeInputInterface, 4));
}

void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}

// Takes the script's answer: one call of "answer" with a text.
class Answers : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        if (message.member() != QLatin1String("answer") || message.arguments().isEmpty())
            return false;
        text = message.arguments().constFirst().toString();
        answered = true;
        bus.send(message.createReply());
        return true;
    }
    QString text;
    bool answered = false;
};

// The script's first lines: the window list and the active window, named as KWin 5 and KWin 6
// each name them.
const char* scriptStart = R"(
const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
const active = workspace.activeWindow !== undefined ? workspace.activeWindow
                                                    : workspace.activeClient;
const answer = text => callDBus(SERVICE, "/answers", "org.example.kwindrive", "answer", text);
)";

const char* listScript = R"(
answer(windows.filter(w => !w.desktopWindow && !w.dock).map(w => {
    const g = w.clientGeometry || w.frameGeometry;
    return [w === active ? 1 : 0, w.desktopFileName || w.resourceClass, w.caption,
            w.transientFor ? w.transientFor.caption : "", w.modal ? 1 : 0, w.popupWindow ? 1 : 0,
            w.stackingOrder !== undefined ? w.stackingOrder : workspace.stackingOrder.indexOf(w),
            Math.round(g.x), Math.round(g.y), Math.round(g.width), Math.round(g.height)].join("\t");
}).join("\n"));
)";

const char* pointerScript = R"(
answer(Math.round(workspace.cursorPos.x) + " " + Math.round(workspace.cursorPos.y));
)";

const char* activateScript = R"(
const found = windows.filter(w => w.caption === TITLE);
found.forEach(w => {
    if (workspace.activeWindow !== undefined)
        workspace.activeWindow = w;
    else
        workspace.activeClient = w;
});
answer(found.length ? "" : "error: no such window");
)";

const char* closeScript = R"(
const found = windows.filter(w => w.caption === TITLE);
found.forEach(w => w.closeWindow());
answer(found.length ? "" : "error: no such window");
)";

class Session {
public:
    explicit Session(QDBusConnection bus) : bus(bus) {}

    bool start(QString& error) {
        if (!bus.registerVirtualObject(QStringLiteral("/answers"), &answers)) {
            error = QStringLiteral("cannot take the script's answers");
            return false;
        }
        display = wl_display_connect(nullptr);
        if (!display) {
            error = QStringLiteral("no Wayland display");
            return false;
        }
        registry = wl_display_get_registry(display);
        static const wl_registry_listener listener{onGlobal, onGlobalRemove};
        wl_registry_add_listener(registry, &listener, &fakeInput);
        wl_display_roundtrip(display);
        if (!fakeInput) {
            error = QStringLiteral("KWin offers no fake input of version 4");
            return false;
        }
        wl_proxy_marshal_flags(fakeInput, authenticateRequest, nullptr, 1, 0, "kwindrive",
                               "plays the game in a test");
        wl_display_roundtrip(display);
        return true;
    }

    // KWin offers its screenshots once it has loaded its effects, after its start, and only
    // where it composites in a way they support. Returns why not, or nothing when it does.
    QString whyNoPictures() {
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kwindrive-XXXXXX.ppm"));
        QString error = QStringLiteral("no file for the picture");
        const QDeadlineTimer deadline(10000);
        while (file.open() && !deadline.hasExpired()) {
            if (picture(file.fileName(), error))
                return {};
            QThread::msleep(200);
        }
        return error;
    }

    // Runs a KWin script with these lines after scriptStart, with SERVICE and TITLE given, and
    // returns what it answers.
    bool runScript(const char* body, const QString& title, QString& result) {
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kwindrive-XXXXXX.js"));
        if (!file.open())
            return fail(QStringLiteral("cannot write the script"), result);
        const auto quoted = [](const QString& text) {
            QString escaped = text;
            escaped.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
            return u'"' + escaped + u'"';
        };
        file.write(("const SERVICE = " + quoted(bus.baseService()) +
                    ";\nconst TITLE = " + quoted(title) + ";\n" + scriptStart + body)
                       .toUtf8());
        file.close();
        QDBusInterface scripting(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                                 QStringLiteral("org.kde.kwin.Scripting"), bus);
        const QString plugin = QStringLiteral("kwindrive%1").arg(++scripts);
        QDBusReply<int> id = scripting.call(QStringLiteral("loadScript"), file.fileName(), plugin);
        if (!id.isValid() || id.value() < 0)
            return fail(QStringLiteral("KWin did not load the script: ") + id.error().message(),
                        result);
        // KWin 6 puts the script under /Scripting, KWin 5 at the top.
        answers.answered = false;
        QDBusReply<void> ran;
        for (const QString& path : {QStringLiteral("/Scripting/Script%1"), QStringLiteral("/%1")}) {
            QDBusInterface script(QStringLiteral("org.kde.KWin"), path.arg(id.value()),
                                  QStringLiteral("org.kde.kwin.Script"), bus);
            ran = script.call(QStringLiteral("run"));
            if (ran.isValid())
                break;
        }
        const QDeadlineTimer deadline(10000);
        while (ran.isValid() && !answers.answered && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        scripting.call(QStringLiteral("unloadScript"), plugin);
        if (!answers.answered)
            return fail(QStringLiteral("the script did not answer: ") + ran.error().message(),
                        result);
        result = answers.text;
        return !result.startsWith(QLatin1String("error: "));
    }

    bool keys(const QStringList& codes, QString& error) {
        for (const QString& code : codes) {
            bool valid = false;
            const bool release = code.startsWith(u'-'), press = code.startsWith(u'+');
            const std::uint32_t key =
                QStringView(code).mid(press || release ? 1 : 0).toUInt(&valid);
            if (!valid)
                return fail(QStringLiteral("not a key code: ") + code, error);
            if (!release)
                send(keyRequest, key, WL_KEYBOARD_KEY_STATE_PRESSED);
            if (!press && !release)
                QThread::msleep(30);
            if (!press)
                send(keyRequest, key, WL_KEYBOARD_KEY_STATE_RELEASED);
            QThread::msleep(60);
        }
        return true;
    }

    bool click(double x, double y) {
        wl_proxy_marshal_flags(fakeInput, motionRequest, nullptr, 1, 0, wl_fixed_from_double(x),
                               wl_fixed_from_double(y));
        wl_display_roundtrip(display);
        QThread::msleep(100);
        send(buttonRequest, leftButton, WL_POINTER_BUTTON_STATE_PRESSED);
        QThread::msleep(60);
        send(buttonRequest, leftButton, WL_POINTER_BUTTON_STATE_RELEASED);
        QThread::msleep(60);
        return true;
    }

    bool picture(const QString& path, QString& error) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return fail(QStringLiteral("no pipe"), error);
        QDBusInterface screenshot(QStringLiteral("org.kde.KWin"),
                                  QStringLiteral("/org/kde/KWin/ScreenShot2"),
                                  QStringLiteral("org.kde.KWin.ScreenShot2"), bus);
        QDBusReply<QVariantMap> reply =
            screenshot.call(QStringLiteral("CaptureActiveScreen"), QVariantMap(),
                            QVariant::fromValue(QDBusUnixFileDescriptor(ends[1])));
        close(ends[1]);
        QByteArray data;
        char buffer[65536];
        for (ssize_t got; reply.isValid() && (got = read(ends[0], buffer, sizeof buffer)) > 0;)
            data.append(buffer, got);
        close(ends[0]);
        if (!reply.isValid())
            return fail(QStringLiteral("no picture: ") + reply.error().message(), error);
        const QVariantMap shape = reply.value();
        const int width = shape.value(QStringLiteral("width")).toInt();
        const int height = shape.value(QStringLiteral("height")).toInt();
        const int stride = shape.value(QStringLiteral("stride")).toInt();
        const auto format = QImage::Format(shape.value(QStringLiteral("format")).toInt());
        if (width <= 0 || data.size() < qsizetype(stride) * height)
            return fail(QStringLiteral("the picture came incomplete"), error);
        const QImage image(reinterpret_cast<const uchar*>(data.constData()), width, height, stride,
                           format);
        if (!image.convertToFormat(QImage::Format_RGB888).save(path))
            return fail(QStringLiteral("cannot save the picture"), error);
        return true;
    }

private:
    static bool fail(const QString& message, QString& error) {
        error = message;
        return false;
    }

    void send(std::uint32_t request, std::uint32_t code, std::uint32_t state) {
        wl_proxy_marshal_flags(fakeInput, request, nullptr, 1, 0, code, state);
        wl_display_roundtrip(display);
    }

    QDBusConnection bus;
    Answers answers;
    int scripts = 0;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_proxy* fakeInput = nullptr;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Session session(bus);
    QString error;
    if (!bus.isConnected() || !session.start(error)) {
        std::printf("error: %s\n", bus.isConnected() ? qPrintable(error) : "no session bus");
        return 1;
    }
    if (const QString why = session.whyNoPictures(); !why.isEmpty())
        std::printf("no pictures: %s\n", qPrintable(why));
    std::printf("ok\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        const QString command = QString::fromStdString(line);
        const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
        const QString name = words.value(0);
        const QString rest = command.section(u' ', 1);
        QString answer;
        bool done = false;
        if (name == QLatin1String("windows"))
            done = session.runScript(listScript, {}, answer);
        else if (name == QLatin1String("pointer"))
            done = session.runScript(pointerScript, {}, answer);
        else if (name == QLatin1String("activate"))
            done = session.runScript(activateScript, rest, answer);
        else if (name == QLatin1String("close"))
            done = session.runScript(closeScript, rest, answer);
        else if (name == QLatin1String("keys"))
            done = session.keys(words.mid(1), answer);
        else if (name == QLatin1String("click") && words.size() == 3)
            done = session.click(words[1].toDouble(), words[2].toDouble());
        else if (name == QLatin1String("picture"))
            done = session.picture(rest, answer);
        else
            answer = QStringLiteral("unknown command: ") + command;
        if (done)
            std::printf("%s%sok\n", qPrintable(answer), answer.isEmpty() ? "" : "\n");
        else
            std::printf("error: %s\n", qPrintable(answer.remove(QLatin1String("error: "))));
        std::fflush(stdout);
    }
    return 0;
}

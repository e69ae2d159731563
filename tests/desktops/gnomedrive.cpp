// Drives a GNOME Shell session through its own D-Bus interfaces, for the tests that play the game
// there: the windows it shows (org.gnome.Shell.Introspect), keys and a pointer as a keyboard and
// a mouse would (org.gnome.Mutter.RemoteDesktop, one session for the whole run, so that a key
// can stay down between commands), and pictures of the screen (org.gnome.Shell.Screenshot).
// It reads one command a line from its input and answers each with its lines, then "ok" or
// "error: " and what went wrong:
//   windows           one line a window: whether it has the keyboard (1 or 0), app id, title
//   keys KEYSYM...    presses and releases each key (X keysyms, in hex); "+KEYSYM" only presses
//                     it and "-KEYSYM" only releases it
//   click X Y         moves the pointer to X, Y on the screen and clicks the left button there
//   picture FILE      saves the screen in FILE as a binary PPM (P6, 8 bits a colour)
// The Shell answers Introspect and Screenshot only to the bus names it lets in, among them those
// of the desktop portal's back ends, which this program owns: 43's Screenshot lets in either
// (and the screenshot tool), 51's only the GNOME one.
// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QImage>
#include <QTextStream>
#include <QThread>
#include <memory>

using WindowProperties = QMap<QString, QVariant>;
using Windows = QMap<quint64, WindowProperties>;
Q_DECLARE_METATYPE(WindowProperties)
Q_DECLARE_METATYPE(Windows)

namespace {

class Drive {
public:
    explicit Drive(QDBusConnection bus) : bus_(bus) {}
    ~Drive() {
        if (session_)
            session_->call(QStringLiteral("Stop"));
    }

    // The command's answer, before "ok"; a failure throws its message.
    QStringList run(const QStringList& command) {
        const QString& name = command.value(0);
        if (name == QLatin1String("windows") && command.size() == 1)
            return windows();
        if (name == QLatin1String("keys"))
            keys(command.mid(1));
        else if (name == QLatin1String("click") && command.size() == 3)
            click(number(command[1]), number(command[2]));
        else if (name == QLatin1String("picture") && command.size() == 2)
            picture(command[1]);
        else
            throw QStringLiteral("not a command: ") + command.join(u' ');
        return {};
    }

private:
    static int number(const QString& text) {
        bool valid = false;
        const int value = text.toInt(&valid);
        if (!valid)
            throw QStringLiteral("not a number: ") + text;
        return value;
    }

    template <typename T> static T answer(const QDBusReply<T>& reply) {
        if (!reply.isValid())
            throw reply.error().message();
        return reply.value();
    }

    static void check(const QDBusMessage& reply) {
        if (reply.type() == QDBusMessage::ErrorMessage)
            throw reply.errorMessage();
    }

    QStringList windows() {
        QDBusInterface introspect(QStringLiteral("org.gnome.Shell"),
                                  QStringLiteral("/org/gnome/Shell/Introspect"),
                                  QStringLiteral("org.gnome.Shell.Introspect"), bus_);
        const Windows listed =
            answer(QDBusReply<Windows>(introspect.call(QStringLiteral("GetWindows"))));
        // The focused window keeps its focus while the overview is up, but the overview has the
        // keys.
        QDBusInterface properties(QStringLiteral("org.gnome.Shell"),
                                  QStringLiteral("/org/gnome/Shell"),
                                  QStringLiteral("org.freedesktop.DBus.Properties"), bus_);
        const bool keysToOverview =
            answer(QDBusReply<QDBusVariant>(properties.call(QStringLiteral("Get"),
                                                            QStringLiteral("org.gnome.Shell"),
                                                            QStringLiteral("OverviewActive"))))
                .variant()
                .toBool();
        QStringList lines;
        for (const WindowProperties& window : listed) {
            const bool focus =
                window.value(QStringLiteral("has-focus")).toBool() && !keysToOverview;
            lines << (focus ? QStringLiteral("1\t") : QStringLiteral("0\t")) +
                         window.value(QStringLiteral("app-id")).toString() + u'\t' +
                         window.value(QStringLiteral("title")).toString();
        }
        return lines;
    }

    QDBusInterface& session() {
        if (session_)
            return *session_;
        QDBusInterface remote(QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                              QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                              QStringLiteral("org.gnome.Mutter.RemoteDesktop"), bus_);
        const QDBusObjectPath path =
            answer(QDBusReply<QDBusObjectPath>(remote.call(QStringLiteral("CreateSession"))));
        session_ = std::make_unique<QDBusInterface>(
            QStringLiteral("org.gnome.Mutter.RemoteDesktop"), path.path(),
            QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"), bus_);
        check(session_->call(QStringLiteral("Start")));
        // A new session's first key can arrive as if held: a harmless one goes first.
        send(0xffe1, true); // Shift_L
        send(0xffe1, false);
        QThread::msleep(200);
        return *session_;
    }

    void send(quint32 keysym, bool pressed) {
        check(session().call(QStringLiteral("NotifyKeyboardKeysym"), keysym, pressed));
        QThread::msleep(40);
    }

    void keys(const QStringList& keys) {
        for (const QString& key : keys) {
            const bool only = key.startsWith(u'+') || key.startsWith(u'-');
            bool valid = false;
            const quint32 keysym = QStringView(key).mid(only ? 1 : 0).toUInt(&valid, 16);
            if (!valid)
                throw QStringLiteral("not a keysym: ") + key;
            if (!key.startsWith(u'-'))
                send(keysym, true);
            if (!key.startsWith(u'+'))
                send(keysym, false);
            QThread::msleep(60);
        }
    }

    void click(int x, int y) {
        // Without a screen cast stream the pointer moves only by steps: first to the screen's
        // top left corner, where it stops, then to the place.
        QDBusInterface& remote = session();
        check(remote.call(QStringLiteral("NotifyPointerMotionRelative"), -100000.0, -100000.0));
        check(remote.call(QStringLiteral("NotifyPointerMotionRelative"), double(x), double(y)));
        QThread::msleep(100);
        const int left = 0x110; // BTN_LEFT
        check(remote.call(QStringLiteral("NotifyPointerButton"), left, true));
        QThread::msleep(60);
        check(remote.call(QStringLiteral("NotifyPointerButton"), left, false));
        QThread::msleep(60);
    }

    void picture(const QString& file) {
        const QString png = QDir(file).absolutePath() + QStringLiteral(".png");
        QDBusInterface screenshot(QStringLiteral("org.gnome.Shell.Screenshot"),
                                  QStringLiteral("/org/gnome/Shell/Screenshot"),
                                  QStringLiteral("org.gnome.Shell.Screenshot"), bus_);
        // Screenshot(include_cursor, flash, filename) -> (success, filename used)
        const QDBusMessage reply = screenshot.call(QStringLiteral("Screenshot"), false, false, png);
        check(reply);
        if (!reply.arguments().value(0).toBool())
            throw QStringLiteral("the Shell took no picture");
        QImage image(png);
        QFile::remove(png);
        if (image.isNull() || !image.convertToFormat(QImage::Format_RGB888).save(file, "PPM"))
            throw QStringLiteral("the picture could not be kept in ") + file;
    }

    QDBusConnection bus_;
    std::unique_ptr<QDBusInterface> session_;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<WindowProperties>();
    qDBusRegisterMetaType<Windows>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    QTextStream out(stdout);
    if (!bus.isConnected()) {
        out << "error: no session bus\n";
        return 1;
    }
    for (const QString& name : {QStringLiteral("org.freedesktop.impl.portal.desktop.gtk"),
                                QStringLiteral("org.freedesktop.impl.portal.desktop.gnome")}) {
        if (!bus.registerService(name)) {
            out << "error: cannot own the bus name " << name << '\n';
            return 1;
        }
    }
    Drive drive(bus);
    QTextStream in(stdin);
    QString line;
    while (in.readLineInto(&line)) {
        try {
            for (const QString& answered : drive.run(line.split(u' ', Qt::SkipEmptyParts)))
                out << answered << '\n';
            out << "ok\n";
        } catch (const QString& message) {
            out << "error: " << message << '\n';
        }
        out.flush();
    }
    return 0;
}

// Drives a GNOME Shell session through its own D-Bus interfaces, for the tests that play the game
// there: the windows it shows (org.gnome.Shell.Introspect) and keys pressed as a keyboard would
// (org.gnome.Mutter.RemoteDesktop).
//   gnomedrive windows           one line a window: whether it has the keyboard (1 or 0), app
//                                id, title
//   gnomedrive keys KEYSYM...    presses and releases each key (X keysyms, in hex); "+KEYSYM"
//                                only presses it and "-KEYSYM" only releases it
// The Shell answers Introspect only to the bus names it lets in, among them the desktop portal's,
// which this program owns for its call.
// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QThread>
#include <cstdio>

using WindowProperties = QMap<QString, QVariant>;
using Windows = QMap<quint64, WindowProperties>;
Q_DECLARE_METATYPE(WindowProperties)
Q_DECLARE_METATYPE(Windows)

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "gnomedrive: %s\n", qPrintable(message));
    return 1;
}

int listWindows(QDBusConnection bus) {
    if (!bus.registerService(QStringLiteral("org.freedesktop.impl.portal.desktop.gtk")))
        return fail(QStringLiteral("cannot own the portal's bus name"));
    QDBusInterface introspect(QStringLiteral("org.gnome.Shell"),
                              QStringLiteral("/org/gnome/Shell/Introspect"),
                              QStringLiteral("org.gnome.Shell.Introspect"), bus);
    QDBusReply<Windows> reply = introspect.call(QStringLiteral("GetWindows"));
    if (!reply.isValid())
        return fail(reply.error().message());
    // The focused window keeps its focus while the overview is up, but the overview has the keys.
    QDBusInterface properties(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                              QStringLiteral("org.freedesktop.DBus.Properties"), bus);
    QDBusReply<QDBusVariant> overview = properties.call(
        QStringLiteral("Get"), QStringLiteral("org.gnome.Shell"), QStringLiteral("OverviewActive"));
    if (!overview.isValid())
        return fail(overview.error().message());
    const bool keysToOverview = overview.value().variant().toBool();
    for (const WindowProperties& window : reply.value()) {
        const bool focus = window.value(QStringLiteral("has-focus")).toBool() && !keysToOverview;
        std::printf("%d\t%s\t%s\n", focus ? 1 : 0,
                    qPrintable(window.value(QStringLiteral("app-id")).toString()),
                    qPrintable(window.value(QStringLiteral("title")).toString()));
    }
    return 0;
}

int pressKeys(QDBusConnection bus, const QStringList& keys) {
    QDBusInterface remote(QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                          QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                          QStringLiteral("org.gnome.Mutter.RemoteDesktop"), bus);
    QDBusReply<QDBusObjectPath> path = remote.call(QStringLiteral("CreateSession"));
    if (!path.isValid())
        return fail(path.error().message());
    QDBusInterface session(QStringLiteral("org.gnome.Mutter.RemoteDesktop"), path.value().path(),
                           QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"), bus);
    if (QDBusReply<void> started = session.call(QStringLiteral("Start")); !started.isValid())
        return fail(started.error().message());
    const auto send = [&](quint32 keysym, bool pressed) {
        QDBusReply<void> sent =
            session.call(QStringLiteral("NotifyKeyboardKeysym"), keysym, pressed);
        QThread::msleep(40);
        return sent.isValid();
    };
    // A new session's first key can arrive as if held: a harmless one goes first.
    send(0xffe1, true); // Shift_L
    send(0xffe1, false);
    QThread::msleep(200);
    for (const QString& key : keys) {
        bool valid = false;
        const quint32 keysym =
            QStringView(key).mid(key[0] == u'+' || key[0] == u'-' ? 1 : 0).toUInt(&valid, 16);
        if (!valid)
            return fail(QStringLiteral("not a keysym: ") + key);
        if ((key[0] != u'-' && !send(keysym, true)) || (key[0] != u'+' && !send(keysym, false)))
            return fail(QStringLiteral("the key did not go: ") + key);
        QThread::msleep(60);
    }
    session.call(QStringLiteral("Stop"));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<WindowProperties>();
    qDBusRegisterMetaType<Windows>();
    const QStringList arguments = app.arguments().mid(1);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("no session bus"));
    if (arguments.value(0) == QLatin1String("windows"))
        return listWindows(bus);
    if (arguments.value(0) == QLatin1String("keys"))
        return pressKeys(bus, arguments.mid(1));
    return fail(QStringLiteral("usage: gnomedrive windows | keys KEYSYM..."));
}

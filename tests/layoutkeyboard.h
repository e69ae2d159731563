// A keyboard of a chosen layout, pressing keys by their place as an X11 desktop delivers them.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QString>
#include <QtGlobal>

class QWindow;
struct xkb_keymap;
struct xkb_state;

// Builds each key event as an X11 desktop gives it to the game from the layout's keymap (the
// keysym, the text, Qt's key and the modifiers), with the key's place as its native scan code,
// and hands it to what has the keyboard focus, as the window system would. Works on any
// platform, offscreen included.
class LayoutKeyboard {
public:
    // An XKB layout name: "us", "ru", "gr", "de", "fr"...
    explicit LayoutKeyboard(const QString& layout);
    ~LayoutKeyboard();
    LayoutKeyboard(const LayoutKeyboard&) = delete;
    LayoutKeyboard& operator=(const LayoutKeyboard&) = delete;

    bool isValid() const { return keymap_ != nullptr; }
    const QString& layout() const { return layout_; }

    // What a key event carries.
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 nativeScanCode, nativeVirtualKey, nativeModifiers;
        QString text;

        bool operator==(const Key&) const = default;
        QString describe() const;
    };

    // A press or release of the key at this place (an X11 keycode), sent to the window (none:
    // only the keyboard's state changes), as the event says it. An auto-repeat comes, as on X11,
    // as a release and a press that both say so.
    Key press(QWindow* window, quint32 place);
    Key release(QWindow* window, quint32 place);
    void autoRepeat(QWindow* window, quint32 place);
    // The event a press or release of the key at this place would make now.
    Key next(quint32 place) const;
    // Whether the desktop repeats this key while it is held (modifier keys it does not).
    bool repeats(quint32 place) const;
    // The text the key at this place types with the keys held now.
    QString text(quint32 place) const;

private:
    Key send(QWindow* window, QEvent::Type type, quint32 place, bool repeat, ulong time);
    ulong now() const;

    QString layout_;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    QElapsedTimer clock_; // the events' times, in milliseconds
    mutable ulong lastTime_ = 0;
};

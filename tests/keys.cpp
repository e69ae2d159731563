// Tests of the game's key codes: of key events, and of whole layouts as their keymaps give them.
// SPDX-License-Identifier: MIT
#include "input/activelayout.h"

#include <QtTest>
#include <xkbcommon/xkbcommon.h>

class KeysTest : public QObject {
    Q_OBJECT

private slots:
    void keyEventsGiveVirtualKeyCodes_data();
    void keyEventsGiveVirtualKeyCodes();
    void differentKeysOfOneLayoutGiveDifferentCodes();
    void aLayoutGivesEveryKeyOfItsTypingAreaACodeOfItsOwn_data();
    void aLayoutGivesEveryKeyOfItsTypingAreaACodeOfItsOwn();
    void aLayoutGivesItsKeysTheseCodes_data();
    void aLayoutGivesItsKeysTheseCodes();
    void aLayoutGivesTheKeysOfItsEventsTheirCodes();
    void clashingKeysOfALayoutGetFreeCodes_data();
    void clashingKeysOfALayoutGetFreeCodes();
};

namespace {

// A key event as X11 delivers it under a layout: the key's place (X11 keycode; 0: an event with no
// place), Qt's key, the modifiers and the text, and the code the game must give it.
struct KeyRow {
    const char* layout; // rows of one layout are keys of one keyboard at one time
    const char* name;
    int place;
    int key;
    int modifiers;
    const char* text; // UTF-8
    int code;
};

constexpr int none = Qt::NoModifier, shift = Qt::ShiftModifier, pad = Qt::KeypadModifier;

// The keys and texts are those that Qt reports under setxkbmap us, ru, gr, il, de and fr.
const KeyRow keyRows[] = {
    {"us", "Q", 24, Qt::Key_Q, none, "q", 81},
    {"us", "Shift+Q", 24, Qt::Key_Q, shift, "Q", 81},
    {"us", "A", 38, Qt::Key_A, none, "a", 65},
    {"us", "M", 58, Qt::Key_M, none, "m", 77},
    {"us", "1", 10, Qt::Key_1, none, "1", 49},
    {"us", "Shift+1 is !", 10, Qt::Key_Exclam, shift, "!", 49},
    {"us", "5", 14, Qt::Key_5, none, "5", 53},
    {"us", "0", 19, Qt::Key_0, none, "0", 48},
    {"us", "minus", 20, Qt::Key_Minus, none, "-", 189},
    {"us", "Shift+minus", 20, Qt::Key_Underscore, shift, "_", 189},
    {"us", "equals", 21, Qt::Key_Equal, none, "=", 187},
    {"us", "[", 34, Qt::Key_BracketLeft, none, "[", 219},
    {"us", "]", 35, Qt::Key_BracketRight, none, "]", 221},
    {"us", ";", 47, Qt::Key_Semicolon, none, ";", 186},
    {"us", "'", 48, Qt::Key_Apostrophe, none, "'", 222},
    {"us", "`", 49, Qt::Key_QuoteLeft, none, "`", 192},
    {"us", "backslash", 51, Qt::Key_Backslash, none, "\\", 220},
    {"us", "ISO key", 94, Qt::Key_Less, none, "<", 226},
    {"us", ",", 59, Qt::Key_Comma, none, ",", 188},
    {"us", ".", 60, Qt::Key_Period, none, ".", 190},
    {"us", "/", 61, Qt::Key_Slash, none, "/", 191},
    {"us", "Shift+/", 61, Qt::Key_Question, shift, "?", 191},
    {"us", "Brazilian /? key", 97, Qt::Key_Slash, none, "/", 193},
    {"us", "Space", 65, Qt::Key_Space, none, " ", 32},
    {"us", "Tab", 23, Qt::Key_Tab, none, "\t", 9},
    {"us", "Shift+Tab", 23, Qt::Key_Backtab, shift, "", 9},
    {"us", "Enter", 36, Qt::Key_Return, none, "\r", 13},
    {"us", "Escape", 9, Qt::Key_Escape, none, "\x1b", 27},
    {"us", "Backspace", 22, Qt::Key_Backspace, none, "\b", 8},
    {"us", "F1", 67, Qt::Key_F1, none, "", 112},
    {"us", "F12", 96, Qt::Key_F12, none, "", 123},
    {"us", "up", 111, Qt::Key_Up, none, "", 38},
    {"us", "down", 116, Qt::Key_Down, none, "", 40},
    {"us", "left", 113, Qt::Key_Left, none, "", 37},
    {"us", "right", 114, Qt::Key_Right, none, "", 39},
    {"us", "page up", 112, Qt::Key_PageUp, none, "", 33},
    {"us", "page down", 117, Qt::Key_PageDown, none, "", 34},
    {"us", "Home", 110, Qt::Key_Home, none, "", 36},
    {"us", "End", 115, Qt::Key_End, none, "", 35},
    {"us", "Insert", 118, Qt::Key_Insert, none, "", 45},
    {"us", "Delete", 119, Qt::Key_Delete, none, "", 46},
    // Both Shift keys are Shift, as the Options dialog's list offers it; so for Control and Alt.
    {"us", "Shift", 50, Qt::Key_Shift, shift, "", 16},
    {"us", "Shift", 62, Qt::Key_Shift, shift, "", 16},
    {"us", "Control", 37, Qt::Key_Control, int(Qt::ControlModifier), "", 17},
    {"us", "Control", 105, Qt::Key_Control, int(Qt::ControlModifier), "", 17},
    {"us", "Alt", 64, Qt::Key_Alt, int(Qt::AltModifier), "", 18},
    {"us", "Alt", 108, Qt::Key_Alt, int(Qt::AltModifier), "", 18},
    {"us", "AltGr", 108, Qt::Key_AltGr, none, "", 18},
    {"us", "left Windows", 133, Qt::Key_Meta, int(Qt::MetaModifier), "", 91},
    {"us", "right Windows", 134, Qt::Key_Meta, int(Qt::MetaModifier), "", 92},
    {"us", "Menu", 135, Qt::Key_Menu, none, "", 93},
    {"us", "Caps Lock", 66, Qt::Key_CapsLock, none, "", 20},
    {"us", "Num Lock", 77, Qt::Key_NumLock, none, "", 144},
    {"us", "keypad 8", 80, Qt::Key_8, pad, "8", 104},
    {"us", "keypad 5", 84, Qt::Key_5, pad, "5", 101},
    {"us", "keypad 2", 88, Qt::Key_2, pad, "2", 98},
    {"us", "keypad 0", 90, Qt::Key_0, pad, "0", 96},
    {"us", "keypad point", 91, Qt::Key_Period, pad, ".", 110},
    {"us", "keypad minus", 82, Qt::Key_Minus, pad, "-", 109},
    {"us", "keypad plus", 86, Qt::Key_Plus, pad, "+", 107},
    {"us", "keypad times", 63, Qt::Key_Asterisk, pad, "*", 106},
    {"us", "keypad divide", 106, Qt::Key_Slash, pad, "/", 111},
    // Keypad Enter is Enter, as on the platform the game was made for.
    {"us", "Enter", 104, Qt::Key_Enter, pad, "\r", 13},
    {"us", "media key", 172, Qt::Key_MediaPlay, none, "", 255},
    {"us", "volume key", 123, Qt::Key_VolumeUp, none, "", 255},
    // With Num Lock off the keypad keys are the cursor and editing keys.
    {"us, Num Lock off", "keypad 8", 80, Qt::Key_Up, pad, "", 38},
    {"us, Num Lock off", "keypad 5", 84, Qt::Key_Clear, pad, "", 12},
    {"us, Num Lock off", "keypad 3", 89, Qt::Key_PageDown, pad, "", 34},
    {"us, Num Lock off", "keypad 0", 90, Qt::Key_Insert, pad, "", 45},
    {"us, Num Lock off", "keypad point", 91, Qt::Key_Delete, pad, "", 46},
    // AZERTY: a Latin letter is its letter wherever it is; the digit row is digits.
    {"fr", "A", 24, Qt::Key_A, none, "a", 65},
    {"fr", "Q", 38, Qt::Key_Q, none, "q", 81},
    {"fr", "Z", 25, Qt::Key_Z, none, "z", 90},
    {"fr", "W", 52, Qt::Key_W, none, "w", 87},
    {"fr", "M", 47, Qt::Key_M, none, "m", 77},
    {"fr", "1 key: &", 10, Qt::Key_Ampersand, none, "&", 49},
    {"fr", "Shift+1 key: 1", 10, Qt::Key_1, shift, "1", 49},
    {"fr", "2 key: é", 11, Qt::Key_Eacute, none, "é", 50},
    {"fr", "0 key: à", 19, Qt::Key_Agrave, none, "à", 48},
    {"fr", "ù", 48, Qt::Key_Ugrave, none, "ù", 222},
    {"fr", "dead circumflex", 34, Qt::Key_Dead_Circumflex, none, "", 219},
    {"fr", "$", 35, Qt::Key_Dollar, none, "$", 221},
    {"fr", "*", 51, Qt::Key_Asterisk, none, "*", 220},
    {"fr", ")", 20, Qt::Key_ParenRight, none, ")", 189},
    {"fr", "²", 49, Qt::Key_twosuperior, none, "²", 192},
    {"fr", ";", 59, Qt::Key_Semicolon, none, ";", 188},
    {"fr", ":", 60, Qt::Key_Colon, none, ":", 190},
    {"fr", "!", 61, Qt::Key_Exclam, none, "!", 191},
    {"fr", "<", 94, Qt::Key_Less, none, "<", 226},
    // Cyrillic: the US letter at each letter place, the US codes at the others.
    {"ru", "Q place: й", 24, 0x419, none, "й", 81},
    {"ru", "Q place with Shift: Й", 24, 0x419, shift, "Й", 81},
    {"ru", "W place: ц", 25, 0x426, none, "ц", 87},
    {"ru", "A place: ф", 38, 0x424, none, "ф", 65},
    {"ru", "M place: ь", 58, 0x42c, none, "ь", 77},
    {"ru", "[ place: х", 34, 0x425, none, "х", 219},
    {"ru", "; place: ж", 47, 0x416, none, "ж", 186},
    {"ru", "' place: э", 48, 0x42d, none, "э", 222},
    {"ru", "` place: ё", 49, 0x401, none, "ё", 192},
    {"ru", ", place: б", 59, 0x411, none, "б", 188},
    {"ru", "/ place: .", 61, Qt::Key_Period, none, ".", 191},
    {"ru", "ISO key: /", 94, Qt::Key_Slash, none, "/", 226},
    {"ru", "3 key with Shift: №", 12, 0x2116, shift, "№", 51},
    // Greek: the Q place types a semicolon, and is Q.
    {"gr", "Q place: ;", 24, Qt::Key_Semicolon, none, ";", 81},
    {"gr", "Q place with Shift: :", 24, Qt::Key_Colon, shift, ":", 81},
    {"gr", "W place: ς", 25, 0x3a3, none, "ς", 87},
    {"gr", "A place: α", 38, 0x391, none, "α", 65},
    {"gr", "M place: μ", 58, 0x39c, none, "μ", 77},
    {"gr", "; place: dead acute", 47, Qt::Key_Dead_Acute, none, "", 186},
    {"gr", "ISO key: «", 94, Qt::Key_guillemotleft, none, "«", 226},
    // Hebrew: the Q and W places type / and '.
    {"il", "Q place: /", 24, Qt::Key_Slash, none, "/", 81},
    {"il", "W place: '", 25, Qt::Key_Apostrophe, none, "'", 87},
    {"il", "A place: ש", 38, 0x5e9, none, "ש", 65},
    {"il", "; place: ף", 47, 0x5e3, none, "ף", 186},
    {"il", "' place: ,", 48, Qt::Key_Comma, none, ",", 222},
    {"il", "` place: ;", 49, Qt::Key_Semicolon, none, ";", 192},
    {"il", "[ place: ]", 34, Qt::Key_BracketRight, none, "]", 219},
    {"il", "/ place: .", 61, Qt::Key_Period, none, ".", 191},
    // German: every key its own code, though ß and - or # and ' share no symbol with US.
    {"de", "ü", 34, Qt::Key_Udiaeresis, none, "ü", 219},
    {"de", "Shift+ü", 34, Qt::Key_Udiaeresis, shift, "Ü", 219},
    {"de", "ö", 47, Qt::Key_Odiaeresis, none, "ö", 186},
    {"de", "ä", 48, Qt::Key_Adiaeresis, none, "ä", 222},
    {"de", "ß", 20, Qt::Key_ssharp, none, "ß", 189},
    {"de", "Shift+ß is ?", 20, Qt::Key_Question, shift, "?", 189},
    {"de", "#", 51, Qt::Key_NumberSign, none, "#", 220},
    {"de", "Shift+# is '", 51, Qt::Key_Apostrophe, shift, "'", 220},
    {"de", "<", 94, Qt::Key_Less, none, "<", 226},
    {"de", "+", 35, Qt::Key_Plus, none, "+", 221},
    {"de", "-", 61, Qt::Key_Minus, none, "-", 191},
    {"de", "dead acute", 21, Qt::Key_Dead_Acute, none, "", 187},
    {"de", "dead circumflex", 49, Qt::Key_Dead_Circumflex, none, "", 192},
    {"de", "Z at the US Y", 29, Qt::Key_Z, none, "z", 90},
    {"de", "Y at the US Z", 52, Qt::Key_Y, none, "y", 89},
    {"de", "AltGr+Q is @", 24, Qt::Key_At, none, "@", 81},
    {"de", "3 key with Shift: §", 12, Qt::Key_section, shift, "§", 51},
    // Events with no place (sent by a program) go by their symbol.
    {"no place", "Q", 0, Qt::Key_Q, none, "q", 81},
    {"no place", "Shift+5 is %", 0, Qt::Key_Percent, shift, "%", 53},
    {"no place", "keypad 8", 0, Qt::Key_8, pad, "8", 104},
    {"no place", "minus", 0, Qt::Key_Minus, none, "-", 189},
    {"no place", "up", 0, Qt::Key_Up, none, "", 38},
    {"no place", "unknown key is never 0", 0, Qt::Key_MediaPlay, none, "", 255},
};

} // namespace

void KeysTest::keyEventsGiveVirtualKeyCodes_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    for (const KeyRow& row : keyRows) {
        QTest::addRow("%s: %s (%d)", row.layout, row.name, row.place)
            << row.place << row.key << row.modifiers << QString::fromUtf8(row.text) << row.code;
    }
}

void KeysTest::keyEventsGiveVirtualKeyCodes() {
    QFETCH(int, place);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), quint32(place),
                          0, 0, text);
    QCOMPARE(int(virtualKeyCode(event)), code);
}

// On one keyboard, two different keys never give the same code; 255 is left for keys the platform
// has no code for. The two Shift keys are one key to the game (the Options dialog offers "Shift"),
// and so are the two Control keys, Alt and AltGr, and the two Enter keys.
void KeysTest::differentKeysOfOneLayoutGiveDifferentCodes() {
    const auto keyAt = [](int place) {
        switch (place) {
        case 62:
            return 50; // right Shift
        case 105:
            return 37; // right Control
        case 108:
            return 64; // AltGr
        case 104:
            return 36; // keypad Enter
        default:
            return place;
        }
    };
    QHash<QString, QHash<int, int>> placeOfCode; // layout -> code -> place
    for (const KeyRow& row : keyRows) {
        const QKeyEvent event(QEvent::KeyPress, row.key, Qt::KeyboardModifiers(row.modifiers),
                              quint32(row.place), 0, 0, QString::fromUtf8(row.text));
        const int code = virtualKeyCode(event);
        if (row.place == 0 || code == 255)
            continue;
        QHash<int, int>& places = placeOfCode[QString::fromLatin1(row.layout)];
        const int seen = places.value(code, keyAt(row.place));
        if (seen != keyAt(row.place))
            QFAIL(qPrintable(QStringLiteral("%1: the keys at %2 and %3 both give %4")
                                 .arg(QString::fromLatin1(row.layout))
                                 .arg(seen)
                                 .arg(row.place)
                                 .arg(code)));
        places.insert(code, keyAt(row.place));
    }
}

namespace {

// The places of a keyboard's typing area (X11 keycodes) and the code a US/ISO keyboard has at
// each: the digit row, the three letter rows with their punctuation, the ISO key left of Z and
// the Brazilian key left of right Shift.
QMap<int, int> usCodesOfTypingArea() {
    const char* const rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const int firstPlaces[] = {10, 24, 38, 52};
    QMap<int, int> codes;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; rows[row][i] != 0; ++i)
            codes.insert(firstPlaces[row] + i, rows[row][i]);
    const std::pair<int, int> punctuation[] = {
        {20, 189}, {21, 187}, {34, 219}, {35, 221}, {47, 186}, {48, 222}, {49, 192},
        {51, 220}, {59, 188}, {60, 190}, {61, 191}, {94, 226}, {97, 193}};
    for (const auto& [place, code] : punctuation)
        codes.insert(place, code);
    return codes;
}

// A layout as XKB compiles it from its name and variant ("us", "dvorak"), on a 105-key PC
// keyboard, as setxkbmap would make it.
struct CompiledLayout {
    explicit CompiledLayout(const QByteArray& layout, const QByteArray& variant = {}) {
        context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names{"evdev", "pc105", layout.constData(), variant.constData(), ""};
        if (context)
            keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    }
    ~CompiledLayout() {
        xkb_keymap_unref(keymap);
        xkb_context_unref(context);
    }
    CompiledLayout(const CompiledLayout&) = delete;
    CompiledLayout& operator=(const CompiledLayout&) = delete;

    LayoutSymbols symbols() const { return symbolsOfLayout(keymap, 0); }
    TypingAreaCodes codes() const { return codesOfLayout(symbols()); }

    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
};

} // namespace

// The layouts players have, with their letters, signs and dead keys where US has others: each
// key of the typing area gets a code of its own, a Latin letter key its letter, and no other key
// a code.
void KeysTest::aLayoutGivesEveryKeyOfItsTypingAreaACodeOfItsOwn_data() {
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QByteArray>("variant");
    const std::pair<const char*, const char*> layouts[] = {
        {"us", ""}, {"ru", ""},       {"gr", ""},        {"il", ""},    {"de", ""},
        {"fr", ""}, {"us", "dvorak"}, {"us", "colemak"}, {"tr", ""},    {"tr", "f"},
        {"be", ""}, {"ch", ""},       {"fr", "bepo"},    {"de", "neo"}, {"es", ""},
        {"it", ""}, {"pl", ""},       {"cz", ""},        {"ua", ""},    {"ara", ""},
        {"th", ""}, {"jp", ""},       {"br", ""},        {"gb", ""},    {"se", ""},
        {"lt", ""}, {"us", "intl"},   {"ca", "multix"},  {"kr", ""},    {"in", "bolnagri"}};
    for (const auto& [layout, variant] : layouts)
        QTest::addRow("%s%s%s", layout, *variant ? " " : "", variant)
            << QByteArray(layout) << QByteArray(variant);
}

void KeysTest::aLayoutGivesEveryKeyOfItsTypingAreaACodeOfItsOwn() {
    QFETCH(QByteArray, layout);
    QFETCH(QByteArray, variant);
    const CompiledLayout compiled(layout, variant);
    QVERIFY2(compiled.keymap, "XKB has no such layout (xkb-data)");
    const LayoutSymbols symbols = compiled.symbols();
    const TypingAreaCodes codes = compiled.codes();
    const QMap<int, int> typingArea = usCodesOfTypingArea();
    QHash<int, int> placeOfCode;
    for (int place = 0; place < 256; ++place) {
        const int code = codes[std::size_t(place)];
        if (!typingArea.contains(place)) {
            QVERIFY2(code == 0, qPrintable(QStringLiteral("%1 at %2").arg(code).arg(place)));
            continue;
        }
        QVERIFY2(code >= 1 && code <= 254,
                 qPrintable(QStringLiteral("%1 at %2").arg(code).arg(place)));
        QVERIFY2(!placeOfCode.contains(code),
                 qPrintable(QStringLiteral("the keys at %1 and %2 both give %3")
                                .arg(placeOfCode.value(code))
                                .arg(place)
                                .arg(code)));
        placeOfCode.insert(code, place);
    }
    // A key that types a Latin letter without Shift gives it, as its key events do.
    for (const int place : typingArea.keys()) {
        const quint32 plain = symbols[std::size_t(place)].plain;
        if (plain >= 'a' && plain <= 'z')
            QCOMPARE(codes[std::size_t(place)], std::uint16_t(plain - 'a' + 'A'));
    }
}

// Codes by key on real layouts: where a layout types no Latin letter the US place counts (the
// default keys Q and A play on every layout), and a key whose place another key's letter took
// gets a free code.
void KeysTest::aLayoutGivesItsKeysTheseCodes_data() {
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QByteArray>("variant");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("code");
    struct Row {
        const char* layout;
        const char* variant;
        const char* name;
        int place, code;
    };
    const Row rows[] = {
        {"ru", "", "Q place: й", 24, 'Q'},
        {"ru", "", "A place: ф", 38, 'A'},
        {"ru", "", "M place: ь", 58, 'M'},
        {"ru", "", "/ place: .", 61, 191},
        {"gr", "", "Q place: ;", 24, 'Q'},
        {"gr", "", "A place: α", 38, 'A'},
        {"gr", "", "; place: dead acute", 47, 186},
        {"il", "", "Q place: /", 24, 'Q'},
        {"il", "", "W place: '", 25, 'W'},
        {"il", "", "A place: ש", 38, 'A'},
        {"il", "", "/ place: .", 61, 191},
        {"de", "", "Z at the US Y", 29, 'Z'},
        {"de", "", "Y at the US Z", 52, 'Y'},
        {"de", "", "ß", 20, 189},
        {"de", "", "ü", 34, 219},
        {"de", "", "#", 51, 220},
        {"de", "", "-", 61, 191},
        {"fr", "", "A at the US Q", 24, 'A'},
        {"fr", "", "Q at the US A", 38, 'Q'},
        {"fr", "", "M at the US ;", 47, 'M'},
        // M took the place code, comma's 188 the ; key at the US comma, ? the ! key at the US /.
        {"fr", "", ", at the US M", 58, 194},
        {"fr", "", "; at the US ,", 59, 188},
        {"fr", "", "! at the US /", 61, 191},
        {"fr", "", "& on the 1 key", 10, '1'},
        // Turkish: i where US has the apostrophe, dotless i (I with Shift) at the US I.
        {"tr", "", "i at the US '", 48, 'I'},
        {"tr", "", "dotless i at the US I", 31, 194},
        // Dvorak: the apostrophe at the US Q, its place's code taken by Dvorak's Q and its own by
        // the minus key at the US apostrophe; the comma at the US W, where Dvorak's W left 188.
        {"us", "dvorak", "' at the US Q", 24, 194},
        {"us", "dvorak", ", at the US W", 25, 188},
        {"us", "dvorak", ". at the US E", 26, 190},
        {"us", "dvorak", "S at the US ;", 47, 'S'},
        {"us", "dvorak", "Z at the US /", 61, 'Z'},
        {"us", "dvorak", "- at the US '", 48, 222},
        // Colemak: O at the US semicolon, the semicolon at the US P.
        {"us", "colemak", "O at the US ;", 47, 'O'},
        {"us", "colemak", "; at the US P", 33, 186},
    };
    for (const Row& row : rows)
        QTest::addRow("%s%s%s: %s (%d)", row.layout, *row.variant ? " " : "", row.variant, row.name,
                      row.place)
            << QByteArray(row.layout) << QByteArray(row.variant) << row.place << row.code;
}

void KeysTest::aLayoutGivesItsKeysTheseCodes() {
    QFETCH(QByteArray, layout);
    QFETCH(QByteArray, variant);
    QFETCH(int, place);
    QFETCH(int, code);
    const CompiledLayout compiled(layout, variant);
    QVERIFY2(compiled.keymap, "XKB has no such layout (xkb-data)");
    QCOMPARE(int(compiled.codes()[std::size_t(place)]), code);
}

// The layout's codes are those its key events give alone wherever no two keys clash: the same
// key gives the same code on X11 and elsewhere.
void KeysTest::aLayoutGivesTheKeysOfItsEventsTheirCodes() {
    const QMap<int, int> typingArea = usCodesOfTypingArea();
    QHash<QByteArray, TypingAreaCodes> codesOf;
    int compared = 0;
    for (const KeyRow& row : keyRows) {
        const QByteArray layout(row.layout);
        if (!typingArea.contains(row.place) || layout.contains(' '))
            continue;
        if (!codesOf.contains(layout)) {
            const CompiledLayout compiled(layout);
            QVERIFY2(compiled.keymap, row.layout);
            codesOf.insert(layout, compiled.codes());
        }
        QVERIFY2(codesOf[layout][std::size_t(row.place)] == row.code,
                 qPrintable(QStringLiteral("%1: %2 at %3 gives %4, not %5")
                                .arg(QLatin1String(row.layout), QString::fromUtf8(row.name))
                                .arg(row.place)
                                .arg(codesOf[layout][std::size_t(row.place)])
                                .arg(row.code)));
        ++compared;
    }
    QVERIFY(compared > 50);
}

// Made-up layouts that clash in the ways real ones do.
void KeysTest::clashingKeysOfALayoutGetFreeCodes_data() {
    QTest::addColumn<QList<int>>("keys");  // place, keysym without Shift, keysym with Shift...
    QTest::addColumn<QList<int>>("codes"); // place, code...
    QTest::newRow("no symbols: the US codes")
        << QList<int>{}
        << QList<int>{24, 'Q', 38, 'A', 58, 'M', 20, 189, 61, 191, 94, 226, 97, 193, 10, '1'};
    QTest::newRow("two keys type a: the first is A")
        << QList<int>{38, 'a', 'A', 24, 'a', 'A'} << QList<int>{24, 'A', 38, 194};
    QTest::newRow("a before A with Shift")
        << QList<int>{24, 0xe9, 'A', 38, 'a', 'A'} << QList<int>{38, 'A', 24, 'Q'};
    QTest::newRow("a letter typed with Shift alone")
        << QList<int>{25, 0x6c1, 'Q'} << QList<int>{25, 'Q', 24, 194};
    QTest::newRow("digits with Shift")
        << QList<int>{11, '&', '1', 10, '"', '2'} << QList<int>{11, '1', 10, '2'};
    QTest::newRow("the comma code when free")
        << QList<int>{47, 'm', 'M', 58, ',', '?', 59, 'b', 'B', 56, ';', ':'}
        << QList<int>{47, 'M', 58, 188, 59, 'B', 56, 186};
    QTest::newRow("the code with Shift when the one without is taken")
        << QList<int>{47, 'm', 'M', 58, ',', '?', 61, 'z', 'Z'}
        << QList<int>{47, 'M', 58, 191, 59, 188, 61, 'Z'};
    QTest::newRow("spare codes in turn")
        << QList<int>{47, 'm',  'M',  58, 0xe9, 0xc9, 52, 'q', 'Q',
                      24, 0xe8, 0xc8, 53, 'w',  'W',  25, '-', '_'}
        << QList<int>{47, 'M', 52, 'Q', 53, 'W', 24, 194, 25, 223, 58, 225, 20, 189};
    QTest::newRow("spare codes no key has")
        << QList<int>{47,  'm', 'M', 58,  0xe9, 0xc9, 52,  'q', 'Q', 24,  0xe8, 0xc8, 53,  'w',
                      'W', 25,  '-', '_', 20,   'x',  'X', 54,  'z', 'Z', 34,   0xdf, 0x3f}
        << QList<int>{24, 194, 25, 189, 58, 223, 34, 219, 20, 'X', 54, 'Z', 52, 'Q', 53, 'W'};
    // Every letter place types a sign that another key has, every sign place a letter.
    QList<int> turned;
    const QList<int> letterPlaces{24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39, 40,
                                  41, 42, 43, 44, 45, 46, 52, 53, 54, 55, 56, 57, 58};
    const QList<int> signPlaces{20, 21, 34, 35, 47, 48, 49, 51, 59, 60, 61, 94, 97};
    for (int i = 0; i < letterPlaces.size(); ++i)
        turned << letterPlaces[i] << 'a' + (i + 1) % 26 << 0;
    QTest::newRow("letters shifted by one place")
        << turned << QList<int>{24, 'B', 25, 'C', 58, 'A', 20, 189};
    QList<int> everyPlaceClashes;
    for (int i = 0; i < letterPlaces.size() && i < signPlaces.size(); ++i)
        everyPlaceClashes << signPlaces[i] << 'a' + i << 0 << letterPlaces[i] << ';' << ':';
    QTest::newRow("thirteen sign places type letters")
        << everyPlaceClashes << QList<int>{20, 'A', 97, 'M', 24, 'Q', 39, 'S', 26, 186, 31, 194,
                                           38, 223, 40, 225, 41, 227, 42, 228, 43, 230, 44, 233,
                                           45, 234, 46, 235, 54, 236, 56, 237, 58, 238};
}

void KeysTest::clashingKeysOfALayoutGetFreeCodes() {
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, codes);
    LayoutSymbols symbols{};
    for (qsizetype i = 0; i + 2 < keys.size(); i += 3)
        symbols[std::size_t(keys[i])] = {quint32(keys[i + 1]), quint32(keys[i + 2])};
    const TypingAreaCodes given = codesOfLayout(symbols);
    for (qsizetype i = 0; i + 1 < codes.size(); i += 2)
        QVERIFY2(given[std::size_t(codes[i])] == codes[i + 1],
                 qPrintable(QStringLiteral("the key at %1 gives %2, not %3")
                                .arg(codes[i])
                                .arg(given[std::size_t(codes[i])])
                                .arg(codes[i + 1])));
    QSet<int> seen;
    for (const std::uint16_t code : given) {
        QVERIFY2(code == 0 || !seen.contains(code),
                 qPrintable(QStringLiteral("%1 twice").arg(code)));
        seen.insert(code);
    }
}

QTEST_MAIN(KeysTest)
#include "keys.moc"

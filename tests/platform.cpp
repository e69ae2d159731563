// Tests of the layer the game stands on: conversions, colours, lines, keys, the error report.
#include "testsupport.h"

#include "platform/application.h"
#include "platform/choicelist.h"
#include "platform/colors.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/linelist.h"
#include "platform/random.h"
#include "platform/standardicon.h"
#include "platform/trackbar.h"
#include "platform/virtualkeys.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void integerTextConvertsOrNamesTheBadText_data();
    void integerTextConvertsOrNamesTheBadText();
    void decimalNumbersReachTwoToTheThirtyTwoEitherWay_data();
    void decimalNumbersReachTwoToTheThirtyTwoEitherWay();
    void booleanTextConvertsOrNamesTheBadText_data();
    void booleanTextConvertsOrNamesTheBadText();
    void colourTextUsesTheFirstNameOrEightHexDigits_data();
    void colourTextUsesTheFirstNameOrEightHexDigits();
    void colourTextReadsNamesInAnyCaseAndIntegers_data();
    void colourTextReadsNamesInAnyCaseAndIntegers();
    void colourTableHasItsHundredAndTenRows();
    void everyWrittenColourTextReadsBackToItsValue();
    void linesSplitAtEveryKindOfLineEnd_data();
    void linesSplitAtEveryKindOfLineEnd();
    void linesAreWrittenOneBytePerCharacterWithCrLf();
    void aMissingLineIsAListIndexError();
    void fileErrorsNameTheFile();
    void aFailedSaveLeavesTheOldFileWhole();
    void keyEventsGiveVirtualKeyCodes_data();
    void keyEventsGiveVirtualKeyCodes();
    void randomStaysInRangeAndRepeatsAfterAReset();
    void errorReportAddsAFullStopAndTheTwoLines_data();
    void errorReportAddsAFullStopAndTheTwoLines();
    void aGuardedErrorShowsTheReportAndOkGoesOn();
    void choiceListTextSelectsTheMatchingItem();
    void trackBarKeepsAPositionOutsideItsRange();
    void standardPicturesAreTheStylesOnceDrawn_data();
    void standardPicturesAreTheStylesOnceDrawn();
};

void PlatformTest::integerTextConvertsOrNamesTheBadText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "65" << true << 65;
    QTest::newRow("negative") << "-17" << true << -17;
    QTest::newRow("plus sign") << "+3" << true << 3;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("hex") << "$0000FF00" << true << 65280;
    QTest::newRow("hex lower case") << "$ff" << true << 255;
    QTest::newRow("hex top bit wraps") << "$FFFFFFFF" << true << -1;
    QTest::newRow("too large") << "2147483648" << false << 0;
    QTest::newRow("hex too long") << "$100000000" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    QTest::newRow("key left in") << "level=2" << false << 0;
    QTest::newRow("trailing blank") << "2 " << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
    QTest::newRow("too small") << "-2147483649" << false << 0;
    QTest::newRow("2 to the 32") << "4294967296" << false << 0;
    QTest::newRow("far too long") << "99999999999999999999999" << false << 0;
    QTest::newRow("negative hex") << "-$10" << true << -16;
    QTest::newRow("other script's digits") << QString::fromUtf8("\u0663") << false << 0;
}

void PlatformTest::decimalNumbersReachTwoToTheThirtyTwoEitherWay_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("value");
    QTest::newRow("zero with a sign") << "+0" << true << qint64(0);
    QTest::newRow("negative") << "-17" << true << qint64(-17);
    QTest::newRow("2 to the 32") << "4294967296" << true << qint64(4294967296);
    QTest::newRow("minus 2 to the 32") << "-4294967296" << true << qint64(-4294967296);
    QTest::newRow("one more") << "4294967297" << false << qint64(0);
    QTest::newRow("one more below") << "-4294967297" << false << qint64(0);
    QTest::newRow("far too long") << "99999999999999999999999" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("sign alone") << "+" << false << qint64(0);
    QTest::newRow("two signs") << "--1" << false << qint64(0);
    QTest::newRow("hex") << "$10" << false << qint64(0);
    QTest::newRow("blank") << " 1" << false << qint64(0);
    QTest::newRow("other script's digits")
        << QString::fromUtf8("\u0661\u0662") << false << qint64(0);
}

void PlatformTest::decimalNumbersReachTwoToTheThirtyTwoEitherWay() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    const std::optional<std::int64_t> number = decimalNumber(text);
    QCOMPARE(number.has_value(), valid);
    if (valid)
        QCOMPARE(qint64(*number), value);
}

void PlatformTest::integerTextConvertsOrNamesTheBadText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    if (valid) {
        QCOMPARE(textToInt(text), value);
        return;
    }
    try {
        textToInt(text);
        QFAIL("converted");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), QStringLiteral("\"%1\" is an invalid integer").arg(text));
    }
}

void PlatformTest::booleanTextConvertsOrNamesTheBadText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: not a boolean
    QTest::newRow("TRUE") << "TRUE" << 1;
    QTest::newRow("true") << "true" << 1;
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("FALSE") << "FALSE" << 0;
    QTest::newRow("fAlSe") << "fAlSe" << 0;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("zero point zero") << "0.0" << 0;
    QTest::newRow("minus two") << "-2" << 1;
    QTest::newRow("yes") << "yes" << -1;
    QTest::newRow("empty") << "" << -1;
}

void PlatformTest::booleanTextConvertsOrNamesTheBadText() {
    QFETCH(QString, text);
    QFETCH(int, value);
    if (value >= 0) {
        QCOMPARE(textToBool(text), value == 1);
        return;
    }
    try {
        textToBool(text);
        QFAIL("converted");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), QStringLiteral("\"%1\" is not a valid boolean.").arg(text));
    }
}

void PlatformTest::colourTextUsesTheFirstNameOrEightHexDigits_data() {
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("aqua") << int(clAqua) << "clAqua";
    QTest::newRow("silver, never light grey") << rgbColor(192, 192, 192) << "clSilver";
    QTest::newRow("grey, never dark grey") << int(clGray) << "clGray";
    QTest::newRow("cream") << rgbColor(255, 251, 240) << "clCream";
    QTest::newRow("orange has no name") << rgbColor(255, 128, 0) << "$000080FF";
    QTest::newRow("none") << int(clNone) << "clNone";
    QTest::newRow("button face") << int(0x8000000F) << "clBtnFace";
    QTest::newRow("second system name is never written") << int(0x80000014) << "clBtnHighlight";
    QTest::newRow("theme colour") << -1 << "clForeground";
    QTest::newRow("last theme colour") << -110 << "clActiveHighlightedText";
    QTest::newRow("unnamed negative") << -200 << "$FFFFFF38";
}

void PlatformTest::colourTextUsesTheFirstNameOrEightHexDigits() {
    QFETCH(int, color);
    QFETCH(QString, text);
    QCOMPARE(colorToText(color), text);
}

void PlatformTest::colourTextReadsNamesInAnyCaseAndIntegers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("color");
    QTest::newRow("name") << "clLime" << int(clLime);
    QTest::newRow("capitals") << "CLLIME" << int(clLime);
    QTest::newRow("hex") << "$0000FF00" << int(clLime);
    QTest::newRow("decimal") << "65280" << int(clLime);
    QTest::newRow("second name") << "clLtGray" << int(clSilver);
    QTest::newRow("system second name") << "cl3DFace" << int(0x8000000F);
    QTest::newRow("theme") << "clNormalHighlightedText" << -46;
}

void PlatformTest::colourTextReadsNamesInAnyCaseAndIntegers() {
    QFETCH(QString, text);
    QFETCH(int, color);
    QCOMPARE(textToColor(text), color);
}

void PlatformTest::colourTableHasItsHundredAndTenRows() {
    const auto table = colorNameTable();
    QCOMPARE(table.size(), std::size_t{110});
    QCOMPARE(QString::fromLatin1(table[0].name), QStringLiteral("clBlack"));
    QCOMPARE(QString::fromLatin1(table[55].name), QStringLiteral("clBtnHiLight"));
    QCOMPARE(QString::fromLatin1(table[56].name), QStringLiteral("clForeground"));
    QCOMPARE(QString::fromLatin1(table[109].name), QStringLiteral("clActiveHighlightedText"));
    try {
        textToColor(QStringLiteral("clOrange"));
        QFAIL("converted");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), QStringLiteral("\"clOrange\" is an invalid integer"));
    }
}

void PlatformTest::everyWrittenColourTextReadsBackToItsValue() {
    QList<TColor> values;
    for (const ColorName& row : colorNameTable())
        values.append(row.value);
    values << rgbColor(255, 128, 0) << -111 << -200 << std::numeric_limits<TColor>::min()
           << std::numeric_limits<TColor>::max() << TColor(0x80000019) << TColor(0x12345678);
    for (TColor value : values) {
        const QString text = colorToText(value);
        QCOMPARE(textToColor(text), value);
        QCOMPARE(textToColor(text.toUpper()), value);
    }
}

void PlatformTest::linesSplitAtEveryKindOfLineEnd_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("no final end") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("blank lines") << QByteArray("\r\n\r\n") << QStringList{"", ""};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("high bytes") << QByteArray("caf\xe9")
                                << QStringList{QStringLiteral("caf\u00e9")};
}

void PlatformTest::linesSplitAtEveryKindOfLineEnd() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(LineList::fromBytes(bytes).lines(), lines);
}

void PlatformTest::linesAreWrittenOneBytePerCharacterWithCrLf() {
    const LineList list(
        QStringList{QStringLiteral("caf\u00e9"), QString(), QStringLiteral("\u20ac \U0001F600")});
    QCOMPARE(list.toBytes(), QByteArray("caf\xe9\r\n\r\n? ?\r\n"));
}

void PlatformTest::aMissingLineIsAListIndexError() {
    const LineList list(QStringList{QStringLiteral("one")});
    try {
        list.at(13);
        QFAIL("no error");
    } catch (const ListIndexError& error) {
        QCOMPARE(error.message(), QStringLiteral("List index (13) out of bounds"));
    }
}

void PlatformTest::fileErrorsNameTheFile() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.TVG"));
    try {
        LineList::loadFromFile(missing);
        QFAIL("no error");
    } catch (const FileOpenError& error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to open file \"%1\"").arg(missing));
    }
    // A folder or a pipe is no game file: reading one must not hold the game up.
    const QString pipe = dir.filePath(QStringLiteral("pipe.TVG"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& notAFile : {dir.path(), pipe}) {
        try {
            LineList::loadFromFile(notAFile);
            QFAIL("no error");
        } catch (const FileOpenError& error) {
            QCOMPARE(error.message(), QStringLiteral("Unable to open file \"%1\"").arg(notAFile));
        }
    }
    const QString noFolder = dir.filePath(QStringLiteral("no/such/game.TVG"));
    try {
        LineList(QStringList{QStringLiteral("x")}).saveToFile(noFolder);
        QFAIL("no error");
    } catch (const FileCreateError& error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to create file \"%1\"").arg(noFolder));
    }
}

void PlatformTest::aFailedSaveLeavesTheOldFileWhole() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("game.TVG"));
    LineList(QStringList{QStringLiteral("old")}).saveToFile(name);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool failed = false;
    try {
        LineList(QStringList{QStringLiteral("new")}).saveToFile(name);
    } catch (const FileCreateError&) {
        failed = true;
    }
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!failed)
        QSKIP("this user may write into a read-only folder");
    QCOMPARE(LineList::loadFromFile(name).lines(), QStringList{QStringLiteral("old")});
}

void PlatformTest::keyEventsGiveVirtualKeyCodes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("scanCode"); // the key's place on an X11 keyboard; 0: not known
    const int none = Qt::NoModifier, shift = Qt::ShiftModifier, pad = Qt::KeypadModifier;
    QTest::newRow("Q") << int(Qt::Key_Q) << none << "q" << 81 << 0;
    QTest::newRow("Shift+Q") << int(Qt::Key_Q) << shift << "Q" << 81 << 0;
    QTest::newRow("5") << int(Qt::Key_5) << none << "5" << 53 << 0;
    QTest::newRow("Shift+5 is %") << int(Qt::Key_Percent) << shift << "%" << 53 << 0;
    QTest::newRow("keypad 8") << int(Qt::Key_8) << pad << "8" << 104 << 0;
    QTest::newRow("keypad 2") << int(Qt::Key_2) << pad << "2" << 98 << 0;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << pad << "-" << 109 << 0;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << pad << "+" << 107 << 0;
    QTest::newRow("main-row minus") << int(Qt::Key_Minus) << none << "-" << 189 << 0;
    QTest::newRow("up") << int(Qt::Key_Up) << none << "" << 38 << 0;
    QTest::newRow("down") << int(Qt::Key_Down) << none << "" << 40 << 0;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << none << "" << 33 << 0;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << none << "" << 34 << 0;
    QTest::newRow("shift") << int(Qt::Key_Shift) << shift << "" << 16 << 0;
    QTest::newRow("control") << int(Qt::Key_Control) << int(Qt::ControlModifier) << "" << 17 << 0;
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "" << 27 << 0;
    QTest::newRow("return") << int(Qt::Key_Return) << none << "\r" << 13 << 0;
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << 32 << 0;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << "" << 112 << 0;
    QTest::newRow("Shift+1 by its place") << int(Qt::Key_Exclam) << shift << "!" << 49 << 10;
    QTest::newRow("German # key is no digit")
        << int(Qt::Key_NumberSign) << none << "#" << 255 << 51;
    QTest::newRow("unknown key is never 0") << int(Qt::Key_MediaPlay) << none << "" << 255 << 0;
}

void PlatformTest::keyEventsGiveVirtualKeyCodes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(int, scanCode);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers),
                          quint32(scanCode), 0, 0, text);
    QCOMPARE(int(virtualKeyCode(event)), code);
}

void PlatformTest::randomStaysInRangeAndRepeatsAfterAReset() {
    resetRandom();
    QList<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int value = Random(10);
        QVERIFY(value >= 0 && value < 10);
        first.append(value);
    }
    QCOMPARE(Random(0), 0);
    QCOMPARE(Random(1), 0);
    resetRandom();
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(Random(10), first[i]);
    QVERIFY(first.count(0) > 50 && first.count(9) > 50);
}

void PlatformTest::errorReportAddsAFullStopAndTheTwoLines_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    const QString tail =
        QStringLiteral("\n\nPress Ok to ignore.\nPress Cancel to stop the program.");
    QTest::newRow("without stop") << "List index (22) out of bounds"
                                  << "List index (22) out of bounds." + tail;
    QTest::newRow("with stop") << "\"yes\" is not a valid boolean."
                               << "\"yes\" is not a valid boolean." + tail;
}

void PlatformTest::errorReportAddsAFullStopAndTheTwoLines() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(errorReportText(message), text);
}

void PlatformTest::aGuardedErrorShowsTheReportAndOkGoesOn() {
    QString shown;
    QString title;
    bool hasCancel = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool isMessageBox = false;
    answerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            isMessageBox = true;
            icon = box->icon();
            hasCancel = box->button(QMessageBox::Cancel) != nullptr;
        }
        pressButton(QStringLiteral("OK"), &shown)(modal);
    });
    bool after = false;
    guarded([] { throw ListIndexError(4); });
    after = true;
    QVERIFY(allModalsAnswered());
    QVERIFY(after);
    QVERIFY(isMessageBox);
    QCOMPARE(shown, errorReportText(QStringLiteral("List index (4) out of bounds")));
    QCOMPARE(title, applicationTitle());
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY(hasCancel);
}

void PlatformTest::choiceListTextSelectsTheMatchingItem() {
    ChoiceList list;
    list.addItems({QStringLiteral("Green"), QStringLiteral("Black"), QStringLiteral("Choose...")});
    list.setText(QStringLiteral("Choose..."));
    QCOMPARE(list.itemIndex(), 2);
    list.setText(QStringLiteral("black"));
    QCOMPARE(list.itemIndex(), -1);
    list.setItemIndex(1);
    QCOMPARE(list.text(), QStringLiteral("Black"));
}

void PlatformTest::trackBarKeepsAPositionOutsideItsRange() {
    TrackBar bar;
    bar.setRange(1, 4);
    bar.setPosition(2);
    QCOMPARE(bar.position(), 2);
    bar.setPosition(7);
    QCOMPARE(bar.position(), 7);
    QCOMPARE(bar.value(), 4);
    bar.setValue(1); // as the player's drag would
    QCOMPARE(bar.position(), 1);
}

void PlatformTest::standardPicturesAreTheStylesOnceDrawn_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("file") << int(QStyle::SP_FileIcon);
    QTest::newRow("open") << int(QStyle::SP_DialogOpenButton);
    QTest::newRow("OK") << int(QStyle::SP_DialogOkButton);
    QTest::newRow("information") << int(QStyle::SP_MessageBoxInformation);
}

// The picture is fetched from the style only when it is drawn, and is then the style's own.
void PlatformTest::standardPicturesAreTheStylesOnceDrawn() {
    QFETCH(int, which);
    const QIcon icon = standardIcon(QStyle::StandardPixmap(which));
    const QIcon styles = QApplication::style()->standardIcon(QStyle::StandardPixmap(which));
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), styles.availableSizes());
    QCOMPARE(icon.actualSize(QSize(16, 16)), styles.actualSize(QSize(16, 16)));
    QCOMPARE(icon.pixmap(16, 16).toImage(), styles.pixmap(16, 16).toImage());
    QCOMPARE(icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage(),
             styles.pixmap(QSize(16, 16), QIcon::Disabled).toImage());
    QImage drawn(16, 16, QImage::Format_ARGB32_Premultiplied), expected = drawn;
    drawn.fill(Qt::transparent);
    expected.fill(Qt::transparent);
    QPainter onDrawn(&drawn), onExpected(&expected);
    icon.paint(&onDrawn, QRect(0, 0, 16, 16));
    styles.paint(&onExpected, QRect(0, 0, 16, 16));
    onDrawn.end();
    onExpected.end();
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(PlatformTest)
#include "platform.moc"

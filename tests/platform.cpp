// Tests of the layer the game stands on: conversions, colours, lines, keys, the error report.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "logic/conversions.h"
#include "logic/errors.h"
#include "logic/linelist.h"
#include "platform/application.h"
#include "platform/choicelist.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/random.h"
#include "platform/showmessage.h"
#include "platform/showntext.h"
#include "platform/standardicon.h"
#include "platform/trackbar.h"
#include "platform/virtualkeys.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QtTest>
#include <xkbcommon/xkbcommon.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Checks conversions, colour texts, line files, shortened texts, key codes, random numbers and
// dialogs against fixed expectations. Qt Test runs the private slots one by one; a slot ending in
// _data fills a table, and its namesake then runs once for each row, fetching the columns by name
// and type. The class has no fields, so a test depends on no other test's result. What tests do
// share are constant tables and helpers: keyRows feeds both the event tests and the layout tests,
// and CompiledLayout gives the layout tests real keymaps. Process-wide state is set up where it is
// used: the random sequence is reset first, and the file size limit and its signal handler are put
// back before anything is checked.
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
    void aFileReadsAlikeWhereverItsLinesMeetTheReadersChunks_data();
    void aFileReadsAlikeWhereverItsLinesMeetTheReadersChunks();
    void aLineCutAtItsLimitKeepsOneByteMoreOnEitherSideOfAChunksEnd_data();
    void aLineCutAtItsLimitKeepsOneByteMoreOnEitherSideOfAChunksEnd();
    void aFileThatSaysItHoldsNothingIsReadWhole();
    void aLineIsReadAsUtf8OnlyWhenItIsValidUtf8WithAMultiByteCharacter_data();
    void aLineIsReadAsUtf8OnlyWhenItIsValidUtf8WithAMultiByteCharacter();
    void aLineIsWrittenOneBytePerCharacterWhereItFitsOtherwiseAsUtf8_data();
    void aLineIsWrittenOneBytePerCharacterWhereItFitsOtherwiseAsUtf8();
    void aLineBreakWithinALineIsWrittenAsASpace_data();
    void aLineBreakWithinALineIsWrittenAsASpace();
    void aMissingLineIsAListIndexError();
    void aLongTextIsShownByItsEndsBetweenWholeCharacters_data();
    void aLongTextIsShownByItsEndsBetweenWholeCharacters();
    void aLabelShowsPartOfALongCaptionAndKeepsItWhole();
    void fileErrorsNameTheFile();
    void aFailedSaveLeavesTheOldFileWhole_data();
    void aFailedSaveLeavesTheOldFileWhole();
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
    void randomStaysInRangeAndRepeatsAfterAReset();
    void errorReportAddsAFullStopAndTheTwoLines_data();
    void errorReportAddsAFullStopAndTheTwoLines();
    void aGuardedErrorShowsTheReportAndOkGoesOn();
    void aLongMessageIsShownByItsEnds();
    void choiceListTextSelectsTheMatchingItem();
    void trackBarKeepsAPositionOutsideItsRange();
    void standardPicturesAreTheStylesOnceDrawn_data();
    void standardPicturesAreTheStylesOnceDrawn();
};

// Decimal text must fit a signed 32-bit int, while hex may use all 32 bits: "2147483648" is
// refused, but "$FFFFFFFF", which is 4294967295, wraps to -1. Nine hex digits are too many even
// so. Rows that are not valid carry 0 only to fill the column; the test does not look at it.
void PlatformTest::integerTextConvertsOrNamesTheBadText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "65" << true << 65;
    QTest::newRow("negative") << "-17" << true << -17;
    QTest::newRow("plus sign") << "+3" << true << 3;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // Spelled as a subtraction because 2147483648 does not fit an int, so -2147483648 would have a
    // wider type than the int column takes.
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
    // The sign stands before the dollar and is applied to the finished number: $10 is 16, so the
    // result is -16.
    QTest::newRow("negative hex") << "-$10" << true << -16;
    // An Arabic-Indic three. Unicode counts it as a digit, so a converter that asks only "is this
    // a digit" would let it through; only 0 to 9 may count.
    QTest::newRow("other script's digits") << QString::fromUtf8("\u0663") << false << 0;
}

// decimalNumber takes a wider range than textToInt, both ends included: 4294967296 is a number and
// 4294967297 is not, and the same holds below zero. It takes no hex, no blanks and at most one
// sign. The column is qint64 because the ends do not fit an int.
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
    // QCOMPARE leaves the test when it fails, so the value below is taken out only when there is
    // one.
    QCOMPARE(number.has_value(), valid);
    if (valid)
        QCOMPARE(qint64(*number), value);
}

void PlatformTest::integerTextConvertsOrNamesTheBadText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    // Valid rows end here, so that what follows deals only with text that must throw.
    if (valid) {
        QCOMPARE(textToInt(text), value);
        return;
    }
    try {
        textToInt(text);
        // QFAIL records the failure and leaves the test, so a bad text that converts cannot pass
        // by never reaching the catch. An exception of another type is not caught here and fails
        // the test too.
        QFAIL("converted");
    } catch (const ConversionError& error) {
        // The text is quoted just as it was given, blanks included: "2 " must come back with its
        // blank inside the quotes.
        QCOMPARE(error.message(), QStringLiteral("\"%1\" is an invalid integer").arg(text));
    }
}

// The two words count in any case, and so does a number, where anything but zero is true: "-2"
// gives true and "0.0" gives false. Other words, "yes" among them, and empty text are errors.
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
        // This message has its own full stop and the integer one has none; errorReportText has to
        // cope with both kinds.
        QCOMPARE(error.message(), QStringLiteral("\"%1\" is not a valid boolean.").arg(text));
    }
}

// A value with a name in the table is written by that name, and by the first one where several
// names share the value. Any other value becomes a dollar and eight hex digits of its 32 bits, so
// -200 is written as $FFFFFF38.
void PlatformTest::colourTextUsesTheFirstNameOrEightHexDigits_data() {
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("aqua") << int(clAqua) << "clAqua";
    QTest::newRow("silver, never light grey") << rgbColor(192, 192, 192) << "clSilver";
    QTest::newRow("grey, never dark grey") << int(clGray) << "clGray";
    QTest::newRow("cream") << rgbColor(255, 251, 240) << "clCream";
    // Red is the lowest byte: 255 is FF, green 128 is 80 one byte up, and blue is 0, which makes
    // 000080FF rather than the FF8000 of web colours.
    QTest::newRow("orange has no name") << rgbColor(255, 128, 0) << "$000080FF";
    QTest::newRow("none") << int(clNone) << "clNone";
    // The hex literal has its top bit set and is therefore unsigned; the cast turns it into the
    // negative int that the column and colorToText take.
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

// Reading is more generous than writing: every spelling here is accepted, second names and other
// cases included, and text that is no name is read as an integer. 65280 and $0000FF00 are the same
// number, so both give clLime.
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

// Pins the table's size and the rows at its seams: row 55 ends the first group and row 56 starts
// the one that begins with clForeground. A row added, lost or moved across a seam shows up here.
void PlatformTest::colourTableHasItsHundredAndTenRows() {
    const auto table = colorNameTable();
    QCOMPARE(table.size(), std::size_t{110});
    QCOMPARE(QString::fromLatin1(table[0].name), QStringLiteral("clBlack"));
    QCOMPARE(QString::fromLatin1(table[55].name), QStringLiteral("clBtnHiLight"));
    QCOMPARE(QString::fromLatin1(table[56].name), QStringLiteral("clForeground"));
    QCOMPARE(QString::fromLatin1(table[109].name), QStringLiteral("clActiveHighlightedText"));
    try {
        // A name that is not in the table falls through to the integer conversion, so the error
        // speaks of an invalid integer and not of a colour.
        textToColor(QStringLiteral("clOrange"));
        QFAIL("converted");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), QStringLiteral("\"clOrange\" is an invalid integer"));
    }
}

// Goes out through colorToText and back through textToColor. A value with two names is tried once
// for each of its rows, so the name that gets written must lead back to the very value that both
// rows hold.
void PlatformTest::everyWrittenColourTextReadsBackToItsValue() {
    QList<TColor> values;
    for (const ColorName& row : colorNameTable())
        values.append(row.value);
    // Values picked by hand, among them both ends of TColor. The smallest has only its top bit
    // set, so it comes back right only if 32-bit hex wraps to a negative number.
    values << rgbColor(255, 128, 0) << -111 << -200 << std::numeric_limits<TColor>::min()
           << std::numeric_limits<TColor>::max() << TColor(0x80000019) << TColor(0x12345678);
    for (TColor value : values) {
        const QString text = colorToText(value);
        QCOMPARE(textToColor(text), value);
        // In capitals as well: this holds only while no two names that differ in case alone have
        // different values.
        QCOMPARE(textToColor(text.toUpper()), value);
    }
}

// A line end closes a line and does not open another, so "a\nb\n" has two lines and "\r\n\r\n" has
// two empty ones, while an empty file has none. A last line without an end still counts.
void PlatformTest::linesSplitAtEveryKindOfLineEnd_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("no final end") << QByteArray("a\nb") << QStringList{"a", "b"};
    // Only CR followed by LF is one end. Here LF closes "a", CR closes an empty line, and "b" is
    // left as the third.
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("blank lines") << QByteArray("\r\n\r\n") << QStringList{"", ""};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // A lone byte E9 is not valid UTF-8, so it is read as the character with the same number,
    // U+00E9.
    QTest::newRow("high bytes") << QByteArray("caf\xe9")
                                << QStringList{QStringLiteral("caf\u00e9")};
}

void PlatformTest::linesSplitAtEveryKindOfLineEnd() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(LineList::fromBytes(bytes).lines(), lines);
}

namespace {

// The reader takes a file 64 KiB at a time.
constexpr qsizetype chunk = 64 * 1024;

// run gives bytes for the file and runText the same count of characters for the expected line, so
// a row can spell both with the same sum.
QByteArray run(qsizetype count, char byte = 'a') {
    return QByteArray(count, byte);
}

QString runText(qsizetype count, char byte = 'a') {
    return QString(count, QLatin1Char(byte));
}

} // namespace

// The rows put line ends, line contents and a multi-byte character on either side of byte 65536,
// where the reader has to carry something over from one chunk to the next. Each expected list is
// what the bytes mean with no chunks at all.
void PlatformTest::aFileReadsAlikeWhereverItsLinesMeetTheReadersChunks_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // 65533 letters and two bytes of line end make 65535.
    QTest::newRow("a byte short of a chunk") << run(chunk - 3) + "\r\n"
                                             << QStringList{runText(chunk - 3)};
    QTest::newRow("exactly a chunk") << run(chunk - 2) + "\r\n" << QStringList{runText(chunk - 2)};
    QTest::newRow("a chunk and a byte")
        << run(chunk - 2) + "\r\nb" << QStringList{runText(chunk - 2), "b"};
    // CR is byte 65535, the last of the first chunk, and LF opens the second. A reader that
    // forgets the CR would take the LF for another end and put an empty line before "b".
    QTest::newRow("CR ending the chunk, LF starting the next")
        << run(chunk - 1) + "\r\nb" << QStringList{runText(chunk - 1), "b"};
    QTest::newRow("CR ending the chunk and the file")
        << run(chunk - 1) + "\r" << QStringList{runText(chunk - 1)};
    // The opposite trap: the second chunk starts with another CR, which is an end of its own, so
    // the carried CR must not swallow it.
    QTest::newRow("CR ending the chunk, a blank line next")
        << run(chunk - 1) + "\r\r\nb" << QStringList{runText(chunk - 1), "", "b"};
    QTest::newRow("LF ending the chunk, CR starting the next")
        << run(chunk - 1) + "\n\rb" << QStringList{runText(chunk - 1), "", "b"};
    // The long line starts at offset 2, so its last two letters lie in the second chunk and must
    // be joined to the rest.
    QTest::newRow("a line across the chunks' meeting")
        << "x\n" + run(chunk) + "\ny" << QStringList{"x", runText(chunk), "y"};
    // C3 ends the first chunk and A9 starts the second. Decoding chunk by chunk would see two
    // broken pieces; the line has to be put together before it is decoded.
    QTest::newRow("a character split by the chunks' meeting")
        << run(chunk - 1) + "\xc3\xa9\n"
        << QStringList{runText(chunk - 1) + u'\u00e9'};
    // The file ends just where a chunk does, so the next read finds nothing, and that must not add
    // an empty line.
    QTest::newRow("exactly two chunks") << run(2 * chunk - 1) + "\n"
                                        << QStringList{runText(2 * chunk - 1)};
    QTest::newRow("a small file") << QByteArray("one\r\ntwo") << QStringList{"one", "two"};
    QTest::newRow("a file of one byte") << QByteArray("\r") << QStringList{""};
}

// Three routes must agree: loading the file in chunks, splitting the same bytes in memory, and
// loading just the first line.
void PlatformTest::aFileReadsAlikeWhereverItsLinesMeetTheReadersChunks() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("lines.TVG"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing writes out what QFile still buffers; without it the reader could find a shorter
    // file.
    file.close();
    QCOMPARE(LineList::loadFromFile(name).lines(), lines);
    QCOMPARE(LineList::fromBytes(bytes).lines(), lines);
    // The first lines alone are the whole file's first lines.
    QCOMPARE(LineList::loadFirstLines(name, 1, nullptr).lines(), lines.mid(0, 1));
}

// A line longer than its limit is cut to limit + 1 bytes, and these limits move that one extra
// byte across the meeting of the chunks: with chunk - 1 it is the first chunk's last byte, with
// chunk it is the second chunk's first.
void PlatformTest::aLineCutAtItsLimitKeepsOneByteMoreOnEitherSideOfAChunksEnd_data() {
    QTest::addColumn<qsizetype>("limit");
    QTest::newRow("well inside the first chunk") << qsizetype(100);
    QTest::newRow("its last byte ending the chunk") << chunk - 2;
    QTest::newRow("its kept byte ending the chunk") << chunk - 1;
    QTest::newRow("its kept byte starting the next chunk") << chunk;
    QTest::newRow("inside the next chunk") << chunk + 100;
}

void PlatformTest::aLineCutAtItsLimitKeepsOneByteMoreOnEitherSideOfAChunksEnd() {
    QFETCH(qsizetype, limit);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("long.TVG"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every byte tells where it is, so that a cut one byte off shows.
    QByteArray line;
    // The letters repeat every 26 bytes, and 65536 leaves a remainder of 16 when divided by 26. A
    // chunk skipped or read twice therefore shifts the letters as well and cannot pass unseen.
    for (qsizetype at = 0; at < 3 * chunk; ++at)
        line += char('a' + at % 26);
    QVERIFY(file.write(line + "\r\nnext\r\n") > 0);
    file.close();
    // The callback is asked with the line's number, the first being 1. Five lines are wanted but
    // one comes back: a cut line ends the reading, so "next" is not loaded. Its length of limit +
    // 1 tells it from a line that just fits.
    const LineList first = LineList::loadFirstLines(
        name, 5, [&](int number) { return number == 1 ? limit : qsizetype(-1); });
    QCOMPARE(first.lines(), QStringList{QString::fromLatin1(line.first(limit + 1))});
    // A line as long as its limit is kept whole, and the reading goes on.
    const LineList whole =
        LineList::loadFirstLines(name, 5, [&](int) { return qsizetype(line.size()); });
    // The list stands in parentheses because the macro would take the comma inside its braces for
    // the start of another argument.
    QCOMPARE(whole.lines(), (QStringList{QString::fromLatin1(line), "next"}));
}

void PlatformTest::aFileThatSaysItHoldsNothingIsReadWhole() {
    // The system's files of a process give their size as 0: read as any other file.
    const QString name = QStringLiteral("/proc/self/cmdline");
    QVERIFY(QFileInfo(name).isFile());
    // The point of the test rests on this: a reader that trusts the reported size would stop
    // before the first byte.
    QCOMPARE(QFileInfo(name).size(), 0);
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Were the file really empty, both lists below would be empty too and their being equal would
    // prove nothing.
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(LineList::loadFromFile(name).lines(), LineList::fromBytes(bytes).lines());
}

// The form is chosen line by line: the first line fits in single bytes and ends in E9, while the
// third needs UTF-8, three bytes for the euro sign and four for the emoji. Every line gets CR LF,
// the empty one and the last one included.
void PlatformTest::linesAreWrittenOneBytePerCharacterWithCrLf() {
    // A line with characters beyond the byte range is UTF-8; it was question marks.
    const LineList list(
        QStringList{QStringLiteral("caf\u00e9"), QString(), QStringLiteral("\u20ac \U0001F600")});
    QCOMPARE(list.toBytes(), QByteArray("caf\xe9\r\n\r\n\xe2\x82\xac \xf0\x9f\x98\x80\r\n"));
}

// A line is UTF-8 only if all of it is valid and at least one character takes several bytes;
// otherwise each byte is the character with its own number. So C3 A9 is one é, and C3 alone is
// U+00C3. A single bad byte decides for the whole line.
void PlatformTest::aLineIsReadAsUtf8OnlyWhenItIsValidUtf8WithAMultiByteCharacter_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain ASCII") << QByteArray("Player 1") << "Player 1";
    QTest::newRow("Zoë in the 8-bit code page") << QByteArray("Zo\xeb") << "Zo\u00eb";
    QTest::newRow("8-bit bytes that are never UTF-8")
        << QByteArray("\x85\x80\xff\xfe") << "\u0085\u0080\u00ff\u00fe";
    QTest::newRow("Cyrillic") << QByteArray("\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0") << "Анна";
    QTest::newRow("Greek") << QByteArray("\xce\x96\xcf\x89\xce\xae") << "Ζωή";
    QTest::newRow("Chinese") << QByteArray("\xe6\x9d\x8e") << "李";
    QTest::newRow("emoji beyond the first plane") << QByteArray("\xf0\x9f\x8f\x93") << "🏓";
    QTest::newRow("é as UTF-8") << QByteArray("\xc3\xa9") << "\u00e9";
    QTest::newRow("a lone lead byte") << QByteArray("\xc3") << "\u00c3";
    QTest::newRow("a sequence cut short") << QByteArray("a\xe6\x9d") << "a\u00e6\u009d";
    // The next line's bytes cannot complete the sequence: lines are split first and judged one at
    // a time.
    QTest::newRow("a sequence cut short at the line end")
        << QByteArray("\xe6\x9d\r\nx") << "\u00e6\u009d";
    // C0 80 would spell U+0000 in two bytes where one is enough, which UTF-8 forbids.
    QTest::newRow("overlong") << QByteArray("\xc0\x80") << "\u00c0\u0080";
    // ED A0 80 would be U+D800, half of a surrogate pair and no character by itself.
    QTest::newRow("an encoded surrogate") << QByteArray("\xed\xa0\x80") << "\u00ed\u00a0\u0080";
    // F4 90 80 80 would be U+110000, one past the last code point, U+10FFFF.
    QTest::newRow("beyond the last code point")
        << QByteArray("\xf4\x90\x80\x80") << "\u00f4\u0090\u0080\u0080";
    QTest::newRow("valid UTF-8 and one stray byte: all 8-bit")
        << QByteArray("\xe6\x9d\x8e \xeb") << "\u00e6\u009d\u008e \u00eb";
    // The mark must survive as U+FEFF. A decoder that drops it would lose three bytes of the file
    // when the line is written back.
    QTest::newRow("a byte-order mark stays a character")
        << QByteArray("\xef\xbb\xbf[General]") << QStringLiteral("\ufeff[General]");
}

void PlatformTest::aLineIsReadAsUtf8OnlyWhenItIsValidUtf8WithAMultiByteCharacter() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    const LineList list = LineList::fromBytes(bytes);
    // value(0) gives an empty string when there is no line, so an empty list fails the comparison
    // instead of reading out of range.
    QCOMPARE(list.lines().value(0), line);
    // Written back, it is the same line again.
    QCOMPARE(LineList::fromBytes(list.toBytes()).lines(), list.lines());
}

// Single bytes are used when every character is at most U+00FF and the bytes would not read back
// as UTF-8; in other cases the whole line is UTF-8. The second condition is what makes writing the
// inverse of reading.
void PlatformTest::aLineIsWrittenOneBytePerCharacterWhereItFitsOtherwiseAsUtf8_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Zoë is the byte EB")
        << "PlayerOneName=Zo\u00eb" << QByteArray("PlayerOneName=Zo\xeb");
    QTest::newRow("every 8-bit character")
        << "\u0080\u0085\u00a0\u00ff" << QByteArray("\x80\x85\xa0\xff");
    QTest::newRow("Cyrillic") << "PlayerOneName=Анна"
                              << QByteArray("PlayerOneName=\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0");
    QTest::newRow("Chinese and an emoji")
        << "李 🏓" << QByteArray("\xe6\x9d\x8e \xf0\x9f\x8f\x93");
    // One character beyond the byte range turns the whole line over, so ë becomes C3 AB here and
    // not EB.
    QTest::newRow("8-bit characters in a UTF-8 line are UTF-8 too")
        << "Zo\u00eb 李" << QByteArray("Zo\xc3\xab \xe6\x9d\x8e");
    // As single bytes these two characters would be C3 A9, which the reader takes for one é. So
    // they are written as UTF-8, C3 83 and C2 A9.
    QTest::newRow("8-bit characters whose bytes would read as UTF-8")
        << "\u00c3\u00a9" << QByteArray("\xc3\x83\xc2\xa9");
    // The EB at the end makes the bytes invalid as UTF-8, so the reader falls back to single bytes
    // and the short form is unambiguous.
    QTest::newRow("... but not when a stray byte keeps them 8-bit")
        << "\u00c3\u00a9\u00eb" << QByteArray("\xc3\xa9\xeb");
}

void PlatformTest::aLineIsWrittenOneBytePerCharacterWhereItFitsOtherwiseAsUtf8() {
    QFETCH(QString, line);
    QFETCH(QByteArray, bytes);
    const LineList list(QStringList{line});
    QCOMPARE(list.toBytes(), bytes + "\r\n");
    QCOMPARE(LineList::fromBytes(list.toBytes()).lines(), QStringList{line});
}

// Each line end becomes one space, counted as the reader counts ends: CR LF gives one space and LF
// CR gives two. In "\n\n\r\n" there are three ends, hence three spaces.
void PlatformTest::aLineBreakWithinALineIsWrittenAsASpace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << "Ann Bob"
                          << "Ann Bob";
    QTest::newRow("CR LF is one break") << "Ann\r\nBob"
                                        << "Ann Bob";
    QTest::newRow("CR") << "Ann\rBob"
                        << "Ann Bob";
    QTest::newRow("LF") << "Ann\nBob"
                        << "Ann Bob";
    QTest::newRow("LF CR are two") << "Ann\n\rBob"
                                   << "Ann  Bob";
    QTest::newRow("at both ends") << "\r\nAnn\r"
                                  << " Ann ";
    QTest::newRow("only breaks") << "\n\n\r\n"
                                 << "   ";
    QTest::newRow("empty") << ""
                           << "";
}

void PlatformTest::aLineBreakWithinALineIsWrittenAsASpace() {
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(oneLine(text), line);
    // The second line shows the harm a break would do: written as it stands, it would split the
    // first line in two and push "next" down a place.
    const LineList list(QStringList{text, QStringLiteral("next")});
    // toLatin1 loses nothing, as the rows hold only ASCII.
    QCOMPARE(list.toBytes(), line.toLatin1() + "\r\nnext\r\n");
    QCOMPARE(LineList::fromBytes(list.toBytes()).lines(), (QStringList{line, "next"}));
}

// The limit counts UTF-16 units, not characters. A text of exactly the limit is shown whole and
// one unit more is cut. The later rows use characters made of several units, where a cut at a
// fixed position could land inside one.
void PlatformTest::aLongTextIsShownByItsEndsBetweenWholeCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << "Ann" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("just the limit") << QString(shownTextLimit, u'n') << false;
    QTest::newRow("one more") << QString(shownTextLimit + 1, u'n') << true;
    QTest::newRow("two megabytes") << QString(2 * 1024 * 1024, u'n') << true;
    // Counting digits let the test see that the head and the tail come from the text's two ends in
    // the right order, which a run of equal letters would hide.
    QString digits;
    for (int i = 0; i < 1000; ++i)
        digits += QString::number(i % 10);
    QTest::newRow("the ends kept in order") << digits << true;
    QTest::newRow("emoji, two units each") << QStringLiteral("🏓").repeated(400) << true;
    // Without the x every emoji starts at an even position, with it at an odd one. Whatever
    // position a cut aims for, one of the two rows has an emoji lying across it.
    QTest::newRow("emoji, shifted by one")
        << QStringLiteral("x") + QStringLiteral("🏓").repeated(400) << true;
    QTest::newRow("letters with combining accents")
        << QStringLiteral("x") + QStringLiteral("e\u0301").repeated(400) << true;
    // Four emoji of two units and three joiners make 11 units that count as one character, so a
    // cut may have to move by several units to find a boundary.
    QTest::newRow("joined emoji") << QStringLiteral("a") +
                                         QStringLiteral("👩\u200d👩\u200d👧\u200d👦").repeated(100)
                                  << true;
}

void PlatformTest::aLongTextIsShownByItsEndsBetweenWholeCharacters() {
    QFETCH(QString, text);
    QFETCH(bool, cut);
    const QString shown = shownText(text);
    if (!cut) {
        QCOMPARE(shown, text);
        return;
    }
    QVERIFY2(shown.size() <= shownTextLimit, qPrintable(QString::number(shown.size())));
    // None of the test texts holds an ellipsis, so the first one found is the one shownText put
    // in. If there is none, the position is -1 and the next check fails.
    const qsizetype ellipsis = shown.indexOf(QChar(0x2026));
    QVERIFY(ellipsis > shownTextLimit / 2);
    const QString head = shown.first(ellipsis);
    const QString tail = shown.sliced(ellipsis + 1);
    // Head and tail must both be of some length: more than half of the limit before the ellipsis
    // and more than a fifth after it. A text that shows only its start would not do.
    QVERIFY(tail.size() > shownTextLimit / 5);
    QVERIFY(text.startsWith(head));
    QVERIFY(text.endsWith(tail));
    // Both cuts fall between whole characters.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(head.size());
    QVERIFY(characters.isAtBoundary());
    characters.setPosition(text.size() - tail.size());
    QVERIFY(characters.isAtBoundary());
    QVERIFY(head.size() > shownTextLimit / 2);
}

// The label paints only the shortened text, yet caption gives back all million characters, so code
// that reads a caption never meets the ellipsis.
void PlatformTest::aLabelShowsPartOfALongCaptionAndKeepsItWhole() {
    QWidget window;
    QLabel label(&window);
    const QString whole = QStringLiteral("1234567890").repeated(100000);
    setCaption(&label, whole);
    QCOMPARE(label.text(), shownText(whole));
    QCOMPARE(caption(&label), whole);
    // setCaption also fits the label to what it shows, so its size follows the shortened text and
    // not the million characters.
    QCOMPARE(label.size(), label.sizeHint());
    // A short caption has to displace the long one that was kept, or caption would go on returning
    // that.
    setCaption(&label, QStringLiteral("12"));
    QCOMPARE(label.text(), QStringLiteral("12"));
    QCOMPARE(caption(&label), QStringLiteral("12"));
    // A text set past setCaption is the caption from then on.
    setCaption(&label, whole);
    label.setText(QStringLiteral("7"));
    QCOMPARE(caption(&label), QStringLiteral("7"));
}

// Reading a line past the end throws, with the requested index in the message, and does not return
// an empty line.
void PlatformTest::aMissingLineIsAListIndexError() {
    const LineList list(QStringList{QStringLiteral("one")});
    try {
        list.at(13);
        QFAIL("no error");
    } catch (const ListIndexError& error) {
        QCOMPARE(error.message(), QStringLiteral("List index (13) out of bounds"));
    }
}

// Reading and writing fail with different types: a file that cannot be read gives FileOpenError,
// and one that cannot be made gives FileCreateError. Both messages carry the full path as it was
// given.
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
    // Opening a pipe for reading normally waits until somebody opens it for writing. Nobody does
    // so here, so a loader that simply opened it would hang the test instead of failing.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& notAFile : {dir.path(), pipe}) {
        try {
            LineList::loadFromFile(notAFile);
            QFAIL("no error");
        } catch (const FileOpenError& error) {
            QCOMPARE(error.message(), QStringLiteral("Unable to open file \"%1\"").arg(notAFile));
        }
    }
    // The parent folders do not exist, and saving must report that rather than create them.
    const QString noFolder = dir.filePath(QStringLiteral("no/such/game.TVG"));
    try {
        LineList(QStringList{QStringLiteral("x")}).saveToFile(noFolder);
        QFAIL("no error");
    } catch (const FileCreateError& error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to create file \"%1\"").arg(noFolder));
    }
}

// A file with a second hard link cannot simply be replaced by a new one, since the other name
// would keep the old contents. The two rows thus put both ways of saving through the same failure.
void PlatformTest::aFailedSaveLeavesTheOldFileWhole_data() {
    QTest::addColumn<bool>("secondName");
    QTest::newRow("replaced by a new file") << false;
    QTest::newRow("written in place, as a file with two names is") << true;
}

// Saves a small file, makes the next save break off partway and checks that the first contents are
// still there. Between setting the limit and lifting it nothing may leave the function, so the
// outcome is only noted there and checked afterwards.
void PlatformTest::aFailedSaveLeavesTheOldFileWhole() {
    QFETCH(bool, secondName);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("game.TVG"));
    LineList(QStringList{QStringLiteral("old")}).saveToFile(name);
    if (secondName)
        QCOMPARE(::link(QFile::encodeName(name).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("other.TVG"))).constData()),
                 0);
    // A limit on the size of written files fails the write as a full disk would, for every
    // user, root included.
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    // Only the soft limit is lowered; a process may raise that again up to the hard limit without
    // special rights. 100 bytes leave room for the old contents and not for the new.
    limit.rlim_cur = 100;
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead. This has to be in place before the limit is.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    bool failed = false;
    try {
        // Forty lines of ten characters and CR LF come to 480 bytes, well over the 100 allowed.
        LineList(QStringList(40, QStringLiteral("a new line"))).saveToFile(name);
    } catch (const FileCreateError&) {
        failed = true;
    }
    // Both are put back before the first check, because a failed check returns at once and the
    // rest of the run would keep the limit. The limit goes first, so that the signal is never
    // deadly while the limit holds.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(failed);
    QCOMPARE(LineList::loadFromFile(name).lines(), QStringList{QStringLiteral("old")});
    // "old" and CR LF make 5 bytes, so nothing of the new text may be left behind them.
    QCOMPARE(QFileInfo(name).size(), 5);
}

namespace {

// A key event as X11 delivers it under a layout: the key's place (X11 keycode; 0: an event with no
// place), Qt's key, the modifiers and the text, and the code the game must give it.
struct KeyRow {
    // A name with a blank, such as "us, Num Lock off" or "no place", is not a layout XKB knows,
    // and the test that compiles layouts skips it. Num Lock off has a name of its own because
    // keypad 8 then gives 38, the code of the up key, and under "us" the two would count as a
    // clash.
    const char* layout; // rows of one layout are keys of one keyboard at one time
    // Not unique within a layout: both Shift keys are called "Shift". Row titles therefore add the
    // place.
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

void PlatformTest::keyEventsGiveVirtualKeyCodes_data() {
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

void PlatformTest::keyEventsGiveVirtualKeyCodes() {
    QFETCH(int, place);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    // The place travels as the native scan code. The native key and native modifiers are 0, so the
    // code must come from the place, Qt's key, the modifiers and the text.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), quint32(place),
                          0, 0, text);
    QCOMPARE(int(virtualKeyCode(event)), code);
}

// On one keyboard, two different keys never give the same code; 255 is left for keys the platform
// has no code for. The two Shift keys are one key to the game (the Options dialog offers "Shift"),
// and so are the two Control keys, Alt and AltGr, and the two Enter keys.
void PlatformTest::differentKeysOfOneLayoutGiveDifferentCodes() {
    // Maps the second key of each such pair to the place of the first, so that right Shift at 62
    // and left Shift at 50 compare as one key.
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
        // Events without a place cannot be told apart by key, and 255 may be shared, so neither
        // takes part.
        if (row.place == 0 || code == 255)
            continue;
        QHash<int, int>& places = placeOfCode[QString::fromLatin1(row.layout)];
        // A code not met before yields the key's own place and passes. One key may appear in
        // several rows: German Q and AltGr+Q both give 81 from place 24, which is no clash.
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
    // Keys of one row have consecutive keycodes, so a row needs only its first place: 1 is at 10
    // and 0 at 19, Q at 24 and P at 33. The code of a digit or letter key is the ASCII number of
    // its digit or capital letter.
    const char* const rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const int firstPlaces[] = {10, 24, 38, 52};
    QMap<int, int> codes;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; rows[row][i] != 0; ++i)
            codes.insert(firstPlaces[row] + i, rows[row][i]);
    // Place and code of the 13 keys with signs. With the 36 keys above they make a typing area of
    // 49 places.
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
    // On failure keymap stays null and nothing is thrown; a test has to check it before asking for
    // symbols or codes. The keymap is built from the layout files installed on the system, so the
    // result depends on those.
    explicit CompiledLayout(const QByteArray& layout, const QByteArray& variant = {}) {
        context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names{"evdev", "pc105", layout.constData(), variant.constData(), ""};
        if (context)
            keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    }
    // Both calls accept null, so an object whose layout was not found is destroyed like any other.
    ~CompiledLayout() {
        xkb_keymap_unref(keymap);
        xkb_context_unref(context);
    }
    // The object owns one reference to each of the two pointers; a copy would give the same
    // references back a second time.
    CompiledLayout(const CompiledLayout&) = delete;
    CompiledLayout& operator=(const CompiledLayout&) = delete;

    // The keymap is compiled from a single layout, so that layout has index 0.
    LayoutSymbols symbols() const { return symbolsOfLayout(keymap, 0); }
    // The same two steps for every real layout: symbols by place, then codes from the symbols
    // alone. The tests with made-up layouts use the second step by itself.
    TypingAreaCodes codes() const { return codesOfLayout(symbols()); }

    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
};

} // namespace

// The layouts players have, with their letters, signs and dead keys where US has others: each
// key of the typing area gets a code of its own, a Latin letter key its letter, and no other key
// a code.
void PlatformTest::aLayoutGivesEveryKeyOfItsTypingAreaACodeOfItsOwn_data() {
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QByteArray>("variant");
    // Layout and variant, as setxkbmap names them. They cover other scripts, moved Latin letters
    // and rows whose digits need Shift, so both rules, by symbol and by place, come into play.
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

void PlatformTest::aLayoutGivesEveryKeyOfItsTypingAreaACodeOfItsOwn() {
    QFETCH(QByteArray, layout);
    QFETCH(QByteArray, variant);
    const CompiledLayout compiled(layout, variant);
    // Must come first: without a keymap there is nothing for symbols and codes to read, and the
    // message tells a missing layout from a wrong code.
    QVERIFY2(compiled.keymap, "XKB has no such layout (xkb-data)");
    const LayoutSymbols symbols = compiled.symbols();
    const TypingAreaCodes codes = compiled.codes();
    const QMap<int, int> typingArea = usCodesOfTypingArea();
    QHash<int, int> placeOfCode;
    // Goes through every possible X11 keycode and not just the typing area, so that a code given
    // to a key outside it is found too.
    for (int place = 0; place < 256; ++place) {
        const int code = codes[std::size_t(place)];
        if (!typingArea.contains(place)) {
            QVERIFY2(code == 0, qPrintable(QStringLiteral("%1 at %2").arg(code).arg(place)));
            continue;
        }
        // 0 stands for "no code here" and 255 for keys without a known code, so a typing key may
        // have neither.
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
        // XKB's symbols for Latin letters have the same numbers as in ASCII, so the test can
        // compare with 'a' and shift to the capital: 'q' is 113, and 113 - 97 + 65 is 81.
        const quint32 plain = symbols[std::size_t(place)].plain;
        if (plain >= 'a' && plain <= 'z')
            QCOMPARE(codes[std::size_t(place)], std::uint16_t(plain - 'a' + 'A'));
    }
}

// Codes by key on real layouts: where a layout types no Latin letter the US place counts (the
// default keys Q and A play on every layout), and a key whose place another key's letter took
// gets a free code.
void PlatformTest::aLayoutGivesItsKeysTheseCodes_data() {
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QByteArray>("variant");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("code");
    // Codes are ints so that a letter key's code can be written as its capital: 'Q' is 81.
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

void PlatformTest::aLayoutGivesItsKeysTheseCodes() {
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
void PlatformTest::aLayoutGivesTheKeysOfItsEventsTheirCodes() {
    const QMap<int, int> typingArea = usCodesOfTypingArea();
    // Keeps each layout's codes, so a layout is compiled once and not again for each of its rows.
    QHash<QByteArray, TypingAreaCodes> codesOf;
    int compared = 0;
    for (const KeyRow& row : keyRows) {
        const QByteArray layout(row.layout);
        // Only keys of the typing area have a layout code to compare; function keys, the keypad
        // and events without a place drop out. A blank in the name marks a set of rows that XKB
        // cannot compile.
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
    // Rows can be skipped above, so without this count the test would still pass if all of them
    // were.
    QVERIFY(compared > 50);
}

// Made-up layouts that clash in the ways real ones do.
void PlatformTest::clashingKeysOfALayoutGetFreeCodes_data() {
    // Both lists are flat, in threes and in twos. Places left out of the keys have no symbols but
    // still hold their US codes, which is why a listed key can clash with an unlisted one.
    QTest::addColumn<QList<int>>("keys");  // place, keysym without Shift, keysym with Shift...
    QTest::addColumn<QList<int>>("codes"); // place, code...
    QTest::newRow("no symbols: the US codes")
        << QList<int>{}
        << QList<int>{24, 'Q', 38, 'A', 58, 'M', 20, 189, 61, 191, 94, 226, 97, 193, 10, '1'};
    // The lower place wins, not the one listed first: 24 gets 'A'. Key 38 has lost its own code
    // and gets 194, although 'Q' is now unused: a free letter code is not handed to a key that
    // types another letter.
    QTest::newRow("two keys type a: the first is A")
        << QList<int>{38, 'a', 'A', 24, 'a', 'A'} << QList<int>{24, 'A', 38, 194};
    // A letter typed without Shift goes before the same letter typed with it, so 38 is 'A' and 24
    // falls back to the code of its US place.
    QTest::newRow("a before A with Shift")
        << QList<int>{24, 0xe9, 'A', 38, 'a', 'A'} << QList<int>{38, 'A', 24, 'Q'};
    // Shift alone is enough to claim a letter that no key types plainly. That takes 'Q' from the
    // key at 24, which gets a spare code.
    QTest::newRow("a letter typed with Shift alone")
        << QList<int>{25, 0x6c1, 'Q'} << QList<int>{25, 'Q', 24, 194};
    // Digits follow what is typed and not the place: the key at 11 gives 1 with Shift and so has
    // the code of 1, and the key at 10 that of 2.
    QTest::newRow("digits with Shift")
        << QList<int>{11, '&', '1', 10, '"', '2'} << QList<int>{11, '1', 10, '2'};
    // Key 58 lost 'M' to the key at 47. Its comma's code, 188, is free because the key at 59
    // became 'B', so it gets that. In the same way 56 gets 186, which the key at 47 left behind.
    QTest::newRow("the comma code when free")
        << QList<int>{47, 'm', 'M', 58, ',', '?', 59, 'b', 'B', 56, ';', ':'}
        << QList<int>{47, 'M', 58, 188, 59, 'B', 56, 186};
    // The comma's 188 is still held by the unlisted key at 59, so the sign with Shift is tried
    // next: ? has 191, which the key at 61 gave up for 'Z'.
    QTest::newRow("the code with Shift when the one without is taken")
        << QList<int>{47, 'm', 'M', 58, ',', '?', 61, 'z', 'Z'}
        << QList<int>{47, 'M', 58, 191, 59, 188, 61, 'Z'};
    // Spare codes go out in order of place: 24 gets 194, 25 gets 223 and 58 gets 225. Key 25 types
    // a minus, but the key at 20 still holds 189.
    QTest::newRow("spare codes in turn")
        << QList<int>{47, 'm',  'M',  58, 0xe9, 0xc9, 52, 'q', 'Q',
                      24, 0xe8, 0xc8, 53, 'w',  'W',  25, '-', '_'}
        << QList<int>{47, 'M', 52, 'Q', 53, 'W', 24, 194, 25, 223, 58, 225, 20, 189};
    // As before, except that the key at 20 now types x. This frees 189 for the minus at 25, so 58
    // moves up to 223. Key 34 types signs too but keeps its place's 219, since nobody took that.
    QTest::newRow("spare codes no key has")
        << QList<int>{47,  'm', 'M', 58,  0xe9, 0xc9, 52,  'q', 'Q', 24,  0xe8, 0xc8, 53,  'w',
                      'W', 25,  '-', '_', 20,   'x',  'X', 54,  'z', 'Z', 34,   0xdf, 0x3f}
        << QList<int>{24, 194, 25, 189, 58, 223, 34, 219, 20, 'X', 54, 'Z', 52, 'Q', 53, 'W'};
    // Every letter place types a sign that another key has, every sign place a letter.
    QList<int> turned;
    const QList<int> letterPlaces{24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39, 40,
                                  41, 42, 43, 44, 45, 46, 52, 53, 54, 55, 56, 57, 58};
    const QList<int> signPlaces{20, 21, 34, 35, 47, 48, 49, 51, 59, 60, 61, 94, 97};
    // Each letter place types one letter of the alphabet: b at 24, c at 25, and a at 58, where (25
    // + 1) % 26 is 0. Every letter is typed once, so no spare code is needed and the sign keys
    // keep theirs.
    for (int i = 0; i < letterPlaces.size(); ++i)
        turned << letterPlaces[i] << 'a' + (i + 1) % 26 << 0;
    QTest::newRow("letters shifted by one place")
        << turned << QList<int>{24, 'B', 25, 'C', 58, 'A', 20, 189};
    QList<int> everyPlaceClashes;
    // Pairs 13 sign places, typing a to m, with 13 letter places that all type a semicolon. The
    // thirteen keys whose US letters lie between A and M lose them: the first, at 26, gets the
    // semicolon's 186, and the other twelve use up spare codes from 194 to 238. Q and S are not
    // typed by anyone, so 24 and 39 keep them.
    for (int i = 0; i < letterPlaces.size() && i < signPlaces.size(); ++i)
        everyPlaceClashes << signPlaces[i] << 'a' + i << 0 << letterPlaces[i] << ';' << ':';
    QTest::newRow("thirteen sign places type letters")
        << everyPlaceClashes << QList<int>{20, 'A', 97, 'M', 24, 'Q', 39, 'S', 26, 186, 31, 194,
                                           38, 223, 40, 225, 41, 227, 42, 228, 43, 230, 44, 233,
                                           45, 234, 46, 235, 54, 236, 56, 237, 58, 238};
}

void PlatformTest::clashingKeysOfALayoutGetFreeCodes() {
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, codes);
    // The empty braces set every place to no symbols; the loop then fills in only those the row
    // lists.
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
    // The row names only some of the places, so this goes over all codes given: a clash between
    // unlisted keys counts as well. 0 may repeat, as it means no code.
    QSet<int> seen;
    for (const std::uint16_t code : given) {
        QVERIFY2(code == 0 || !seen.contains(code),
                 qPrintable(QStringLiteral("%1 twice").arg(code)));
        seen.insert(code);
    }
}

// Random(n) gives 0 to n - 1, and resetRandom takes the sequence back to one fixed start. The two
// single calls in between shift the sequence, and the second reset has to undo that.
void PlatformTest::randomStaysInRangeAndRepeatsAfterAReset() {
    resetRandom();
    QList<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int value = Random(10);
        QVERIFY(value >= 0 && value < 10);
        first.append(value);
    }
    // With 0 the range would be empty; the answer is still 0, as it is for 1.
    QCOMPARE(Random(0), 0);
    QCOMPARE(Random(1), 0);
    resetRandom();
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(Random(10), first[i]);
    // With ten equally likely values each should come about 100 times in 1000. Half of that at
    // both ends catches a range that is cut short or badly skewed without asking for exact
    // evenness.
    QVERIFY(first.count(0) > 50 && first.count(9) > 50);
}

// The stop is added only where the message has none, so a conversion error that already ends in
// one does not get two.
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

void PlatformTest::aLongMessageIsShownByItsEnds() {
    // Two megabytes took the error report 48 s and a message box 53 s to lay out.
    const QString value(2 * 1024 * 1024, u'9');
    const QString message = QStringLiteral("\"%1\" is an invalid integer").arg(value);
    QString report;
    // The answer is arranged before the error is thrown, because the dialog keeps guarded from
    // returning until a button is pressed.
    answerNextModal(pressButton(QStringLiteral("OK"), &report));
    guarded([&] { throw ConversionError(message); });
    QVERIFY(allModalsAnswered());
    // The message is shortened first and the two lines are added afterwards. The other way round,
    // the ellipsis could swallow part of the instructions or of the wording around the value.
    QCOMPARE(report, errorReportText(shownText(message)));
    QVERIFY(report.endsWith(QStringLiteral("999\" is an invalid integer.\n\nPress Ok to ignore.\n"
                                           "Press Cancel to stop the program.")));
    QString shown;
    answerNextModal(pressButton(QStringLiteral("OK"), &shown));
    ShowMessage(value + QStringLiteral(" Scores!"));
    QVERIFY(allModalsAnswered());
    QCOMPARE(shown, shownText(value + QStringLiteral(" Scores!")));
    // The tail is kept, so the words after the long number can still be read.
    QVERIFY(shown.endsWith(QStringLiteral("9 Scores!")));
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
    // The dialog exists only while it is open, so its properties are copied into locals and
    // checked later; a failed check in here would leave just this lambda and not the test.
    // Pressing OK comes last, since it closes the dialog.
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
    // Reached only if guarded catches the error and comes back after OK; the flag tells that apart
    // from an error that passes through.
    after = true;
    QVERIFY(allModalsAnswered());
    QVERIFY(after);
    QVERIFY(isMessageBox);
    QCOMPARE(shown, errorReportText(QStringLiteral("List index (4) out of bounds")));
    QCOMPARE(title, applicationTitle());
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY(hasCancel);
}

// Text is matched by exact case: "black" is not "Black", and a text without a match leaves no item
// selected, index -1, rather than keeping the old choice.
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

// The slider's own value is held within its range, so after setPosition(7) it is 4 while position
// still answers 7. A stored position that does not fit the range is thus not changed by being
// displayed.
void PlatformTest::trackBarKeepsAPositionOutsideItsRange() {
    TrackBar bar;
    bar.setRange(1, 4);
    bar.setPosition(2);
    QCOMPARE(bar.position(), 2);
    bar.setPosition(7);
    QCOMPARE(bar.position(), 7);
    QCOMPARE(bar.value(), 4);
    // A later change of the slider has to replace the kept 7, or position would go on reporting a
    // place the player has moved away from.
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
    // Compared as images, since that compares the pixels. The disabled look is asked for
    // separately because the style derives it from the normal picture.
    QCOMPARE(icon.pixmap(16, 16).toImage(), styles.pixmap(16, 16).toImage());
    QCOMPARE(icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage(),
             styles.pixmap(QSize(16, 16), QIcon::Disabled).toImage());
    QImage drawn(16, 16, QImage::Format_ARGB32_Premultiplied), expected = drawn;
    // A new QImage has undefined contents; without the fill, the pixels the icon leaves untouched
    // could differ by chance.
    drawn.fill(Qt::transparent);
    expected.fill(Qt::transparent);
    QPainter onDrawn(&drawn), onExpected(&expected);
    // Painting goes to the icon by another way than asking for a pixmap, so both need to match the
    // style's.
    icon.paint(&onDrawn, QRect(0, 0, 16, 16));
    styles.paint(&onExpected, QRect(0, 0, 16, 16));
    // The painters must finish before the images are compared, so that all drawing has reached
    // them and nothing is still at work on them.
    onDrawn.end();
    onExpected.end();
    QCOMPARE(drawn, expected);
}

// Makes a main that creates the application object the widgets and icons need and then runs the
// class. The .moc include has to follow because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(PlatformTest)
#include "platform.moc"

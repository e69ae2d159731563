// Tests of the game's logic without a window: conversions, colour texts, line lists and their
// files, the random generator, and the saved-game format on plain values.
// SPDX-License-Identifier: MIT
#include "logic/colortext.h"
#include "logic/conversions.h"
#include "logic/errors.h"
#include "logic/linelist.h"
#include "logic/random.h"
#include "logic/rules.h"
#include "logic/savedgame.h"
#include "savedgamefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Qt Test runs each private slot as a test, and a slot ending in _data first fills a table whose
// rows the slot of the same name then fetches, one at a time, by column name. A column's name and
// type must therefore match in both. The class has no fields, so nothing passes from test to test
// through the object, and files are made in temporary folders that go with the test. What the
// tests do share is the process: the random generator's state, and the file size limit and signal
// handler that one test changes and puts back. Expected failures are thrown errors, caught and
// compared by message.
class LogicTest : public QObject {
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
    void fileErrorsNameTheFile();
    void aFailedSaveLeavesTheOldFileWhole_data();
    void aFailedSaveLeavesTheOldFileWhole();
    void randomStaysInRangeAndRepeatsAfterAReset();

    // Saved games: the format and the name, on plain values.
    void startupGameIsTheFixtureByteForByte();
    void savedNameDropsTheExtensionFromTheFileNameOnly_data();
    void savedNameDropsTheExtensionFromTheFileNameOnly();
    void readerReportsTheFirstProblemInTheGamesOrder_data();
    void readerReportsTheFirstProblemInTheGamesOrder();
    void readerGivesBackWhatTheWriterWrote();
    void countersTakeWholeNumbersInRangeAndOtherwiseZero_data();
    void countersTakeWholeNumbersInRangeAndOtherwiseZero();
    void paddleHeightsAreTwelveASizeWithinWhatAWidgetCanBe_data();
    void paddleHeightsAreTwelveASizeWithinWhatAWidgetCanBe();
};

// In the rows marked false the value is a filler, because the test then looks at the error alone.
// Decimal text must fit a signed 32-bit int, while text after a dollar sign may fill all 32 bits.
void LogicTest::integerTextConvertsOrNamesTheBadText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "65" << true << 65;
    QTest::newRow("negative") << "-17" << true << -17;
    QTest::newRow("plus sign") << "+3" << true << 3;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
    // sign before it would have a wider type.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("hex") << "$0000FF00" << true << 65280;
    QTest::newRow("hex lower case") << "$ff" << true << 255;
    // All 32 bits set is -1 as a signed number, so hex goes up to $FFFFFFFF although decimal text
    // stops at 2147483647. One digit more, $100000000, needs a 33rd bit and is refused.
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
    // The sign stands before the dollar: hex 10 is 16, then negated.
    QTest::newRow("negative hex") << "-$10" << true << -16;
    // U+0663 is the Arabic-Indic digit three. QChar counts it as a digit with the value 3, so a
    // conversion resting on QChar's digit test would accept it; just the ASCII digits may count.
    QTest::newRow("other script's digits") << QString::fromUtf8("\u0663") << false << 0;
}

// The range is wider than an int and includes both ends: 4294967296 passes and 4294967297 does
// not, hence the 64-bit column. Unlike textToInt, this conversion takes no hex, and it reports bad
// text by an empty result instead of an error.
void LogicTest::decimalNumbersReachTwoToTheThirtyTwoEitherWay_data() {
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

void LogicTest::decimalNumbersReachTwoToTheThirtyTwoEitherWay() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    const std::optional<std::int64_t> number = decimalNumber(text);
    QCOMPARE(number.has_value(), valid);
    // The number is read just for valid rows, since taking the value of an empty optional is
    // undefined behaviour. The zeros in the invalid rows are fillers.
    if (valid)
        QCOMPARE(qint64(*number), value);
}

void LogicTest::integerTextConvertsOrNamesTheBadText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    if (valid) {
        QCOMPARE(textToInt(text), value);
        return;
    }
    // Reached by the rows with bad text, as the valid ones have returned. QFAIL stands after the
    // call, so it is reached when nothing was thrown; an error of another type leaves the slot
    // uncaught and fails the test too.
    try {
        textToInt(text);
        QFAIL("converted");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), QStringLiteral("\"%1\" is an invalid integer").arg(text));
    }
}

// A boolean may be a word in any case or a number, where zero is false and other numbers are true:
// "-2" gives true. Fractions are read here, so "0.0" is false although textToInt refuses "1.5".
void LogicTest::booleanTextConvertsOrNamesTheBadText_data() {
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

void LogicTest::booleanTextConvertsOrNamesTheBadText() {
    QFETCH(QString, text);
    QFETCH(int, value);
    // The column holds 1, 0 or -1, so one int tells both whether the text converts and to what.
    // For -1 the test goes on to expect the error, whose message quotes the text as given, even
    // when it is empty.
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

void LogicTest::colourTextUsesTheFirstNameOrEightHexDigits_data() {
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("aqua") << int(clAqua) << "clAqua";
    // Two names share this value, clSilver and clLtGray. Writing takes the one that comes first in
    // the table, while reading accepts both, as the reading test's "second name" row shows.
    QTest::newRow("silver, never light grey") << rgbColor(192, 192, 192) << "clSilver";
    QTest::newRow("grey, never dark grey") << int(clGray) << "clGray";
    QTest::newRow("cream") << rgbColor(255, 251, 240) << "clCream";
    // Red is the lowest byte and blue the third: 255, 128, 0 becomes FF, 80, 00 from the low end
    // up, which is written with the highest byte first as $000080FF.
    QTest::newRow("orange has no name") << rgbColor(255, 128, 0) << "$000080FF";
    QTest::newRow("none") << int(clNone) << "clNone";
    // 0x8000000F is too large for an int, so the cast turns it into the negative number with the
    // same bits. System colours are held that way in a signed colour.
    QTest::newRow("button face") << int(0x8000000F) << "clBtnFace";
    QTest::newRow("second system name is never written") << int(0x80000014) << "clBtnHighlight";
    QTest::newRow("theme colour") << -1 << "clForeground";
    QTest::newRow("last theme colour") << -110 << "clActiveHighlightedText";
    // A negative value without a name is written by its 32 bits: -200 is 2 to the 32 less 200, and
    // its lowest byte is 256 - 200 = 56, or hex 38.
    QTest::newRow("unnamed negative") << -200 << "$FFFFFF38";
}

void LogicTest::colourTextUsesTheFirstNameOrEightHexDigits() {
    QFETCH(int, color);
    QFETCH(QString, text);
    QCOMPARE(colorToText(color), text);
}

void LogicTest::colourTextReadsNamesInAnyCaseAndIntegers_data() {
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

void LogicTest::colourTextReadsNamesInAnyCaseAndIntegers() {
    QFETCH(QString, text);
    QFETCH(int, color);
    QCOMPARE(textToColor(text), color);
}

// Rows 55 and 56 mark where the system colours end and the theme colours begin. Theme values
// cannot be counted off from the row: row 56 is -1 and row 109 is -110, not -54. Order matters as
// well as content, because the first name of a value is the one written.
void LogicTest::colourTableHasItsHundredAndTenRows() {
    const auto table = colorNameTable();
    QCOMPARE(table.size(), std::size_t{110});
    QCOMPARE(QString::fromLatin1(table[0].name), QStringLiteral("clBlack"));
    QCOMPARE(QString::fromLatin1(table[55].name), QStringLiteral("clBtnHiLight"));
    QCOMPARE(QString::fromLatin1(table[56].name), QStringLiteral("clForeground"));
    QCOMPARE(QString::fromLatin1(table[109].name), QStringLiteral("clActiveHighlightedText"));
    // A text that is no name in the table is tried as an integer, so an unknown colour name ends
    // in the integer conversion's message and not in one about colours.
    try {
        textToColor(QStringLiteral("clOrange"));
        QFAIL("converted");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), QStringLiteral("\"clOrange\" is an invalid integer"));
    }
}

void LogicTest::everyWrittenColourTextReadsBackToItsValue() {
    QList<TColor> values;
    for (const ColorName& row : colorNameTable())
        values.append(row.value);
    // Beyond the table come values at the edges: -111 lies just past the last theme colour, and
    // the two limits check that the sign bit survives the way through text.
    values << rgbColor(255, 128, 0) << -111 << -200 << std::numeric_limits<TColor>::min()
           << std::numeric_limits<TColor>::max() << TColor(0x80000019) << TColor(0x12345678);
    for (TColor value : values) {
        const QString text = colorToText(value);
        QCOMPARE(textToColor(text), value);
        // Names are read in any case, and the hex digits are written as capitals already, so the
        // text in capitals must give the same colour.
        QCOMPARE(textToColor(text.toUpper()), value);
    }
}

// CR LF together is one end, while LF CR is two, with an empty line between. An end closes a line
// and does not open another, so "a\nb\n" has two lines like "a\nb", and two bare CR LF make two
// empty lines, not three.
void LogicTest::linesSplitAtEveryKindOfLineEnd_data() {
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

void LogicTest::linesSplitAtEveryKindOfLineEnd() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(LineList::fromBytes(bytes).lines(), lines);
}

namespace {

// The reader takes a file 64 KiB at a time.
constexpr qsizetype chunk = 64 * 1024;

// Makes the bytes of a long line for the file; runText makes the text expected from them. A row
// must give both the same count, or it fails for a reason of its own.
QByteArray run(qsizetype count, char byte = 'a') {
    return QByteArray(count, byte);
}

QString runText(qsizetype count, char byte = 'a') {
    return QString(count, QLatin1Char(byte));
}

} // namespace

// The counts place the line ends around byte 65536. With chunk - 2 letters, CR LF are the last two
// bytes of the first chunk; with chunk - 1, CR is its last byte and LF the first of the next. Each
// row is about what the reader must carry over from one chunk to the next.
void LogicTest::aFileReadsAlikeWhereverItsLinesMeetTheReadersChunks_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a byte short of a chunk") << run(chunk - 3) + "\r\n"
                                             << QStringList{runText(chunk - 3)};
    QTest::newRow("exactly a chunk") << run(chunk - 2) + "\r\n" << QStringList{runText(chunk - 2)};
    QTest::newRow("a chunk and a byte")
        << run(chunk - 2) + "\r\nb" << QStringList{runText(chunk - 2), "b"};
    // The reader has to remember that the last chunk ended in CR. Otherwise the LF that opens the
    // next one would count as an end of its own and put an empty line before "b".
    QTest::newRow("CR ending the chunk, LF starting the next")
        << run(chunk - 1) + "\r\nb" << QStringList{runText(chunk - 1), "b"};
    QTest::newRow("CR ending the chunk and the file")
        << run(chunk - 1) + "\r" << QStringList{runText(chunk - 1)};
    // Here the CR at the chunk's end is complete by itself, since another CR follows. The CR LF
    // after it closes an empty line, so the remembered CR must swallow an LF and nothing else.
    QTest::newRow("CR ending the chunk, a blank line next")
        << run(chunk - 1) + "\r\r\nb" << QStringList{runText(chunk - 1), "", "b"};
    QTest::newRow("LF ending the chunk, CR starting the next")
        << run(chunk - 1) + "\n\rb" << QStringList{runText(chunk - 1), "", "b"};
    QTest::newRow("a line across the chunks' meeting")
        << "x\n" + run(chunk) + "\ny" << QStringList{"x", runText(chunk), "y"};
    // C3 ends the first chunk and A9 starts the second. The bytes of a line must be joined before
    // they are decoded; decoded apart, they would become two 8-bit characters in place of one é.
    QTest::newRow("a character split by the chunks' meeting")
        << run(chunk - 1) + "\xc3\xa9\n"
        << QStringList{runText(chunk - 1) + u'\u00e9'};
    QTest::newRow("exactly two chunks") << run(2 * chunk - 1) + "\n"
                                        << QStringList{runText(2 * chunk - 1)};
    QTest::newRow("a small file") << QByteArray("one\r\ntwo") << QStringList{"one", "two"};
    QTest::newRow("a file of one byte") << QByteArray("\r") << QStringList{""};
}

void LogicTest::aFileReadsAlikeWhereverItsLinesMeetTheReadersChunks() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("lines.TVG"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closed before the reading, because QFile may still hold written bytes in its buffer, and the
    // reader opens the file anew by name.
    file.close();
    QCOMPARE(LineList::loadFromFile(name).lines(), lines);
    // The same bytes given from memory must yield the same lines, so a difference between the two
    // checks points at the reading in chunks and not at the splitting.
    QCOMPARE(LineList::fromBytes(bytes).lines(), lines);
    // The first lines alone are the whole file's first lines.
    QCOMPARE(LineList::loadFirstLines(name, 1, nullptr).lines(), lines.mid(0, 1));
}

void LogicTest::aLineCutAtItsLimitKeepsOneByteMoreOnEitherSideOfAChunksEnd_data() {
    QTest::addColumn<qsizetype>("limit");
    QTest::newRow("well inside the first chunk") << qsizetype(100);
    QTest::newRow("its last byte ending the chunk") << chunk - 2;
    QTest::newRow("its kept byte ending the chunk") << chunk - 1;
    QTest::newRow("its kept byte starting the next chunk") << chunk;
    QTest::newRow("inside the next chunk") << chunk + 100;
}

// The limit is asked per line, and -1 means none. A longer line keeps limit + 1 bytes, so a caller
// can still tell that it was too long, and reading stops there: "next" is missing although five
// lines were asked for. With limit = chunk - 1, bytes 0 to 65535 are kept, and the last of them
// ends the chunk; with limit = chunk, the last one kept is the first byte of the second chunk.
void LogicTest::aLineCutAtItsLimitKeepsOneByteMoreOnEitherSideOfAChunksEnd() {
    QFETCH(qsizetype, limit);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("long.TVG"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every byte tells where it is, so that a cut one byte off shows.
    QByteArray line;
    for (qsizetype at = 0; at < 3 * chunk; ++at)
        line += char('a' + at % 26);
    QVERIFY(file.write(line + "\r\nnext\r\n") > 0);
    file.close();
    // Line numbers given to the callback start at 1, unlike the index that LineList::at takes, so
    // this limits the long first line and no other.
    const LineList first = LineList::loadFirstLines(
        name, 5, [&](int number) { return number == 1 ? limit : qsizetype(-1); });
    QCOMPARE(first.lines(), QStringList{QString::fromLatin1(line.first(limit + 1))});
    // A line as long as its limit is kept whole, and the reading goes on.
    const LineList whole =
        LineList::loadFirstLines(name, 5, [&](int) { return qsizetype(line.size()); });
    QCOMPARE(whole.lines(), (QStringList{QString::fromLatin1(line), "next"}));
}

void LogicTest::aFileThatSaysItHoldsNothingIsReadWhole() {
    // The system's files of a process give their size as 0: read as any other file.
    const QString name = QStringLiteral("/proc/self/cmdline");
    QVERIFY(QFileInfo(name).isFile());
    // Makes sure that the case is the one meant: a regular file by its type, with a size of 0,
    // though it holds bytes. A reader that trusted the size, or made room by it, would return no
    // lines here.
    QCOMPARE(QFileInfo(name).size(), 0);
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Without bytes the comparison below would hold for two empty lists and prove nothing.
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(LineList::loadFromFile(name).lines(), LineList::fromBytes(bytes).lines());
}

void LogicTest::linesAreWrittenOneBytePerCharacterWithCrLf() {
    // A line with characters beyond the byte range is UTF-8; it was question marks.
    const LineList list(
        QStringList{QStringLiteral("caf\u00e9"), QString(), QStringLiteral("\u20ac \U0001F600")});
    // The encoding is chosen line by line, so one file can hold both: é in the first line is the
    // single byte E9, while the euro sign puts the third line into UTF-8. The empty line is
    // written as a bare CR LF.
    QCOMPARE(list.toBytes(), QByteArray("caf\xe9\r\n\r\n\xe2\x82\xac \xf0\x9f\x98\x80\r\n"));
}

// The whole line is one or the other. If its bytes are strictly valid UTF-8 they are decoded so;
// otherwise each byte becomes the character of the same number, which loses nothing.
void LogicTest::aLineIsReadAsUtf8OnlyWhenItIsValidUtf8WithAMultiByteCharacter_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain ASCII") << QByteArray("Player 1") << "Player 1";
    QTest::newRow("Zoë in the 8-bit code page") << QByteArray("Zo\xeb") << "Zo\u00eb";
    // Bytes map to the code points of the same number, as in Latin-1: 80 is U+0080 and not the
    // euro sign that Windows code page 1252 has there.
    QTest::newRow("8-bit bytes that are never UTF-8")
        << QByteArray("\x85\x80\xff\xfe") << "\u0085\u0080\u00ff\u00fe";
    QTest::newRow("Cyrillic") << QByteArray("\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0") << "Анна";
    QTest::newRow("Greek") << QByteArray("\xce\x96\xcf\x89\xce\xae") << "Ζωή";
    QTest::newRow("Chinese") << QByteArray("\xe6\x9d\x8e") << "李";
    QTest::newRow("emoji beyond the first plane") << QByteArray("\xf0\x9f\x8f\x93") << "🏓";
    QTest::newRow("é as UTF-8") << QByteArray("\xc3\xa9") << "\u00e9";
    QTest::newRow("a lone lead byte") << QByteArray("\xc3") << "\u00c3";
    QTest::newRow("a sequence cut short") << QByteArray("a\xe6\x9d") << "a\u00e6\u009d";
    // The sequence needs a third byte and meets the line end instead. The line is judged by its
    // own bytes, so what follows the break cannot complete it; the "x" is a second line, which
    // this test does not compare with the row.
    QTest::newRow("a sequence cut short at the line end")
        << QByteArray("\xe6\x9d\r\nx") << "\u00e6\u009d";
    // C0 80 would be the character zero in two bytes where one is enough, a form UTF-8 forbids.
    // The next two rows are well formed in their bits too, but stand for U+D800, half of a
    // surrogate pair, and U+110000, one past the last code point.
    QTest::newRow("overlong") << QByteArray("\xc0\x80") << "\u00c0\u0080";
    QTest::newRow("an encoded surrogate") << QByteArray("\xed\xa0\x80") << "\u00ed\u00a0\u0080";
    QTest::newRow("beyond the last code point")
        << QByteArray("\xf4\x90\x80\x80") << "\u00f4\u0090\u0080\u0080";
    QTest::newRow("valid UTF-8 and one stray byte: all 8-bit")
        << QByteArray("\xe6\x9d\x8e \xeb") << "\u00e6\u009d\u008e \u00eb";
    // The mark is kept as U+FEFF in front of the text, so such a line is not equal to "[General]".
    QTest::newRow("a byte-order mark stays a character")
        << QByteArray("\xef\xbb\xbf[General]") << QStringLiteral("\ufeff[General]");
}

void LogicTest::aLineIsReadAsUtf8OnlyWhenItIsValidUtf8WithAMultiByteCharacter() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    const LineList list = LineList::fromBytes(bytes);
    // value(0) gives an empty string when there is no line, so a list that came out empty fails
    // the comparison instead of stopping the program.
    QCOMPARE(list.lines().value(0), line);
    // Written back, it is the same line again.
    QCOMPARE(LineList::fromBytes(list.toBytes()).lines(), list.lines());
}

void LogicTest::aLineIsWrittenOneBytePerCharacterWhereItFitsOtherwiseAsUtf8_data() {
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
    QTest::newRow("8-bit characters in a UTF-8 line are UTF-8 too")
        << "Zo\u00eb 李" << QByteArray("Zo\xc3\xab \xe6\x9d\x8e");
    // As single bytes these two characters would be C3 A9, which reads back as é. The writer has
    // to notice this and encode each of them as UTF-8, C3 83 and C2 A9, although both fit a byte.
    QTest::newRow("8-bit characters whose bytes would read as UTF-8")
        << "\u00c3\u00a9" << QByteArray("\xc3\x83\xc2\xa9");
    // EB at the end begins a sequence that is not finished, so the bytes C3 A9 EB are not valid
    // UTF-8. They will be read as 8-bit anyway, and the short form can stay.
    QTest::newRow("... but not when a stray byte keeps them 8-bit")
        << "\u00c3\u00a9\u00eb" << QByteArray("\xc3\xa9\xeb");
}

// The second check is the rule behind the choice of encoding: whatever form the writer picks, the
// reader must come back to the same line.
void LogicTest::aLineIsWrittenOneBytePerCharacterWhereItFitsOtherwiseAsUtf8() {
    QFETCH(QString, line);
    QFETCH(QByteArray, bytes);
    const LineList list(QStringList{line});
    QCOMPARE(list.toBytes(), bytes + "\r\n");
    QCOMPARE(LineList::fromBytes(list.toBytes()).lines(), QStringList{line});
}

// Breaks are counted as the reader counts line ends: CR LF gives one space, LF CR gives two. Left
// in, a break would split the text in two and move the lines after it, which matters to a saved
// game, where values are found by line number.
void LogicTest::aLineBreakWithinALineIsWrittenAsASpace_data() {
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

void LogicTest::aLineBreakWithinALineIsWrittenAsASpace() {
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(oneLine(text), line);
    const LineList list(QStringList{text, QStringLiteral("next")});
    // The list was given the raw text, so toBytes replaces breaks itself and does not depend on
    // the caller having used oneLine. The rows are plain ASCII, so toLatin1 gives the expected
    // bytes exactly.
    QCOMPARE(list.toBytes(), line.toLatin1() + "\r\nnext\r\n");
    QCOMPARE(LineList::fromBytes(list.toBytes()).lines(), (QStringList{line, "next"}));
}

void LogicTest::aMissingLineIsAListIndexError() {
    const LineList list(QStringList{QStringLiteral("one")});
    try {
        list.at(13);
        QFAIL("no error");
    } catch (const ListIndexError& error) {
        QCOMPARE(error.message(), QStringLiteral("List index (13) out of bounds"));
    }
}

void LogicTest::fileErrorsNameTheFile() {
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
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. The loader has to refuse it without such an open, or the test would hang instead
    // of failing.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& notAFile : {dir.path(), pipe}) {
        try {
            LineList::loadFromFile(notAFile);
            QFAIL("no error");
        } catch (const FileOpenError& error) {
            QCOMPARE(error.message(), QStringLiteral("Unable to open file \"%1\"").arg(notAFile));
        }
    }
    // Saving does not make missing folders; the error names the whole path asked for.
    const QString noFolder = dir.filePath(QStringLiteral("no/such/game.TVG"));
    try {
        LineList(QStringList{QStringLiteral("x")}).saveToFile(noFolder);
        QFAIL("no error");
    } catch (const FileCreateError& error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to create file \"%1\"").arg(noFolder));
    }
}

void LogicTest::aFailedSaveLeavesTheOldFileWhole_data() {
    QTest::addColumn<bool>("secondName");
    QTest::newRow("replaced by a new file") << false;
    QTest::newRow("written in place, as a file with two names is") << true;
}

// Both rows must end alike, though the save takes different ways. A hard link gives the file a
// second name, and putting a new file in place of the first name would part the two. So this file
// is written where it is, and the old content has to be brought back after a write that failed
// halfway.
void LogicTest::aFailedSaveLeavesTheOldFileWhole() {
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
    // Keeps the limit as it was. Only the soft limit is lowered, so the process can raise it again
    // afterwards without special rights.
    const rlimit unlimited = limit;
    limit.rlim_cur = 100;
    // A write beyond the limit sends SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error code that the save can act on, so this has to come
    // before the limit is set.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The outcome is noted and checked later, because a failed QVERIFY returns from the slot at
    // once. Checked inside the try, it would leave the low limit and the ignored signal to the
    // tests that follow.
    bool failed = false;
    try {
        // Forty lines of 10 characters and CR LF make 480 bytes, well over the limit of 100, so
        // the save cannot finish.
        LineList(QStringList(40, QStringLiteral("a new line"))).saveToFile(name);
    } catch (const FileCreateError&) {
        failed = true;
    }
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(failed);
    QCOMPARE(LineList::loadFromFile(name).lines(), QStringList{QStringLiteral("old")});
    // "old" and its CR LF are 5 bytes. The size shows that nothing of the longer text was left
    // behind the old line.
    QCOMPARE(QFileInfo(name).size(), 5);
}

void LogicTest::randomStaysInRangeAndRepeatsAfterAReset() {
    resetRandom();
    QList<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int value = Random(10);
        QVERIFY(value >= 0 && value < 10);
        first.append(value);
    }
    // An upper bound of 0 leaves no number to choose, and the answer is 0 by rule. These two calls
    // come before the second reset, so it does not matter whether they move the generator on.
    QCOMPARE(Random(0), 0);
    QCOMPARE(Random(1), 0);
    resetRandom();
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(Random(10), first[i]);
    // An even spread gives each number about 100 of the 1000 draws. Asking for more than 50 leaves
    // room for chance, yet catches a generator that seldom or never reaches an end of its range.
    QVERIFY(first.count(0) > 50 && first.count(9) > 50);
}

void LogicTest::startupGameIsTheFixtureByteForByte() {
    const QByteArray fixture = startupFixture();
    // Checks the fixture itself first: 23 lines, each ended by CR LF. After that, equality shows
    // that the default values of SavedGame are the startup game.
    QCOMPARE(fixture.count("\r\n"), 23);
    QCOMPARE(savedGameLines(SavedGame{}).toBytes(), fixture);
}

// The rows fit two rounds over the file name, each taking out .TVG and then one .tvg; other
// mixtures of capitals are left alone. The written name is the kept one with .TVG added, so a name
// whose extension was not recognised gets a second one.
void LogicTest::savedNameDropsTheExtensionFromTheFileNameOnly_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("written");
    // The examples of the save-name rule, with Qt's separators.
    QTest::newRow("no extension") << "C:/Games/final"
                                  << "C:/Games/final"
                                  << "C:/Games/final.TVG";
    QTest::newRow(".TVG") << "C:/Games/final.TVG"
                          << "C:/Games/final"
                          << "C:/Games/final.TVG";
    QTest::newRow(".tvg") << "C:/Games/final.tvg"
                          << "C:/Games/final"
                          << "C:/Games/final.TVG";
    QTest::newRow(".Tvg stays") << "C:/Games/final.Tvg"
                                << "C:/Games/final.Tvg"
                                << "C:/Games/final.Tvg.TVG";
    // Each round takes one .tvg, so two rounds leave one of the three.
    QTest::newRow("two .tvg removed of three") << "C:/Games/a.tvg.tvg.tvg"
                                               << "C:/Games/a.tvg"
                                               << "C:/Games/a.tvg.TVG";
    // Mended: removing the extension from the folder's name too gave C:/Saves/final.TVG.
    QTest::newRow("folder with .TVG kept") << "C:/Saves.TVG/final"
                                           << "C:/Saves.TVG/final"
                                           << "C:/Saves.TVG/final.TVG";
    QTest::newRow("folder with .tvg kept") << "/games/ann/old.tvg/game.tvg"
                                           << "/games/ann/old.tvg/game"
                                           << "/games/ann/old.tvg/game.TVG";
    QTest::newRow("every .TVG goes") << "/g/final.TVG.TVG"
                                     << "/g/final"
                                     << "/g/final.TVG";
    // Taking .TVG out of "a.T.TVGVG" brings "a.T" and "VG" together as "a.TVG", and the second
    // round removes that one as well.
    QTest::newRow("a removal that joins a new .TVG, removed in the second round") << "/g/a.T.TVGVG"
                                                                                  << "/g/a"
                                                                                  << "/g/a.TVG";
    // The first round turns "a.T.T.TVGVGVG" into "a.T.TVGVG", the second turns that into "a.TVG".
    // There is no third round, so the extension just formed stays in the kept name.
    QTest::newRow("joined twice: the last join stays") << "/g/a.T.T.TVGVGVG"
                                                       << "/g/a.TVG"
                                                       << "/g/a.TVG.TVG";
    // Two .TVG and two .tvg go in the two rounds, and the last .tvg is left.
    QTest::newRow("only two rounds") << "/g/a.TVG.tvg.TVG.tvg.tvg"
                                     << "/g/a.tvg"
                                     << "/g/a.tvg.TVG";
    QTest::newRow("relative name") << "final.tvg"
                                   << "final"
                                   << "final.TVG";
}

void LogicTest::savedNameDropsTheExtensionFromTheFileNameOnly() {
    QFETCH(QString, chosen);
    QFETCH(QString, kept);
    QFETCH(QString, written);
    QCOMPARE(saveNameWithoutExtension(chosen), kept);
    QCOMPARE(savedFileName(chosen), written);
}

void LogicTest::readerReportsTheFirstProblemInTheGamesOrder_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("outcome"); // "read", "corrupt" or the error's message
    const QStringList lines = startupLines();
    const QString corrupt = QStringLiteral("corrupt");
    QTest::newRow("startup file") << startupFixture() << "read";
    QTest::newRow("empty file") << QByteArray() << "List index (0) out of bounds";
    QTest::newRow("one line: line 5 asked next")
        << joined(lines.mid(0, 1)) << "List index (4) out of bounds";
    QTest::newRow("ten lines: line 14 asked next")
        << joined(lines.mid(0, 10)) << "List index (13) out of bounds";
    QTest::newRow("fourteen lines: line 15 asked next")
        << joined(lines.mid(0, 14)) << "List index (14) out of bounds";
    QTest::newRow("twenty lines") << joined(lines.mid(0, 20)) << "List index (20) out of bounds";
    QTest::newRow("no line 23") << joined(lines.mid(0, 22)) << "List index (22) out of bounds";
    QTest::newRow("short, but line 1 wrong first")
        << joined(QStringList{QStringLiteral("[general]")}) << corrupt;
    QTest::newRow("ten lines, line 5 wrong")
        << joined(QStringList(lines.mid(0, 4)) << QStringLiteral("[Player 1]") << lines.mid(5, 5))
        << corrupt;
    QTest::newRow("line 14 wrong") << startupWith(14, QStringLiteral("[PLAYER2]")) << corrupt;
    QTest::newRow("header with a trailing blank")
        << startupWith(5, QStringLiteral("[Player1] ")) << corrupt;
    QStringList blankBefore14 = lines;
    blankBefore14.insert(13, QString());
    QTest::newRow("blank line moving header 14") << joined(blankBefore14) << corrupt;
    QStringList blankBefore6 = lines;
    blankBefore6.insert(5, QString());
    blankBefore6.removeAt(13); // the size line, so that line 14 is the header again
    QTest::newRow("blank line moving only values: read from the wrong lines")
        << joined(blankBefore6) << "\"PlayerOneName=Player 1\" is not a valid boolean.";
    QTest::newRow("lines after 23 ignored")
        << joined(QStringList(lines) << QString() << QStringLiteral("junk")) << "read";
    // Keys are matched with their case. "level=" is not taken off, and the whole line goes to the
    // integer conversion.
    QTest::newRow("level in other case")
        << startupWith(23, QStringLiteral("level=2")) << "\"level=2\" is an invalid integer";
    QByteArray ballAndLevel = startupWith(3, QStringLiteral("BallColour=clAquamarine"));
    ballAndLevel.replace("Level=1", "Level=x");
    QTest::newRow("ball before level") << ballAndLevel << "\"clAquamarine\" is an invalid integer";
    QByteArray levelAndAuto = startupWith(8, QStringLiteral("PlayerOneAuto=yes"));
    levelAndAuto.replace("Level=1", "Level=x");
    QTest::newRow("level before player one, though its line is last")
        << levelAndAuto << "\"x\" is an invalid integer";
    QTest::newRow("auto yes") << startupWith(8, QStringLiteral("PlayerOneAuto=yes"))
                              << "\"yes\" is not a valid boolean.";
    QTest::newRow("last value") << startupWith(22, QStringLiteral("PlayerTwoSize=big"))
                                << "\"big\" is an invalid integer";
    QTest::newRow("key removed, value empty")
        << startupWith(9, QStringLiteral("PlayerOnePosition=")) << "\"\" is an invalid integer";
    // Two values that do not convert: the one converted first is reported.
    QTest::newRow("player one's last value before player two's first")
        << startupWithLines({{13, QStringLiteral("PlayerOneSize=big")},
                             {17, QStringLiteral("PlayerTwoAuto=yes")}})
        << "\"big\" is an invalid integer";
    // From here each row spoils two neighbours in the order automatic, position, colour, down key,
    // up key, size. Together the pairs fix the whole chain for player one, and the row before them
    // puts its end ahead of player two's first value.
    QTest::newRow("auto before position")
        << startupWithLines({{8, QStringLiteral("PlayerOneAuto=yes")},
                             {9, QStringLiteral("PlayerOnePosition=high")}})
        << "\"yes\" is not a valid boolean.";
    QTest::newRow("position before colour")
        << startupWithLines({{9, QStringLiteral("PlayerOnePosition=high")},
                             {10, QStringLiteral("PlayerOneColour=clPink")}})
        << "\"high\" is an invalid integer";
    QTest::newRow("colour before down key")
        << startupWithLines({{10, QStringLiteral("PlayerOneColour=clPink")},
                             {11, QStringLiteral("PlayerOneDown=A")}})
        << "\"clPink\" is an invalid integer";
    QTest::newRow("down key before up key")
        << startupWithLines(
               {{11, QStringLiteral("PlayerOneDown=A")}, {12, QStringLiteral("PlayerOneUp=Q")}})
        << "\"A\" is an invalid integer";
    QTest::newRow("up key before size")
        << startupWithLines(
               {{12, QStringLiteral("PlayerOneUp=Q")}, {13, QStringLiteral("PlayerOneSize=big")}})
        << "\"Q\" is an invalid integer";
}

void LogicTest::readerReportsTheFirstProblemInTheGamesOrder() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, outcome);
    QString result;
    // Folds three kinds of outcome into one text: a game, an empty result for wrong headers, and
    // an error for a missing line or a bad value. Catching GameError covers both the index and the
    // conversion errors.
    try {
        result = readSavedGame(LineList::fromBytes(bytes)) ? QStringLiteral("read")
                                                           : QStringLiteral("corrupt");
    } catch (const GameError& error) {
        result = error.message();
    }
    QCOMPARE(result, outcome);
}

void LogicTest::readerGivesBackWhatTheWriterWrote() {
    SavedGame game;
    game.gameTime = QStringLiteral("GameTime=12");
    game.ballColour = -45;
    game.playerOne.score = QStringLiteral("");
    // The value starts with its own key, so the key stands twice in the written line and the
    // reader must take off just one. The header within the name must not be mistaken for a
    // section, and é checks the encoding on the way.
    game.playerOne.name = QStringLiteral("PlayerOneName=[Player2]=\xe9");
    game.playerOne.automatic = true;
    game.playerOne.position = -7;
    game.playerOne.colour = std::int32_t(0x80000053u);
    game.playerOne.down = 321;
    // Extreme and odd numbers come back as they were, like the negative position and the size of
    // 0: the reader converts values but does not bring them into a playable range.
    game.playerOne.up = std::numeric_limits<std::int32_t>::min();
    game.playerOne.size = 0;
    game.playerTwo.score = QStringLiteral("-3");
    // A file cannot tell a null string from an empty one. QString treats the two as equal, so the
    // comparison at the end still holds.
    game.playerTwo.name = QString();
    game.playerTwo.position = 4;
    game.playerTwo.colour = rgbColor(255, 128, 0);
    game.playerTwo.down = 255;
    game.playerTwo.up = 0;
    game.playerTwo.size = 10;
    game.level = 3;
    const LineList lines = savedGameLines(game);
    QCOMPARE(lines.count(), 23);
    QCOMPARE(lines.at(9), QStringLiteral("PlayerOneColour=clEndColors"));
    QCOMPARE(lines.at(18), QStringLiteral("PlayerTwoColour=$000080FF"));
    // Goes through bytes instead of handing the line list over, so that line ends and encoding are
    // part of the round trip.
    const std::optional<SavedGame> read = readSavedGame(LineList::fromBytes(lines.toBytes()));
    QVERIFY(read);
    QVERIFY(*read == game);
}

// One text is read in two ways with different ranges: seconds from 0 to 4294967295, a score over
// the whole signed 32-bit int. Out of range gives 0 and not the nearest limit, so "-5" is 0
// seconds but a score of -5, and "4294967295" is a time but a score of 0.
void LogicTest::countersTakeWholeNumbersInRangeAndOtherwiseZero_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("score");
    QTest::newRow("0") << "0" << 0LL << 0;
    QTest::newRow("saved number") << "1234" << 1234LL << 1234;
    QTest::newRow("negative") << "-5" << 0LL << -5;
    QTest::newRow("plus sign, leading zeros") << "+007" << 7LL << 7;
    QTest::newRow("largest time") << "4294967295" << 4294967295LL << 0;
    QTest::newRow("beyond the time") << "4294967296" << 0LL << 0;
    QTest::newRow("largest score") << "2147483647" << 2147483647LL << 2147483647;
    QTest::newRow("smallest score") << "-2147483648" << 0LL << int(-2147483648LL);
    QTest::newRow("far too long") << "99999999999999999999999" << 0LL << 0;
    QTest::newRow("empty") << "" << 0LL << 0;
    QTest::newRow("words") << "ten" << 0LL << 0;
    QTest::newRow("hexadecimal is no whole number here") << "$10" << 0LL << 0;
    QTest::newRow("blank") << " 5" << 0LL << 0;
    QTest::newRow("fraction") << "1.5" << 0LL << 0;
}

void LogicTest::countersTakeWholeNumbersInRangeAndOtherwiseZero() {
    QFETCH(QString, text);
    QFETCH(qint64, seconds);
    QFETCH(int, score);
    QCOMPARE(qint64(secondsFromText(text)), seconds);
    QCOMPARE(scoreFromText(text), score);
}

// The top is 16777215, the largest size Qt allows a widget. 1398101 times 12 is 16777212 and still
// fits; one size more would be 16777224 and is held at the top. For the largest int the product
// does not fit an int, so the limit must be applied before it can overflow. Negative sizes give 0.
void LogicTest::paddleHeightsAreTwelveASizeWithinWhatAWidgetCanBe_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("height");
    QTest::newRow("1") << 1 << 12;
    QTest::newRow("5") << 5 << 60;
    QTest::newRow("10") << 10 << 120;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("smallest") << std::numeric_limits<int>::min() << 0;
    QTest::newRow("largest widget") << 1398101 << 16777212;
    QTest::newRow("beyond") << 1398102 << 16777215;
    QTest::newRow("largest") << std::numeric_limits<int>::max() << 16777215;
}

void LogicTest::paddleHeightsAreTwelveASizeWithinWhatAWidgetCanBe() {
    QFETCH(int, size);
    QFETCH(int, height);
    QCOMPARE(paddleHeight(size), height);
}

// Makes a main with a QCoreApplication and no GUI, so the tests run without a display. The moc
// file is included below because a Q_OBJECT class defined in a .cpp needs its generated code in
// the same file.
QTEST_GUILESS_MAIN(LogicTest)
#include "logic.moc"

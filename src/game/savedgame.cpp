// The saved-game file's 23 lines as plain values: writing them, reading them back, and the name.
#include "game/savedgame.h"

#include "platform/conversions.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Turns a game's values into a fixed list of 23 text lines and back, with one table of headers and
// keys serving both directions, so a line's number alone decides its meaning. Reading first
// compares the three section headers, then strips the keys, then converts the values into a game.
// The elapsed time and the scores stay text in both directions, and separate helpers turn them
// into counters. The file name is handled apart from the contents, by stripping extensions and
// adding one back.
const QString obstaclesLine = QStringLiteral("Obstacles=NOT AVALABLE YET.... COMING IN VERSION 2");

// Each line's header or key, by line number.
constexpr std::array<const char*, 24> lineText{
    nullptr,
    "[General]",          // 1
    "GameTime=",          // 2
    "BallColour=",        // 3
    "Obstacles=",         // 4
    "[Player1]",          // 5
    "PlayerOneScore=",    // 6
    "PlayerOneName=",     // 7
    "PlayerOneAuto=",     // 8
    "PlayerOnePosition=", // 9
    "PlayerOneColour=",   // 10
    "PlayerOneDown=",     // 11
    "PlayerOneUp=",       // 12
    "PlayerOneSize=",     // 13
    "[Player2]",          // 14
    "PlayerTwoScore=",    // 15
    "PlayerTwoName=",     // 16
    "PlayerTwoAuto=",     // 17
    "PlayerTwoPosition=", // 18
    "PlayerTwoColour=",   // 19
    "PlayerTwoDown=",     // 20
    "PlayerTwoUp=",       // 21
    "PlayerTwoSize=",     // 22
    "Level=",             // 23
};

QString key(int line) {
    return QLatin1String(lineText[std::size_t(line)]);
}

QString valueLine(int line, const QString& value) {
    return key(line) + value;
}

const QString& lineAt(const LineList& lines, int line) {
    return lines.at(line - 1);
}

// The values of the file by line number, each without the first occurrence of its key.
using LineValues = std::array<QString, 24>;

// The slots for 0 and the headers 1, 5 and 14 stay empty, so the result can be indexed by line
// number directly.
LineValues valuesWithoutKeys(const LineList& lines) {
    constexpr std::array valueLines{2,  3,  4,  6,  7,  8,  9,  10, 11, 12,
                                    13, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    LineValues values;
    for (int line : valueLines) {
        QString value = lineAt(lines, line);
        const QString lineKey = key(line);
        // The key is removed wherever it first occurs, not just at the start, and a line without
        // it is kept whole as the value. "Level=2" gives "2", and so does a bare "2".
        if (const qsizetype at = value.indexOf(lineKey); at >= 0)
            value.remove(at, lineKey.size());
        values[std::size_t(line)] = value;
    }
    return values;
}

// Text that is no number, or a number outside Counter's range, gives 0 rather than being clamped
// or wrapped: for 32 unsigned bits 4294967295 is kept, but 4294967296 and -1 give 0.
template <typename Counter> Counter counterFromText(const QString& text) {
    const std::optional<std::int64_t> number = decimalNumber(text);
    if (!number || *number < std::numeric_limits<Counter>::min() ||
        *number > std::numeric_limits<Counter>::max())
        return 0;
    return static_cast<Counter>(*number);
}

} // namespace

// The position in this list is the line number in the file, so the entries must stay in the
// table's order or the reader will strip the wrong key.
LineList savedGameLines(const SavedGame& game) {
    return LineList({
        key(1),
        valueLine(2, game.gameTime),
        valueLine(3, colorToText(game.ballColour)),
        obstaclesLine,
        key(5),
        valueLine(6, game.playerOneScore),
        valueLine(7, game.playerOneName),
        valueLine(8, boolToText(game.playerOneAuto)),
        valueLine(9, intToText(game.playerOnePosition)),
        valueLine(10, colorToText(game.playerOneColour)),
        valueLine(11, intToText(game.playerOneDown)),
        valueLine(12, intToText(game.playerOneUp)),
        valueLine(13, intToText(game.playerOneSize)),
        key(14),
        valueLine(15, game.playerTwoScore),
        valueLine(16, game.playerTwoName),
        valueLine(17, boolToText(game.playerTwoAuto)),
        valueLine(18, intToText(game.playerTwoPosition)),
        valueLine(19, colorToText(game.playerTwoColour)),
        valueLine(20, intToText(game.playerTwoDown)),
        valueLine(21, intToText(game.playerTwoUp)),
        valueLine(22, intToText(game.playerTwoSize)),
        valueLine(23, intToText(game.level)),
    });
}

std::optional<SavedGame> readSavedGame(const LineList& lines) {
    // Headers must match exactly, including case and spaces; one mismatch gives no game before any
    // value is converted.
    for (int header : {1, 5, 14}) {
        if (lineAt(lines, header) != key(header))
            return std::nullopt;
    }
    const LineValues value = valuesWithoutKeys(lines);
    // Converted in the order the game applies them, so the first failure is the one the game
    // would meet first.
    SavedGame game;
    game.gameTime = value[2];
    game.ballColour = textToColor(value[3]);
    game.level = textToInt(value[23]);
    game.playerOneScore = value[6];
    game.playerOneName = value[7];
    game.playerOneAuto = textToBool(value[8]);
    game.playerOnePosition = textToInt(value[9]);
    game.playerOneColour = textToColor(value[10]);
    game.playerOneDown = textToInt(value[11]);
    game.playerOneUp = textToInt(value[12]);
    game.playerOneSize = textToInt(value[13]);
    game.playerTwoScore = value[15];
    game.playerTwoName = value[16];
    game.playerTwoAuto = textToBool(value[17]);
    game.playerTwoPosition = textToInt(value[18]);
    game.playerTwoColour = textToColor(value[19]);
    game.playerTwoDown = textToInt(value[20]);
    game.playerTwoUp = textToInt(value[21]);
    game.playerTwoSize = textToInt(value[22]);
    return game;
}

std::uint32_t secondsFromText(const QString& text) {
    return counterFromText<std::uint32_t>(text);
}

// Unlike the seconds, a score may be negative: "-5" stays -5, while "2147483648" gives 0.
std::int32_t scoreFromText(const QString& text) {
    return counterFromText<std::int32_t>(text);
}

QString saveNameWithoutExtension(const QString& chosen) {
    // Without a slash lastIndexOf gives -1, so the name starts at 0; a folder such as "a.TVG/"
    // keeps its extension.
    const qsizetype nameStart = chosen.lastIndexOf(u'/') + 1;
    QString name = chosen.sliced(nameStart);
    // The second pass catches an extension formed by the first: "a.T.TVGVG" becomes "a.TVG", then
    // "a".
    for (int pass = 0; pass < 2; ++pass) {
        // Every occurrence, left to right; text a removal joins together is not searched again.
        name.remove(QLatin1String(".TVG"));
        // Just one lower-case extension goes per pass, so "a.tvg.tvg.tvg" ends as "a.tvg".
        if (const qsizetype at = name.indexOf(QLatin1String(".tvg")); at >= 0)
            name.remove(at, 4);
    }
    return chosen.first(nameStart) + name;
}

// Stripping first keeps the extension from doubling: "match.tvg" and "match.TVG" both give
// "match.TVG".
QString savedFileName(const QString& chosen) {
    return saveNameWithoutExtension(chosen) + QStringLiteral(".TVG");
}

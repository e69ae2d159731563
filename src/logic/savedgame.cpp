// The saved-game file's 23 lines as plain values: writing them, reading them back, and the name.
// SPDX-License-Identifier: MIT
#include "logic/savedgame.h"

#include "logic/conversions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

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

bool isHeader(int line) {
    return line == 1 || line == 5 || line == 14;
}

QString key(int line) {
    return QLatin1String(lineText[std::size_t(line)]);
}

QString valueLine(int line, const QString& value) {
    return key(line) + value;
}

const QString& lineAt(const LineList& lines, int line) {
    return lines.at(line - 1);
}

// Where each player's eight lines start: the score's line.
constexpr int playerOneLine = 6;
constexpr int playerTwoLine = 15;

// A player's lines in the file's order, counted from the score's line.
enum PlayerLine {
    ScoreLine,
    NameLine,
    AutoLine,
    PositionLine,
    ColourLine,
    DownLine,
    UpLine,
    SizeLine
};

// A player's eight lines, the first of them being line `firstLine` of the file.
void appendPlayerLines(QStringList& lines, int firstLine, const SavedPlayer& player) {
    lines << valueLine(firstLine + ScoreLine, player.score)
          << valueLine(firstLine + NameLine, player.name)
          << valueLine(firstLine + AutoLine, boolToText(player.automatic))
          << valueLine(firstLine + PositionLine, intToText(player.position))
          << valueLine(firstLine + ColourLine, colorToText(player.colour))
          << valueLine(firstLine + DownLine, intToText(player.down))
          << valueLine(firstLine + UpLine, intToText(player.up))
          << valueLine(firstLine + SizeLine, intToText(player.size));
}

// The values of the file by line number, each without the first occurrence of its key.
using LineValues = std::array<QString, 24>;

LineValues valuesWithoutKeys(const LineList& lines) {
    constexpr std::array valueLines{2,  3,  4,  6,  7,  8,  9,  10, 11, 12,
                                    13, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    LineValues values;
    for (int line : valueLines) {
        QString value = lineAt(lines, line);
        const QString lineKey = key(line);
        if (const qsizetype at = value.indexOf(lineKey); at >= 0)
            value.remove(at, lineKey.size());
        values[std::size_t(line)] = value;
    }
    return values;
}

// One player's values, converted in the order of the player's lines.
SavedPlayer playerFromValues(const LineValues& values, int firstLine) {
    const auto value = [&](PlayerLine line) -> const QString& {
        return values[std::size_t(firstLine + line)];
    };
    SavedPlayer player;
    player.score = value(ScoreLine);
    player.name = value(NameLine);
    player.automatic = textToBool(value(AutoLine));
    player.position = textToInt(value(PositionLine));
    player.colour = textToColor(value(ColourLine));
    player.down = textToInt(value(DownLine));
    player.up = textToInt(value(UpLine));
    player.size = textToInt(value(SizeLine));
    return player;
}

template <typename Counter> Counter counterFromText(const QString& text) {
    const std::optional<std::int64_t> number = decimalNumber(text);
    if (!number || *number < std::numeric_limits<Counter>::min() ||
        *number > std::numeric_limits<Counter>::max())
        return 0;
    return static_cast<Counter>(*number);
}

} // namespace

LineList savedGameLines(const SavedGame& game) {
    QStringList lines{
        key(1),
        valueLine(2, game.gameTime),
        valueLine(3, colorToText(game.ballColour)),
        obstaclesLine,
        key(5),
    };
    appendPlayerLines(lines, playerOneLine, game.playerOne);
    lines << key(14);
    appendPlayerLines(lines, playerTwoLine, game.playerTwo);
    lines << valueLine(23, intToText(game.level));
    return LineList(lines);
}

std::optional<SavedGame> readSavedGame(const LineList& lines) {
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
    game.playerOne = playerFromValues(value, playerOneLine);
    game.playerTwo = playerFromValues(value, playerTwoLine);
    return game;
}

LineList loadSavedGameLines(const QString& fileName) {
    constexpr int lineCount = int(lineText.size()) - 1;
    return LineList::loadFirstLines(fileName, lineCount, [](int line) -> qsizetype {
        return isHeader(line) ? qsizetype(std::strlen(lineText[std::size_t(line)])) : -1;
    });
}

std::uint32_t secondsFromText(const QString& text) {
    return counterFromText<std::uint32_t>(text);
}

std::int32_t scoreFromText(const QString& text) {
    return counterFromText<std::int32_t>(text);
}

QString saveNameWithoutExtension(const QString& chosen) {
    const qsizetype nameStart = chosen.lastIndexOf(u'/') + 1;
    QString name = chosen.sliced(nameStart);
    for (int pass = 0; pass < 2; ++pass) {
        // Every occurrence, left to right; text a removal joins together is not searched again.
        name.remove(QLatin1String(".TVG"));
        if (const qsizetype at = name.indexOf(QLatin1String(".tvg")); at >= 0)
            name.remove(at, 4);
    }
    return chosen.first(nameStart) + name;
}

QString savedFileName(const QString& chosen) {
    return saveNameWithoutExtension(chosen) + QStringLiteral(".TVG");
}

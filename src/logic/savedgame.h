// The saved-game file's 23 lines as plain values: writing them, reading them back, and the name.
// SPDX-License-Identifier: MIT
#pragma once

#include "logic/colortext.h"
#include "logic/linelist.h"
#include "logic/rules.h"

#include <QString>
#include <cstdint>
#include <optional>

// What a saved game holds of one player, in the order of the player's lines. What the two
// players start with where they differ is given in SavedGame.
struct SavedPlayer {
    QString score = QStringLiteral("0"); // the score label's text
    QString name;
    bool automatic = false;    // the computer moves the paddle
    std::int32_t position = 2; // computer skill
    TColor colour = clBlack;
    std::int32_t down = 0; // the keys' codes
    std::int32_t up = 0;
    std::int32_t size = 5;

    bool operator==(const SavedPlayer&) const = default;
};

// Every value a saved game holds, in the form its target takes it.
struct SavedGame {
    QString gameTime = QStringLiteral("0"); // the time label's text
    TColor ballColour = clAqua;
    SavedPlayer playerOne{.name = QStringLiteral("Player 1"),
                          .colour = clLime,
                          .down = defaultP1DownKey,
                          .up = defaultP1UpKey};
    SavedPlayer playerTwo{.name = QStringLiteral("Player 2"),
                          .colour = clRed,
                          .down = defaultP2DownKey,
                          .up = defaultP2UpKey};
    std::int32_t level = 1;

    bool operator==(const SavedGame&) const = default;
};

// The 23 lines of the file, headers and keys included.
LineList savedGameLines(const SavedGame& game);

// Reads a saved game by line number: none when a header (lines 1, 5, 14, in that order) is not
// exactly as written. Every value is converted before anything is returned, in the order the
// game applies them (time, ball, level, player one, player two, each player's from the score to
// the size), so the first that does not convert throws its ConversionError; a line the file
// lacks throws ListIndexError, the lines being asked for in the order 1, 5, 14, then 2, 3, 4,
// 6 to 13, 15 to 23.
std::optional<SavedGame> readSavedGame(const LineList& lines);

// What readSavedGame needs of a saved-game file, and nothing of the file beyond it, whatever file
// was picked: its first 23 lines, a header line only as far as it can still be its header (a
// longer one makes the file corrupt already, and ends the reading). Throws FileOpenError.
LineList loadSavedGameLines(const QString& fileName);

// What a counter takes from its loaded text: the whole number (decimal, optional sign) when it
// is in the counter's range, otherwise 0.
std::uint32_t secondsFromText(const QString& text);
std::int32_t scoreFromText(const QString& text);

// The name the save dialog keeps: the chosen name with every ".TVG" and then the first ".tvg"
// removed, twice over, from the file's own name only; its folders stay as chosen.
QString saveNameWithoutExtension(const QString& chosen);

// The file a save writes for a chosen name.
QString savedFileName(const QString& chosen);

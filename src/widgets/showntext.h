// What a message box or a label shows of a text from a player or a file: a bounded part of it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The most characters shown of one text: a few lines of a message box.
inline constexpr qsizetype shownTextLimit = 300;

// The text itself when it has at most shownTextLimit characters; otherwise its beginning and its
// end around an ellipsis, cut between whole characters, shownTextLimit characters at most. Laying
// out megabytes of text would hold the game up for many seconds.
QString shownText(const QString& text);

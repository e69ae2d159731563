// What a message box or a label shows of a text from a player or a file: a bounded part of it.
// SPDX-License-Identifier: MIT
#include "widgets/showntext.h"

#include <QTextBoundaryFinder>

namespace {

// How far around a cut a character may reach: a long emoji sequence fits.
constexpr qsizetype characterReach = 32;

// The nearest start of a whole character (a letter with its marks, an emoji with its joiners)
// at or before `at`, or after it when `after`; only the text around `at` is looked at.
qsizetype characterStart(const QString& text, qsizetype at, bool after) {
    const qsizetype from = std::max<qsizetype>(0, at - characterReach);
    const qsizetype to = std::min(text.size(), at + characterReach);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.constData() + from,
                                   to - from);
    characters.setPosition(at - from);
    if (characters.isAtBoundary())
        return at;
    const qsizetype start = after ? characters.toNextBoundary() : characters.toPreviousBoundary();
    return start < 0 ? at : from + start;
}

} // namespace

QString shownText(const QString& text) {
    if (text.size() <= shownTextLimit)
        return text;
    // Two thirds of the beginning, and the end, which tells what a message says of the text.
    const qsizetype headEnd = characterStart(text, shownTextLimit * 2 / 3, false);
    const qsizetype tailStart =
        characterStart(text, text.size() - (shownTextLimit - shownTextLimit * 2 / 3 - 1), true);
    return text.first(headEnd) + QChar(0x2026) + text.sliced(tailStart);
}

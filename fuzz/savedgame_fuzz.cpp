// The saved-game reader's fuzz target: any bytes as a file, read as lines (byte for byte or
// UTF-8) and then as a game.
// SPDX-License-Identifier: MIT
#include "logic/errors.h"
#include "logic/linelist.h"
#include "logic/savedgame.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// What must hold for every input; a breach aborts, which libFuzzer reports with the input.
void check(bool holds) {
    if (!holds)
        std::abort();
}

void readAsGame(const LineList& lines) {
    std::optional<SavedGame> game;
    try {
        game = readSavedGame(lines);
    } catch (const GameError&) {
        return; // a list or conversion error is the reader's answer to a bad file
    }
    if (!game)
        return;
    // A game that was read is written and read back unchanged, in exactly 23 lines.
    const LineList written = savedGameLines(*game);
    check(written.count() == 23);
    const QByteArray bytes = written.toBytes();
    check(bytes.count('\r') == 23 && bytes.count('\n') == 23);
    check(readSavedGame(LineList::fromBytes(bytes)) == game);
}

// Each line is read as UTF-8 when its bytes are valid UTF-8 holding a character of more than one
// byte, and otherwise byte for byte.
void checkLineReading(const QByteArray& bytes, const LineList& lines) {
    qsizetype start = 0;
    int number = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArray line = bytes.sliced(start, end - start);
        const bool multiByte =
            std::any_of(line.begin(), line.end(), [](char byte) { return (byte & 0x80) != 0; });
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom);
        const QString decoded = utf8.decode(line);
        const bool asUtf8 = multiByte && !utf8.hasError();
        check(number < lines.count());
        check(lines.at(number) == (asUtf8 ? decoded : QString::fromLatin1(line)));
        ++number;
        start =
            end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
    }
    check(number == lines.count());
}

// Names in any script, as the Options dialog's boxes hold them (one line each), are saved and
// read back whole.
void saveNames(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    SavedGame game;
    qsizetype half = text.size() / 2;
    if (half > 0 && text[half].isLowSurrogate())
        ++half; // between whole characters
    game.playerOne.name = text.first(half);
    game.playerTwo.name = text.sliced(half);
    const QByteArray written = savedGameLines(game).toBytes();
    check(readSavedGame(LineList::fromBytes(written)) == game);
}

void formSaveName(const QByteArray& bytes) {
    const QString chosen = QString::fromLatin1(bytes);
    const QString kept = saveNameWithoutExtension(chosen);
    const qsizetype folderEnd = chosen.lastIndexOf(u'/') + 1;
    check(kept.startsWith(chosen.first(folderEnd)));
    check(kept.size() <= chosen.size());
    check(savedFileName(chosen) == kept + QStringLiteral(".TVG"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const LineList lines = LineList::fromBytes(bytes);
    // Lines written out and read again are the same lines, whether read byte for byte or as
    // UTF-8, and what is written is written again byte for byte.
    const QByteArray written = lines.toBytes();
    const LineList reread = LineList::fromBytes(written);
    check(reread.lines() == lines.lines());
    check(reread.toBytes() == written);
    checkLineReading(bytes, lines);
    readAsGame(lines);
    saveNames(bytes);
    formSaveName(bytes);
    return 0;
}

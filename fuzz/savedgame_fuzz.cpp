// The saved-game reader's fuzz target: any bytes as a file, read as lines (byte for byte or
// UTF-8) and then as a game.
#include "game/savedgame.h"
#include "platform/errors.h"
#include "platform/linelist.h"

#include <QByteArray>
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
    readAsGame(lines);
    formSaveName(bytes);
    return 0;
}

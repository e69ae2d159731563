// The saved-game reader's fuzz target: any bytes as a file, read as lines (byte for byte or
// UTF-8) and then as a game, in memory and from a file as File > Load reads it: as the bytes are,
// and for one input in sixteen once more placed so that a byte of them the input picks starts the
// reader's second chunk.
// With TAVORIN_FUZZ_TALLY set, the target says at its end how often each case at the chunks'
// meeting came up.
// SPDX-License-Identifier: MIT
#include "logic/errors.h"
#include "logic/linelist.h"
#include "logic/savedgame.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// What must hold for every input; a breach aborts, which libFuzzer reports with the input.
void check(bool holds) {
    if (!holds)
        std::abort();
}

// The reader takes a file 64 KiB at a time.
constexpr qsizetype chunk = 64 * 1024;

// The cases at the chunks' meeting, counted for the tally; each is a branch of its own, so the
// fuzzer keeps an input that reaches one.
enum Case {
    CrEndingTheChunkLfStartingTheNext,
    LoneCrEndingTheChunk,
    FileOfExactlyOneChunk,
    HeaderAcrossTheChunks,
    HeaderCut,
    HeaderCutAcrossTheChunks,
    GameAcrossTheChunks,
    CaseCount
};
constexpr std::array<const char*, CaseCount> caseNames{
    "CR ending the chunk, LF starting the next",
    "lone CR ending the chunk",
    "file of exactly one chunk",
    "header across the chunks",
    "header cut at its limit",
    "header cut at its limit across the chunks",
    "game read across the chunks",
};
std::array<long, CaseCount> tally{};

void printTally() {
    for (int index = 0; index < CaseCount; ++index)
        std::fprintf(stderr, "tally: %ld %s\n", tally[std::size_t(index)],
                     caseNames[std::size_t(index)]);
}

// Where each line of these bytes starts and ends, its line end left out: lines end at CR LF, CR
// or LF, and a line end at the very end starts no further line.
struct Span {
    qsizetype start;
    qsizetype end;
};

// The target's own reading of the bytes is what the reader is checked against, not what the
// fuzzer steers by: it is left without coverage, which would slow a long file's run down.
#define UNCOUNTED __attribute__((no_sanitize("coverage")))

UNCOUNTED std::vector<Span> lineSpans(const QByteArray& bytes) {
    std::vector<Span> spans;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        spans.push_back({start, end});
        start =
            end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return spans;
}

// A line is read as UTF-8 when its bytes are valid UTF-8 holding a character of more than one
// byte, and otherwise byte for byte.
UNCOUNTED QString lineText(QByteArrayView line) {
    bool multiByte = false;
    for (const char byte : line)
        multiByte = multiByte || (byte & 0x80) != 0;
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = utf8.decode(line);
    return multiByte && !utf8.hasError() ? decoded : QString::fromLatin1(line);
}

// What File > Load makes of a file's lines: a game, "corrupt", or an error with its message.
struct Outcome {
    std::optional<SavedGame> game;
    std::string error; // the error's type and message
    bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(const LineList& lines) {
    Outcome outcome;
    try {
        outcome.game = readSavedGame(lines);
    } catch (const GameError& error) {
        outcome.error = std::string(typeid(error).name()) + ": " + error.message().toStdString();
    }
    return outcome;
}

// Each line's text, read as the reader reads it.
QStringList lineTexts(const QByteArray& bytes, const std::vector<Span>& spans) {
    QStringList texts;
    texts.reserve(qsizetype(spans.size()));
    for (const Span span : spans)
        texts << lineText(QByteArrayView(bytes).sliced(span.start, span.end - span.start));
    return texts;
}

// The saved game's headers, by line number; their lines are read only as far as they can still
// be their header.
qsizetype headerLength(int number) {
    return number == 1 || number == 5 || number == 14 ? qsizetype(9) : qsizetype(-1);
}

// What the game reads of a saved-game file: its first 23 lines, a header line longer than its
// header as its first bytes and one more, ending the list there.
QStringList firstLines(const QByteArray& bytes, const std::vector<Span>& spans,
                       const QStringList& texts) {
    QStringList lines;
    for (int number = 1; number <= 23 && std::size_t(number) <= spans.size(); ++number) {
        const Span span = spans[std::size_t(number - 1)];
        const qsizetype header = headerLength(number);
        if (header >= 0 && span.start < chunk && span.end >= chunk)
            ++tally[HeaderAcrossTheChunks];
        if (header >= 0 && span.end - span.start > header) {
            ++tally[HeaderCut];
            if (span.start < chunk && span.start + header + 1 > chunk)
                ++tally[HeaderCutAcrossTheChunks];
            lines << lineText(QByteArrayView(bytes).sliced(span.start, header + 1));
            break;
        }
        lines << texts[number - 1];
    }
    return lines;
}

QByteArray fileBytes(const QString& name) {
    QFile file(name);
    check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The folder of this run's files, on the system's temporary files.
const QTemporaryDir& folder() {
    static const QTemporaryDir dir;
    check(dir.isValid());
    return dir;
}

// The bytes written to a file and read from it as the game reads it: all its lines as they are
// in memory, its first lines as far as a game goes, both giving the same game, the same "corrupt"
// or the same error; a game read is saved and read back the same.
void loadAsTheGameDoes(const QByteArray& bytes) {
    const QString name = folder().filePath(QStringLiteral("game.TVG"));
    {
        QFile file(name);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(bytes) == bytes.size());
    }
    const std::vector<Span> spans = lineSpans(bytes);
    const QStringList texts = lineTexts(bytes, spans);
    const LineList whole = LineList::loadFromFile(name);
    check(whole.lines() == texts);
    const LineList first = loadSavedGameLines(name);
    check(first.lines() == firstLines(bytes, spans, texts));
    const Outcome outcome = outcomeOf(first);
    check(outcome == outcomeOf(whole));
    if (!outcome.game)
        return;
    if (bytes.size() > chunk)
        ++tally[GameAcrossTheChunks];
    // Saved, it is written in exactly 23 lines, each ending in CR LF, and reads back unchanged.
    const QString saved = folder().filePath(QStringLiteral("saved.TVG"));
    const LineList written = savedGameLines(*outcome.game);
    check(written.count() == 23);
    written.saveToFile(saved);
    const QByteArray savedBytes = fileBytes(saved);
    check(savedBytes == written.toBytes());
    check(savedBytes.count('\r') == 23 && savedBytes.count('\n') == 23);
    check(outcomeOf(loadSavedGameLines(saved)) == outcome);
}

// One input in sixteen, those whose fifth byte from the end has its low four bits clear, is also
// read placed across the chunks (a file of 64 KiB takes as long as a few dozen small ones): the
// bytes with a run of filler put in so that the byte at `meeting` starts the reader's second
// chunk. The filler goes in at `at` (at most `meeting`) and repeats the byte before it, or is 'x'
// where that byte ends a line or there is none. Where the two fall is taken from the input's last
// four bytes. All five bytes stay in the file too. None when the input is not placed.
QByteArray acrossTheChunks(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    if (size >= 5 && (bytes[size - 5] & 0x0F) != 0)
        return {};
    std::uint32_t pick = 0;
    for (qsizetype index = std::max<qsizetype>(0, size - 4); index < size; ++index)
        pick = pick << 8 | std::uint8_t(bytes[index]);
    const qsizetype at = qsizetype(pick & 0xFFFF) % (size + 1);
    const qsizetype meeting = at + qsizetype(pick >> 16) % (size - at + 1);
    if (meeting > chunk)
        return {};
    char filler = at > 0 ? bytes[at - 1] : 'x';
    if (filler == '\r' || filler == '\n')
        filler = 'x';
    QByteArray placed = bytes.first(at) + QByteArray(chunk - meeting, filler) + bytes.sliced(at);
    if (placed[chunk - 1] == '\r') {
        if (placed.size() > chunk && placed[chunk] == '\n')
            ++tally[CrEndingTheChunkLfStartingTheNext];
        else
            ++tally[LoneCrEndingTheChunk];
    }
    if (placed.size() == chunk)
        ++tally[FileOfExactlyOneChunk];
    return placed;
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::getenv("TAVORIN_FUZZ_TALLY"))
        std::atexit(printTally);
    return 0;
}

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
    check(lines.lines() == lineTexts(bytes, lineSpans(bytes)));
    loadAsTheGameDoes(bytes);
    if (const QByteArray placed = acrossTheChunks(bytes); !placed.isEmpty())
        loadAsTheGameDoes(placed);
    saveNames(bytes);
    formSaveName(bytes);
    return 0;
}

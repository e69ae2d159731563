// An ordered list of text lines that loads from and saves to a file, one byte per character or
// UTF-8.
#include "platform/linelist.h"

#include "platform/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// The text of these bytes read as UTF-8, when they are valid UTF-8 holding at least one
// character of more than one byte; none otherwise (plain ASCII reads alike either way).
std::optional<QString> multiByteUtf8(QByteArrayView bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::nullopt;
    // A byte-order mark at the start stays a character, so that the line is written back as read.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString lineFromBytes(QByteArrayView bytes) {
    if (std::optional<QString> text = multiByteUtf8(bytes))
        return *std::move(text);
    return QString::fromLatin1(bytes);
}

QByteArray lineToBytes(const QString& line) {
    const bool oneBytePerCharacter =
        std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (oneBytePerCharacter) {
        QByteArray bytes = line.toLatin1();
        // Bytes that would read back as UTF-8 ("Ã©" for "é") are written as UTF-8 instead.
        if (!multiByteUtf8(bytes))
            return bytes;
    }
    return line.toUtf8();
}

} // namespace

LineList LineList::fromBytes(const QByteArray& bytes) {
    LineList list;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        list.lines_.append(lineFromBytes(QByteArrayView(bytes).sliced(start, i - start)));
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        list.lines_.append(lineFromBytes(QByteArrayView(bytes).sliced(start)));
    return list;
}

LineList LineList::loadFromFile(const QString& fileName) {
    QFile file(fileName);
    // Only a plain file: a pipe or a device would hold the game up or never end.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        throw FileOpenError(fileName);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileOpenError(fileName);
    return fromBytes(bytes);
}

QByteArray LineList::toBytes() const {
    QByteArray bytes;
    for (const QString& line : lines_) {
        bytes.append(lineToBytes(oneLine(line)));
        bytes.append("\r\n");
    }
    return bytes;
}

void LineList::saveToFile(const QString& fileName) const {
    QSaveFile file(fileName);
    // Unbuffered, so that a short write (a full disk) shows in write()'s count: Qt 6.4's commit()
    // does not notice a buffer that failed to flush, and would put a cut-short file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileCreateError(fileName);
    const QByteArray bytes = toBytes();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileCreateError(fileName);
}

const QString& LineList::at(int index) const {
    if (index < 0 || index >= lines_.size())
        throw ListIndexError(index);
    return lines_[index];
}

QString oneLine(const QString& text) {
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            line += c;
            continue;
        }
        line += u' ';
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return line;
}

// An ordered list of text lines that loads from and saves to a file, one byte per character.
#include "platform/linelist.h"

#include "platform/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

LineList LineList::fromBytes(const QByteArray& bytes) {
    LineList list;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        list.lines_.append(QString::fromLatin1(bytes.constData() + start, i - start));
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        list.lines_.append(QString::fromLatin1(bytes.constData() + start, size - start));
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
    for (const QString& text : lines_) {
        const QString line = oneLine(text);
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c.unicode() <= 0xFF) {
                bytes.append(static_cast<char>(c.unicode()));
                continue;
            }
            // One character outside the byte range, even when it takes two UTF-16 units.
            if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
                ++i;
            bytes.append('?');
        }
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

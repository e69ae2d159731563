// An ordered list of text lines that loads from and saves to a file, one byte per character or
// UTF-8.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

class LineList {
public:
    LineList() = default;
    explicit LineList(QStringList lines) : lines_(std::move(lines)) {}

    // Lines end at CR LF, CR or LF; a line end at the very end starts no further line. A line
    // that is valid UTF-8 with a character of more than one byte is read as UTF-8, any other one
    // byte for byte.
    static LineList fromBytes(const QByteArray& bytes);
    // Throws FileOpenError when the file cannot be read.
    static LineList loadFromFile(const QString& fileName);
    // The file's first lines, `count` at most, read as loadFromFile reads them, and nothing of the
    // file after them. A line longer than `longest(number)` bytes (lines numbered from 1; a
    // negative limit: none) is kept as its first longest + 1 bytes, enough to tell it from any
    // line that short, and ends the list.
    static LineList loadFirstLines(const QString& fileName, int count,
                                   const std::function<qsizetype(int)>& longest);

    // Every line followed by CR LF, each as one line (see oneLine): one byte per character when
    // every character fits in a byte, otherwise (or when those bytes would read as UTF-8) as
    // UTF-8, so that every line reads back as it was.
    QByteArray toBytes() const;
    // Replaces the file only once it is completely written, keeping its owner where this user
    // may and its permissions; throws FileCreateError. A file with other names (hard links), one
    // in a folder where no new file can be made, and one that only its owner may replace, are
    // written in place instead, with room taken first so that a full disk fails before the old
    // content is touched.
    void saveToFile(const QString& fileName) const;

    int count() const { return static_cast<int>(lines_.size()); }
    // Throws ListIndexError for a line the list does not have.
    const QString& at(int index) const;
    void append(const QString& text) { lines_.append(text); }
    const QStringList& lines() const { return lines_; }

private:
    static LineList readLines(QIODevice& device, const QString& fileName, int count,
                              const std::function<qsizetype(int)>& longest);

    QStringList lines_;
};

// The text as one line: every line break in it (CR LF, CR or LF) becomes a space.
QString oneLine(const QString& text);

// An ordered list of text lines that loads from and saves to a file, one byte per character.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class LineList {
public:
    LineList() = default;
    explicit LineList(QStringList lines) : lines_(std::move(lines)) {}

    // Lines end at CR LF, CR or LF; a line end at the very end starts no further line.
    static LineList fromBytes(const QByteArray& bytes);
    // Throws FileOpenError when the file cannot be read.
    static LineList loadFromFile(const QString& fileName);

    // Every line followed by CR LF, each as one line (see oneLine); a character one byte cannot
    // hold becomes "?".
    QByteArray toBytes() const;
    // Replaces the file only once it is completely written; throws FileCreateError.
    void saveToFile(const QString& fileName) const;

    int count() const { return static_cast<int>(lines_.size()); }
    // Throws ListIndexError for a line the list does not have.
    const QString& at(int index) const;
    void append(const QString& text) { lines_.append(text); }
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};

// The text as one line: every line break in it (CR LF, CR or LF) becomes a space.
QString oneLine(const QString& text);

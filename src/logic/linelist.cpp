// An ordered list of text lines that loads from and saves to a file, one byte per character or
// UTF-8.
// SPDX-License-Identifier: MIT
#include "logic/linelist.h"

#include "logic/errors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// The replaced file's owner and group where this user may give them (the owner only root may),
// and its permissions.
void keepOwnerAndPermissions(int file, const struct stat& old) {
    if (::fchown(file, old.st_uid, old.st_gid) != 0 && ::fchown(file, uid_t(-1), old.st_gid) != 0) {
        // Another player's file, of a group this player is not in: it becomes this player's.
    }
    ::fchmod(file, old.st_mode & 07777);
}

// Writes the file over its old content. Room for the new content is taken first, so that a full
// disk or a size limit stops the save before the old game is touched; then the bytes go in and
// the file ends where they end.
void writeInPlace(const QString& fileName, const QByteArray& bytes) {
    const QByteArray path = QFile::encodeName(fileName);
    struct stat before {};
    const bool existed = ::stat(path.constData(), &before) == 0;
    // Not blocking: a pipe of that name would hold the game up.
    const int file =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (file < 0)
        throw FileCreateError(fileName);
    struct stat opened {};
    bool written = ::fstat(file, &opened) == 0 && S_ISREG(opened.st_mode);
    if (written && !bytes.isEmpty()) {
        const int room = ::posix_fallocate(file, 0, off_t(bytes.size()));
        // A file system that cannot set room aside is written without.
        if (room != 0 && room != EOPNOTSUPP && room != EINVAL) {
            written = false;
            if (struct stat now{}; ::fstat(file, &now) == 0 && now.st_size != opened.st_size &&
                                   ::ftruncate(file, opened.st_size) != 0) {
                // What the failed reservation added past the old end stays, zeros only.
            }
        }
    }
    for (qsizetype done = 0; written && done < bytes.size();) {
        const ssize_t count =
            ::pwrite(file, bytes.constData() + done, std::size_t(bytes.size() - done), off_t(done));
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        done += written ? count : 0;
    }
    written = written && ::ftruncate(file, off_t(bytes.size())) == 0 && ::fsync(file) == 0;
    written = ::close(file) == 0 && written;
    if (!written) {
        if (!existed)
            ::unlink(path.constData());
        throw FileCreateError(fileName);
    }
}

// Splits what a device holds into lines as it reads it, holding one chunk and the line being read.
class LineReader {
public:
    LineReader(QIODevice& device, const QString& fileName) : device_(device), fileName_(fileName) {}

    // The next line without its line end (CR LF, CR or LF), none after the last: a line end at the
    // very end starts no further line. With a limit of 0 or more, a longer line is cut just past
    // it, and the reader is then somewhere inside that line.
    std::optional<QByteArray> next(qsizetype limit) {
        QByteArray line;
        bool started = false;
        for (;;) {
            if (at_ == chunk_.size() && !fill())
                return started ? std::optional(line) : std::nullopt;
            if (std::exchange(afterCr_, false) && chunk_.at(at_) == '\n') {
                ++at_;
                continue;
            }
            started = true;
            const char* const bytes = chunk_.constData();
            const qsizetype end =
                std::find_if(bytes + at_, bytes + chunk_.size(),
                             [](char byte) { return byte == '\r' || byte == '\n'; }) -
                bytes;
            line.append(QByteArrayView(chunk_).sliced(at_, end - at_));
            if (limit >= 0 && line.size() > limit) {
                line.truncate(limit + 1);
                at_ = end;
                return line;
            }
            at_ = end;
            if (end < chunk_.size()) {
                afterCr_ = chunk_.at(end) == '\r';
                ++at_;
                return line;
            }
        }
    }

private:
    bool fill() {
        // As much as the device says it holds and one byte more, which finds a small file's end
        // without a whole chunk's room. A file that holds more than it says (some system files
        // say they hold nothing) is read a whole chunk at a time from then on.
        const qint64 available = device_.bytesAvailable();
        const qint64 request = sizeHolds_ ? std::min(chunkSize, available + 1) : chunkSize;
        chunk_ = device_.read(request);
        sizeHolds_ = sizeHolds_ && chunk_.size() <= available;
        at_ = 0;
        if (auto* file = qobject_cast<QFileDevice*>(&device_);
            file && file->error() != QFileDevice::NoError)
            throw FileOpenError(fileName_);
        return !chunk_.isEmpty();
    }

    static constexpr qint64 chunkSize = 64 * 1024;
    QIODevice& device_;
    const QString& fileName_;
    QByteArray chunk_;
    qsizetype at_ = 0;
    bool afterCr_ = false;  // an LF next is the rest of a CR LF
    bool sizeHolds_ = true; // the device has held no more than it said
};

} // namespace

LineList LineList::fromBytes(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readLines(buffer, QString(), std::numeric_limits<int>::max(), nullptr);
}

LineList LineList::loadFromFile(const QString& fileName) {
    return loadFirstLines(fileName, std::numeric_limits<int>::max(), nullptr);
}

LineList LineList::loadFirstLines(const QString& fileName, int count,
                                  const std::function<qsizetype(int)>& longest) {
    QFile file(fileName);
    // Only a plain file: a pipe or a device would hold the game up or never end.
    // Unbuffered: the reader's own chunks are the only copy of what is read.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileOpenError(fileName);
    return readLines(file, fileName, count, longest);
}

LineList LineList::readLines(QIODevice& device, const QString& fileName, int count,
                             const std::function<qsizetype(int)>& longest) {
    LineList list;
    LineReader reader(device, fileName);
    while (list.lines_.size() < count) {
        const qsizetype limit = longest ? longest(int(list.lines_.size()) + 1) : -1;
        const std::optional<QByteArray> line = reader.next(limit);
        if (!line)
            break;
        list.lines_.append(lineFromBytes(*line));
        if (limit >= 0 && line->size() > limit)
            break;
    }
    return list;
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
    const QByteArray bytes = toBytes();
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(fileName).constData(), &old) == 0;
    // A file with more than one name stays one file: replacing it would part it from the others.
    if (exists && S_ISREG(old.st_mode) && old.st_nlink > 1)
        return writeInPlace(fileName, bytes);
    QSaveFile file(fileName);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.4's commit() misses a buffer that failed to flush (6.8's does not): no buffer.
    constexpr QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
#else
    constexpr QIODevice::OpenMode mode = QIODevice::WriteOnly;
#endif
    if (!file.open(mode)) {
        // No new file can be made beside it (a folder the player may write files in but not add
        // to), or the file may not be written at all: then as a direct write does.
        return writeInPlace(fileName, bytes);
    }
    if (exists)
        keepOwnerAndPermissions(file.handle(), old);
    if (file.write(bytes) != bytes.size())
        throw FileCreateError(fileName);
    if (!file.commit()) {
        // The new file could not take the old one's place, as in a shared folder whose files
        // only their owners may replace: written in place, as a direct write would be.
        if (file.error() != QFileDevice::RenameError)
            throw FileCreateError(fileName);
        writeInPlace(fileName, bytes);
    }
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

// The errors a handler can raise; their messages are what the player reads in the error report.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <stdexcept>

class GameError : public std::runtime_error {
public:
    explicit GameError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A text that does not convert to the value asked for.
class ConversionError : public GameError {
public:
    using GameError::GameError;
};

class FileOpenError : public GameError {
public:
    explicit FileOpenError(const QString& fileName)
        : GameError(QStringLiteral("Unable to open file \"%1\"").arg(fileName)) {}
};

class FileCreateError : public GameError {
public:
    explicit FileCreateError(const QString& fileName)
        : GameError(QStringLiteral("Unable to create file \"%1\"").arg(fileName)) {}
};

// A line asked for by a number that the list of lines does not have (counted from 0).
class ListIndexError : public GameError {
public:
    explicit ListIndexError(int index)
        : GameError(QStringLiteral("List index (%1) out of bounds").arg(index)) {}
};

// Saved-game files as the tests write and read them: the start-up game's file, and that file with
// some of its lines replaced.
// SPDX-License-Identifier: MIT
#pragma once

#include "logic/savedgame.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <utility>

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(no file)";
    return file.readAll();
}

inline QByteArray startupFixture() {
    return fileBytes(QFINDTESTDATA("fixtures/startup.TVG"));
}

inline QStringList startupLines() {
    return savedGameLines(SavedGame{}).lines();
}

inline QByteArray joined(const QStringList& lines, const char* lineEnd = "\r\n") {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + lineEnd;
    return bytes;
}

// The startup file with one line (counted from 1) replaced.
inline QByteArray startupWith(int line, const QString& text) {
    QStringList lines = startupLines();
    lines[line - 1] = text;
    return joined(lines);
}

// The startup file with these lines (counted from 1) replaced.
inline QByteArray startupWithLines(const QList<std::pair<int, QString>>& replaced) {
    QStringList lines = startupLines();
    for (const auto& [line, text] : replaced)
        lines[line - 1] = text;
    return joined(lines);
}

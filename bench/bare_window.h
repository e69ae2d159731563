// The yardstick for the game's start-up and memory: a bare Qt main window of the game's size,
// with a menu bar, a panel, a few labels and a button, and nothing behind them.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

// Fills a main window the caller owns and leaves showing it to the caller. The menus come first,
// because the final height is worked out from the filled menu bar; no action or button is
// connected to a handler.
inline void buildBareWindow(QMainWindow& window) {
    window.setWindowTitle(QStringLiteral("Bare Qt window"));

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    for (const char* item : {"New Game", "Load", "Save", "Exit"})
        file->addAction(QString::fromLatin1(item));
    QMenu* settings = window.menuBar()->addMenu(QStringLiteral("Settings"));
    settings->addAction(QStringLiteral("Options..."));
    QMenu* level = settings->addMenu(QStringLiteral("Level"));
    for (const char* item : {"Beginner", "Intermediant", "Expert"})
        level->addAction(QString::fromLatin1(item))->setCheckable(true);
    settings->addAction(QStringLiteral("Pause"))->setCheckable(true);
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("How To Play"));
    help->addAction(QStringLiteral("About"));

    // Has no parent until setCentralWidget below hands it to the window, which then deletes it
    // along with its children.
    auto* client = new QWidget;
    auto* panel = new QFrame(client);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(0, 0, 686, 360);
    // Positions are relative to the client area; all lie below the panel, which ends at y = 360.
    const std::pair<const char*, QPoint> labels[] = {
        {"Player 1s Score", {9, 368}},     {"0", {48, 384}},
        {"Player 2s Score", {590, 368}},   {"0", {632, 384}},
        {"Time used in game", {288, 405}}, {"0", {336, 420}}};
    for (const auto& [text, at] : labels) {
        auto* label = new QLabel(QString::fromLatin1(text), client);
        label->move(at);
        // No layout manages these labels, so each must take its size from its own text.
        label->adjustSize();
    }
    auto* button = new QPushButton(QStringLiteral("Play!"), client);
    button->setGeometry(248, 368, 191, 25);
    window.setCentralWidget(client);
    // The menu bar takes its height from the window's, so adding its hint keeps 439 pixels for the
    // client: a hint of 21 gives 460.
    window.resize(688, 439 + window.menuBar()->sizeHint().height());
    window.move(218, 182);
}

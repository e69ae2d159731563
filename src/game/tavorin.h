// The main window: the playing area, the game state it holds, and the game's commands.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/shape.h"
#include "widgets/shapepanel.h"
#include "widgets/windowform.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <cstdint>

class FileDialog;
class Gamepads;
class HeldKeys;
class QLineEdit;
class QTimer;
struct BallPlace;
struct PaddlePlace;
struct SavedGame;

namespace Ui {
class TForm1;
}

class TForm1 : public QMainWindow, private WindowForm<Ui::TForm1> {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Of the form's controls, those used outside the window: the playing area, the captions and
    // Play!,
    ShapePanel* const PnlPlayingArea;
    QLabel* const Label5; // "<player 1's name>'s Score"
    QLabel* const LblP1Score;
    QLabel* const Label7; // "<player 2's name>'s Score"
    QLabel* const LblP2Score;
    QLabel* const LblTimeUsed;
    QPushButton* const BtnStart; // Play!
    // the menus,
    QMenu* const MenuItem1; // File
    QMenu* const MenuItem2; // Settings
    QMenu* const MenuItem8; // Settings > Level
    QMenu* const MenuItem3; // Help
    // and the menus' items.
    QAction* const MenuItem4;  // File > New Game
    QAction* const MenuItem15; // File > Load
    QAction* const MenuItem14; // File > Save
    QAction* const MenuItem13; // File > Exit
    QAction* const MenuItem5;  // Settings > Options...
    QAction* const MenuItem11; // Settings > Level > Beginner
    QAction* const MenuItem9;  // Settings > Level > Intermediant
    QAction* const MenuItem10; // Settings > Level > Expert
    QAction* const MenuItem12; // Settings > Pause
    QAction* const MenuItem16; // Help > Update...
    QAction* const MenuItem6;  // Help > How To Play
    QAction* const MenuItem7;  // Help > About

    Shape* Paddle1; // player 1's paddle, at the left edge of the playing area
    Shape* Paddle2; // player 2's paddle, at the right edge
    Shape* Ball;
    QTimer* Timer1;          // the game tick
    FileDialog* OpenDialog1; // File > Load
    FileDialog* SaveDialog1; // File > Save
    HeldKeys* heldKeys;      // the paddle keys held down, each repeating on its own
    Gamepads* gamepads;      // the players' pads: their keys, Play! and Pause

    void FormCreate();
    void FormKeyDown(std::uint16_t Key, Qt::KeyboardModifiers Shift);
    void FormMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Timer1Timer();
    void BtnStartClick();
    void MenuItem4Click();  // File > New Game
    void MenuItem15Click(); // File > Load
    void MenuItem14Click(); // File > Save
    void MenuItem13Click(); // File > Exit
    void MenuItem5Click();  // Settings > Options...
    void MenuItem11Click(); // Settings > Level > Beginner
    void MenuItem9Click();  // Settings > Level > Intermediant
    void MenuItem10Click(); // Settings > Level > Expert
    void MenuItem12Click(); // Settings > Pause
    void MenuItem16Click(); // Help > Update...
    void MenuItem6Click();  // Help > How To Play
    void MenuItem7Click();  // Help > About

    // Puts the ball's top-left corner at the middle of the playing area.
    void centreBall();
    // Checks the level's item, sets the interval and the vertical range; false for no level.
    bool applyLevel(std::int64_t number);
    // The number of the checked Level item.
    int checkedLevel() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectHandlers();
    void connectGamepads();
    // A key-down for FormKeyDown, from the window or from Play!; the key repeats while held.
    void keyWentDown(const QKeyEvent& event);
    void keyWentUp(const QKeyEvent& event);
    bool isPaddleKey(std::uint16_t Key) const;
    // Held keys repeat only while the player is at this window: it has the keyboard, and no
    // menu, dialog or message is open.
    bool heldKeysMayRepeat() const;
    // The game has the keyboard again: the keys still held go on repeating.
    void takeBackHeldKeys();
    bool windowItselfHasFocus() const;
    void stepPaddleUp(Shape* paddle);
    void stepPaddleDown(Shape* paddle);
    // The ball's and a paddle's places as the rules see them, read from the controls now.
    BallPlace ballPlace() const;
    static PaddlePlace paddlePlace(const Shape* paddle);
    // Puts a computer paddle at the top its rule gives, when that is a move.
    void moveComputerPaddle(Shape* paddle, int top);
    // Ends the rally with a point for the scorer and the message naming them.
    void scorePoint(std::int32_t& score, QLabel* scoreLabel, QLineEdit* scorerName);
    void showModeless(QWidget* window);
    // What File > Save writes, read from the windows and globals now.
    SavedGame collectSavedGame() const;
    // Puts a loaded game's values into the windows and globals, in the order of loading.
    void applySavedGame(const SavedGame& game);

    const QKeyEvent* tabTaken_ = nullptr; // the Tab key-down that event() has sent on already
};

// The game state the main window's controls do not hold.
extern std::uint8_t P1UpKey, P1DownKey, P2UpKey, P2DownKey;
extern std::int8_t Horizontal, Vertical, VerticalLev, FractionSec;
extern std::uint32_t SecsPlayed;
extern std::int32_t P1Score, P2Score, I50;
extern TForm1* Form1;

// Sets the globals back to their values before start-up (all 0); tests start every case here.
void resetGameGlobals();

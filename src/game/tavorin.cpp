// The main window: the playing area, the game state it holds, and the game's commands.
// SPDX-License-Identifier: MIT
#include "game/tavorin.h"

#include "info/about.h"
#include "info/uhelp.h"
#include "info/update.h"
#include "input/activelayout.h"
#include "input/gamepads.h"
#include "input/heldkeys.h"
#include "logic/random.h"
#include "logic/rules.h"
#include "logic/savedgame.h"
#include "options/uops.h"
#include "ui_tavorin.h"
#include "widgets/application.h"
#include "widgets/colorchooser.h"
#include "widgets/controls.h"
#include "widgets/filedialog.h"
#include "widgets/showmessage.h"
#include "widgets/showntext.h"
#include "widgets/standardicon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <array>

std::uint8_t P1UpKey, P1DownKey, P2UpKey, P2DownKey;
std::int8_t Horizontal, Vertical, VerticalLev, FractionSec;
std::uint32_t SecsPlayed;
std::int32_t P1Score, P2Score, I50;
TForm1* Form1;

void resetGameGlobals() {
    P1UpKey = P1DownKey = P2UpKey = P2DownKey = 0;
    Horizontal = Vertical = VerticalLev = FractionSec = 0;
    SecsPlayed = 0;
    P1Score = P2Score = I50 = 0;
}

namespace {

const QString gameFileFilter = QStringLiteral("Tavorin Game (*.TVG)");

// Where one player's part of a saved game goes and comes from: the main window's and the
// Options dialog's controls and the globals behind them.
struct PlayerControls {
    Shape* paddle;
    QLabel* scoreLabel;
    std::int32_t& score;
    QLabel* heading; // "<name>'s Score"
    QLineEdit* name;
    QCheckBox* automatic;
    TrackBar* iq;
    ChoiceList* colourList;
    ColorChooser* colourChooser;
    ChoiceList* downList;
    ChoiceList* upList;
    std::uint8_t& downKey;
    std::uint8_t& upKey;
    std::uint16_t& downChooseKey;
    std::uint16_t& upChooseKey;
    QSpinBox* size;
    ColorBar* previewPaddle;
};

// Player one's controls, then player two's.
std::array<PlayerControls, 2> playerControls(const TForm1& form) {
    return {{
        {form.Paddle1, form.LblP1Score, P1Score, form.Label5, frmops->P1Name, frmops->P1Auto,
         frmops->P1IQ, frmops->P1Color, frmops->ColorDialog1, frmops->P1Down, frmops->P1Up,
         P1DownKey, P1UpKey, P1DownChooseKey, P1UpChooseKey, frmops->P1Size, frmops->TestPaddle1},
        {form.Paddle2, form.LblP2Score, P2Score, form.Label7, frmops->P2Name, frmops->P2Auto,
         frmops->P2IQ, frmops->P2Color, frmops->ColorDialog2, frmops->P2Down, frmops->P2Up,
         P2DownKey, P2UpKey, P2DownChooseKey, P2UpChooseKey, frmops->P2Size, frmops->TestPaddle2},
    }};
}

// Puts a loaded player's values into that player's controls and globals, in the order of loading.
void applySavedPlayer(const SavedPlayer& player, const PlayerControls& to) {
    setCaption(to.scoreLabel, player.score);
    to.score = scoreFromText(player.score);
    to.name->setText(player.name);
    setCaption(to.heading, player.name + QStringLiteral("'s Score"));
    to.automatic->setChecked(player.automatic);
    to.iq->setPosition(player.position);
    to.paddle->setBrushColor(player.colour);
    to.colourChooser->setColor(player.colour);
    to.colourList->setText(QStringLiteral("Choose..."));
    to.downKey = std::uint8_t(player.down);
    to.downChooseKey = std::uint16_t(player.down);
    to.downList->setText(QStringLiteral("Choose..."));
    to.upKey = std::uint8_t(player.up);
    to.upChooseKey = std::uint16_t(player.up);
    to.upList->setText(QStringLiteral("Choose..."));
    to.size->setValue(player.size); // the spin edit holds it within 1..10
    setHeight(to.paddle, paddleHeight(player.size));
    setHeight(to.previewPaddle, paddleHeight(player.size));
}

// What a save holds of a player, read from that player's controls and globals now.
SavedPlayer collectSavedPlayer(const PlayerControls& from) {
    return {.score = caption(from.scoreLabel),
            .name = from.name->text(),
            .automatic = from.automatic->isChecked(),
            .position = from.iq->position(),
            .colour = from.paddle->brushColor(),
            .down = from.downKey,
            .up = from.upKey,
            .size = from.size->value()};
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), WindowForm(this), PnlPlayingArea(ui->PnlPlayingArea), Label5(ui->Label5),
      LblP1Score(ui->LblP1Score), Label7(ui->Label7), LblP2Score(ui->LblP2Score),
      LblTimeUsed(ui->LblTimeUsed), BtnStart(ui->BtnStart), MenuItem1(ui->MenuItem1),
      MenuItem2(ui->MenuItem2), MenuItem8(ui->MenuItem8), MenuItem3(ui->MenuItem3),
      MenuItem4(ui->MenuItem4), MenuItem15(ui->MenuItem15), MenuItem14(ui->MenuItem14),
      MenuItem13(ui->MenuItem13), MenuItem5(ui->MenuItem5), MenuItem11(ui->MenuItem11),
      MenuItem9(ui->MenuItem9), MenuItem10(ui->MenuItem10), MenuItem12(ui->MenuItem12),
      MenuItem16(ui->MenuItem16), MenuItem6(ui->MenuItem6), MenuItem7(ui->MenuItem7) {
    // A system menu and minimise, but no maximise: the playing area has one size.
    setUpWindow(this, MinimiseBox::Shown, {218, 182}, QuitOnClose::Yes);
    setMainWindow(this);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/tavorin16.png")));
    resize(688, 439 + ui->MainMenu1->sizeHint().height());
    for (QLabel* label : {Label5, LblP1Score, Label7, LblP2Score, ui->LblTimeText, LblTimeUsed})
        label->adjustSize();
    // The paddles and the ball as laid out, drawn by the playing area, the ball over the paddles.
    Paddle1 = new Shape(QStringLiteral("Paddle1"), Shape::Kind::Rectangle, {0, 136, 14, 60}, clLime,
                        PnlPlayingArea);
    Paddle2 = new Shape(QStringLiteral("Paddle2"), Shape::Kind::Rectangle, {672, 136, 14, 60},
                        clRed, PnlPlayingArea);
    Ball = new Shape(QStringLiteral("Ball"), Shape::Kind::Circle, {313, 160, 18, 17}, clAqua,
                     PnlPlayingArea);

    MenuItem4->setIcon(standardIcon(QStyle::SP_FileIcon));
    MenuItem15->setIcon(standardIcon(QStyle::SP_DialogOpenButton));
    MenuItem14->setIcon(standardIcon(QStyle::SP_DialogSaveButton));
    MenuItem13->setIcon(standardIcon(QStyle::SP_DialogCloseButton));
    MenuItem5->setIcon(standardIcon(QStyle::SP_FileDialogDetailedView));
    MenuItem16->setIcon(standardIcon(QStyle::SP_BrowserReload));
    MenuItem6->setIcon(standardIcon(QStyle::SP_DialogHelpButton));
    MenuItem7->setIcon(standardIcon(QStyle::SP_MessageBoxInformation));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(100);

    OpenDialog1 = new FileDialog(QStringLiteral("OpenDialog1"), FileDialog::Kind::Open,
                                 QStringLiteral("Open Tavorin Game"), gameFileFilter, this);
    SaveDialog1 = new FileDialog(QStringLiteral("SaveDialog1"), FileDialog::Kind::Save,
                                 QStringLiteral("Save Game As"), gameFileFilter, this);

    heldKeys = new HeldKeys([this](std::uint16_t Key) { return isPaddleKey(Key); },
                            [this] { return heldKeysMayRepeat(); },
                            [this](std::uint16_t Key, Qt::KeyboardModifiers Shift) {
                                guarded([&] { FormKeyDown(Key, Shift); });
                            },
                            this);

    // The keyboard goes to another window of the game, or comes back from it (Qt tells this
    // window of neither: the others stand over it); and a menu closes.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus == windowHandle() && focus != nullptr)
            takeBackHeldKeys();
        else
            heldKeys->setAside();
    });
    for (QMenu* menu : {MenuItem1, MenuItem2, MenuItem8, MenuItem3}) {
        connect(menu, &QMenu::aboutToHide, this, [this] {
            // Once the menu has gone, not while it is still the open popup.
            QTimer::singleShot(0, this, [this] { takeBackHeldKeys(); });
        });
    }
    BtnStart->installEventFilter(this);
    connectHandlers();
    connectGamepads();
    FormCreate();
}

void TForm1::connectHandlers() {
    connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connectGuarded(BtnStart, &QPushButton::clicked, this, [this] { BtnStartClick(); });
    const std::pair<QAction*, void (TForm1::*)()> commands[] = {
        {MenuItem4, &TForm1::MenuItem4Click},   {MenuItem15, &TForm1::MenuItem15Click},
        {MenuItem14, &TForm1::MenuItem14Click}, {MenuItem13, &TForm1::MenuItem13Click},
        {MenuItem5, &TForm1::MenuItem5Click},   {MenuItem11, &TForm1::MenuItem11Click},
        {MenuItem9, &TForm1::MenuItem9Click},   {MenuItem10, &TForm1::MenuItem10Click},
        {MenuItem12, &TForm1::MenuItem12Click}, {MenuItem16, &TForm1::MenuItem16Click},
        {MenuItem6, &TForm1::MenuItem6Click},   {MenuItem7, &TForm1::MenuItem7Click},
    };
    for (const auto& [item, handler] : commands)
        connectGuarded(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
}

void TForm1::connectGamepads() {
    // A pad's up and down are its player's keys, held and let go; its south button is Play! and
    // its Start is Pause. Each acts only while the player is at this window, as a key does.
    const auto direction = [this](int player, Gamepads::Direction direction, bool held) {
        const quint32 device = quint32(player * 2 + int(direction));
        if (!held) {
            heldKeys->releasedOnDevice(device);
            return;
        }
        if (!heldKeysMayRepeat())
            return;
        const bool up = direction == Gamepads::Direction::Up;
        const std::uint16_t Key =
            player == 0 ? (up ? P1UpKey : P1DownKey) : (up ? P2UpKey : P2DownKey);
        if (heldKeys->pressedOnDevice(device, Key))
            guarded([&] { FormKeyDown(Key, Qt::NoModifier); });
    };
    const auto pressed = [this](int, Gamepads::Button button) {
        if (!heldKeysMayRepeat())
            return;
        if (button == Gamepads::Button::South && BtnStart->isEnabled())
            BtnStart->click();
        if (button == Gamepads::Button::Start && MenuItem12->isEnabled())
            MenuItem12->trigger();
    };
    gamepads = new Gamepads({direction, pressed}, this);
}

void TForm1::FormCreate() {
    P1UpKey = defaultP1UpKey;
    P1DownKey = defaultP1DownKey;
    P2UpKey = defaultP2UpKey;
    P2DownKey = defaultP2DownKey;
    centreBall();
    // A folder "old" beside the program; whether it can be made is of no concern.
    const QString old = QCoreApplication::applicationDirPath() + QStringLiteral("/old");
    if (!QFileInfo(old).isDir())
        QDir().mkdir(old);
}

void TForm1::centreBall() {
    setLeft(Ball, half(PnlPlayingArea->width()));
    setTop(Ball, half(PnlPlayingArea->height()));
}

bool TForm1::applyLevel(std::int64_t number) {
    const std::optional<Level> level = levelByNumber(number);
    if (!level)
        return false;
    MenuItem11->setChecked(level->number == 1);
    MenuItem9->setChecked(level->number == 2);
    MenuItem10->setChecked(level->number == 3);
    // Only a real change: setting the interval restarts a running timer, and would hold up the
    // rally's next tick.
    if (Timer1->interval() != level->interval)
        Timer1->setInterval(level->interval);
    VerticalLev = level->verticalLevel;
    return true;
}

int TForm1::checkedLevel() const {
    if (MenuItem9->isChecked())
        return 2;
    if (MenuItem10->isChecked())
        return 3;
    return 1;
}

bool TForm1::isPaddleKey(std::uint16_t Key) const {
    return Key == P2DownKey || Key == P2UpKey || Key == P1UpKey || Key == P1DownKey;
}

bool TForm1::heldKeysMayRepeat() const {
    // The keyboard's window itself: the game's other windows stand over this one (it is their
    // transient parent), and Qt counts it active while one of them is.
    return windowHandle() != nullptr && QGuiApplication::focusWindow() == windowHandle() &&
           QApplication::activePopupWidget() == nullptr &&
           QApplication::activeModalWidget() == nullptr;
}

void TForm1::takeBackHeldKeys() {
    if (heldKeys->hasKeysSetAside() && heldKeysMayRepeat())
        heldKeys->takeBack();
}

bool TForm1::windowItselfHasFocus() const {
    // The window's own focus child, not the application's, tells: Qt delivers a key to it even
    // while another window, or none, is active.
    QWidget* focus = focusWidget();
    return focus == nullptr || focus == this;
}

void TForm1::keyWentDown(const QKeyEvent& event) {
    const std::uint16_t Key = virtualKeyCode(event);
    if (heldKeys->pressed(event, Key))
        guarded([&] { FormKeyDown(Key, event.modifiers()); });
}

void TForm1::keyWentUp(const QKeyEvent& event) {
    heldKeys->released(event);
}

bool TForm1::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Qt would take Tab and Shift+Tab for moving the focus before keyPressEvent saw them;
        // they act first, then take that course.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && windowItselfHasFocus()) {
            keyWentDown(*key);
            tabTaken_ = key;
            const bool result = QMainWindow::event(event);
            tabTaken_ = nullptr;
            return result;
        }
        break;
    }
    // Key-ups now go elsewhere: the held keys wait until the game has the keyboard again.
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
        heldKeys->setAside();
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowUnblocked:
        takeBackHeldKeys();
        break;
    // The game is not played.
    case QEvent::Hide:
        heldKeys->releaseAll();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == BtnStart && event->type() == QEvent::KeyPress)
        keyWentDown(*static_cast<QKeyEvent*>(event));
    if (watched == BtnStart && event->type() == QEvent::KeyRelease)
        keyWentUp(*static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // A key the Play! button passes on has been handled there already, and a Tab in event().
    if (windowItselfHasFocus() && event != tabTaken_)
        keyWentDown(*event);
    QMainWindow::keyPressEvent(event);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
    // A key-up the Play! button passes on has been seen there; a second one changes nothing.
    keyWentUp(*event);
    QMainWindow::keyReleaseEvent(event);
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    guarded([&] {
        FormMouseDown(event->button(), event->modifiers(), event->position().toPoint().x(),
                      event->position().toPoint().y());
    });
    QMainWindow::mousePressEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::quit();
}

void TForm1::stepPaddleUp(Shape* paddle) {
    setTop(paddle, stepUp(paddle->y()));
}

void TForm1::stepPaddleDown(Shape* paddle) {
    setTop(paddle, stepDown(paddle->y(), paddle->height(), PnlPlayingArea->height()));
}

void TForm1::FormKeyDown(std::uint16_t Key, Qt::KeyboardModifiers) {
    // Every binding is tested, so one key bound twice moves both paddles.
    if (Key == P2DownKey)
        stepPaddleDown(Paddle2);
    if (Key == P2UpKey)
        stepPaddleUp(Paddle2);
    if (Key == P1UpKey)
        stepPaddleUp(Paddle1);
    if (Key == P1DownKey)
        stepPaddleDown(Paddle1);
}

void TForm1::FormMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TForm1::Timer1Timer() {
    // The live settings are read from the Options dialog at every tick.
    const std::int32_t AIIQ1 = leftReactionLine(frmops->P1IQ->position());
    const std::int32_t AIIQ2 = rightReactionLine(PnlPlayingArea->width(), frmops->P2IQ->position());

    if (frmops->P1Auto->isChecked())
        moveComputerPaddle(Paddle1,
                           leftComputerPaddleTop(paddlePlace(Paddle1), PnlPlayingArea->height(),
                                                 ballPlace(), AIIQ1));
    if (frmops->P2Auto->isChecked())
        moveComputerPaddle(Paddle2,
                           rightComputerPaddleTop(paddlePlace(Paddle2), PnlPlayingArea->height(),
                                                  ballPlace(), AIIQ2));

    const ClockTick clock = tickClock({FractionSec, SecsPlayed});
    FractionSec = clock.clock.fractionSec;
    SecsPlayed = clock.clock.secsPlayed;
    if (clock.secondCounted)
        setCaption(LblTimeUsed, QString::number(SecsPlayed));
    if (clock.speedUp) {
        Vertical = spedUpVertical(Vertical);
        // Only a real change: setting the interval restarts a running timer.
        if (const int interval = spedUpInterval(Timer1->interval()); interval != Timer1->interval())
            Timer1->setInterval(interval);
    }

    switch (ballExit(Ball->x(), PnlPlayingArea->width())) {
    case BallExit::Left:
        scorePoint(P2Score, LblP2Score, frmops->P2Name);
        return;
    case BallExit::Right:
        scorePoint(P1Score, LblP1Score, frmops->P1Name);
        return;
    case BallExit::None:
        break;
    }

    // A bounce draws from the one generator, half the step kept in the scratch I50.
    const auto draw = [](std::int32_t halfStep) {
        I50 = halfStep;
        return Random(I50);
    };
    BallSteps steps{Horizontal, Vertical};
    if (atTopOrBottomEdge(ballPlace(), PnlPlayingArea->height()))
        steps = bouncedOffEdge(steps, draw);
    if (hitsLeftPaddle(ballPlace(), paddlePlace(Paddle1)))
        steps = bouncedOffPaddle(steps, draw);
    if (hitsRightPaddle(ballPlace(), paddlePlace(Paddle2)))
        steps = bouncedOffPaddle(steps, draw);
    Horizontal = steps.horizontal;
    Vertical = steps.vertical;

    setPlace(Ball, Ball->x() + Horizontal, Ball->y() + Vertical);
}

BallPlace TForm1::ballPlace() const {
    return {Ball->x(), Ball->y(), Ball->width(), Ball->height()};
}

PaddlePlace TForm1::paddlePlace(const Shape* paddle) {
    return {paddle->y(), paddle->height()};
}

void TForm1::moveComputerPaddle(Shape* paddle, int top) {
    if (top != paddle->y())
        setTop(paddle, top);
}

void TForm1::scorePoint(std::int32_t& score, QLabel* scoreLabel, QLineEdit* scorerName) {
    // The timer stops first, so no tick runs while the message is open.
    setTimerEnabled(Timer1, false);
    BtnStart->setEnabled(true);
    score = wrap32(std::int64_t{score} + 1);
    setCaption(scoreLabel, QString::number(score));
    ShowMessage(scorerName->text() + QStringLiteral(" Scores!"));
    centreBall();
    MenuItem12->setEnabled(false);
}

void TForm1::BtnStartClick() {
    Horizontal = 20;
    if (Random(10) < 5)
        Horizontal = -20;
    Vertical = wrap8(Random(VerticalLev) - half(VerticalLev));
    setTimerEnabled(Timer1, true);
    BtnStart->setEnabled(false);
    setPlace(Ball, Ball->x() + Horizontal, Ball->y() + Vertical);
    MenuItem12->setEnabled(true);
}

void TForm1::MenuItem4Click() {
    setTimerEnabled(Timer1, false);
    for (QLabel* label : {LblP1Score, LblP2Score, LblTimeUsed})
        setCaption(label, QStringLiteral("0"));
    BtnStart->setEnabled(true);
    MenuItem12->setChecked(false);
    centreBall();
    P1Score = 0;
    P2Score = 0;
    SecsPlayed = 0;
    FractionSec = 0;
}

void TForm1::MenuItem15Click() {
    if (!OpenDialog1->execute(this) || OpenDialog1->fileName().isEmpty())
        return;
    // Every value is converted before the first is applied: a bad file changes nothing.
    const std::optional<SavedGame> game =
        readSavedGame(loadSavedGameLines(OpenDialog1->fileName()));
    if (!game) {
        ShowMessage(QStringLiteral("Error: Corrupt  file."));
        return;
    }
    applySavedGame(*game);
}

void TForm1::applySavedGame(const SavedGame& game) {
    setCaption(LblTimeUsed, game.gameTime);
    SecsPlayed = secondsFromText(game.gameTime);
    Ball->setBrushColor(game.ballColour);
    // The chooser too, so that an OK in an Options dialog left open keeps the loaded colour.
    frmops->ColorDialog3->setColor(game.ballColour);
    frmops->BallColor->setText(QStringLiteral("Choose..."));
    applyLevel(game.level); // any number but 1, 2 and 3 leaves the level as it is

    const std::array<PlayerControls, 2> players = playerControls(*this);
    applySavedPlayer(game.playerOne, players[0]);
    applySavedPlayer(game.playerTwo, players[1]);
}

void TForm1::MenuItem14Click() {
    if (!SaveDialog1->execute(this))
        return;
    const QString chosen = SaveDialog1->fileName();
    SaveDialog1->setFileName(saveNameWithoutExtension(chosen));
    const QString fileName = savedFileName(chosen);
    // The dialog asked only about the name as chosen; an existing file it did not name is asked
    // about here.
    const QFileInfo existing(fileName);
    if (fileName != chosen && existing.exists() && !existing.isDir()) {
        QMessageBox question(
            QMessageBox::Question, applicationTitle(),
            QStringLiteral("Replace the existing file \"%1\"?").arg(shownText(fileName)),
            QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        question.setTextFormat(Qt::PlainText);
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    savedGameLines(collectSavedGame()).saveToFile(fileName);
}

SavedGame TForm1::collectSavedGame() const {
    SavedGame game;
    game.gameTime = caption(LblTimeUsed);
    game.ballColour = Ball->brushColor();
    const std::array<PlayerControls, 2> players = playerControls(*this);
    game.playerOne = collectSavedPlayer(players[0]);
    game.playerTwo = collectSavedPlayer(players[1]);
    game.level = checkedLevel();
    return game;
}

void TForm1::MenuItem13Click() {
    close();
}

void TForm1::MenuItem5Click() {
    showModeless(frmops);
}

void TForm1::MenuItem11Click() {
    applyLevel(1);
}

void TForm1::MenuItem9Click() {
    applyLevel(2);
}

void TForm1::MenuItem10Click() {
    applyLevel(3);
}

void TForm1::MenuItem12Click() {
    // The item has flipped its own check mark; the game follows the timer alone.
    setTimerEnabled(Timer1, !Timer1->isActive());
    // The keys act while paused too: a key held on goes on moving its paddle.
}

void TForm1::MenuItem16Click() {
    showModeless(frmupdate);
}

void TForm1::MenuItem6Click() {
    showModeless(frmhowto);
}

void TForm1::MenuItem7Click() {
    showModeless(Form2);
}

void TForm1::showModeless(QWidget* window) {
    showActive(window);
}

// Tests of the gamepads: SDL's virtual pads held and pressed, and the real main window playing.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "game/tavorin.h"
#include "info/uhelp.h"
#include "input/gamepads.h"
#include "input/heldkeys.h"

#include <QtTest>
#include <SDL.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A pad of SDL's own, with a pad's buttons and axes in SDL's order, plugged in as it is made and
// pulled out as it goes.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (joystick_ == nullptr)
            qFatal("No virtual pad: %s", SDL_GetError());
    }
    ~VirtualPad() { pullOut(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void set(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(value));
    }
    void pullOut() {
        if (joystick_ == nullptr)
            return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(std::exchange(joystick_, nullptr));
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id)
                SDL_JoystickDetachVirtual(index);
        }
    }

private:
    SDL_Joystick* joystick_;
};

// What the pipe standing in for a pad's device file is given, as the table rows name it.
enum class Pipe { Nothing, AByte, ItsWriterGone };

// A player's input on a pad, as the table rows name it.
enum class Input { DpadUp, DpadDown, StickUp, StickDown, StickInsideTheDeadZone };

void hold(VirtualPad& pad, Input input, bool held) {
    switch (input) {
    case Input::DpadUp:
        pad.set(SDL_CONTROLLER_BUTTON_DPAD_UP, held);
        break;
    case Input::DpadDown:
        pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, held);
        break;
    case Input::StickUp:
        pad.set(SDL_CONTROLLER_AXIS_LEFTY, held ? -32768 : 0);
        break;
    case Input::StickDown:
        pad.set(SDL_CONTROLLER_AXIS_LEFTY, held ? 32767 : 0);
        break;
    case Input::StickInsideTheDeadZone:
        pad.set(SDL_CONTROLLER_AXIS_LEFTY, held ? 12000 : 0);
        break;
    }
}

// A button pressed or let go, and time for the game to read it.
void setAndWait(VirtualPad& pad, SDL_GameControllerButton button, bool down) {
    pad.set(button, down);
    QTest::qWait(100);
}

// A button pressed and let go again, each seen by the game.
void click(VirtualPad& pad, SDL_GameControllerButton button) {
    setAndWait(pad, button, true);
    setAndWait(pad, button, false);
}

// Shows the main window, makes it the active one, and starts the pads as a device's coming does.
void playAtTheWindow() {
    Form1->show();
    Form1->activateWindow();
    QVERIFY(waitForTheKeyboard(Form1));
    Form1->BtnStart->clearFocus();
    QVERIFY(Form1->gamepads->start());
}

// Long enough for a held key to repeat several times, were it still repeating.
void waitSeveralRepeats() {
    QTest::qWait(HeldKeys::repeatDelay() + 5 * HeldKeys::repeatInterval());
}

bool noKeyRepeats() {
    return Form1->heldKeys->isEmpty() && !Form1->heldKeys->isTimerRunning();
}

} // namespace

Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Pipe)

class GamepadsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachPadMovesItsPlayersPaddleAsItsKeys_data();
    void eachPadMovesItsPlayersPaddleAsItsKeys();
    void aHeldDirectionRepeatsUntilLetGo();
    void southIsPlayAndStartIsPauseWhileEnabled();
    void padsActOnlyWhileThePlayerIsAtTheWindow();
    void aPadPulledOutMidHoldStopsItsPaddleAndFreesItsPlace();
    void aPadWithADeviceFileIsReadWhenTheFileSpeaks_data();
    void aPadWithADeviceFileIsReadWhenTheFileSpeaks();
};

void GamepadsTest::initTestCase() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QCOMPARE(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
}

void GamepadsTest::cleanupTestCase() {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadsTest::eachPadMovesItsPlayersPaddleAsItsKeys_data() {
    QTest::addColumn<int>("pad");
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("top");
    QTest::addColumn<QList<int>>(
        "keys"); // P1UpKey, P1DownKey, P2UpKey, P2DownKey; none: Q A Up Down
    QTest::addColumn<int>("paddle1After");
    QTest::addColumn<int>("paddle2After");
    QTest::newRow("first pad's D-pad up")
        << 0 << Input::DpadUp << 136 << QList<int>{} << 116 << 136;
    QTest::newRow("first pad's D-pad down")
        << 0 << Input::DpadDown << 136 << QList<int>{} << 156 << 136;
    QTest::newRow("second pad's stick up")
        << 1 << Input::StickUp << 136 << QList<int>{} << 136 << 116;
    QTest::newRow("second pad's stick down")
        << 1 << Input::StickDown << 136 << QList<int>{} << 136 << 156;
    QTest::newRow("a stick inside the dead zone")
        << 0 << Input::StickInsideTheDeadZone << 136 << QList<int>{} << 136 << 136;
    QTest::newRow("clamped at the top") << 1 << Input::DpadUp << 7 << QList<int>{} << 7 << 0;
    QTest::newRow("clamped at the bottom")
        << 0 << Input::StickDown << 281 << QList<int>{} << 300 << 281;
    // The pad is its player's keys as the Options set them: a key bound twice moves both.
    QTest::newRow("player 1's up key is player 2's down key too")
        << 0 << Input::DpadUp << 136 << QList<int>{70, 65, 38, 70} << 116 << 156;
}

void GamepadsTest::eachPadMovesItsPlayersPaddleAsItsKeys() {
    QFETCH(int, pad);
    QFETCH(Input, input);
    QFETCH(int, top);
    QFETCH(QList<int>, keys);
    QFETCH(int, paddle1After);
    QFETCH(int, paddle2After);
    GameWindows windows;
    playAtTheWindow();
    if (!keys.isEmpty()) {
        P1UpKey = std::uint8_t(keys[0]);
        P1DownKey = std::uint8_t(keys[1]);
        P2UpKey = std::uint8_t(keys[2]);
        P2DownKey = std::uint8_t(keys[3]);
    }
    Form1->Paddle1->move(0, top);
    Form1->Paddle2->move(672, top);
    // The first pad plugged in is player 1's, the second player 2's.
    std::array<std::unique_ptr<VirtualPad>, 2> pads;
    for (int plugged = 0; plugged < 2; ++plugged) {
        pads[plugged] = std::make_unique<VirtualPad>();
        QTRY_COMPARE(Form1->gamepads->count(), plugged + 1);
    }
    hold(*pads[pad], input, true);
    QTRY_COMPARE(Form1->Paddle1->y(), paddle1After);
    QTRY_COMPARE(Form1->Paddle2->y(), paddle2After);
    // Read by the game, and still short of the first repeat, whatever moved or not.
    QTest::qWait(100);
    QCOMPARE(Form1->Paddle1->y(), paddle1After);
    QCOMPARE(Form1->Paddle2->y(), paddle2After);
    hold(*pads[pad], input, false);
    QTRY_VERIFY(noKeyRepeats());
    waitSeveralRepeats();
    QCOMPARE(Form1->Paddle1->y(), paddle1After);
    QCOMPARE(Form1->Paddle2->y(), paddle2After);
}

void GamepadsTest::aHeldDirectionRepeatsUntilLetGo() {
    GameWindows windows;
    playAtTheWindow();
    VirtualPad pad;
    QTRY_COMPARE(Form1->gamepads->count(), 1);
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    QTRY_VERIFY(Form1->Paddle1->y() >= 216);
    QVERIFY(Form1->heldKeys->isTimerRunning());
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    QTRY_VERIFY(noKeyRepeats());
    const int top = Form1->Paddle1->y();
    waitSeveralRepeats();
    QCOMPARE(Form1->Paddle1->y(), top);
    QCOMPARE(Form1->Paddle2->y(), 136);
}

void GamepadsTest::southIsPlayAndStartIsPauseWhileEnabled() {
    GameWindows windows;
    playAtTheWindow();
    VirtualPad first, second;
    QTRY_COMPARE(Form1->gamepads->count(), 2);
    // Between rallies Pause is disabled: Start does nothing.
    click(first, SDL_CONTROLLER_BUTTON_START);
    QVERIFY(!Form1->Timer1->isActive());
    QVERIFY(!Form1->MenuItem12->isChecked());
    click(second, SDL_CONTROLLER_BUTTON_A);
    QVERIFY(Form1->Timer1->isActive());
    QVERIFY(!Form1->BtnStart->isEnabled());
    QVERIFY(Form1->MenuItem12->isEnabled());
    const QPoint served = Form1->Ball->pos();
    QVERIFY(served != QPoint(343, 180));
    Form1->Timer1->setInterval(1000000); // no tick while the buttons are pressed
    click(first, SDL_CONTROLLER_BUTTON_START);
    QVERIFY(!Form1->Timer1->isActive());
    QVERIFY(Form1->MenuItem12->isChecked());
    // Play! is disabled while paused: the south button serves nothing.
    click(first, SDL_CONTROLLER_BUTTON_A);
    QCOMPARE(Form1->Ball->pos(), served);
    QVERIFY(!Form1->Timer1->isActive());
    click(second, SDL_CONTROLLER_BUTTON_START);
    QVERIFY(Form1->Timer1->isActive());
    QVERIFY(!Form1->MenuItem12->isChecked());
    Form1->MenuItem4Click();
}

void GamepadsTest::padsActOnlyWhileThePlayerIsAtTheWindow() {
    GameWindows windows;
    playAtTheWindow();
    VirtualPad pad;
    QTRY_COMPARE(Form1->gamepads->count(), 1);
    frmhowto->show();
    frmhowto->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frmhowto));
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    click(pad, SDL_CONTROLLER_BUTTON_A);
    waitSeveralRepeats();
    QCOMPARE(Form1->Paddle1->y(), 136);
    QVERIFY(Form1->BtnStart->isEnabled());
    QVERIFY(noKeyRepeats());
    // Back at the window, a direction acts when pressed again, as a key does.
    setAndWait(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    Form1->activateWindow();
    QVERIFY(waitForTheKeyboard(Form1));
    click(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    QCOMPARE(Form1->Paddle1->y(), 156);
}

void GamepadsTest::aPadPulledOutMidHoldStopsItsPaddleAndFreesItsPlace() {
    GameWindows windows;
    playAtTheWindow();
    QVERIFY(!Form1->gamepads->isReading());
    auto first = std::make_unique<VirtualPad>();
    VirtualPad second;
    QTRY_COMPARE(Form1->gamepads->count(), 2);
    QVERIFY(Form1->gamepads->isReading());
    first->set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    second.set(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    QTRY_VERIFY(Form1->Paddle1->y() >= 196 && Form1->Paddle2->y() <= 76);
    first->pullOut();
    QTRY_COMPARE(Form1->gamepads->count(), 1);
    const int top = Form1->Paddle1->y();
    // Player 2's stick, still held, goes on to the top.
    QTRY_COMPARE(Form1->Paddle2->y(), 0);
    QCOMPARE(Form1->Paddle1->y(), top);
    second.set(SDL_CONTROLLER_AXIS_LEFTY, 0);
    QTRY_VERIFY(noKeyRepeats());
    // The next pad plugged in takes player 1's free place.
    VirtualPad third;
    QTRY_COMPARE(Form1->gamepads->count(), 2);
    click(third, SDL_CONTROLLER_BUTTON_DPAD_UP);
    QCOMPARE(Form1->Paddle1->y(), top - 20);
    QCOMPARE(Form1->Paddle2->y(), 0);
    // With no pad left, nothing reads.
    third.pullOut();
    second.pullOut();
    QTRY_COMPARE(Form1->gamepads->count(), 0);
    QVERIFY(!Form1->gamepads->isReading());
}

void GamepadsTest::aPadWithADeviceFileIsReadWhenTheFileSpeaks_data() {
    QTest::addColumn<Pipe>("pipe");
    QTest::addColumn<int>("paddle1After");
    QTest::addColumn<bool>("timerReads");
    QTest::newRow("nothing written: nothing read") << Pipe::Nothing << 136 << false;
    QTest::newRow("a byte written: the pad read") << Pipe::AByte << 156 << false;
    // A device pulled out reads as this does: the timer reads the pad until SDL says it is gone.
    QTest::newRow("the pipe's writer gone: the timer reads") << Pipe::ItsWriterGone << 156 << true;
}

void GamepadsTest::aPadWithADeviceFileIsReadWhenTheFileSpeaks() {
    QFETCH(Pipe, pipe);
    QFETCH(int, paddle1After);
    QFETCH(bool, timerReads);
    GameWindows windows;
    playAtTheWindow();
    QTemporaryDir folder;
    const QByteArray device = QFile::encodeName(folder.filePath(QStringLiteral("pad")));
    QCOMPARE(mkfifo(device.constData(), 0600), 0);
    Form1->gamepads->setDeviceFile(QFile::decodeName(device));
    VirtualPad pad;
    QTRY_COMPARE(Form1->gamepads->count(), 1);
    // Opening a pipe's writing end without waiting succeeds only once a reader has it open.
    int writer = open(device.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(writer >= 0);
    QVERIFY(!Form1->gamepads->isReading());
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    QTest::qWait(200);
    QCOMPARE(Form1->Paddle1->y(), 136);
    switch (pipe) {
    case Pipe::Nothing:
        break;
    case Pipe::AByte:
        QCOMPARE(write(writer, "x", 1), 1);
        break;
    case Pipe::ItsWriterGone:
        close(std::exchange(writer, -1));
        break;
    }
    if (paddle1After != 136) {
        QTRY_COMPARE(Form1->Paddle1->y(), paddle1After);
    } else {
        QTest::qWait(200);
        QCOMPARE(Form1->Paddle1->y(), paddle1After);
    }
    QCOMPARE(Form1->gamepads->isReading(), timerReads);
    // Let go, and told: the paddle stops.
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    if (writer >= 0)
        QCOMPARE(write(writer, "x", 1), 1);
    QTRY_VERIFY(noKeyRepeats());
    if (writer >= 0)
        close(writer);
}

QTEST_MAIN(GamepadsTest)
#include "gamepads.moc"

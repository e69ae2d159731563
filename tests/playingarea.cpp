// Tests of the pictures of the paddles and the ball: the playing area after every change, and the
// ball's preview in the Options dialog.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "game/tavorin.h"
#include "logic/savedgame.h"
#include "options/uops.h"
#include "widgets/choicelist.h"
#include "widgets/circleshape.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// A widget that paints with the function it is given, over what Qt has painted beneath it.
class Painted : public QWidget {
public:
    Painted(QWidget* parent, const QRect& place, std::function<void(QPainter&, QRect)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        setGeometry(place);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter, rect());
    }

private:
    std::function<void(QPainter&, QRect)> paint_;
};

// The ball as the game has always drawn it: a black circle filled with its colour.
void drawBall(QPainter& painter, QRect place, TColor colour) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(colour, Qt::white));
    painter.drawEllipse(QRectF(place).adjusted(0.5, 0.5, -0.5, -0.5));
}

// The playing area as the game has always drawn it, from plain widgets standing where the shapes
// stand now: a raised panel, two bars of the paddles' colours and, over them, the ball, a black
// circle filled with its colour, each painting only itself over what lies beneath.
QImage drawnAsAlways() {
    const QFrame* area = Form1->PnlPlayingArea;
    // The panel stands where the area stands in the main window: a shape cut by the window's edge
    // has other edge pixels than one cut by a panel's.
    QWidget window;
    window.setPalette(Form1->palette());
    window.resize(Form1->size());
    QWidget panel(&window);
    panel.move(area->mapTo(Form1, QPoint(0, 0)));
    panel.resize(area->size());
    // The raised border, one pixel wide at a scale of one: light above and to the left, dark
    // below and to the right, the two corners between them dark.
    const QRect edge = panel.rect();
    const QColor light = panel.palette().color(QPalette::Light);
    const QColor dark = panel.palette().color(QPalette::Dark);
    for (const auto& [line, colour] : {std::pair{QRect(0, 0, edge.width() - 1, 1), light},
                                       {QRect(0, 0, 1, edge.height() - 1), light},
                                       {QRect(0, edge.bottom(), edge.width(), 1), dark},
                                       {QRect(edge.right(), 0, 1, edge.height()), dark}}) {
        new Painted(&panel, line,
                    [colour](QPainter& painter, QRect place) { painter.fillRect(place, colour); });
    }
    for (const Shape* paddle : {Form1->Paddle1, Form1->Paddle2}) {
        const QColor colour =
            toQColor(paddle->brushColor(), panel.palette().color(QPalette::Window));
        new Painted(&panel, paddle->geometry(),
                    [colour](QPainter& painter, QRect place) { painter.fillRect(place, colour); });
    }
    const TColor ballColour = Form1->Ball->brushColor();
    new Painted(&panel, Form1->Ball->geometry(), [ballColour](QPainter& painter, QRect place) {
        drawBall(painter, place, ballColour);
    });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    return onScreen(&panel);
}

// The preview's page with the ball drawn as always in the preview's place.
QImage previewDrawnAsAlways(CircleShape* preview, QWidget* page) {
    QImage picture;
    {
        const TColor colour = preview->brushColor();
        Painted ball(
            preview->parentWidget(), preview->geometry(),
            [colour](QPainter& painter, QRect place) { drawBall(painter, place, colour); });
        ball.show();
        preview->hide();
        picture = onScreen(page);
    }
    preview->show();
    return picture;
}

// Whether the screen's pixels lie on the area's pixels one to one: only then are the plain
// widgets' pictures the area's own, pixel for pixel.
bool wholePixels() {
    const qreal ratio = Form1->devicePixelRatio();
    return ratio == std::floor(ratio);
}

// What changes under the still ball in a row of the table below.
enum class Change { PaddleColour, PaddleHeight, BallColour, OptionsOk, Load };

// On a real display, a window closed over the main window leaves the X server to send it the
// uncovered part to repaint; its pictures are compared once that has arrived and been drawn.
class UncoverWatch : public QObject {
public:
    UncoverWatch() {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            Form1->windowHandle()->installEventFilter(this);
    }
    // Waits a while for the main window's next exposure, if one is due.
    void waitForIt() {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            (void)QTest::qWaitFor([this] { return exposed_; }, 1000);
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose)
            exposed_ = true;
        return false;
    }

private:
    bool exposed_ = false;
};

// File > Load of a game whose paddles and ball differ from the start-up game's, the open dialog
// answered as the player would.
void loadADifferentGame() {
    UncoverWatch uncovered;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("different.TVG"));
    SavedGame game;
    game.ballColour = clYellow;
    game.playerOne.colour = clBlue;
    game.playerOne.size = 3;
    game.playerTwo.colour = clWhite;
    game.playerTwo.size = 9;
    savedGameLines(game).saveToFile(file);
    answerNextModal([file](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
        static_cast<QDialog*>(dialog)->accept(); // what its Open button does
    });
    Form1->MenuItem15Click();
    QVERIFY(allModalsAnswered());
    uncovered.waitForIt();
}

// What a player does while both paddles and the ball stand apart in the open, nothing over
// anything.
enum class Action {
    PlayerOneColour,
    PlayerTwoColour,
    BallColour,
    AllColoursInARally,
    AllColoursWhilePaused,
    Cancel,
    PaddleSizes,
    Load,
    Step,
    Point,
    NewGame
};

// Options, chosen from the menu, with the lists set as the player sets them, closed with OK.
void chooseInOptions(const QString& playerOne, const QString& playerTwo, const QString& ball,
                     QPushButton* closeWith) {
    UncoverWatch uncovered;
    Form1->MenuItem5Click();
    QVERIFY(QTest::qWaitForWindowExposed(frmops));
    for (auto [list, text] :
         {std::pair{frmops->P1Color, playerOne}, std::pair{frmops->P2Color, playerTwo},
          std::pair{frmops->BallColor, ball}}) {
        if (text.isEmpty())
            continue;
        list->setText(text);
        emit list->activated(list->currentIndex());
    }
    closeWith->click();
    QVERIFY(!frmops->isVisible());
    uncovered.waitForIt();
}

// Ticks of a rally, the timer left to the test.
void playTicks(int ticks) {
    if (Form1->BtnStart->isEnabled())
        Form1->BtnStartClick();
    Form1->Timer1->stop();
    for (int tick = 0; tick < ticks; ++tick)
        Form1->Timer1Timer();
}

} // namespace

class PlayingAreaTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theAreaShowsItsShapesAsTheGameHasAlwaysDrawnThem_data();
    void theAreaShowsItsShapesAsTheGameHasAlwaysDrawnThem();
    void aChangeUnderAStillBallLeavesNoStalePixel_data();
    void aChangeUnderAStillBallLeavesNoStalePixel();
    void aRallyLeavesNoTrail();
    void whatThePlayerDoesInTheOpenReachesTheScreen_data();
    void whatThePlayerDoesInTheOpenReachesTheScreen();
    void theBallPreviewIsDrawnRoundOverItsPage_data();
    void theBallPreviewIsDrawnRoundOverItsPage();

private:
    GameWindows* windows_ = nullptr;
};

void PlayingAreaTest::init() {
    windows_ = new GameWindows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void PlayingAreaTest::cleanup() {
    delete windows_;
    windows_ = nullptr;
}

void PlayingAreaTest::theAreaShowsItsShapesAsTheGameHasAlwaysDrawnThem_data() {
    QTest::addColumn<QPoint>("from");   // where the ball is first drawn
    QTest::addColumn<QPoint>("ball");   // where it then stands
    QTest::addColumn<int>("paddleTop"); // Paddle1's top, set after the first drawing
    QTest::addColumn<int>("paddleColour");
    QTest::addColumn<int>("ballColour");
    const QPoint centre(343, 180);
    QTest::newRow("at start-up") << centre << centre << 136 << int(clLime) << int(clAqua);
    QTest::newRow("over paddle 1") << centre << QPoint(5, 140) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a corner over paddle 1's end")
        << centre << QPoint(8, 127) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("over paddle 2's end")
        << centre << QPoint(662, 190) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("over the top border")
        << centre << QPoint(300, -3) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("over the bottom border")
        << centre << QPoint(300, 350) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("half out over the left border")
        << centre << QPoint(-9, 60) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("half out over the right border")
        << centre << QPoint(677, 60) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("over a paddle in the corner")
        << centre << QPoint(-3, -4) << 0 << int(clLime) << int(clAqua);
    QTest::newRow("over a paddle of no colour")
        << centre << QPoint(5, 140) << 136 << int(clNone) << int(clAqua);
    QTest::newRow("of no colour over a paddle")
        << centre << QPoint(5, 140) << 136 << int(clLime) << int(clNone);
    QTest::newRow("a step in the open")
        << QPoint(100, 100) << QPoint(120, 95) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a step from the open onto the border")
        << QPoint(300, 10) << QPoint(320, -2) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a step from the border into the open")
        << QPoint(300, -2) << QPoint(320, 10) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a step off a paddle")
        << QPoint(5, 140) << QPoint(25, 150) << 136 << int(clLime) << int(clRed);
    QTest::newRow("a step onto a paddle")
        << QPoint(25, 150) << QPoint(5, 140) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a small step along a paddle")
        << QPoint(6, 140) << QPoint(7, 141) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a paddle steps away under the ball")
        << QPoint(5, 140) << QPoint(5, 140) << 156 << int(clLime) << int(clAqua);
    QTest::newRow("a paddle steps under the ball")
        << QPoint(5, 120) << QPoint(5, 120) << 116 << int(clLime) << int(clAqua);
    QTest::newRow("a paddle steps away beside the ball")
        << QPoint(15, 141) << QPoint(15, 141) << 156 << int(clLime) << int(clAqua);
    QTest::newRow("a paddle steps down")
        << QPoint(100, 100) << QPoint(100, 100) << 156 << int(clLime) << int(clAqua);
    QTest::newRow("a paddle steps up to the top")
        << QPoint(100, 100) << QPoint(100, 100) << 0 << int(clLime) << int(clAqua);
    QTest::newRow("a paddle steps a whole length")
        << QPoint(100, 100) << QPoint(100, 100) << 300 << int(clLime) << int(clAqua);
    QTest::newRow("a step past a paddle's end")
        << QPoint(20, 200) << QPoint(30, 190) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a paddle of no colour steps")
        << QPoint(100, 100) << QPoint(100, 100) << 156 << int(clNone) << int(clAqua);
}

// After the ball or a paddle has moved, the area shows just what it shows when drawn anew, and,
// where its pixels are the screen's, what the game has always drawn: the border, the paddles over
// it, and the round ball over both, its corners showing what lies beneath.
void PlayingAreaTest::theAreaShowsItsShapesAsTheGameHasAlwaysDrawnThem() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, ball);
    QFETCH(int, paddleTop);
    QFETCH(int, paddleColour);
    QFETCH(int, ballColour);
    Form1->Paddle1->setBrushColor(TColor(paddleColour));
    Form1->Ball->setBrushColor(TColor(ballColour));
    Form1->Ball->move(from);
    onScreen(Form1->PnlPlayingArea);
    Form1->Paddle1->move(0, paddleTop);
    Form1->Ball->move(ball);
    const QImage shown = onScreen(Form1->PnlPlayingArea);
    QString difference = firstDifference(shown, repaintedWhole());
    if (!difference.isEmpty())
        QFAIL(qPrintable(QStringLiteral("stale pixel: %1").arg(difference)));
    if (!wholePixels())
        return;
    difference = firstDifference(shown, drawnAsAlways());
    if (!difference.isEmpty())
        QFAIL(qPrintable(QStringLiteral("pixel %1").arg(difference)));
}

void PlayingAreaTest::aChangeUnderAStillBallLeavesNoStalePixel_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QPoint>("ball");
    QTest::newRow("a paddle's colour") << Change::PaddleColour << QPoint(5, 127);
    QTest::newRow("a paddle's height") << Change::PaddleHeight << QPoint(5, 190);
    QTest::newRow("the ball's colour") << Change::BallColour << QPoint(5, 127);
    QTest::newRow("Options OK") << Change::OptionsOk << QPoint(663, 190);
    QTest::newRow("a load") << Change::Load << QPoint(5, 170);
}

// A paddle that changes under the ball shows its new colour or height in the ball's corners too,
// the ball standing still.
void PlayingAreaTest::aChangeUnderAStillBallLeavesNoStalePixel() {
    QFETCH(Change, change);
    QFETCH(QPoint, ball);
    Form1->Ball->move(ball);
    const QImage before = onScreen(Form1->PnlPlayingArea);
    switch (change) {
    case Change::PaddleColour:
        Form1->Paddle1->setBrushColor(clBlue);
        break;
    case Change::PaddleHeight:
        setHeight(Form1->Paddle1, 48);
        break;
    case Change::BallColour:
        Form1->Ball->setBrushColor(clYellow);
        break;
    case Change::OptionsOk:
        frmops->P2Color->setText(QStringLiteral("Blue"));
        frmops->P2Size->setValue(4);
        frmops->OkClick();
        break;
    case Change::Load:
        loadADifferentGame();
        break;
    }
    const QImage shown = onScreen(Form1->PnlPlayingArea);
    QVERIFY(shown != before);
    QString difference = firstDifference(shown, repaintedWhole());
    if (!difference.isEmpty())
        QFAIL(qPrintable(QStringLiteral("stale pixel: %1").arg(difference)));
    if (!wholePixels())
        return;
    difference = firstDifference(shown, drawnAsAlways());
    if (!difference.isEmpty())
        QFAIL(qPrintable(QStringLiteral("pixel %1").arg(difference)));
}

// A rally of computer paddles, the ball crossing the area, bouncing off the edges and the
// paddles: every picture between the ticks is what the area draws anew.
void PlayingAreaTest::aRallyLeavesNoTrail() {
    frmops->P1Auto->setChecked(true);
    frmops->P2Auto->setChecked(true);
    frmops->P1IQ->setPosition(4);
    frmops->P2IQ->setPosition(4);
    Form1->MenuItem10Click(); // Expert: the ball rises and falls
    // A point's message is answered at once, and the next rally served.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            pressButton(QStringLiteral("OK"))(box);
    });
    answer.start(5);
    for (int tick = 0; tick < 200; ++tick) {
        if (Form1->BtnStart->isEnabled()) {
            Form1->BtnStartClick();
            Form1->Timer1->stop();
        }
        Form1->Timer1Timer();
        const QImage shown = onScreen(Form1->PnlPlayingArea);
        const QString difference = firstDifference(shown, repaintedWhole());
        if (!difference.isEmpty())
            QFAIL(qPrintable(QStringLiteral("tick %1, ball at %2, %3: stale pixel %4")
                                 .arg(tick)
                                 .arg(Form1->Ball->x())
                                 .arg(Form1->Ball->y())
                                 .arg(difference)));
    }
}

void PlayingAreaTest::whatThePlayerDoesInTheOpenReachesTheScreen_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("changes"); // whether the area looks different afterwards
    QTest::newRow("Options OK with player 1's colour") << Action::PlayerOneColour << true;
    QTest::newRow("Options OK with player 2's colour") << Action::PlayerTwoColour << true;
    QTest::newRow("Options OK with the ball's colour") << Action::BallColour << true;
    QTest::newRow("Options OK with every colour in a rally") << Action::AllColoursInARally << true;
    QTest::newRow("Options OK with every colour while paused")
        << Action::AllColoursWhilePaused << true;
    QTest::newRow("Options Cancel") << Action::Cancel << false;
    QTest::newRow("Options OK with other paddle sizes") << Action::PaddleSizes << true;
    QTest::newRow("File > Load") << Action::Load << true;
    QTest::newRow("a paddle's step") << Action::Step << true;
    QTest::newRow("a point") << Action::Point << true;
    QTest::newRow("File > New Game after a rally") << Action::NewGame << true;
}

// Each change a player makes shows at once where it is made, on a lone paddle or the ball in
// the open: the screen is what a repaint of the whole area draws, pixel for pixel.
void PlayingAreaTest::whatThePlayerDoesInTheOpenReachesTheScreen() {
    QFETCH(Action, action);
    QFETCH(bool, changes);
    Form1->Ball->move(200, 60);
    QImage before = onScreen(Form1->PnlPlayingArea);
    QVERIFY(firstDifference(before, repaintedWhole()).isEmpty());
    switch (action) {
    case Action::PlayerOneColour:
        chooseInOptions(QStringLiteral("Black"), {}, {}, frmops->Ok);
        QCOMPARE(Form1->Paddle1->brushColor(), clBlack);
        break;
    case Action::PlayerTwoColour:
        chooseInOptions({}, QStringLiteral("Blue"), {}, frmops->Ok);
        QCOMPARE(Form1->Paddle2->brushColor(), clBlue);
        break;
    case Action::BallColour:
        chooseInOptions({}, {}, QStringLiteral("Red"), frmops->Ok);
        QCOMPARE(Form1->Ball->brushColor(), clRed);
        break;
    case Action::AllColoursInARally:
    case Action::AllColoursWhilePaused:
        playTicks(3);
        if (action == Action::AllColoursWhilePaused)
            Form1->MenuItem12->trigger();
        before = onScreen(Form1->PnlPlayingArea);
        chooseInOptions(QStringLiteral("Black"), QStringLiteral("Blue"), QStringLiteral("Red"),
                        frmops->Ok);
        QCOMPARE(Form1->Ball->brushColor(), clRed);
        break;
    case Action::Cancel:
        chooseInOptions(QStringLiteral("Black"), QStringLiteral("Blue"), QStringLiteral("Red"),
                        frmops->BitBtn1);
        QCOMPARE(Form1->Ball->brushColor(), clAqua);
        break;
    case Action::PaddleSizes:
        frmops->P1Size->setValue(3);
        frmops->P2Size->setValue(9);
        chooseInOptions({}, {}, {}, frmops->Ok);
        break;
    case Action::Load:
        loadADifferentGame();
        QCOMPARE(Form1->Ball->brushColor(), clYellow);
        break;
    case Action::Step:
        Form1->FormKeyDown(P1DownKey, {});
        break;
    case Action::Point: {
        playTicks(0);
        Form1->Ball->move(Form1->PnlPlayingArea->width() - 30, 60);
        Horizontal = 20;
        Vertical = 0;
        before = onScreen(Form1->PnlPlayingArea);
        UncoverWatch uncovered;
        answerNextModal(pressButton(QStringLiteral("OK")));
        for (int tick = 0; tick < 10 && !Form1->BtnStart->isEnabled(); ++tick)
            Form1->Timer1Timer();
        QVERIFY(allModalsAnswered());
        uncovered.waitForIt();
        QVERIFY(Form1->BtnStart->isEnabled());
        break;
    }
    case Action::NewGame:
        playTicks(5);
        before = onScreen(Form1->PnlPlayingArea);
        Form1->MenuItem4->trigger();
        break;
    }
    const QImage shown = onScreen(Form1->PnlPlayingArea);
    QCOMPARE(shown != before, changes);
    const QString difference = firstDifference(shown, repaintedWhole());
    if (!difference.isEmpty())
        QFAIL(qPrintable(QStringLiteral("stale pixel: %1").arg(difference)));
}

void PlayingAreaTest::theBallPreviewIsDrawnRoundOverItsPage_data() {
    QTest::addColumn<int>("colour");
    QTest::newRow("aqua") << int(clAqua);
    QTest::newRow("no colour") << int(clNone);
}

// The preview in the Options dialog stands on a tab's page, drawn by the tab widget beneath.
void PlayingAreaTest::theBallPreviewIsDrawnRoundOverItsPage() {
    QFETCH(int, colour);
    frmops->Notebook1->setCurrentWidget(frmops->Page3);
    frmops->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmops));
    frmops->TestBall->setBrushColor(TColor(colour));
    const QImage shown = onScreen(frmops->Page3);
    const QString difference =
        firstDifference(shown, previewDrawnAsAlways(frmops->TestBall, frmops->Page3));
    if (!difference.isEmpty())
        QFAIL(qPrintable(QStringLiteral("the page's pixel %1").arg(difference)));
}

QTEST_MAIN(PlayingAreaTest)
#include "playingarea.moc"

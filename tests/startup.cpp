// Tests of start-up: the windows, the main window's layout and state, the player settings.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "game/tavorin.h"
#include "info/about.h"
#include "info/uhelp.h"
#include "info/update.h"
#include "options/testkey.h"
#include "options/uops.h"
#include "widgets/colorchooser.h"
#include "widgets/filedialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QHash>
#include <QPainter>
#include <QTimer>
#include <QtTest>

namespace {

// Whether the picture leaves any pixel of a small square not fully transparent: a picture the
// style does not have draws nothing, though Qt may still call it not null.
bool drawsSomething(const QIcon& icon) {
    // The format keeps an alpha value for each pixel, which is what the scan below reads.
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so without this fill leftover bytes could pass for
    // a drawn picture.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    // Painting ends before the pixels are read, so the scan sees the finished picture.
    painter.end();
    // The scan stops at the first pixel with any alpha. An icon that draws nothing costs all 16 x
    // 16 = 256 looks and gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared here. A slot whose name ends in
// _data is not a test itself: it fills the table for the slot of the same name, which then runs
// once for each row. Each test makes its own GameWindows before it touches Form1, frmops or the
// other globals, and uses them only while that object is in scope, so changes a test makes to its
// windows do not carry over to the next one.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void sixWindowsExistAndOnlyTheMainOneIsShown();
    void mainWindowControlsStandAsLaidOut_data();
    void mainWindowControlsStandAsLaidOut();
    void mainWindowHasItsSizeTitleAndNoMaximise();
    void gameStateAfterStartUp();
    void menuItemsHaveTheirCaptionsAndStates();
    void fileDialogsAreConfigured();
    void optionsHoldTheDefaultSettings();
    void optionListsHaveTheirItems_data();
    void optionListsHaveTheirItems();
    void optionsCopyTheMainWindowsColoursWhenShown();
    void oldFolderIsMadeWhenMissingAndAFileThereIsLeftAlone();
    void resizingMovesNothing();
    void windowsNotOnTheScreenMeasureTheirCaptionsAtTheirFirstShow_data();
    void windowsNotOnTheScreenMeasureTheirCaptionsAtTheirFirstShow();
    void everyWindowShowsItsControlsAsLaidOutWithTheirFontHeights_data();
    void everyWindowShowsItsControlsAsLaidOutWithTheirFontHeights();
};

void StartupTest::sixWindowsExistAndOnlyTheMainOneIsShown() {
    GameWindows windows;
    // QVERIFY leaves the function when it fails, so the lines below dereference these pointers
    // only once all six are known to be set.
    QVERIFY(Form1 && Form2 && frmhowto && frmops && SelectKey && frmupdate);
    Form1->show();
    QVERIFY(Form1->isVisible());
    // The pointers have different classes, so the list's type is spelled out to make each one a
    // QWidget pointer. The object name goes into the message because a failure inside a loop would
    // not tell which window was visible.
    for (QWidget* window :
         std::initializer_list<QWidget*>{Form2, frmhowto, frmops, SelectKey, frmupdate})
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    QCOMPARE(Form2->windowTitle(), QStringLiteral("About Tavorin"));
    QCOMPARE(frmhowto->windowTitle(), QStringLiteral("How To Play Tavorin"));
    QCOMPARE(frmops->windowTitle(), QStringLiteral("Options"));
    QCOMPARE(SelectKey->windowTitle(), QStringLiteral("Select Key"));
    QCOMPARE(frmupdate->windowTitle(), QStringLiteral("Updating Tavorin"));
}

// The name column holds the object name to look up. An empty text means that no caption is
// compared for that row, as for the playing area, the paddles and the ball.
void StartupTest::mainWindowControlsStandAsLaidOut_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("area") << "PnlPlayingArea"
                          << "";
    QTest::newRow("paddle 1") << "Paddle1"
                              << "";
    QTest::newRow("paddle 2") << "Paddle2"
                              << "";
    QTest::newRow("ball, centred") << "Ball"
                                   << "";
    QTest::newRow("heading 1") << "Label5"
                               << "Player 1s Score";
    QTest::newRow("score 1") << "LblP1Score"
                             << "0";
    QTest::newRow("heading 2") << "Label7"
                               << "Player 2s Score";
    QTest::newRow("score 2") << "LblP2Score"
                             << "0";
    QTest::newRow("play") << "BtnStart"
                          << "Play!";
    QTest::newRow("time heading") << "LblTimeText"
                                  << "Time used in game";
    QTest::newRow("time") << "LblTimeUsed"
                          << "0";
}

// Before the window is first shown, as start-up leaves it; a label's size is its text's.
void StartupTest::mainWindowControlsStandAsLaidOut() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    GameWindows windows;
    // Shapes are tried first and compared as whole rectangles, position and size together. The
    // return keeps them away from the widget checks below, which would not find them.
    if (auto* shape = Form1->findChild<Shape*>(name)) {
        QCOMPARE(shape->geometry(), laidOutPlace(QStringLiteral("TForm1"), name));
        return;
    }
    auto* control = Form1->findChild<QWidget*>(name);
    QVERIFY(control);
    const QRect laidOut = laidOutPlace(QStringLiteral("TForm1"), name, control);
    // A QRect is valid only when it is at least 1 wide and 1 high, so an empty place from the
    // layout stops the row here.
    QVERIFY(laidOut.isValid());
    QCOMPARE(control->pos(), laidOut.topLeft());
    // A label's size depends on the font at hand, so only its position is held to the layout; its
    // width is checked against its text further down.
    if (!qobject_cast<QLabel*>(control))
        QCOMPARE(control->size(), laidOut.size());
    // The text is read by property name, so one line serves labels and the button alike without
    // casting to each class.
    if (!text.isEmpty())
        QCOMPARE(control->property("text").toString(), text);
    // The label may be wider than its text needs but not narrower, or the caption would be cut
    // off.
    if (auto* label = qobject_cast<QLabel*>(control))
        QVERIFY(label->width() >= label->sizeHint().width());
}

void StartupTest::mainWindowHasItsSizeTitleAndNoMaximise() {
    GameWindows windows;
    Form1->show();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Tavorin!"));
    // The layout's size is compared with the central widget and not with the window, which also
    // has to hold whatever stands around that widget.
    QCOMPARE(Form1->centralWidget()->size(),
             laidOutPlace(QStringLiteral("TForm1"), QStringLiteral("centralwidget")).size());
    QCOMPARE(Form1->pos(),
             laidOutPlace(QStringLiteral("TForm1"), QStringLiteral("TForm1")).topLeft());
    // Each window button is one bit of the flags, so the two checks are independent: the maximise
    // bit must be clear and the minimise bit set.
    QVERIFY(!(Form1->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(Form1->windowFlags() & Qt::WindowMinimizeButtonHint);
    // An icon without an image gives a null pixmap of size 0 x 0, so this also shows that the
    // window has an icon.
    QCOMPARE(Form1->windowIcon().pixmap(16, 16).size(), QSize(16, 16));
    QCOMPARE(Form1->Paddle1->brushColor(), 65280);
    QCOMPARE(Form1->Paddle2->brushColor(), 255);
    QCOMPARE(Form1->Ball->brushColor(), 16776960);
}

// Reads the game's globals straight after construction, before any window is shown or button
// pressed. The casts bring values of other types to int because QCOMPARE wants the same type on
// both sides; SecsPlayed is unsigned and is compared with 0u instead.
void StartupTest::gameStateAfterStartUp() {
    GameWindows windows;
    QCOMPARE(int(P1UpKey), 81);
    QCOMPARE(int(P1DownKey), 65);
    QCOMPARE(int(P2UpKey), 38);
    QCOMPARE(int(P2DownKey), 40);
    QCOMPARE(int(Horizontal), 0);
    QCOMPARE(int(Vertical), 0);
    QCOMPARE(int(VerticalLev), 0);
    QCOMPARE(int(FractionSec), 0);
    QCOMPARE(SecsPlayed, 0u);
    QCOMPARE(P1Score, 0);
    QCOMPARE(P2Score, 0);
    // The timer is already set up but must not run before a game begins.
    QVERIFY(!Form1->Timer1->isActive());
    QCOMPARE(Form1->Timer1->interval(), 100);
    // A coarse Qt timer may be off by 5 percent, which at 100 ms means anything from 95 to 105 ms;
    // a precise one aims at single milliseconds.
    QCOMPARE(Form1->Timer1->timerType(), Qt::PreciseTimer);
    QVERIFY(Form1->BtnStart->isEnabled());
    QCOMPARE(Form1->checkedLevel(), 1);
}

void StartupTest::menuItemsHaveTheirCaptionsAndStates() {
    GameWindows windows;
    // One expected menu entry. The flags are given by position in the table below, so a new flag
    // has to be added at the same place in each row.
    struct Item {
        QAction* action;
        const char* caption;
        bool enabled, visible, checkable, checked, picture;
    };
    // The table takes pointers out of Form1, so it can only be filled after GameWindows exists. A
    // submenu is entered through its menuAction(), the action that carries its caption and its
    // enabled and visible states.
    const Item items[] = {
        {Form1->MenuItem1->menuAction(), "File", true, true, false, false, false},
        {Form1->MenuItem4, "New Game", true, true, false, false, true},
        {Form1->MenuItem15, "Load", true, true, false, false, true},
        {Form1->MenuItem14, "Save", true, true, false, false, true},
        {Form1->MenuItem13, "Exit", true, true, false, false, true},
        {Form1->MenuItem2->menuAction(), "Settings", true, true, false, false, false},
        {Form1->MenuItem5, "Options...", true, true, false, false, true},
        {Form1->MenuItem8->menuAction(), "Level", true, true, false, false, false},
        {Form1->MenuItem11, "Beginner", true, true, true, true, false},
        {Form1->MenuItem9, "Intermediant", true, true, true, false, false},
        {Form1->MenuItem10, "Expert", true, true, true, false, false},
        {Form1->MenuItem12, "Pause", false, true, true, false, false},
        {Form1->MenuItem3->menuAction(), "Help", true, true, false, false, false},
        {Form1->MenuItem16, "Update...", false, false, false, false, true},
        {Form1->MenuItem6, "How To Play", true, true, false, false, true},
        {Form1->MenuItem7, "About", true, true, false, false, true},
    };
    for (const Item& item : items) {
        QCOMPARE(item.action->text(), QString::fromLatin1(item.caption));
        QCOMPARE(item.action->isEnabled(), item.enabled);
        QCOMPARE(item.action->isVisible(), item.visible);
        QCOMPARE(item.action->isCheckable(), item.checkable);
        QCOMPARE(item.action->isChecked(), item.checked);
        // The icon is painted and looked at, since asking whether it is null would not tell
        // whether the style really has the picture.
        QCOMPARE(drawsSomething(item.action->icon()), item.picture);
    }
    // actions() gives a menu's entries in the order shown, and separators count as entries too, so
    // these comparisons fail on an added, missing or moved entry.
    QCOMPARE(Form1->MenuItem1->actions(), (QList<QAction*>{Form1->MenuItem4, Form1->MenuItem15,
                                                           Form1->MenuItem14, Form1->MenuItem13}));
    QCOMPARE(Form1->MenuItem8->actions(),
             (QList<QAction*>{Form1->MenuItem11, Form1->MenuItem9, Form1->MenuItem10}));
}

void StartupTest::fileDialogsAreConfigured() {
    GameWindows windows;
    // The dialogs' settings are read without opening them, so the test never waits for a user.
    QCOMPARE(Form1->OpenDialog1->title(), QStringLiteral("Open Tavorin Game"));
    QCOMPARE(Form1->SaveDialog1->title(), QStringLiteral("Save Game As"));
    QCOMPARE(Form1->OpenDialog1->filter(), QStringLiteral("Tavorin Game (*.TVG)"));
    QCOMPARE(Form1->SaveDialog1->filter(), QStringLiteral("Tavorin Game (*.TVG)"));
    QCOMPARE(Form1->OpenDialog1->kind(), FileDialog::Kind::Open);
    QCOMPARE(Form1->SaveDialog1->kind(), FileDialog::Kind::Save);
    QVERIFY(Form1->SaveDialog1->fileName().isEmpty());
}

void StartupTest::optionsHoldTheDefaultSettings() {
    GameWindows windows;
    QCOMPARE(frmops->P1Name->text(), QStringLiteral("Player 1"));
    QCOMPARE(frmops->P2Name->text(), QStringLiteral("Player 2"));
    for (QCheckBox* box : {frmops->P1Auto, frmops->P2Auto}) {
        QVERIFY(!box->isChecked());
        QCOMPARE(box->text(), QStringLiteral("Auto Controled (A.I.)"));
    }
    // Both bars run from 1 to 4 and start at 2; the two players' controls are held to the same
    // values.
    for (TrackBar* bar : {frmops->P1IQ, frmops->P2IQ}) {
        QCOMPARE(bar->position(), 2);
        QCOMPARE(bar->minimum(), 1);
        QCOMPARE(bar->maximum(), 4);
    }
    for (QSpinBox* size : {frmops->P1Size, frmops->P2Size}) {
        QCOMPARE(size->value(), 5);
        QCOMPARE(size->minimum(), 1);
        QCOMPARE(size->maximum(), 10);
    }
    QCOMPARE(frmops->ColorDialog1->title(), QStringLiteral("Choose a color for player 1"));
    QCOMPARE(frmops->ColorDialog2->title(), QStringLiteral("Choose a color for player 2"));
    QCOMPARE(frmops->ColorDialog3->title(), QStringLiteral("Select color For the ball"));
    QCOMPARE(frmops->ColorDialog1->color(), clLime);
    QCOMPARE(frmops->ColorDialog2->color(), clRed);
    QCOMPARE(frmops->ColorDialog3->color(), clAqua);
    QCOMPARE(frmops->TestPaddle1->height(), 60);
    QCOMPARE(frmops->TestPaddle2->color(), clRed);
    QCOMPARE(frmops->TestBall->brushColor(), clAqua);
    QCOMPARE(frmops->Notebook1->currentWidget(), frmops->Page1);
    // One sum stands for four checks: as long as no key code is negative, it is 0 only when each
    // of the four is 0.
    QCOMPARE(P1UpChooseKey + P1DownChooseKey + P2UpChooseKey + P2DownChooseKey, 0);
    QCOMPARE(int(CurrentChooseKey), 0);
}

// The items are listed in the order the user sees them, and the order is part of the check. The
// lists differ in length, 7 colours, 11 keys for player 1 and 6 for player 2, but each ends in
// "Choose...".
void StartupTest::optionListsHaveTheirItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("P1Color") << "P1Color" << QStringList{"Green", "Black", "Blue",     "Yellow",
                                                         "Red",   "White", "Choose..."};
    QTest::newRow("P2Color") << "P2Color" << QStringList{"Red",   "Black", "Blue",     "Yellow",
                                                         "Green", "White", "Choose..."};
    QTest::newRow("BallColor") << "BallColor" << QStringList{"Blue",  "Red",   "Black",    "Yellow",
                                                             "Green", "White", "Choose..."};
    QTest::newRow("P1Up") << "P1Up" << QStringList{"Q", "W", "E", "R", "T",        "1",
                                                   "2", "3", "4", "5", "Choose..."};
    QTest::newRow("P1Down") << "P1Down" << QStringList{"A", "S", "D", "F", "G",        "Z",
                                                       "X", "C", "V", "B", "Choose..."};
    QTest::newRow("P2Up") << "P2Up" << QStringList{"Up",      "Up (Num Pad)", "- (Num Pad)",
                                                   "Page Up", "Left Shift",   "Choose..."};
    QTest::newRow("P2Down") << "P2Down" << QStringList{"Down",      "Down (Num Pad)", "+ (Num Pad)",
                                                       "Page Down", "Left Control",   "Choose..."};
}

void StartupTest::optionListsHaveTheirItems() {
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    GameWindows windows;
    auto* list = frmops->findChild<ChoiceList*>(name);
    QVERIFY(list);
    QStringList texts;
    // The texts are gathered first and compared as one list, so a missing or extra item fails the
    // test just as a changed one does.
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    QCOMPARE(texts, items);
    // Index 0 is the first item, so the first text in each row above is also the one selected at
    // start-up.
    QCOMPARE(list->itemIndex(), 0);
}

void StartupTest::optionsCopyTheMainWindowsColoursWhenShown() {
    GameWindows windows;
    Form1->Paddle1->setBrushColor(clBlack);
    Form1->Ball->setBrushColor(clYellow);
    // The main window's paddle is black by now, yet the preview is still lime: the colours are not
    // passed on at the moment they change, only when the options are shown.
    QCOMPARE(frmops->TestPaddle1->color(), clLime);
    frmops->show();
    QCOMPARE(frmops->ColorDialog1->color(), clBlack);
    QCOMPARE(frmops->ColorDialog3->color(), clYellow);
    QCOMPARE(frmops->TestPaddle1->color(), clBlack);
    QCOMPARE(frmops->TestBall->brushColor(), clYellow);
    // Shown again while visible: nothing is taken again.
    Form1->Paddle1->setBrushColor(clWhite);
    // Qt sends no new show event to a widget that is already visible. The preview therefore stays
    // black although the paddle has just become white.
    frmops->show();
    QCOMPARE(frmops->TestPaddle1->color(), clBlack);
    frmops->hide();
}

void StartupTest::oldFolderIsMadeWhenMissingAndAFileThereIsLeftAlone() {
    // The folder is looked for beside the test program, so the result does not depend on the
    // directory the tests are started from.
    const QString old = QCoreApplication::applicationDirPath() + QStringLiteral("/old");
    // An earlier run may have left either a folder or a plain file under this name. The first call
    // clears a folder, the second a file, so the test begins with neither.
    QDir(old).removeRecursively();
    QFile::remove(old);
    {
        // Making the windows is what creates the folder. The braces end this start-up before the
        // next one begins.
        GameWindows windows;
        QVERIFY(QFileInfo(old).isDir());
    }
    // A file inside the folder shows whether a second start-up keeps the folder as it is or makes
    // it afresh: if it were made afresh, the file would be gone.
    QFile marker(old + QStringLiteral("/kept"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    {
        GameWindows windows;
        QVERIFY(QFile::exists(old + QStringLiteral("/kept")));
    }
    // The folder has to go, with the file in it, before a plain file can take its name.
    QDir(old).removeRecursively();
    QFile file(old);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    {
        GameWindows windows;
        // With a file in the way no folder can be made, and start-up must still bring up the main
        // window.
        QVERIFY(Form1);
    }
    QVERIFY(QFileInfo(old).isFile());
    QFile::remove(old);
}

// Tries a window both larger and smaller than before, since a control tied to the right or bottom
// edge would follow that edge in either direction.
void StartupTest::resizingMovesNothing() {
    GameWindows windows;
    Form1->show();
    const auto laidOut = [](const char* name) {
        return laidOutPlace(QStringLiteral("TForm1"), QString::fromLatin1(name));
    };
    Form1->resize(900, 700);
    QCOMPARE(Form1->PnlPlayingArea->geometry(), laidOut("PnlPlayingArea"));
    QCOMPARE(Form1->BtnStart->pos(), laidOut("BtnStart").topLeft());
    Form1->resize(300, 200);
    QCOMPARE(Form1->Paddle2->pos(), laidOut("Paddle2").topLeft());
}

// The window column holds the object name, which is matched against the top-level widgets; the
// row's own name is only for the test report.
void StartupTest::windowsNotOnTheScreenMeasureTheirCaptionsAtTheirFirstShow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::newRow("About") << "TForm2"
                           << "Label1";
    QTest::newRow("How To Play") << "Tfrmhowto"
                                 << "Label1";
    QTest::newRow("Options") << "Tfrmops"
                             << "Label1";
    QTest::newRow("Update") << "Tfrmupdate"
                            << "Label1";
}

// Measuring a caption loads its font; the captions of a window are measured when it is first
// shown, so start-up spends nothing on those of the five hidden windows: until then they keep
// their laid-out sizes, too small for their texts.
void StartupTest::windowsNotOnTheScreenMeasureTheirCaptionsAtTheirFirstShow() {
    QFETCH(QString, window);
    QFETCH(QString, label);
    GameWindows windows;
    Form1->show();
    // Runs the event loop until the main window is really on the screen, so anything its showing
    // sets off has happened before the hidden window's caption is looked at.
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QWidget* shown = nullptr;
    // topLevelWidgets() also lists windows that are hidden, which is how one not yet shown can be
    // found by name.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == window)
            shown = top;
    }
    QVERIFY(shown);
    auto* caption = shown->findChild<QLabel*>(label);
    QVERIFY(caption);
    const QSize laidOut = caption->size();
    // expandedTo takes the larger width and the larger height. A label of 40 x 13 with a hint of
    // 60 x 12 gives 60 x 13, which differs from 40 x 13, so the text does not fit yet.
    QVERIFY2(laidOut.expandedTo(caption->sizeHint()) != laidOut, "measured before its first show");
    shown->show();
    // The same sum the other way round: when the result equals the label's own size, the hint fits
    // within it in both directions.
    QCOMPARE(caption->size().expandedTo(caption->sizeHint()), caption->size());
}

void StartupTest::everyWindowShowsItsControlsAsLaidOutWithTheirFontHeights_data() {
    QTest::addColumn<QString>("window");
    for (const char* window :
         {"TForm1", "TForm2", "Tfrmhowto", "Tfrmops", "TSelectKey", "Tfrmupdate"})
        QTest::newRow(window) << window;
}

// Every named control of a shown window, one line each: its place and size, the pixel height,
// weight and face of its font. The fixture was taken from the windows as they have always looked.
// A control the game sizes to its text has the size the platform's hint of its text and font
// gives it (each Qt release measures a little differently), asked of the platform here; the rest
// is the layout's. The other sizes are compared only where the platform's face is the one the
// fixture was taken with.
void StartupTest::everyWindowShowsItsControlsAsLaidOutWithTheirFontHeights() {
    QFETCH(QString, window);
    const QStringList expected = laidOutLines(window);
    // Stops the row at once when the layout holds no lines for this window name.
    QVERIFY(!expected.isEmpty());

    GameWindows windows;
    QWidget* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == window)
            shown = top;
    }
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // The controls, and the shapes a panel draws, in the order they were made; a shape is listed
    // with its panel's font, the one it would write in.
    QList<QObject*> controls{shown};
    for (QObject* control : shown->findChildren<QObject*>()) {
        const auto* widget = qobject_cast<QWidget*>(control);
        // Names beginning with qt_ belong to parts Qt makes inside its own widgets, such as a
        // scroll area's viewport. Child windows such as dialogs are left out as well, as they are
        // not controls placed in this window.
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(u"qt_") &&
            ((widget && !widget->isWindow()) || qobject_cast<Shape*>(control)))
            controls.append(control);
    }
    QStringList actual;
    QHash<QString, QSize> hints;
    for (QObject* control : controls) {
        const auto* shape = qobject_cast<Shape*>(control);
        // A shape has no font of its own, so its parent panel stands in. The other cast is sound
        // because the filter above let in only widgets besides the shapes.
        const QWidget* widget =
            shape ? static_cast<QWidget*>(shape->parent()) : static_cast<QWidget*>(control);
        // QFontInfo tells which font the platform really uses, which may differ from the one the
        // widget asked for.
        const QFontInfo font(widget->font());
        // A window's geometry() leaves out its frame while pos() includes it, so the window itself
        // is measured by pos() and size(). For a child widget the two agree.
        const QRect place = shape              ? shape->geometry()
                            : control == shown ? QRect(widget->pos(), widget->size())
                                               : widget->geometry();
        // Shapes have no size hint and are not entered, so looking one up later gives an invalid
        // QSize of -1 x -1.
        if (!shape)
            hints.insert(control->objectName(), widget->sizeHint());
        // The face comes last because its name may contain spaces. When a line is split at spaces,
        // fields 0 to 7 keep their meaning and only the face spreads over several fields.
        actual.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                          .arg(window, control->objectName())
                          .arg(place.x())
                          .arg(place.y())
                          .arg(place.width())
                          .arg(place.height())
                          .arg(font.pixelSize())
                          .arg(font.weight())
                          .arg(font.family()));
    }
    const bool sameFace = laidOutWithThisFace();
    const auto compared = [sameFace](QString line) {
        // Without the fixture's face, only the places, font heights and weights are compared.
        if (!sameFace) {
            const QStringList fields = line.split(QLatin1Char(' '));
            // Drops width, height and face. "W N 10 20 75 13 12 400 Some Face" becomes "W N 10 20
            // 12 400".
            line =
                QStringList{fields[0], fields[1], fields[2], fields[3], fields[6], fields[7]}.join(
                    QLatin1Char(' '));
        }
        return line;
    };
    QStringList actualCompared, expectedCompared;
    for (const QString& line : actual)
        actualCompared.append(compared(line));
    for (const QString& line : expected) {
        QStringList fields = line.split(QLatin1Char(' '));
        // The name in field 1 links a fixture line to the hint measured from the live control.
        const QSize hint = hints.value(fields[1]);
        // Width and height are turned into plain numbers before the line goes through the same
        // shortening as the measured one, so that both sides have the same form.
        fields[4] = QString::number(laidOutLength(fields[4], hint.width()));
        fields[5] = QString::number(laidOutLength(fields[5], hint.height()));
        expectedCompared.append(compared(fields.join(QLatin1Char(' '))));
    }
    // QCOMPARE reports only the first difference and then leaves the function, so the full
    // measured lines are printed before it, sizes and face included.
    if (actualCompared != expectedCompared)
        qWarning("%s", qPrintable(QStringLiteral("As shown now:\n") + actual.join(u'\n')));
    QCOMPARE(actualCompared, expectedCompared);
}

// Provides main(), which sets up the application object and runs the slots of StartupTest. The moc
// file is included below because a class with Q_OBJECT is declared in this source file and not in
// a header.
QTEST_MAIN(StartupTest)
#include "startup.moc"

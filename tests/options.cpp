// Tests of the Options dialog and the key capture dialog: previews, choosers, OK, key capture.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "game/tavorin.h"
#include "logic/rules.h"
#include "options/testkey.h"
#include "options/uops.h"
#include "widgets/colorchooser.h"
#include "widgets/colors.h"
#include "widgets/showntext.h"
#include "widgets/trackbar.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QColorDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <climits>

namespace {

// Selects an item as the player does, which runs the list's change handler.
void pick(ChoiceList* list, int index) {
    // Setting the index alone runs no handler: a combo box emits activated when the user chooses
    // an item, not when code sets one, so the signal is sent by hand after the index is in place.
    // It also goes out when the item was already current, which the tests that choose "Choose..."
    // twice need.
    list->setItemIndex(index);
    emit list->activated(index);
}

// Filled in by the function that answerChooser returns, while the modal chooser is open. A
// startColor still at -1 means that no colour chooser has been answered yet. A second answer into
// the same object overwrites the first.
struct ChooserSeen {
    QString title;
    TColor startColor = -1;
};

// Answers the next colour chooser: picks `color` and accepts, or cancels when there is none.
std::function<void(QWidget*)> answerChooser(std::optional<QColor> color, ChooserSeen* seen) {
    // The function runs later, inside the modal loop that the chooser opens. The colour is
    // therefore copied in, while `seen` is a plain pointer whose target must still exist when the
    // chooser is answered; the tests keep it as a local that outlives the pick() call.
    return [color, seen](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog) {
            qWarning("The modal window is not a colour chooser");
            // An unexpected modal window is closed as well as reported, so that the call that
            // opened it returns and the test fails on its comparisons instead of waiting. `seen`
            // stays as it was.
            modal->close();
            return;
        }
        seen->title = dialog->windowTitle();
        // Read before setCurrentColor below, since afterwards the dialog would report the test's
        // own colour instead of the one it opened with.
        seen->startColor = colorFromQColor(dialog->currentColor());
        if (color) {
            dialog->setCurrentColor(*color);
            dialog->accept();
        } else {
            dialog->reject();
        }
    };
}

// Counts the key presses that reach an object, whoever handles them.
class KeyPressCounter : public QObject {
public:
    int count = 0;

protected:
    // Returning false lets the event go on to its object, so counting does not change what the key
    // does. Key releases pass uncounted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            ++count;
        return false;
    }
};

// Opens the key capture from a key list, as choosing its "Choose..." item does.
void openCaptureFrom(ChoiceList* list) {
    // "Choose..." is the last item of every key list, but at different places: index 10 in player
    // 1's lists and 5 in player 2's. Taking count() - 1 serves both.
    pick(list, list->count() - 1);
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. Tests that use the windows first make a GameWindows and then reach them
// through the globals Form1, frmops and SelectKey. Many expect starting values such as lime and
// red paddles 60 high, keys 81, 65, 38 and 40, and custom keys at 0, so nothing set by one test
// may last into the next.
class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void captionsAreNeverCutOffOnceShown();
    void cleanup();

    // Options dialog: previews.
    void aColourItemShowsItsColourInThePreview_data();
    void aColourItemShowsItsColourInThePreview();
    void choosingAnItemWithTheKeyboardRunsTheChangeHandler();
    void aKeyThatClosesAnOpenListLeavesTheDialogOpen_data();
    void aKeyThatClosesAnOpenListLeavesTheDialogOpen();
    void chooseRunsTheChooserFromTheCustomColourAndPreviewsWhatIsPicked();
    void aCancelledChooserKeepsTheCustomColourAndOkAppliesIt();
    void aColourListWithNoItemChangesNothing();
    void sizeResizesThePreviewAtOnceKeepingItsTop();
    void paddleHeightIsTwelveTimesTheSizeAndNeverOverflows_data();
    void paddleHeightIsTwelveTimesTheSizeAndNeverOverflows();
    void sizesAndSkillsOutsideTheirRangesDoNotBreakTheDialog();

    // Options dialog: OK and Cancel.
    void blackThenCancelKeepsThePaddleAndReopeningShowsItsRealColour();
    void okWritesTheScoreCaptionsFromTheNames();
    void okAppliesColoursHeightsAndBallColourKeepingThePaddlesTops();
    void okAppliesTheListedKeys_data();
    void okAppliesTheListedKeys();
    void okAppliesACustomKeyByItsLowByte();
    void okLeavesTargetsOfListsWithNoItemUnchanged();
    void okRightAfterALoadKeepsTheLoadedColours();
    void okDuringARallyResizesAndRecoloursInPlace();
    void cancelAndTheCloseBoxOnlyHide();
    void autoControlTickedStaysInEffectAfterCancel();
    void theDialogIsModelessAndTheGameTimerRunsWhileItIsOpen();
    void eachPlayersControlsAreNamedForAScreenReader_data();
    void eachPlayersControlsAreNamedForAScreenReader();
    void everyControlAPlayerCanReachHasAName();

    // Key lists.
    void aKeyListAtChooseOpensTheCaptureForItsCustomKey_data();
    void aKeyListAtChooseOpensTheCaptureForItsCustomKey();
    void chooseWithNoKeyEverCapturedGivesKeyZero();
    void captureOpenedFromOneListThenAnotherGoesToTheLast();

    // Key capture dialog.
    void captureDialogStandsAsLaidOut();
    void anyKeyIsCapturedWholeAndClosesTheWindow_data();
    void anyKeyIsCapturedWholeAndClosesTheWindow();
    void shiftAStoresTheShiftCode();
    void aKeyReachesTheHandlerOncePerPress();
    void keysSentToTheWindowItselfAreCapturedTabIncluded();
    void spaceOnTheButtonCapturesAndLeavesItUnpressed();
    void theKeyGoesToTheCustomKeyCurrentChooseKeyNames_data();
    void theKeyGoesToTheCustomKeyCurrentChooseKeyNames();
    void cancelAndTheCloseBoxStoreNothing();
    void aCapturedKeyTakesEffectOnlyOnOk();
    void aCapturedKeyActsInPlayOnAnyLayout_data();
    void aCapturedKeyActsInPlayOnAnyLayout();
};

// Qt Test calls this after every test function and every data row, also when the test failed. A
// modal window that a test did not expect is therefore reported against the test that caused it,
// and some tests leave that check entirely to this function.
void OptionsTest::cleanup() {
    QVERIFY(allModalsAnswered());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void OptionsTest::aColourItemShowsItsColourInThePreview_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("color");
    const std::pair<const char*, const std::array<TColor, 6>*> lists[] = {
        {"P1Color", &P1ColorItems}, {"P2Color", &P2ColorItems}, {"BallColor", &BallColorItems}};
    // Makes 18 rows, six for each list, tagged like "P2Color 3". The expected colour comes from
    // the item tables themselves, so the rows prove that the list and its table agree, not that
    // the table is right.
    for (const auto& [name, items] : lists)
        for (int i = 0; i < 6; ++i)
            QTest::addRow("%s %d", name, i) << name << i << (*items)[static_cast<size_t>(i)];
}

// Every fixed item of the three colour lists, written out below.
void OptionsTest::aColourItemShowsItsColourInThePreview() {
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(int, color);
    GameWindows windows;
    frmops->show();
    pick(frmops->findChild<ChoiceList*>(list), index);
    // Each list has a preview of its own, so the list's name decides which one is read. A name
    // that is neither P1Color nor P2Color falls through to the ball.
    const TColor shown = list == QStringLiteral("P1Color")   ? frmops->TestPaddle1->color()
                         : list == QStringLiteral("P2Color") ? frmops->TestPaddle2->color()
                                                             : frmops->TestBall->brushColor();
    QCOMPARE(shown, color);
    // The rows take their expected colours from these same tables, so a changed entry would pass
    // unnoticed above. Comparing the tables with colours spelled out here pins both the values and
    // their order, which the other tests use when they pick by index.
    QCOMPARE(P1ColorItems, (std::array{clLime, clBlack, clBlue, clYellow, clRed, clWhite}));
    QCOMPARE(P2ColorItems, (std::array{clRed, clBlack, clBlue, clYellow, clLime, clWhite}));
    // The ball's "Green" is half green and its "Blue" is aqua.
    QCOMPARE(BallColorItems, (std::array{clAqua, clRed, clBlack, clYellow, clGreen, clWhite}));
}

void OptionsTest::choosingAnItemWithTheKeyboardRunsTheChangeHandler() {
    GameWindows windows;
    frmops->show();
    // On a closed list, Down moves from item 0 to item 1, black for player 1. No signal is sent by
    // hand here, so this shows that real keyboard input reaches the handler that pick() imitates.
    QTest::keyClick(frmops->P1Color, Qt::Key_Down);
    QCOMPARE(frmops->P1Color->itemIndex(), 1);
    QCOMPARE(frmops->TestPaddle1->color(), clBlack);
    // A spin box signals a change of value even when code makes it, so no helper is needed: 2
    // gives a preview 2 * 12 = 24 high at once.
    frmops->P2Size->setValue(2);
    QCOMPARE(frmops->TestPaddle2->height(), 24);
}

void OptionsTest::aKeyThatClosesAnOpenListLeavesTheDialogOpen_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toTheDialogsWindow");
    // Some Wayland compositors (sway) send the keys to the dialog's window while its list is
    // open, others (GNOME) and X11 to the list's own.
    QTest::newRow("Return, sent to the list") << int(Qt::Key_Return) << false;
    QTest::newRow("Return, sent to the dialog") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter, sent to the dialog") << int(Qt::Key_Enter) << true;
    QTest::newRow("Escape, sent to the list") << int(Qt::Key_Escape) << false;
    QTest::newRow("Escape, sent to the dialog") << int(Qt::Key_Escape) << true;
}

// Return in an open drop-down list chooses its item and closes the list, Escape closes it
// choosing nothing, and that is all: the Options stay open, and the same key again presses OK or
// Cancel.
void OptionsTest::aKeyThatClosesAnOpenListLeavesTheDialogOpen() {
    QFETCH(int, key);
    QFETCH(bool, toTheDialogsWindow);
    const bool chooses = key != Qt::Key_Escape;
    GameWindows windows;
    Form1->MenuItem5Click(); // Settings > Options...
    // The keys below go to windows, not to widgets, and a window hands a key on to whatever has
    // the focus. The dialog must therefore have the keyboard before its list is opened.
    QVERIFY(waitForTheKeyboard(frmops));
    frmops->P1Color->setFocus();
    frmops->P1Color->showPopup();
    // The drop-down is a top-level window of its own. It has to be on screen before its
    // windowHandle() can be relied on to receive keys.
    QWidget* list = frmops->P1Color->view()->window();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    QWindow* window = toTheDialogsWindow ? frmops->windowHandle() : list->windowHandle();
    // Moves the highlight from item 0 to item 1. The item becomes current when Return or Enter
    // accepts it, while Escape leaves the list at 0.
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key(key));
    // The list may close a little after the key is handled, so this waits for it instead of
    // checking once.
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(frmops->P1Color->itemIndex(), chooses ? 1 : 0);
    QVERIFY(frmops->isVisible());
    // The paddle is still lime, so the key that closed the list did not also press OK. A dialog
    // that had been hidden and shown again would be caught here.
    QCOMPARE(Form1->Paddle1->brushColor(), clLime);
    // With the list closed, the same key now acts on the dialog. Return or Enter presses OK, which
    // applies item 1, black; Escape cancels and the paddle stays lime.
    QTest::keyClick(frmops->windowHandle(), Qt::Key(key));
    QVERIFY(!frmops->isVisible());
    QCOMPARE(Form1->Paddle1->brushColor(), chooses ? clBlack : clLime);
}

void OptionsTest::chooseRunsTheChooserFromTheCustomColourAndPreviewsWhatIsPicked() {
    GameWindows windows;
    // Set before the dialog is shown, because showing it is what takes the main window's colours
    // into the choosers. The chooser must then start from yellow and not from the ball's usual
    // aqua.
    Form1->Ball->setBrushColor(clYellow);
    frmops->show();
    frmops->Notebook1->setCurrentWidget(frmops->Page3);
    ChooserSeen seen;
    // The answer has to be arranged before pick(), which does not return until the chooser is
    // closed.
    answerNextModal(answerChooser(QColor(10, 20, 30), &seen));
    // Indexes 0 to 5 are the fixed colours, so 6 is "Choose...".
    pick(frmops->BallColor, 6);
    QCOMPARE(seen.title, QStringLiteral("Select color For the ball"));
    QCOMPARE(seen.startColor, clYellow);
    QCOMPARE(frmops->TestBall->brushColor(), rgbColor(10, 20, 30));
    // A picked colour goes to the preview and the chooser; the game's ball waits for OK.
    QCOMPARE(Form1->Ball->brushColor(), clYellow);
    // The chooser remembers what was picked and starts from it next time.
    answerNextModal(answerChooser(std::nullopt, &seen));
    pick(frmops->BallColor, 6);
    QCOMPARE(seen.startColor, rgbColor(10, 20, 30));
    frmops->OkClick();
    QCOMPARE(Form1->Ball->brushColor(), rgbColor(10, 20, 30));

    // Each list has its own chooser. Player 1's opens with its own title and starts from lime, the
    // colour of that paddle, not from what was just picked for the ball.
    answerNextModal(answerChooser(QColor(200, 0, 100), &seen));
    pick(frmops->P1Color, 6);
    QCOMPARE(seen.title, QStringLiteral("Choose a color for player 1"));
    QCOMPARE(seen.startColor, clLime);
    QCOMPARE(frmops->TestPaddle1->color(), rgbColor(200, 0, 100));
}

// "Choose..." in P2Color with the chooser cancelled.
void OptionsTest::aCancelledChooserKeepsTheCustomColourAndOkAppliesIt() {
    GameWindows windows;
    Form1->Paddle2->setBrushColor(clYellow);
    frmops->show();
    // Makes the preview black first, so that its later turn to yellow must come from choosing
    // "Choose..." and not from the colour it had when the dialog was shown.
    pick(frmops->P2Color, 1); // Black
    ChooserSeen seen;
    answerNextModal(answerChooser(std::nullopt, &seen));
    pick(frmops->P2Color, 6);
    QCOMPARE(seen.title, QStringLiteral("Choose a color for player 2"));
    QCOMPARE(seen.startColor, clYellow);
    // Cancelling does not bring back black. The list now stands at "Choose...", so the preview
    // shows the custom colour the chooser holds, here the yellow it took from the paddle when the
    // dialog was shown.
    QCOMPARE(frmops->TestPaddle2->color(), clYellow);
    QCOMPARE(frmops->ColorDialog2->color(), clYellow);
    Form1->Paddle2->setBrushColor(
        clWhite); // changed behind the open dialog: the chooser keeps its own
    frmops->OkClick();
    QCOMPARE(Form1->Paddle2->brushColor(), clYellow);
}

void OptionsTest::aColourListWithNoItemChangesNothing() {
    GameWindows windows;
    frmops->show();
    // Makes player 1's preview blue, which is neither its starting lime nor what the missing item
    // could give, so both a reset and a stray change would show below.
    pick(frmops->P1Color, 2);
    for (ChoiceList* list : {frmops->P1Color, frmops->P2Color, frmops->BallColor})
        list->setItemIndex(-1);
    // Setting the index to -1 runs no handler, so the handlers are called directly. Each must
    // return without touching its preview when there is no item.
    frmops->P1ColorChange();
    frmops->P2ColorChange();
    frmops->BallColorChange(); // no chooser opens: cleanup checks that no modal is left
    QCOMPARE(frmops->TestPaddle1->color(), clBlue);
    QCOMPARE(frmops->TestPaddle2->color(), clRed);
    QCOMPARE(frmops->TestBall->brushColor(), clAqua);
}

void OptionsTest::sizeResizesThePreviewAtOnceKeepingItsTop() {
    GameWindows windows;
    frmops->show();
    // The default size 5 gives 5 * 12 = 60. Sizes 1 and 10 then give 12 and 120 with the top still
    // at 394, so the paddle grows and shrinks at its lower end.
    QCOMPARE(frmops->TestPaddle1->geometry(), QRect(134, 394, 14, 60));
    frmops->P1Size->setValue(1);
    QCOMPARE(frmops->TestPaddle1->geometry(), QRect(134, 394, 14, 12));
    frmops->P1Size->setValue(10);
    QCOMPARE(frmops->TestPaddle1->geometry(), QRect(134, 394, 14, 120));
    // Down in a spin box steps the value by one, from 5 to 4, and the preview follows to 4 * 12 =
    // 48.
    QTest::keyClick(frmops->P2Size, Qt::Key_Down);
    QCOMPARE(frmops->P2Size->value(), 4);
    QCOMPARE(frmops->TestPaddle2->geometry(), QRect(134, 394, 14, 48));
    // The game's paddles change only on OK.
    QCOMPARE(Form1->Paddle1->height(), 60);
    QCOMPARE(Form1->Paddle2->height(), 60);
}

void OptionsTest::paddleHeightIsTwelveTimesTheSizeAndNeverOverflows_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("height");
    QTest::newRow("smallest listed") << qint64(1) << 12;
    QTest::newRow("default") << qint64(5) << 60;
    QTest::newRow("largest listed") << qint64(10) << 120;
    QTest::newRow("zero") << qint64(0) << 0;
    QTest::newRow("negative: no height") << qint64(-1) << 0;
    QTest::newRow("most negative") << qint64(INT_MIN) << 0;
    // The product is limited to QWIDGETSIZE_MAX, which is 16777215. 1398101 * 12 = 16777212 still
    // fits; one more gives 16777224 and is cut to the limit. The sizes are 64-bit here, so the
    // rows with INT_MIN and INT_MAX reach the function unchanged.
    QTest::newRow("largest a widget takes") << qint64(1398101) << 16777212;
    QTest::newRow("beyond: the widget's limit") << qint64(1398102) << QWIDGETSIZE_MAX;
    QTest::newRow("largest integer") << qint64(INT_MAX) << QWIDGETSIZE_MAX;
}

void OptionsTest::paddleHeightIsTwelveTimesTheSizeAndNeverOverflows() {
    QFETCH(qint64, size);
    QFETCH(int, height);
    QCOMPARE(paddleHeight(size), height);
}

// A loaded game may put any number into the size spin edits and the skill track bars.
void OptionsTest::sizesAndSkillsOutsideTheirRangesDoNotBreakTheDialog() {
    GameWindows windows;
    Form1->show();
    frmops->show();
    // A spin box clamps setValue to its range, so the range is opened first. Otherwise -7 would be
    // turned into the minimum and the handler would never see an out-of-range number.
    frmops->P1Size->setRange(INT_MIN, INT_MAX);
    frmops->P2Size->setRange(INT_MIN, INT_MAX);
    frmops->P1Size->setValue(-7);
    frmops->P2Size->setValue(INT_MAX);
    QCOMPARE(frmops->TestPaddle1->height(), 0);
    QCOMPARE(frmops->TestPaddle1->y(), 394);
    // Asks merely for more than 120, the height of the largest listed size. The exact limit is
    // checked in the test of paddleHeight.
    QVERIFY(frmops->TestPaddle2->height() > 120);
    frmops->P1IQ->setPosition(99);
    frmops->P2IQ->setPosition(-3);
    // OK has to accept the same extreme numbers: size -7 makes a paddle of height 0 and INT_MAX a
    // very tall one, both with their tops still at 136. The skill position 99 is kept as it is,
    // not pulled into range.
    frmops->OkClick();
    QCOMPARE(Form1->Paddle1->height(), 0);
    QCOMPARE(Form1->Paddle1->y(), 136);
    QVERIFY(Form1->Paddle2->height() > 120);
    QCOMPARE(Form1->Paddle2->y(), 136);
    QCOMPARE(frmops->P1IQ->position(), 99);
    // Showing the dialog again with these values still in its controls must work too.
    frmops->show();
    QVERIFY(frmops->isVisible());
}

void OptionsTest::blackThenCancelKeepsThePaddleAndReopeningShowsItsRealColour() {
    GameWindows windows;
    frmops->show();
    pick(frmops->P1Color, 1);
    QCOMPARE(frmops->TestPaddle1->color(), clBlack);
    QTest::mouseClick(frmops->BitBtn1, Qt::LeftButton);
    QVERIFY(!frmops->isVisible());
    QCOMPARE(Form1->Paddle1->brushColor(), clLime);
    frmops->show();
    // After Cancel the list and the preview disagree: the list keeps "Black", since Cancel undoes
    // nothing, while showing the dialog sets the preview from the real paddle, lime. OK goes by
    // the list, so the paddle turns black although the preview showed lime.
    QCOMPARE(frmops->P1Color->text(), QStringLiteral("Black"));
    QCOMPARE(frmops->TestPaddle1->color(), clLime);
    QTest::mouseClick(frmops->Ok, Qt::LeftButton);
    QVERIFY(!frmops->isVisible());
    QCOMPARE(Form1->Paddle1->brushColor(), clBlack);
}

void OptionsTest::okWritesTheScoreCaptionsFromTheNames() {
    GameWindows windows;
    frmops->show();
    frmops->P1Name->setText(QStringLiteral("Ann"));
    frmops->P2Name->clear();
    // Typing a name changes no caption before OK. The starting caption has no apostrophe, so it
    // cannot be mistaken for one that OK wrote.
    QCOMPARE(Form1->Label5->text(), QStringLiteral("Player 1s Score"));
    frmops->OkClick();
    QCOMPARE(Form1->Label5->text(), QStringLiteral("Ann's Score"));
    // An empty name is accepted and leaves just the ending.
    QCOMPARE(Form1->Label7->text(), QStringLiteral("'s Score"));
    const QString main = QStringLiteral("TForm1");
    // A new caption changes the label's size to fit the text but must not move it, so the corner
    // is compared with the laid-out place and the size with the label's own hint.
    QCOMPARE(Form1->Label5->pos(), laidOutPlace(main, QStringLiteral("Label5")).topLeft());
    QCOMPARE(Form1->Label7->pos(), laidOutPlace(main, QStringLiteral("Label7")).topLeft());
    QCOMPARE(Form1->Label5->size(), Form1->Label5->sizeHint());
    frmops->show();
    frmops->P1Name->setText(QStringLiteral("A much longer player name"));
    frmops->OkClick();
    QCOMPARE(Form1->Label5->size(), Form1->Label5->sizeHint());
    // A name that looks like markup is shown as typed; a long one is kept whole, and its
    // heading shows its ends.
    frmops->show();
    frmops->P1Name->setText(QStringLiteral("<b>Bob</b>"));
    frmops->P2Name->setText(QString(40000, QLatin1Char('n')));
    frmops->OkClick();
    QCOMPARE(Form1->Label5->textFormat(), Qt::PlainText);
    QCOMPARE(Form1->Label5->text(), QStringLiteral("<b>Bob</b>'s Score"));
    QCOMPARE(frmops->P2Name->text().size(), 40000);
    // The heading holds the shortened form that shownText gives for the whole caption, ending
    // included, while the edit box above still holds all 40000 characters.
    QCOMPARE(Form1->Label7->text(), shownText(QString(40000, QLatin1Char('n')) + "'s Score"));
    QVERIFY(Form1->Label7->text().endsWith(QStringLiteral("nnn's Score")));
}

void OptionsTest::okAppliesColoursHeightsAndBallColourKeepingThePaddlesTops() {
    GameWindows windows;
    frmops->show();
    // The picks are yellow, white and the ball's half green, none of them a starting colour, and
    // the sizes give heights 12 and 120. Every target must therefore change, while the places of
    // the paddles and the ball do not.
    pick(frmops->P1Color, 3);
    pick(frmops->P2Color, 5);
    pick(frmops->BallColor, 4);
    frmops->P1Size->setValue(1);
    frmops->P2Size->setValue(10);
    QCOMPARE(Form1->Paddle1->brushColor(), clLime);
    frmops->OkClick();
    QCOMPARE(Form1->Paddle1->brushColor(), clYellow);
    QCOMPARE(Form1->Paddle2->brushColor(), clWhite);
    QCOMPARE(Form1->Ball->brushColor(), clGreen);
    QCOMPARE(Form1->Paddle1->geometry(), QRect(0, 136, 14, 12));
    QCOMPARE(Form1->Paddle2->geometry(), QRect(672, 136, 14, 120));
    QCOMPARE(Form1->Ball->geometry(), QRect(343, 180, 18, 17));
}

void OptionsTest::okAppliesTheListedKeys_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    const int p1Up[] = {81, 87, 69, 82, 84, 49, 50, 51, 52, 53};
    const int p1Down[] = {65, 83, 68, 70, 71, 90, 88, 67, 86, 66};
    const int p2Up[] = {38, 104, 109, 33, 16};
    const int p2Down[] = {40, 98, 107, 34, 17};
    // Player 1's lists have ten fixed keys and player 2's have five. "Choose..." comes right after
    // them and is left out here, because it has no code of its own.
    for (int i = 0; i < 10; ++i) {
        QTest::addRow("P1Up %d", i) << "P1Up" << i << p1Up[i];
        QTest::addRow("P1Down %d", i) << "P1Down" << i << p1Down[i];
    }
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("P2Up %d", i) << "P2Up" << i << p2Up[i];
        QTest::addRow("P2Down %d", i) << "P2Down" << i << p2Down[i];
    }
}

void OptionsTest::okAppliesTheListedKeys() {
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(int, code);
    GameWindows windows;
    frmops->show();
    pick(frmops->findChild<ChoiceList*>(list), index);
    // A fixed key is taken as it stands, without opening the capture dialog.
    QVERIFY(!SelectKey->isVisible());
    frmops->OkClick();
    const std::pair<QString, std::uint8_t*> keys[] = {
        {"P1Up", &P1UpKey}, {"P1Down", &P1DownKey}, {"P2Up", &P2UpKey}, {"P2Down", &P2DownKey}};
    const std::map<QString, int> defaults{
        {"P1Up", 81}, {"P1Down", 65}, {"P2Up", 38}, {"P2Down", 40}};
    // All four keys are checked in each row, so a list that wrote to another list's key would
    // fail. In the rows with index 0 the expected code equals the default, so those show just that
    // OK keeps it; the later indexes show the change.
    for (const auto& [name, key] : keys)
        QCOMPARE(int(*key), name == list ? code : defaults.at(name));
}

void OptionsTest::okAppliesACustomKeyByItsLowByte() {
    GameWindows windows;
    frmops->show();
    // The custom keys are wider than the keys used in play, which hold 8 bits. OK copies the low
    // byte: 0x1234 becomes 0x34, and 0x0100 becomes 0 although the custom key is not zero.
    P1UpChooseKey = 0x1234;
    P1DownChooseKey = 0x00FF;
    P2UpChooseKey = 0x0100;
    P2DownChooseKey = 0xABCD;
    // Puts the lists at "Choose..." by their text, without going through pick(), so that OK reads
    // the codes set above instead of waiting for a captured one.
    for (ChoiceList* list : {frmops->P1Up, frmops->P1Down, frmops->P2Up, frmops->P2Down})
        list->setText(QStringLiteral("Choose..."));
    frmops->OkClick();
    QCOMPARE(int(P1UpKey), 0x34);
    QCOMPARE(int(P1DownKey), 0xFF);
    QCOMPARE(int(P2UpKey), 0x00);
    QCOMPARE(int(P2DownKey), 0xCD);
    QCOMPARE(P1UpChooseKey, 0x1234); // kept whole
}

// An item index of -1 stands for no value, and OK leaves its target as it was.
void OptionsTest::okLeavesTargetsOfListsWithNoItemUnchanged() {
    GameWindows windows;
    Form1->Paddle1->setBrushColor(clWhite);
    Form1->Paddle2->setBrushColor(clBlack);
    Form1->Ball->setBrushColor(clYellow);
    // Four different values, none of them a default, so a reset or a mix-up between the keys would
    // show.
    P1UpKey = 1;
    P1DownKey = 2;
    P2UpKey = 3;
    P2DownKey = 4;
    frmops->show();
    for (ChoiceList* list : frmops->findChildren<ChoiceList*>())
        list->setItemIndex(-1);
    // The handler must also treat -1 as no choice and not as "Choose...", which would open the
    // capture.
    frmops->P1UpChange();
    QVERIFY(!SelectKey->isVisible());
    frmops->P1Name->setText(QStringLiteral("X"));
    frmops->P1Size->setValue(2);
    frmops->OkClick();
    QCOMPARE(Form1->Paddle1->brushColor(), clWhite);
    QCOMPARE(Form1->Paddle2->brushColor(), clBlack);
    QCOMPARE(Form1->Ball->brushColor(), clYellow);
    QCOMPARE(int(P1UpKey), 1);
    QCOMPARE(int(P1DownKey), 2);
    QCOMPARE(int(P2UpKey), 3);
    QCOMPARE(int(P2DownKey), 4);
    // The rest is applied as usual.
    QCOMPARE(Form1->Label5->text(), QStringLiteral("X's Score"));
    // The name and size do not depend on any list, so they go through although every list is
    // empty: 2 * 12 = 24.
    QCOMPARE(Form1->Paddle1->height(), 24);
}

// Until loading exists: a load sets the main window's colours and puts every list at
// "Choose..."; showing the dialog then takes the colours, exactly, into the choosers.
void OptionsTest::okRightAfterALoadKeepsTheLoadedColours() {
    GameWindows windows;
    // None of the three colours is a fixed item of its list, and clNone and clBtnFace are special
    // values, not plain red, green and blue. They come back equal from OK only if the chooser
    // keeps the colour value itself and does not convert it on the way.
    const TColor unnamed = 0x00123456;
    const TColor buttonFace = textToColor(QStringLiteral("clBtnFace"));
    Form1->Paddle1->setBrushColor(unnamed);
    Form1->Paddle2->setBrushColor(buttonFace);
    Form1->Ball->setBrushColor(clNone);
    // This covers the key lists too, so OK will read the custom keys. They are given codes below
    // to stand for the loaded ones.
    for (ChoiceList* list : frmops->findChildren<ChoiceList*>())
        list->setText(QStringLiteral("Choose..."));
    P1UpChooseKey = 87;
    P1DownChooseKey = 83;
    P2UpChooseKey = 104;
    P2DownChooseKey = 98;
    frmops->show();
    QCOMPARE(frmops->TestPaddle1->color(), unnamed);
    QTest::mouseClick(frmops->Ok, Qt::LeftButton);
    QCOMPARE(Form1->Paddle1->brushColor(), unnamed);
    QCOMPARE(Form1->Paddle2->brushColor(), buttonFace);
    QCOMPARE(Form1->Ball->brushColor(), clNone);
    QCOMPARE(int(P1UpKey), 87);
    QCOMPARE(int(P1DownKey), 83);
    QCOMPARE(int(P2UpKey), 104);
    QCOMPARE(int(P2DownKey), 98);
}

// The game tick is another issue's; what OK must not touch is checked here: positions, timer.
void OptionsTest::okDuringARallyResizesAndRecoloursInPlace() {
    GameWindows windows;
    Form1->show();
    Form1->Paddle1->move(0, 40);
    Form1->Paddle2->move(672, 250);
    Form1->Ball->move(120, 77);
    Horizontal = 5;
    Vertical = -3;
    // With 100 seconds between ticks, none can fall within the test and move something by itself.
    Form1->Timer1->setInterval(100000);
    Form1->Timer1->start();
    // Lets a little over 10 milliseconds pass, so that the time left is clearly below the full
    // interval. A restart by OK would put it back near 100000, above the value remembered before
    // the click.
    QTRY_VERIFY(Form1->Timer1->remainingTime() < 99990);
    frmops->show();
    pick(frmops->P1Color, 2);
    pick(frmops->P2Color, 3);
    pick(frmops->BallColor, 1);
    frmops->P1Size->setValue(8);
    frmops->P2Size->setValue(3);
    const int remaining = Form1->Timer1->remainingTime();
    QTest::mouseClick(frmops->Ok, Qt::LeftButton);
    // The paddles were moved off their starting tops, so this shows that OK keeps the current
    // place, not the laid-out one: sizes 8 and 3 give 96 and 36 below tops 40 and 250.
    QCOMPARE(Form1->Paddle1->geometry(), QRect(0, 40, 14, 96));
    QCOMPARE(Form1->Paddle2->geometry(), QRect(672, 250, 14, 36));
    QCOMPARE(Form1->Ball->geometry(), QRect(120, 77, 18, 17));
    QCOMPARE(Form1->Paddle1->brushColor(), clBlue);
    QCOMPARE(Form1->Paddle2->brushColor(), clYellow);
    QCOMPARE(Form1->Ball->brushColor(), clRed);
    QVERIFY(Form1->Timer1->isActive());
    QCOMPARE(Form1->Timer1->interval(), 100000);
    QVERIFY(Form1->Timer1->remainingTime() <= remaining); // not restarted
    QCOMPARE(int(Horizontal), 5);
    QCOMPARE(int(Vertical), -3);
    Form1->Timer1->stop();
}

namespace {

// What a screen reader says a control is: its name in Qt's accessibility tree, which the desktop's
// (AT-SPI) is made from.
QString accessibleName(QWidget* control) {
    // A control without an accessibility interface yields an empty name, which the tests below
    // count as having none.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

void OptionsTest::eachPlayersControlsAreNamedForAScreenReader_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // Each is named after its caption above it.
    for (const char* player : {"P1", "P2"}) {
        // The controls are called P1Name, P1Size, P1IQ and the same with P2, so the prefix is
        // enough to make three rows for each player.
        const QString p = QString::fromLatin1(player);
        QTest::addRow("%s's name", player) << p + QStringLiteral("Name") << "Player Name";
        QTest::addRow("%s's paddle size", player) << p + QStringLiteral("Size") << "Paddle Size";
        QTest::addRow("%s's skill", player)
            << p + QStringLiteral("IQ") << "Auto control inteligants:";
    }
}

void OptionsTest::eachPlayersControlsAreNamedForAScreenReader() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    GameWindows windows;
    frmops->show();
    auto* widget = frmops->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(accessibleName(widget), name);
}

// Whatever the Tab key can give the focus to, on every page, has a name of its own.
void OptionsTest::everyControlAPlayerCanReachHasAName() {
    GameWindows windows;
    frmops->show();
    QStringList named;
    for (int page = 0; page < frmops->Notebook1->count(); ++page) {
        // Controls on a page that is not in front are not visible and would be skipped, so each
        // page is brought forward in turn.
        frmops->Notebook1->setCurrentIndex(page);
        for (QWidget* control : frmops->findChildren<QWidget*>()) {
            // Skips what Tab cannot reach, what is hidden now, and what passes its focus on to
            // another widget, which is then checked itself. Controls outside the pages are visible
            // on each turn, so names already seen are skipped as well.
            if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisible() ||
                control->focusProxy() != nullptr || named.contains(control->objectName()))
                continue;
            named += control->objectName();
            QVERIFY2(!accessibleName(control).trimmed().isEmpty(),
                     qPrintable(control->objectName()));
        }
    }
    // Without a lower bound the test would pass when the loop found nothing to check. On failure
    // the message lists the controls that were found.
    QVERIFY2(named.size() >= 18, qPrintable(named.join(u' ')));
}

void OptionsTest::cancelAndTheCloseBoxOnlyHide() {
    GameWindows windows;
    frmops->show();
    frmops->P1Name->setText(QStringLiteral("Kept"));
    // Item 4 of player 2's colours is lime, while the paddle is red. If Cancel or the close box
    // applied anything, the checks on the paddle below would see it.
    pick(frmops->P2Color, 4);
    pick(frmops->P1Down, 3);
    frmops->P2Size->setValue(9);
    frmops->BitBtn1Click();
    QVERIFY(!frmops->isVisible());
    QCOMPARE(Form1->Label5->text(), QStringLiteral("Player 1s Score"));
    QCOMPARE(Form1->Paddle2->brushColor(), clRed);
    QCOMPARE(Form1->Paddle2->height(), 60);
    QCOMPARE(int(P1DownKey), 65);
    frmops->show();
    QVERIFY(frmops->close());
    QVERIFY(!frmops->isVisible());
    QCOMPARE(Form1->Paddle2->brushColor(), clRed);
    // Nothing is undone either.
    QCOMPARE(frmops->P1Name->text(), QStringLiteral("Kept"));
    QCOMPARE(frmops->P2Color->itemIndex(), 4);
    QCOMPARE(frmops->P1Down->itemIndex(), 3);
    QCOMPARE(frmops->P2Size->value(), 9);
    // The preview comes back at 9 * 12 = 108, in step with the size that was kept.
    QCOMPARE(frmops->TestPaddle2->height(), 108);
    // Enter on the focused Cancel button cancels; it does not reach OK.
    frmops->show();
    // The window is made active so that the button can really take the focus before Return is
    // sent.
    frmops->activateWindow();
    frmops->BitBtn1->setFocus();
    QTest::keyClick(frmops->BitBtn1, Qt::Key_Return);
    QVERIFY(!frmops->isVisible());
    QCOMPARE(Form1->Label5->text(), QStringLiteral("Player 1s Score"));
    QCOMPARE(Form1->Paddle2->brushColor(), clRed);
}

// The tick, which reads P1Auto on every run, is another issue's: the box keeps its tick.
void OptionsTest::autoControlTickedStaysInEffectAfterCancel() {
    GameWindows windows;
    frmops->show();
    QTest::mouseClick(frmops->P1Auto, Qt::LeftButton);
    QVERIFY(frmops->P1Auto->isChecked());
    QTest::mouseClick(frmops->BitBtn1, Qt::LeftButton);
    QVERIFY(frmops->P1Auto->isChecked());
    frmops->show();
    QVERIFY(frmops->P1Auto->isChecked());
}

void OptionsTest::theDialogIsModelessAndTheGameTimerRunsWhileItIsOpen() {
    GameWindows windows;
    Form1->show();
    frmops->show();
    // Both dialogs are open during the timer check, so neither of them may block the main window.
    SelectKey->show();
    QVERIFY(!frmops->isModal());
    QCOMPARE(SelectKey->windowModality(), Qt::NonModal);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QSignalSpy ticks(Form1->Timer1, &QTimer::timeout);
    Form1->Timer1->setInterval(1);
    Form1->Timer1->start();
    // Waits for three ticks at an interval of one millisecond, so a single late tick is not enough
    // to pass.
    QTRY_VERIFY(ticks.count() >= 3);
    Form1->Timer1->stop();
    SelectKey->hide();
}

void OptionsTest::aKeyListAtChooseOpensTheCaptureForItsCustomKey_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("chooseIndex");
    QTest::addColumn<int>("number");
    // The numbers do not follow the order of the lists: for each player Down comes before Up,
    // giving 1 and 2 for player 1, 3 and 4 for player 2. FormKeyDown uses the same numbers to
    // decide where a captured key goes.
    QTest::newRow("P1Up") << "P1Up" << 10 << 2;
    QTest::newRow("P1Down") << "P1Down" << 10 << 1;
    QTest::newRow("P2Up") << "P2Up" << 5 << 4;
    QTest::newRow("P2Down") << "P2Down" << 5 << 3;
}

void OptionsTest::aKeyListAtChooseOpensTheCaptureForItsCustomKey() {
    QFETCH(QString, list);
    QFETCH(int, chooseIndex);
    QFETCH(int, number);
    GameWindows windows;
    frmops->show();
    auto* keys = frmops->findChild<ChoiceList*>(list);
    QCOMPARE(keys->itemText(chooseIndex), QStringLiteral("Choose..."));
    // The item just before "Choose..." is an ordinary key. It must neither open the capture nor
    // set the number, which shows that the handler reacts to the last item alone.
    pick(keys, chooseIndex - 1);
    QVERIFY(!SelectKey->isVisible());
    QCOMPARE(int(CurrentChooseKey), 0);
    pick(keys, chooseIndex);
    QVERIFY(SelectKey->isVisible());
    QCOMPARE(int(CurrentChooseKey), number);
    QVERIFY(frmops->isVisible());
    SelectKey->hide();
}

// The paddle can then no longer be moved that way from the keyboard.
void OptionsTest::chooseWithNoKeyEverCapturedGivesKeyZero() {
    GameWindows windows;
    frmops->show();
    // The list now stands at "Choose..." and the custom key is still 0. OK takes it as it is, so
    // the key in play becomes 0 instead of keeping its default 38.
    openCaptureFrom(frmops->P2Up);
    QVERIFY(SelectKey->isVisible());
    frmops->OkClick();
    QCOMPARE(int(P2UpKey), 0);
    QCOMPARE(int(P2DownKey), 40);
    QVERIFY(SelectKey->isVisible()); // the capture waits on; OK does not close it
    SelectKey->hide();
}

void OptionsTest::captureOpenedFromOneListThenAnotherGoesToTheLast() {
    GameWindows windows;
    frmops->show();
    // Both lists share one dialog and one number. The second opening replaces 2 with 3 while the
    // window stays open, so K, code 75, goes to P2DownChooseKey alone.
    openCaptureFrom(frmops->P1Up);
    openCaptureFrom(frmops->P2Down);
    QVERIFY(SelectKey->isVisible());
    QCOMPARE(int(CurrentChooseKey), 3);
    QTest::keyPress(SelectKey->BitBtn1, Qt::Key_K);
    QVERIFY(!SelectKey->isVisible());
    QCOMPARE(P2DownChooseKey, 75);
    QCOMPARE(P1UpChooseKey, 0);
    frmops->OkClick();
    QCOMPARE(int(P2DownKey), 75);
    // P1Up was left at "Choose..." without a captured key, so OK gives it 0.
    QCOMPARE(int(P1UpKey), 0);
}

void OptionsTest::captureDialogStandsAsLaidOut() {
    GameWindows windows;
    SelectKey->show();
    QCOMPARE(SelectKey->windowTitle(), QStringLiteral("Select Key"));
    const QRect laidOut = laidOutPlace(QStringLiteral("TSelectKey"), QStringLiteral("TSelectKey"));
    QCOMPARE(SelectKey->size(), laidOut.size());
    QCOMPARE(SelectKey->pos(), laidOut.topLeft());
    const Qt::WindowFlags flags = SelectKey->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(SelectKey->Label1->text(), QStringLiteral("Please Press the disired key"));
    QCOMPARE(SelectKey->Label1->geometry(), QRect(2, 4, 140, 51));
    QCOMPARE(SelectKey->Label1->alignment(), Qt::AlignCenter);
    // 21 pixels as laid out, or as near as the platform's face lets the whole prompt fit its box.
    const QFont font = SelectKey->Label1->font();
    QVERIFY(font.pixelSize() <= 21 && font.pixelSize() >= 12);
    // Measures the prompt with the font in use, wrapped to the label's width of 140, and checks
    // that the result fits the 51 pixels of height.
    const QRect needed = QFontMetrics(font).boundingRect(
        QRect(0, 0, 140, 51), Qt::AlignCenter | Qt::TextWordWrap, SelectKey->Label1->text());
    QVERIFY(needed.width() <= 140 && needed.height() <= 51);
    QVERIFY(SelectKey->Label1->wordWrap());
    QCOMPARE(SelectKey->BitBtn1->text(), QStringLiteral("Cancel"));
    QCOMPARE(SelectKey->BitBtn1->geometry(), QRect(35, 65, 75, 30));
    QVERIFY(!SelectKey->BitBtn1->icon().isNull());
    // The button has to hold the focus when the window opens, because it is where the player's key
    // presses arrive.
    QCOMPARE(SelectKey->focusWidget(), SelectKey->BitBtn1);
    QCOMPARE(SelectKey->Label1->focusPolicy(), Qt::NoFocus);
    SelectKey->hide();
}

void OptionsTest::anyKeyIsCapturedWholeAndClosesTheWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << 65;
    // The stored code is that of the key alone. A gives 65 with or without Shift, and Shift+Tab,
    // which Qt reports as a key of its own, gives the same 9 as Tab.
    QTest::newRow("letter with Shift held") << int(Qt::Key_A) << int(Qt::ShiftModifier) << 65;
    QTest::newRow("digit") << int(Qt::Key_7) << 0 << 55;
    QTest::newRow("arrow") << int(Qt::Key_Left) << 0 << 37;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 27;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << 13;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 32;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << 16;
    QTest::newRow("Control alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << 17;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << 9;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 9;
    // The keypad flag sets this 8 apart from the one in the digit row, as the separate code 104
    // shows.
    QTest::newRow("keypad 8") << int(Qt::Key_8) << int(Qt::KeypadModifier) << 104;
    QTest::newRow("function key") << int(Qt::Key_F5) << 0 << 116;
    QTest::newRow("above 8 bits") << int(Qt::Key_Semicolon) << 0 << 186;
}

// Keys go to the button, which has the focus, as they do when the player presses them. The event
// is sent alone: QTest::keyPress would press the modifier keys first (see Shift+A below).
void OptionsTest::anyKeyIsCapturedWholeAndClosesTheWindow() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    GameWindows windows;
    // Number 2 sends the captured key to P1UpChooseKey, which is the one read below.
    CurrentChooseKey = 2;
    SelectKey->show();
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(SelectKey->BitBtn1, &press);
    QVERIFY(!SelectKey->isVisible());
    QCOMPARE(int(P1UpChooseKey), code);
    QCOMPARE(int(CurrentChooseKey), 2); // not reset
}

// Shift goes down first, and that first key closes the window.
void OptionsTest::shiftAStoresTheShiftCode() {
    GameWindows windows;
    frmops->show();
    openCaptureFrom(frmops->P1Down);
    // Sends Shift's own press first, then A's, as a keyboard does.
    QTest::keyClick(SelectKey->BitBtn1, Qt::Key_A, Qt::ShiftModifier);
    QVERIFY(!SelectKey->isVisible());
    // Shift's press, code 16, is stored and hides the window. The A that follows arrives at a
    // hidden window and is ignored, otherwise 65 would stand here.
    QCOMPARE(P1DownChooseKey, 16);
    frmops->OkClick();
    QCOMPARE(int(P1DownKey), 16);
}

// A key press on the button is not passed on to the window, and one on the window not to the
// button: each reaches FormKeyDown once.
void OptionsTest::aKeyReachesTheHandlerOncePerPress() {
    GameWindows windows;
    KeyPressCounter atWindow, atButton;
    SelectKey->installEventFilter(&atWindow);
    SelectKey->BitBtn1->installEventFilter(&atButton);
    CurrentChooseKey = 4;
    // Return and Escape are included because buttons and dialogs normally handle them themselves.
    // Here both must be captured like the plain letter and the function key.
    for (const Qt::Key key : {Qt::Key_B, Qt::Key_Return, Qt::Key_Escape, Qt::Key_F1}) {
        SelectKey->show();
        QTest::keyPress(SelectKey->BitBtn1, key);
        QVERIFY(!SelectKey->isVisible());
    }
    QCOMPARE(atButton.count, 4);
    QCOMPARE(atWindow.count, 0);
    SelectKey->show();
    SelectKey->BitBtn1->clearFocus();
    QTest::keyPress(SelectKey, Qt::Key_C);
    QCOMPARE(atButton.count, 4);
    QCOMPARE(atWindow.count, 1);
    // Shows that the key sent to the window itself was stored and not merely counted: C is 67, and
    // number 4 stands for P2Up.
    QCOMPARE(P2UpChooseKey, 67);
    SelectKey->removeEventFilter(&atWindow);
    SelectKey->BitBtn1->removeEventFilter(&atButton);
}

// Tab and Backtab are captured too: the window takes them before Qt would move the focus.
void OptionsTest::keysSentToTheWindowItselfAreCapturedTabIncluded() {
    GameWindows windows;
    CurrentChooseKey = 1;
    for (const auto& [key, code] : {std::pair{Qt::Key_Tab, 9}, std::pair{Qt::Key_Backtab, 9},
                                    std::pair{Qt::Key_Escape, 27}, std::pair{Qt::Key_Z, 90}}) {
        // Reset before each key. Tab and Backtab both give 9, so without this the second would
        // pass on what the first had stored.
        P1DownChooseKey = 0;
        SelectKey->show();
        SelectKey->BitBtn1->clearFocus();
        QTest::keyPress(SelectKey, key);
        QVERIFY(!SelectKey->isVisible());
        QCOMPARE(int(P1DownChooseKey), code);
    }
    // Sent to a hidden window, a key is not captured.
    QTest::keyPress(SelectKey, Qt::Key_Q);
    // Still the 90 of Z, the last key captured while the window was visible.
    QCOMPARE(int(P1DownChooseKey), 90);
}

void OptionsTest::spaceOnTheButtonCapturesAndLeavesItUnpressed() {
    GameWindows windows;
    CurrentChooseKey = 3;
    SelectKey->show();
    QSignalSpy clicks(SelectKey->BitBtn1, &QPushButton::clicked);
    QTest::keyPress(SelectKey->BitBtn1, Qt::Key_Space);
    QVERIFY(!SelectKey->isVisible());
    QCOMPARE(P2DownChooseKey, 32);
    // A button goes down when Space is pressed and clicks when it is released. If the captured
    // press had also reached the button's own handling, it would be down now, and the release
    // below would click it, which means Cancel.
    QVERIFY(!SelectKey->BitBtn1->isDown());
    QTest::keyRelease(SelectKey->BitBtn1, Qt::Key_Space);
    QCOMPARE(clicks.count(), 0);
    // Opened once more, since a button left pressed would show it at the next capture.
    SelectKey->show();
    QVERIFY(!SelectKey->BitBtn1->isDown());
    SelectKey->hide();
}

void OptionsTest::theKeyGoesToTheCustomKeyCurrentChooseKeyNames_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("p1Up");
    QTest::addColumn<int>("p1Down");
    QTest::addColumn<int>("p2Up");
    QTest::addColumn<int>("p2Down");
    QTest::newRow("1: P1Down") << 1 << 0 << 77 << 0 << 0;
    QTest::newRow("2: P1Up") << 2 << 77 << 0 << 0 << 0;
    QTest::newRow("3: P2Down") << 3 << 0 << 0 << 0 << 77;
    QTest::newRow("4: P2Up") << 4 << 0 << 0 << 77 << 0;
    // Numbers other than 1 to 4 store the key nowhere, and the window still closes. -128 is the
    // smallest value the 8-bit number can hold.
    QTest::newRow("0: none") << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("5: none") << 5 << 0 << 0 << 0 << 0;
    QTest::newRow("-1: none") << -1 << 0 << 0 << 0 << 0;
    QTest::newRow("-128: none") << -128 << 0 << 0 << 0 << 0;
}

void OptionsTest::theKeyGoesToTheCustomKeyCurrentChooseKeyNames() {
    QFETCH(int, number);
    QFETCH(int, p1Up);
    QFETCH(int, p1Down);
    QFETCH(int, p2Up);
    QFETCH(int, p2Down);
    GameWindows windows;
    CurrentChooseKey = static_cast<std::int8_t>(number);
    SelectKey->show();
    QTest::keyPress(SelectKey->BitBtn1, Qt::Key_M);
    QVERIFY(!SelectKey->isVisible()); // closes in every case
    QCOMPARE(int(P1UpChooseKey), p1Up);
    QCOMPARE(int(P1DownChooseKey), p1Down);
    QCOMPARE(int(P2UpChooseKey), p2Up);
    QCOMPARE(int(P2DownChooseKey), p2Down);
}

void OptionsTest::cancelAndTheCloseBoxStoreNothing() {
    GameWindows windows;
    // Stands for a key captured earlier. Leaving the capture by either way must keep it, and not
    // clear it to 0.
    P1UpChooseKey = 70;
    frmops->show();
    openCaptureFrom(frmops->P1Up);
    // A mouse click on this button cancels, although a key pressed on the same button is captured.
    QTest::mouseClick(SelectKey->BitBtn1, Qt::LeftButton);
    QVERIFY(!SelectKey->isVisible());
    QCOMPARE(P1UpChooseKey, 70);
    openCaptureFrom(frmops->P1Up); // already at "Choose...": chosen again
    QVERIFY(SelectKey->isVisible());
    QVERIFY(SelectKey->close());
    QVERIFY(!SelectKey->isVisible());
    QCOMPARE(P1UpChooseKey, 70);
    QCOMPARE(frmops->P1Up->text(), QStringLiteral("Choose..."));
    // The list is still at "Choose...", so OK applies the earlier key, 70.
    frmops->OkClick();
    QCOMPARE(int(P1UpKey), 70);
}

void OptionsTest::aCapturedKeyTakesEffectOnlyOnOk() {
    GameWindows windows;
    frmops->show();
    openCaptureFrom(frmops->P2Up);
    QTest::keyPress(SelectKey->BitBtn1, Qt::Key_PageDown);
    // The capture changes the custom key alone; the key used in play stays at its default 38 and
    // the list keeps showing "Choose..." until OK copies the code.
    QCOMPARE(P2UpChooseKey, 34);
    QCOMPARE(int(P2UpKey), 38);
    QCOMPARE(frmops->P2Up->text(), QStringLiteral("Choose..."));
    QVERIFY(frmops->isVisible());
    frmops->OkClick();
    QCOMPARE(int(P2UpKey), 34);
}

// Keys as X11 gives them under several layouts: the capture stores the code the same key gives in
// play, so the captured key moves the paddle.
void OptionsTest::aCapturedKeyActsInPlayOnAnyLayout_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    // `place` is the key's number on the keyboard as X11 reports it. Place 24 gives 81 under both
    // the Russian and the Greek layout, whatever character it types, so there the place decides.
    // The W on an AZERTY keyboard gives 87 by its letter and not by its place.
    QTest::newRow("Russian Q place") << 24 << 0x419 << 0 << "й" << 81;
    QTest::newRow("Russian ; place") << 47 << 0x416 << 0 << "ж" << 186;
    QTest::newRow("Greek Q place") << 24 << int(Qt::Key_Semicolon) << 0 << ";" << 81;
    QTest::newRow("German ü") << 34 << int(Qt::Key_Udiaeresis) << 0 << "ü" << 219;
    QTest::newRow("German ß") << 20 << int(Qt::Key_ssharp) << 0 << "ß" << 189;
    QTest::newRow("German dead acute") << 21 << int(Qt::Key_Dead_Acute) << 0 << "" << 187;
    QTest::newRow("AZERTY W") << 52 << int(Qt::Key_W) << 0 << "w" << 87;
    QTest::newRow("right Shift") << 62 << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << 16;
    QTest::newRow("right Windows") << 134 << int(Qt::Key_Meta) << int(Qt::MetaModifier) << "" << 92;
    // With Num Lock off the key arrives as Up and gives 38, unlike the 104 that the keypad's 8
    // gives as a digit.
    QTest::newRow("keypad 8, Num Lock off")
        << 80 << int(Qt::Key_Up) << int(Qt::KeypadModifier) << "" << 38;
    QTest::newRow("Tab") << 23 << int(Qt::Key_Tab) << 0 << "\t" << 9;
}

void OptionsTest::aCapturedKeyActsInPlayOnAnyLayout() {
    QFETCH(int, place);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    GameWindows windows;
    frmops->show();
    openCaptureFrom(frmops->P1Up);
    // Built by hand because the place has to travel in the event as its native scan code, which
    // QTest's key functions do not let a test set.
    QKeyEvent captured(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), quint32(place), 0,
                       0, text);
    QApplication::sendEvent(SelectKey->BitBtn1, &captured);
    QVERIFY(!SelectKey->isVisible());
    QCOMPARE(int(P1UpChooseKey), code);
    frmops->OkClick();
    QCOMPARE(int(P1UpKey), code);

    Form1->show();
    Form1->BtnStart->clearFocus();
    // The same key is now sent to the main window, built from the same values. The paddle's top
    // goes from 136 to 116, so one press moves it up by 20 and the captured code matches what play
    // derives from the event.
    QKeyEvent played(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), quint32(place), 0, 0,
                     text);
    QApplication::sendEvent(Form1, &played);
    QCOMPARE(Form1->Paddle1->y(), 116);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), quint32(place), 0, 0,
                 text);
    QApplication::sendEvent(Form1, &up);
}

// The captions are measured at the first show, not at start-up.
void OptionsTest::captionsAreNeverCutOffOnceShown() {
    GameWindows windows;
    frmops->show();
    // Labels are checked for height, as a cut-off caption loses its lower lines or edge; the check
    // boxes below are checked in both directions. The dialog has to be shown first, since that is
    // when the sizes are set.
    for (const QLabel* label : frmops->findChildren<QLabel*>())
        QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(label->objectName()));
    for (const QCheckBox* box : {frmops->P1Auto, frmops->P2Auto}) {
        QVERIFY(box->width() >= box->sizeHint().width());
        QVERIFY(box->height() >= box->sizeHint().height());
    }
}

// Supplies main() with an application object and runs the tests. The moc file is included after it
// because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(OptionsTest)
#include "options.moc"

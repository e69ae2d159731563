// Tests of the How To Play, About and Update windows.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "game/tavorin.h"
#include "info/about.h"
#include "info/uhelp.h"
#include "info/update.h"

#include <QListWidget>
#include <QPointer>
#include <QtTest>

// Checks the How To Play, About and Update windows against the form layout, their expected texts
// and the way they open and close. Each test makes a GameWindows first and then reaches the
// windows through the globals frmhowto, Form2, frmupdate and Form1. A slot whose name ends in
// _data fills the rows that QtTest feeds, one run per row, to the slot of the same name without
// that ending. The rows name windows and controls by object name, which windowNamed and findChild
// turn into widgets and laidOutPlace into the expected rectangle.
class InfoTest : public QObject {
    Q_OBJECT

private slots:
    void helpTextIsEightLinesJoinedByCarriageReturnsAlone();
    void helpTextShowsAsEightLinesInsideTheWindow();
    void windowsHaveTheirCaptionSizePlaceAndFrame_data();
    void windowsHaveTheirCaptionSizePlaceAndFrame();
    void controlsStandAsLaidOut_data();
    void controlsStandAsLaidOut();
    void closeHidesAndTheNextShowShowsTheSameWindow_data();
    void closeHidesAndTheNextShowShowsTheSameWindow();
    void helpTextIsSetOnlyAtCreation();
    void updateWindowShowsOnlyCrossesAndAnEmptyList();
    void checkForUpdatesDoesNothing();
    void updateMenuItemNeverBecomesReachable();
};

namespace {

// Compared character for character with the label's text, so a spelling changed here must be
// changed in the window's text as well.
const QStringList helpLines = {
    "Tavorin is a simple game where a ball moves about",
    "the screen and you hit it with paddles.",
    "The defualt keys to move the paddles are Q and A for",
    "player 1 and up arrow and down arrow for player 2.",
    "To play, click the play button and hit the ball. If your",
    "opponet misses, you score. If you miss, your opponet",
    "scores. You can set the difficalty and other options under",
    "settings on the main menu.",
};

// The list is built on each call, so the globals are read as they stand at that moment. An unknown
// name gives nullptr; controlsStandAsLaidOut uses the result unchecked, so its rows must keep to
// the three object names.
QWidget* windowNamed(const QString& name) {
    for (QWidget* window : std::initializer_list<QWidget*>{frmhowto, Form2, frmupdate})
        if (window->objectName() == name)
            return window;
    return nullptr;
}

} // namespace

void InfoTest::helpTextIsEightLinesJoinedByCarriageReturnsAlone() {
    GameWindows windows;
    const QString text = frmhowto->Label2->text();
    QCOMPARE(text, helpLines.join(QLatin1Char('\r')));
    // Eight lines have seven separators between them and none after the last. This also pins the
    // length of helpLines, which the comparison above would let grow together with the label.
    QCOMPARE(text.count(QLatin1Char('\r')), 7);
    QVERIFY(!text.contains(QLatin1Char('\n')));
}

void InfoTest::helpTextShowsAsEightLinesInsideTheWindow() {
    GameWindows windows;
    LineBreakLabel* label = frmhowto->Label2;
    frmhowto->show();
    // text() keeps the carriage returns, while the text as displayed has line feeds in their
    // place.
    QCOMPARE(label->displayedText(), helpLines.join(QLatin1Char('\n')));
    const QFontMetrics metrics = label->fontMetrics();
    // Sized to eight lines as tall and as wide as the widest of them.
    QVERIFY(label->height() > 7 * metrics.lineSpacing());
    // With a line spacing of 15 pixels, for example, the height must lie between 105 and 135, so
    // eight lines at 120 pass and seven or nine do not.
    QVERIFY(label->height() < 9 * metrics.lineSpacing());
    int widest = 0;
    for (const QString& line : helpLines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Two pixels either way are allowed between the label's width and the widest line's advance.
    QVERIFY(std::abs(label->width() - widest) <= 2);
    QCOMPARE(label->pos(),
             laidOutPlace(QStringLiteral("Tfrmhowto"), QStringLiteral("Label2")).topLeft());
    QVERIFY(label->geometry().right() < frmhowto->width());
    QVERIFY(label->geometry().bottom() < frmhowto->Button1->y());
}

void InfoTest::windowsHaveTheirCaptionSizePlaceAndFrame_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("icon"); // empty: the application's icon
    QTest::newRow("How To Play") << "Tfrmhowto"
                                 << "How To Play Tavorin" << QSize(13, 16);
    QTest::newRow("About") << "TForm2"
                           << "About Tavorin" << QSize(16, 16);
    // A default QSize is invalid, and that is what sends this row to the null icon check.
    QTest::newRow("Update") << "Tfrmupdate"
                            << "Updating Tavorin" << QSize();
}

void InfoTest::windowsHaveTheirCaptionSizePlaceAndFrame() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, icon);
    GameWindows windows;
    QWidget* window = windowNamed(name);
    QVERIFY(window);
    // Must come before the show: the windows start hidden.
    QVERIFY(!window->isVisible());
    window->show();
    QCOMPARE(window->windowTitle(), caption);
    // The window's own place is looked up with its name given both as the window and as the
    // control. The validity check comes first, so a failed lookup is not reported as a wrong size.
    const QRect laidOut = laidOutPlace(name, name);
    QVERIFY(laidOut.isValid());
    QCOMPARE(window->size(), laidOut.size());
    QCOMPARE(window->pos(), laidOut.topLeft());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes would fix the window's size, so their difference shows that
    // it can still be resized although it has no maximize button.
    QVERIFY(window->minimumSize() != window->maximumSize());
    if (icon.isValid())
        QCOMPARE(window->windowIcon().availableSizes(), QList<QSize>{icon});
    else
        QVERIFY(window->windowIcon().isNull());
    window->hide();
}

// An empty text or a font size of 0 means that the row leaves that property unchecked, and
// fixedSize false leaves the exact size out. The position is compared for every row.
void InfoTest::controlsStandAsLaidOut_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontPixels");
    QTest::newRow("help title") << "Tfrmhowto"
                                << "Label1" << false << "How To Play Tavorin" << 28;
    QTest::newRow("help close") << "Tfrmhowto"
                                << "Button1" << true << "Close" << 0;
    QTest::newRow("about title") << "TForm2"
                                 << "Label1" << true << "About Tavorin" << 29;
    QTest::newRow("about from") << "TForm2"
                                << "lblinfo" << true << "" << 11;
    QTest::newRow("about first") << "TForm2"
                                 << "Label2" << true << "" << 11;
    QTest::newRow("about authors") << "TForm2"
                                   << "Label3" << false << "" << 11;
    QTest::newRow("about mail") << "TForm2"
                                << "Label4" << false << "" << 13;
    QTest::newRow("about web") << "TForm2"
                               << "Label5" << true << "" << 13;
    QTest::newRow("about with") << "TForm2"
                                << "Label6" << true << "Develeped with" << 17;
    QTest::newRow("about picture") << "TForm2"
                                   << "Image1" << true << "" << 0;
    QTest::newRow("about web 2") << "TForm2"
                                 << "Label7" << true << "" << 14;
    QTest::newRow("about close") << "TForm2"
                                 << "Button1" << true << "Close" << 0;
    QTest::newRow("update title") << "Tfrmupdate"
                                  << "Label2" << true << "Updating Tavorin" << 30;
    QTest::newRow("update check") << "Tfrmupdate"
                                  << "Label1" << false << "Cheak for updates" << 20;
    QTest::newRow("update download") << "Tfrmupdate"
                                     << "Label3" << false << "Download updates" << 20;
    QTest::newRow("update install") << "Tfrmupdate"
                                    << "Label4" << false << "Install updates" << 20;
    QTest::newRow("update status") << "Tfrmupdate"
                                   << "Label6" << false << "Status:" << 17;
    QTest::newRow("update list") << "Tfrmupdate"
                                 << "staitus" << true << "" << 0;
    QTest::newRow("update button") << "Tfrmupdate"
                                   << "BitBtn1" << true << "Check for updates" << 0;
    QTest::newRow("update close") << "Tfrmupdate"
                                  << "Button1" << true << "Close" << 0;
}

void InfoTest::controlsStandAsLaidOut() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(bool, fixedSize);
    QFETCH(QString, text);
    QFETCH(int, fontPixels);
    GameWindows windows;
    // findChild searches at all depths, so a control is found by its object name even when it lies
    // inside another.
    auto* control = windowNamed(window)->findChild<QWidget*>(name);
    QVERIFY(control);
    control->window()->show();
    const QRect laidOut = laidOutPlace(window, name, control);
    QVERIFY(laidOut.isValid());
    QCOMPARE(control->pos(), laidOut.topLeft());
    // A label of a fixed size grows where its text would otherwise be cut off, by what the
    // face needs: its size binds where the face is the one the layout was taken with.
    const bool sameFace = laidOutWithThisFace();
    // With another face, the About title's size is not compared here, yet it must still hold its
    // size hint below. A control of fixed size that is no label is compared with either face.
    if (fixedSize && (sameFace || !qobject_cast<QLabel*>(control)))
        QCOMPARE(control->size(), laidOut.size());
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QVERIFY(label->width() >= label->sizeHint().width());
        QVERIFY(label->height() >= label->sizeHint().height());
    }
    // Read as a property, the text comes from labels and buttons alike without a cast.
    if (!text.isEmpty())
        QCOMPARE(control->property("text").toString(), text);
    // QFontInfo tells the size of the font really in use, whereas a QFont set in points gives -1
    // as its pixel size.
    if (fontPixels)
        QCOMPARE(QFontInfo(control->font()).pixelSize(), fontPixels);
}

void InfoTest::closeHidesAndTheNextShowShowsTheSameWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byButton"); // otherwise by the close box
    for (const char* name : {"Tfrmhowto", "TForm2", "Tfrmupdate"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, Close").arg(name))) << name << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, close box").arg(name))) << name << false;
    }
}

void InfoTest::closeHidesAndTheNextShowShowsTheSameWindow() {
    QFETCH(QString, name);
    QFETCH(bool, byButton);
    GameWindows windows;
    Form1->show();
    // A QPointer turns null when its widget is deleted, so the check after the closing can tell a
    // hidden window from a destroyed one.
    QPointer<QWidget> window = windowNamed(name);
    // Collects the labels' texts afresh on each call, to compare those before the first show with
    // those after the second.
    const auto texts = [&] {
        QStringList all;
        for (QLabel* label : window->findChildren<QLabel*>())
            all.append(label->text());
        return all;
    };
    const QStringList before = texts();
    // Closing it never ends the program, even with no other window left on the screen.
    QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
    window->show();
    QVERIFY(window->isVisible());
    if (byButton)
        window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    else
        window->close();
    // Lets events posted by the closing arrive before the window is looked at again.
    QCoreApplication::processEvents();
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    QVERIFY(Form1->isVisible());
    window->show();
    // Looks the window up through the globals again, which would show a new window put in the old
    // one's place.
    QCOMPARE(windowNamed(name), window.data());
    QVERIFY(window->isVisible());
    QCOMPARE(texts(), before);
    window->hide();
}

// Puts a marker text in the label and takes the window through a show, a close and another show.
// The marker survives only if none of these sets the help text again.
void InfoTest::helpTextIsSetOnlyAtCreation() {
    GameWindows windows;
    frmhowto->Label2->setText(QStringLiteral("changed"));
    frmhowto->show();
    frmhowto->Button1->click();
    frmhowto->show();
    QCOMPARE(frmhowto->Label2->text(), QStringLiteral("changed"));
    frmhowto->hide();
}

void InfoTest::updateWindowShowsOnlyCrossesAndAnEmptyList() {
    GameWindows windows;
    Tfrmupdate* w = frmupdate;
    // A picture label with its expected place and size, and whether it is seen while the window is
    // shown.
    struct Mark {
        QLabel* label;
        QPoint position;
        QSize size;
        bool visible;
    };
    // The labels are taken before the window is shown, so they must exist by then even though
    // their pictures do not. The marks stand in three rows 32 pixels apart, the crosses at 56, 88
    // and 120.
    const Mark marks[] = {
        {w->no1, {8, 56}, {17, 17}, true},    {w->no2, {8, 88}, {17, 17}, true},
        {w->no3, {8, 120}, {17, 17}, true},   {w->err1, {6, 56}, {19, 17}, false},
        {w->err2, {6, 88}, {19, 17}, false},  {w->err3, {6, 120}, {19, 17}, false},
        {w->yes1, {6, 54}, {18, 19}, false},  {w->yes2, {6, 86}, {18, 19}, false},
        {w->yes3, {6, 118}, {18, 19}, false},
    };
    // Nothing of the window's list and pictures is made before the window is first shown.
    QVERIFY(!w->findChild<QListWidget*>());
    QVERIFY(w->no1->pixmap().isNull());
    QVERIFY(w->BitBtn1->icon().isNull());
    QVERIFY(Form2->windowIcon().isNull() && Form2->Image1->pixmap().isNull());
    w->show();
    // The focus checks below need the active window, since focusWidget() tells of the
    // application's active focus.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The list fills its box and takes the focus in the box's place in the tab order, first of
    // the window's three controls that take the focus, as a list made with the window would.
    auto* list = w->findChild<QListWidget*>();
    QVERIFY(list && list->isVisible());
    // A child's geometry is in its parent's coordinates, so it is compared with the box's rect()
    // and not with its geometry().
    QCOMPARE(list->geometry(), w->staitus->rect());
    QCOMPARE(QApplication::focusWidget(), list);
    QList<QWidget*> tabOrder;
    // The focus chain is a ring. Gathering four stops where three are expected brings the walk
    // back to the list, which shows that there is no further stop between. Widgets that hand their
    // focus to a proxy are passed over.
    for (QWidget* next = list; tabOrder.size() < 4; next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus && !next->focusProxy())
            tabOrder.append(next);
    }
    QCOMPARE(tabOrder, (QList<QWidget*>{list, w->BitBtn1, w->Button1, list}));
    // A real Tab key confirms that the focus moves as the chain says.
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->BitBtn1);
    for (const Mark& mark : marks) {
        QCOMPARE(mark.label->pos(), mark.position);
        QCOMPARE(mark.label->pixmap().size(), mark.size);
        QCOMPARE(mark.label->size(), mark.size);
        // isVisible() is true only while the window is shown too, so this must come before the
        // hide.
        QCOMPARE(mark.label->isVisible(), mark.visible);
    }
    QCOMPARE(w->staitus->count(), 0);
    QCOMPARE(w->BitBtn1->iconSize(), QSize(29, 28));
    QCOMPARE(w->BitBtn1->icon().availableSizes(), QList<QSize>{QSize(29, 28)});
    // The About window's picture is decoded when the window is first shown.
    Form2->show();
    QCOMPARE(Form2->Image1->pixmap().size(), QSize(211, 154));
    QVERIFY(Form2->Image1->pixmap().hasAlphaChannel());
    w->hide();
}

void InfoTest::checkForUpdatesDoesNothing() {
    GameWindows windows;
    frmupdate->show();
    frmupdate->BitBtn1->click();
    // The second click would show an effect that only comes once the button has been used.
    frmupdate->BitBtn1->click();
    QCoreApplication::processEvents();
    QVERIFY(frmupdate->isVisible());
    QCOMPARE(frmupdate->staitus->count(), 0);
    QVERIFY(frmupdate->no1->isVisible() && !frmupdate->yes1->isVisible());
    QVERIFY(!frmupdate->err2->isVisible() && !frmupdate->yes3->isVisible());
    // Finds a modal dialog opened without blocking; one run with exec() would have held up the
    // click itself.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    frmupdate->hide();
}

void InfoTest::updateMenuItemNeverBecomesReachable() {
    GameWindows windows;
    Form1->show();
    // Returns a bool for the test body to verify, because a failing QVERIFY leaves only the
    // function it stands in. Both flags must be off, and they are read anew at each call.
    const auto unreachable = [] {
        return !Form1->MenuItem16->isEnabled() && !Form1->MenuItem16->isVisible();
    };
    QVERIFY(unreachable());
    for (QWidget* window : std::initializer_list<QWidget*>{frmhowto, Form2, frmupdate}) {
        window->show();
        QVERIFY(unreachable());
        window->close();
        QVERIFY(unreachable());
    }
    // Triggers the actions directly, with no menu opened, and then looks at the flags once more.
    Form1->MenuItem6->trigger();
    Form1->MenuItem7->trigger();
    QVERIFY(unreachable());
    frmhowto->hide();
    Form2->hide();
}

// Makes the application object the widgets need and runs the slots. The moc output is included
// after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(InfoTest)
#include "info.moc"

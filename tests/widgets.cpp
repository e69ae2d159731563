// Tests of what the windows stand on: the shown part of long texts, captions, the error report,
// the lists, sliders and the style's pictures.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "logic/errors.h"
#include "widgets/application.h"
#include "widgets/choicelist.h"
#include "widgets/colors.h"
#include "widgets/controls.h"
#include "widgets/shapepanel.h"
#include "widgets/showmessage.h"
#include "widgets/showntext.h"
#include "widgets/standardicon.h"
#include "widgets/trackbar.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QtTest>

// Compares the helpers with a reference: shortened texts with their originals, the error report
// and message box with the text expected, and icons and borders with the style's own drawing,
// pixel by pixel. Long texts come out of the label, the report and the message box as shownText
// gives them, so its own test checks the cutting and the others compare with its result. Tests
// that open a box set up its answer first, since guarded and ShowMessage return only after the box
// is closed.
class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void aLongTextIsShownByItsEndsBetweenWholeCharacters_data();
    void aLongTextIsShownByItsEndsBetweenWholeCharacters();
    void aLabelShowsPartOfALongCaptionAndKeepsItWhole();
    void errorReportAddsAFullStopAndTheTwoLines_data();
    void errorReportAddsAFullStopAndTheTwoLines();
    void aGuardedErrorShowsTheReportAndOkGoesOn();
    void aLongMessageIsShownByItsEnds();
    void choiceListTextSelectsTheMatchingItem();
    void trackBarKeepsAPositionOutsideItsRange();
    void standardPicturesAreTheStylesOnceDrawn_data();
    void standardPicturesAreTheStylesOnceDrawn();
    void thePlayingAreasBorderIsTheStylesPanel_data();
    void thePlayingAreasBorderIsTheStylesPanel();
};

void WidgetsTest::aLongTextIsShownByItsEndsBetweenWholeCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << "Ann" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("just the limit") << QString(shownTextLimit, u'n') << false;
    QTest::newRow("one more") << QString(shownTextLimit + 1, u'n') << true;
    QTest::newRow("two megabytes") << QString(2 * 1024 * 1024, u'n') << true;
    // The repeating digits give away a head or tail taken from the wrong place, which a run of one
    // letter would hide.
    QString digits;
    for (int i = 0; i < 1000; ++i)
        digits += QString::number(i % 10);
    QTest::newRow("the ends kept in order") << digits << true;
    // Each emoji is a surrogate pair. The next row puts one letter in front, so that a cut at a
    // fixed distance from the start that falls between pairs in one row splits a pair in the
    // other.
    QTest::newRow("emoji, two units each") << QStringLiteral("🏓").repeated(400) << true;
    QTest::newRow("emoji, shifted by one")
        << QStringLiteral("x") + QStringLiteral("🏓").repeated(400) << true;
    // An e and its accent are two code points but one character, so keeping surrogate pairs whole
    // is not enough here.
    QTest::newRow("letters with combining accents")
        << QStringLiteral("x") + QStringLiteral("e\u0301").repeated(400) << true;
    // Four emoji of two units and three joiners make one character of 11 units, so a cut may have
    // to move by up to 10 units to reach a boundary.
    QTest::newRow("joined emoji") << QStringLiteral("a") +
                                         QStringLiteral("👩\u200d👩\u200d👧\u200d👦").repeated(100)
                                  << true;
}

void WidgetsTest::aLongTextIsShownByItsEndsBetweenWholeCharacters() {
    QFETCH(QString, text);
    QFETCH(bool, cut);
    const QString shown = shownText(text);
    if (!cut) {
        QCOMPARE(shown, text);
        return;
    }
    QVERIFY2(shown.size() <= shownTextLimit, qPrintable(QString::number(shown.size())));
    // No row holds an ellipsis itself, so the first one found is the cut. A missing one gives -1
    // and fails the next check.
    const qsizetype ellipsis = shown.indexOf(QChar(0x2026));
    QVERIFY(ellipsis > shownTextLimit / 2);
    const QString head = shown.first(ellipsis);
    const QString tail = shown.sliced(ellipsis + 1);
    // An empty tail would satisfy endsWith as well, so its length is checked first.
    QVERIFY(tail.size() > shownTextLimit / 5);
    QVERIFY(text.startsWith(head));
    QVERIFY(text.endsWith(tail));
    // Both cuts fall between whole characters.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(head.size());
    QVERIFY(characters.isAtBoundary());
    characters.setPosition(text.size() - tail.size());
    QVERIFY(characters.isAtBoundary());
    QVERIFY(head.size() > shownTextLimit / 2);
}

void WidgetsTest::aLabelShowsPartOfALongCaptionAndKeepsItWhole() {
    // Declared before the label so that the label goes first: a parent destroyed earlier would
    // delete its child, which here is on the stack.
    QWidget window;
    QLabel label(&window);
    const QString whole = QStringLiteral("1234567890").repeated(100000);
    setCaption(&label, whole);
    QCOMPARE(label.text(), shownText(whole));
    QCOMPARE(caption(&label), whole);
    QCOMPARE(label.size(), label.sizeHint());
    setCaption(&label, QStringLiteral("12"));
    QCOMPARE(label.text(), QStringLiteral("12"));
    QCOMPARE(caption(&label), QStringLiteral("12"));
    // A text set past setCaption is the caption from then on.
    setCaption(&label, whole);
    // This goes past the helper, so caption must notice that the long text it kept no longer
    // belongs to the label.
    label.setText(QStringLiteral("7"));
    QCOMPARE(caption(&label), QStringLiteral("7"));
}

void WidgetsTest::errorReportAddsAFullStopAndTheTwoLines_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    const QString tail =
        QStringLiteral("\n\nPress Ok to ignore.\nPress Cancel to stop the program.");
    // Only a missing full stop is added: the second row ends in one and must not get another.
    QTest::newRow("without stop") << "List index (22) out of bounds"
                                  << "List index (22) out of bounds." + tail;
    QTest::newRow("with stop") << "\"yes\" is not a valid boolean."
                               << "\"yes\" is not a valid boolean." + tail;
}

void WidgetsTest::aLongMessageIsShownByItsEnds() {
    // Two megabytes took the error report 48 s and a message box 53 s to lay out.
    const QString value(2 * 1024 * 1024, u'9');
    const QString message = QStringLiteral("\"%1\" is an invalid integer").arg(value);
    QString report;
    answerNextModal(pressButton(QStringLiteral("OK"), &report));
    guarded([&] { throw ConversionError(message); });
    QVERIFY(allModalsAnswered());
    // The message is shortened before the report is built round it, so the full stop and the two
    // closing lines are not cut and do not count towards the limit.
    QCOMPARE(report, errorReportText(shownText(message)));
    QVERIFY(report.endsWith(QStringLiteral("999\" is an invalid integer.\n\nPress Ok to ignore.\n"
                                           "Press Cancel to stop the program.")));
    QString shown;
    answerNextModal(pressButton(QStringLiteral("OK"), &shown));
    ShowMessage(value + QStringLiteral(" Scores!"));
    QVERIFY(allModalsAnswered());
    QCOMPARE(shown, shownText(value + QStringLiteral(" Scores!")));
    QVERIFY(shown.endsWith(QStringLiteral("9 Scores!")));
}

void WidgetsTest::errorReportAddsAFullStopAndTheTwoLines() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(errorReportText(message), text);
}

void WidgetsTest::aGuardedErrorShowsTheReportAndOkGoesOn() {
    QString shown;
    QString title;
    bool hasCancel = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool isMessageBox = false;
    answerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            isMessageBox = true;
            icon = box->icon();
            // Cancel is only looked for, as pressing it would stop the program and the test with
            // it.
            hasCancel = box->button(QMessageBox::Cancel) != nullptr;
        }
        pressButton(QStringLiteral("OK"), &shown)(modal);
    });
    bool after = false;
    guarded([] { throw ListIndexError(4); });
    // Shows that guarded keeps the exception to itself and lets the code after it run once OK is
    // pressed.
    after = true;
    QVERIFY(allModalsAnswered());
    QVERIFY(after);
    QVERIFY(isMessageBox);
    QCOMPARE(shown, errorReportText(QStringLiteral("List index (4) out of bounds")));
    QCOMPARE(title, applicationTitle());
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY(hasCancel);
}

void WidgetsTest::choiceListTextSelectsTheMatchingItem() {
    ChoiceList list;
    list.addItems({QStringLiteral("Green"), QStringLiteral("Black"), QStringLiteral("Choose...")});
    list.setText(QStringLiteral("Choose..."));
    QCOMPARE(list.itemIndex(), 2);
    // Matching heeds case, and a text without a match clears the selection rather than leaving it
    // at 2.
    list.setText(QStringLiteral("black"));
    QCOMPARE(list.itemIndex(), -1);
    list.setItemIndex(1);
    QCOMPARE(list.text(), QStringLiteral("Black"));
}

// A slider's value is held within its range, so TrackBar has to remember 7 apart from the value,
// which stops at 4. The tick's rules depend on this: a loaded skill of 7 puts the paddle's
// reaction line at 700.
void WidgetsTest::trackBarKeepsAPositionOutsideItsRange() {
    TrackBar bar;
    bar.setRange(1, 4);
    bar.setPosition(2);
    QCOMPARE(bar.position(), 2);
    bar.setPosition(7);
    QCOMPARE(bar.position(), 7);
    QCOMPARE(bar.value(), 4);
    bar.setValue(1); // as the player's drag would
    QCOMPARE(bar.position(), 1);
}

void WidgetsTest::standardPicturesAreTheStylesOnceDrawn_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("file") << int(QStyle::SP_FileIcon);
    QTest::newRow("open") << int(QStyle::SP_DialogOpenButton);
    QTest::newRow("OK") << int(QStyle::SP_DialogOkButton);
    QTest::newRow("information") << int(QStyle::SP_MessageBoxInformation);
}

// The picture is fetched from the style only when it is drawn, and is then the style's own.
void WidgetsTest::standardPicturesAreTheStylesOnceDrawn() {
    QFETCH(int, which);
    const QIcon icon = standardIcon(QStyle::StandardPixmap(which));
    const QIcon styles = QApplication::style()->standardIcon(QStyle::StandardPixmap(which));
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), styles.availableSizes());
    QCOMPARE(icon.actualSize(QSize(16, 16)), styles.actualSize(QSize(16, 16)));
    QCOMPARE(icon.pixmap(16, 16).toImage(), styles.pixmap(16, 16).toImage());
    // Disabled goes through the icon as a mode of its own and must not come out as the normal
    // picture.
    QCOMPARE(icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage(),
             styles.pixmap(QSize(16, 16), QIcon::Disabled).toImage());
    QImage drawn(16, 16, QImage::Format_ARGB32_Premultiplied), expected = drawn;
    // A new QImage holds whatever was in memory, so both start from the same transparent ground.
    drawn.fill(Qt::transparent);
    expected.fill(Qt::transparent);
    QPainter onDrawn(&drawn), onExpected(&expected);
    icon.paint(&onDrawn, QRect(0, 0, 16, 16));
    styles.paint(&onExpected, QRect(0, 0, 16, 16));
    onDrawn.end();
    onExpected.end();
    QCOMPARE(drawn, expected);
}

void WidgetsTest::thePlayingAreasBorderIsTheStylesPanel_data() {
    QTest::addColumn<int>("shadow");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<QSize>("size");
    QTest::newRow("raised, one line, the playing area's")
        << int(QFrame::Raised) << 1 << QSize(686, 360);
    QTest::newRow("raised, three lines") << int(QFrame::Raised) << 3 << QSize(40, 30);
    QTest::newRow("sunken, one line") << int(QFrame::Sunken) << 1 << QSize(40, 30);
    QTest::newRow("sunken, two lines") << int(QFrame::Sunken) << 2 << QSize(40, 30);
}

// The playing area draws its border itself, pixel for pixel as the style draws a panel's.
void WidgetsTest::thePlayingAreasBorderIsTheStylesPanel() {
    QFETCH(int, shadow);
    QFETCH(int, lineWidth);
    QFETCH(QSize, size);
    ShapePanel panel;
    QFrame styles;
    // The cast gives the list one element type; ShapePanel* and QFrame* together would not deduce.
    for (QFrame* frame : {static_cast<QFrame*>(&panel), &styles}) {
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Shadow(shadow));
        frame->setLineWidth(lineWidth);
        frame->setAutoFillBackground(true);
        frame->resize(size);
    }
    // grab() renders a widget without showing it. Shape, shadow, width, size and filling are
    // equal, so any difference comes from the panel's own painting.
    QCOMPARE(panel.grab().toImage(), styles.grab().toImage());
}

QTEST_MAIN(WidgetsTest)
#include "widgets.moc"

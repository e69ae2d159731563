// Tests of saved games: the 23-line format, File > Save and File > Load through the real dialogs,
// and the faults of the old game that they mend.
// SPDX-License-Identifier: MIT
#include "savedgamefiles.h"
#include "testsupport.h"

#include "game/tavorin.h"
#include "logic/errors.h"
#include "logic/rules.h"
#include "logic/savedgame.h"
#include "options/uops.h"
#include "widgets/application.h"
#include "widgets/choicelist.h"
#include "widgets/colorbar.h"
#include "widgets/controls.h"
#include "widgets/filedialog.h"
#include "widgets/showntext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <memory>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Answer = std::function<void(QWidget*)>;

namespace {

// Answers the modal windows an action opens, in order, each found by its own poll so that an
// answer may itself open the next one (as the file dialog's overwrite question does); a modal
// window beyond the answers given is rejected, so that no test waits for ever.
class ModalAnswers : public QObject {
public:
    // Polling starts here, so the object must exist before the call that opens the dialog: that
    // call blocks, and its nested event loop runs the timer.
    explicit ModalAnswers(QList<Answer> answers) : answers_(std::move(answers)) {
        pollFor(0, nullptr);
    }
    // Counts an answer when it begins, so a test can read it after the windows have closed to
    // learn how many came up.
    int answered() const { return answered_; }
    int unexpected() const { return unexpected_; }

private:
    // Waits for the window that answer number index is meant for. The one answered before is
    // passed along, as it may stay the active modal window for a while and must not be answered
    // twice.
    void pollFor(int index, QWidget* previous) {
        auto* poll = new QTimer(this);
        // The pointer clears itself when the window is destroyed, so a new window at the same
        // address is not taken for the old one.
        QPointer<QWidget> answeredBefore(previous);
        connect(poll, &QTimer::timeout, this, [this, poll, index, answeredBefore] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == answeredBefore.data())
                return;
            // This poll stops and the next one starts before the answer runs. An answer may block
            // inside a window it opens itself, and that window can then be answered just by a poll
            // already running.
            poll->stop();
            pollFor(index + 1, modal);
            if (index < answers_.size()) {
                ++answered_;
                answers_[index](modal);
            } else {
                // Beyond the list the window is still closed, or the call that opened it would not
                // return.
                ++unexpected_;
                qWarning("Unexpected modal window \"%s\"", qPrintable(modal->windowTitle()));
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        // The timer belongs to this object, so polls still waiting end with it.
        poll->start(5);
    }

    QList<Answer> answers_;
    int answered_ = 0;
    int unexpected_ = 0;
};

// Types the full name into the file dialog and accepts it, as the player would.
Answer chooseFile(const QString& path, std::function<void()> afterAccepting = {}) {
    // The path and the function are captured by value, since the answer runs later, from a timer.
    return [path, afterAccepting](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            qWarning("Expected a file dialog, found \"%s\"", qPrintable(modal->windowTitle()));
            modal->close();
            return;
        }
        // A row still selected in one of the dialog's lists could be taken instead of the typed
        // name, so the selections go first.
        for (auto* view : dialog->findChildren<QAbstractItemView*>())
            view->clearSelection();
        // The name field is found by the object name that Qt's own file dialog gives it.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own checks and its overwrite question still run.
        static_cast<QDialog*>(dialog)->accept(); // what its Open or Save button does
        // The dialog has accepted but its blocking call has not returned yet, so this runs before
        // the game touches the file.
        if (afterAccepting)
            afterAccepting();
    };
}

// The title, when asked for, is written while the dialog is open, so the string must live until
// the call that opened it returns.
Answer cancelDialog(QString* title = nullptr) {
    return [title](QWidget* modal) {
        if (title)
            *title = modal->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    };
}

// File > Load of this file through the open dialog: "loaded", the text of the message box it
// showed, or the message of the error it raised.
QString loadGame(const QString& path, std::function<void()> afterAccepting = {}) {
    QString shown;
    // The second answer waits for a message box and stays unused when the load shows none.
    ModalAnswers answers(
        {chooseFile(path, afterAccepting), pressButton(QStringLiteral("OK"), &shown)});
    try {
        // Calling the handler directly lets a GameError reach the catch below. Through the menu
        // action the program's own error report would come up instead.
        Form1->MenuItem15Click();
    } catch (const GameError& error) {
        return error.message();
    }
    // More than one answer means that a message box followed the file dialog, and its text is the
    // result.
    return answers.answered() > 1 ? shown : QStringLiteral("loaded");
}

// File > Save with this name typed in the save dialog, answering what follows with `more`:
// "saved", or the message of the error it raised.
QString saveGame(const QString& typed, QList<Answer> more = {}) {
    // The file dialog comes first; what follows, such as an overwrite question, gets the further
    // answers in order.
    ModalAnswers answers(QList<Answer>{chooseFile(typed)} + more);
    try {
        Form1->MenuItem14Click();
    } catch (const GameError& error) {
        return error.message();
    }
    // This means just that no GameError came: a save that the player refused by answering No ends
    // here too.
    return QStringLiteral("saved");
}

// Opening for writing cuts an existing file to nothing first. A failed check leaves this helper
// and marks the test as failed, but the caller runs on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// While it lives, the program may map no more than this many bytes beyond what it maps now.
// AddressSanitizer maps terabytes of its own and keeps its own limits: there it does nothing.
class RoomToGrow {
public:
    // The limit counts address space, so what is already mapped must be added: with a gibibyte of
    // room, a load that tries to map more fails at once.
    explicit RoomToGrow(qint64 bytes) {
#if !defined(__SANITIZE_ADDRESS__)
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly) || getrlimit(RLIMIT_AS, &before_) != 0)
            return;
        // The first number in statm is the program's whole size in pages, so it is multiplied by
        // the page size to give bytes.
        const qint64 mapped = statm.readAll().split(' ').value(0).toLongLong() * getpagesize();
        rlimit limit = before_;
        // Just the soft limit is lowered; the hard one stays, so an ordinary user can raise the
        // soft limit again afterwards.
        limit.rlim_cur = rlim_t(mapped + bytes);
        limited_ = setrlimit(RLIMIT_AS, &limit) == 0;
#else
        Q_UNUSED(bytes);
#endif
    }
    // The old limit is put back only when the new one took hold. If reading or setting it failed,
    // nothing was changed.
    ~RoomToGrow() {
        if (limited_)
            setrlimit(RLIMIT_AS, &before_);
    }
    // A copy would put the limit back when it died, while the first object still counts on it.
    RoomToGrow(const RoomToGrow&) = delete;
    RoomToGrow& operator=(const RoomToGrow&) = delete;

private:
    rlimit before_{};
    bool limited_ = false;
};

// How many copies of these bytes make about a megabyte.
qint64 megabyteOf(const QByteArray& bytes) {
    // The bytes must not be empty, as their size divides. For the two bytes "x\n" this gives
    // 524288 copies.
    return (qint64(1) << 20) / bytes.size();
}

// The widget must be a QLabel or a QLineEdit. The two share no text function, so the type decides
// which one is read.
QString text(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return qobject_cast<const QLineEdit*>(widget)->text();
}

// Takes 64 bits so that signed and unsigned counters and eight-bit steps pass through unchanged
// and print as numbers, not as characters.
QString number(std::int64_t value) {
    return QString::number(value);
}

// Flags become 1 or 0, so three check marks read as "0 1 0", the form that the level rows expect.
QString numbers(std::initializer_list<std::int64_t> values) {
    QStringList texts;
    for (std::int64_t value : values)
        texts << number(value);
    return texts.join(QLatin1Char(' '));
}

// Gives for example "clLime top 136 height 60", which shows in one line whether a load changed the
// colour, the size or the place.
QString paddle(const Shape* bar) {
    return QStringLiteral("%1 top %2 height %3")
        .arg(colorToText(bar->brushColor()), number(bar->y()), number(bar->height()));
}

// Everything a load writes, and what it must leave alone, as "name=value" lines.
QStringList gameState() {
    // Taken before and after an action and compared as lists; the names in the lines tell which
    // value differs.
    const TForm1* f = Form1;
    // Labels and counters are listed side by side because a load has to set both. The check marks
    // stand in the order Beginner, Intermediant, Expert.
    return {
        QStringLiteral("LblTimeUsed=") + text(f->LblTimeUsed),
        QStringLiteral("SecsPlayed=") + number(SecsPlayed),
        QStringLiteral("LblP1Score=") + text(f->LblP1Score),
        QStringLiteral("P1Score=") + number(P1Score),
        QStringLiteral("LblP2Score=") + text(f->LblP2Score),
        QStringLiteral("P2Score=") + number(P2Score),
        QStringLiteral("Label5=") + text(f->Label5),
        QStringLiteral("Label7=") + text(f->Label7),
        QStringLiteral("Ball=") + colorToText(f->Ball->brushColor()) + QStringLiteral(" at ") +
            numbers({f->Ball->x(), f->Ball->y()}),
        QStringLiteral("Paddle1=") + paddle(f->Paddle1),
        QStringLiteral("Paddle2=") + paddle(f->Paddle2),
        QStringLiteral("Level=") + numbers({f->MenuItem11->isChecked(), f->MenuItem9->isChecked(),
                                            f->MenuItem10->isChecked()}),
        QStringLiteral("Timer1=") + numbers({f->Timer1->interval(), f->Timer1->isActive()}),
        QStringLiteral("VerticalLev=") + number(VerticalLev),
        QStringLiteral("Keys=") + numbers({P1UpKey, P1DownKey, P2UpKey, P2DownKey}),
        QStringLiteral("Steps=") + numbers({Horizontal, Vertical, FractionSec}),
        QStringLiteral("BtnStart=") + number(f->BtnStart->isEnabled()),
        QStringLiteral("Pause=") +
            numbers({f->MenuItem12->isEnabled(), f->MenuItem12->isChecked()}),
        QStringLiteral("P1Name=") + frmops->P1Name->text(),
        QStringLiteral("P2Name=") + frmops->P2Name->text(),
        QStringLiteral("Auto=") +
            numbers({frmops->P1Auto->isChecked(), frmops->P2Auto->isChecked()}),
        QStringLiteral("IQ=") + numbers({frmops->P1IQ->position(), frmops->P2IQ->position()}),
        QStringLiteral("Sizes=") + numbers({frmops->P1Size->value(), frmops->P2Size->value()}),
        QStringLiteral("TestPaddles=") +
            numbers({frmops->TestPaddle1->height(), frmops->TestPaddle2->height()}),
    };
}

// The custom keys and the seven lists, which a load sets but a save does not hold.
QStringList customState() {
    // Kept apart from the saved values, so that the round trip can compare gameState between two
    // games without these.
    QStringList state;
    state << QStringLiteral("ChooseKeys=") +
                 numbers({P1UpChooseKey, P1DownChooseKey, P2UpChooseKey, P2DownChooseKey});
    // An entry names its list by the object name, so a difference points to the list concerned.
    for (ChoiceList* list : {frmops->P1Color, frmops->P2Color, frmops->BallColor, frmops->P1Up,
                             frmops->P1Down, frmops->P2Up, frmops->P2Down})
        state << list->objectName() + QLatin1Char('=') + list->text();
    return state;
}

// For the tests that expect no change at all, or the same result from two ways of loading.
QStringList everything() {
    return gameState() + customState();
}

// The user the save cases of an ordinary player run as: nobody when the tests run as root (as
// they do in CI), this user otherwise.
struct Player {
    uid_t uid;
    gid_t gid;
};

// The effective user decides, since that is the one the system checks when files are opened or
// given away.
bool runAsRoot() {
    return ::geteuid() == 0;
}

Player player() {
    if (!runAsRoot())
        return {::geteuid(), ::getegid()};
    // The entry lies in storage that the C library may use again, so the numbers are copied out at
    // once.
    const passwd* nobody = ::getpwnam("nobody");
    // Where the system knows no such user, 65534 stands in for both the user and the group.
    return nobody ? Player{nobody->pw_uid, nobody->pw_gid} : Player{65534, 65534};
}

// An ordinary user already owns what the test has made and could not give it away, so nothing is
// done then.
void giveToPlayer(const QString& path) {
    if (runAsRoot())
        QCOMPARE(::chown(QFile::encodeName(path).constData(), player().uid, player().gid), 0);
}

// Sets the exact permissions, which the process's file mask would have trimmed had they been given
// on creation.
void setMode(const QString& path, int mode) {
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

// A missing file gives a status of zeros instead of a failure, so a test can ask before the first
// save. The word struct is needed because stat is also a function.
struct stat fileStatus(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        status.st_ino = 0;
    return status;
}

} // namespace

// Most tests build their own GameWindows, which gives them a new game behind Form1, frmops and the
// global counters, and a temporary folder for the files. The slots run in the order declared, and
// some of the tests share their table of rows with no other.
class SavedGameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    // First, while no file dialog has run in this process yet.
    void aRunThatSavesAndLoadsKeepsNoSettings_data();
    void aRunThatSavesAndLoadsKeepsNoSettings();

private:
    // A copy of this program that an ordinary player may run, made once.
    QString playersProgram();
    // Made at the first request and kept until the test object goes, so later rows run the same
    // copy.
    std::unique_ptr<QTemporaryDir> playersProgramFolder_;
    // A member and not a local, so the home folder outlasts the tests that use it.
    QTemporaryDir freshHome_;

private slots:

    // File > Save.
    void saveRightAfterStartUpWritesTheFixtureAndKeepsTheName();
    void cancellingSaveWritesNothing();
    void savedValuesAreTheEffectiveOnesInTheirForms();
    void savingTwiceReplacesTheWholeFile();

    // File > Load.
    void cancellingLoadChangesNothingAndTheRallyGoesOn();
    void roundTripBringsEveryValueBack();
    void levelLine_data();
    void levelLine();
    void autoLine_data();
    void autoLine();
    void colourLine_data();
    void colourLine();
    void aDownKeyKeepsEightBitsAndTheCustomKeySixteen();
    void aNameWithEqualsAndItsOwnKeySurvives();
    void everyKindOfLineEndLoadsAlike_data();
    void everyKindOfLineEndLoadsAlike();
    void aCorruptFileIsReportedAndChangesNothing_data();
    void aCorruptFileIsReportedAndChangesNothing();
    void aFileTooShortIsAListErrorAndChangesNothing_data();
    void aFileTooShortIsAListErrorAndChangesNothing();
    void aFilePickedByMistakeIsReadOnlyAsFarAsAGameGoes_data();
    void aFilePickedByMistakeIsReadOnlyAsFarAsAGameGoes();
    void aMissingFileCannotBeOpened();
    void theErrorReportShowsALoadError();
    void countersFollowTheLoadedTexts();
    void loadingTheStartupFileMidRallyResetsTheCountersAndLeavesTheRallyRunning();
    void aSizeOutsideTheRangeSetsTheSpinEditToItsBoundAndThePaddleToTwelveTimes();

    // The mended faults.
    void aValueThatDoesNotConvertAppliesNothing();
    void aFolderNamedWithTvgIsKept();
    void anExistingFileOfTheWrittenNameIsAskedAbout_data();
    void anExistingFileOfTheWrittenNameIsAskedAbout();
    void theNameAsTypedIsAskedAboutOnlyOnce();
    void aLongFileNameIsAskedAboutInPart();
    void aSaveThatFailsLeavesTheExistingFileAsItWas();
    void loadingWithOptionsOpenThenOkKeepsTheLoadedColours();
    void aNamePastedWithLineBreaksIsSavedAsOneLineAndLoadsBack_data();
    void aNamePastedWithLineBreaksIsSavedAsOneLineAndLoadsBack();
    void aNameInAnyScriptSurvivesASaveAndALoad_data();
    void aNameInAnyScriptSurvivesASaveAndALoad();
    void everyFixtureLoadsAndSavesByteForByte_data();
    void everyFixtureLoadsAndSavesByteForByte();
    void aTwoMegabyteValueIsReportedInPart();
    void aTwoMegabyteNameIsShownInPartAndSavedWhole();
    void aSaveKeepsWhatItCanOfTheFileItReplaces_data();
    void aSaveKeepsWhatItCanOfTheFileItReplaces();
    void aSaveByAnOrdinaryPlayerWritesWhereADirectWriteWould_data();
    void aSaveByAnOrdinaryPlayerWritesWhereADirectWriteWould();
    void loadingDuringARallyLeavesTheNextTickWhereItWas();
};

void SavedGameTest::initTestCase() {
    // A new player's home and configuration folder, for the whole run: whatever Qt would keep of
    // its dialogs would go there.
    QVERIFY(freshHome_.isValid());
    QVERIFY(QDir(freshHome_.path()).mkpath(QStringLiteral("home")));
    QVERIFY(QDir(freshHome_.path()).mkpath(QStringLiteral("config")));
    // Set before the first test builds its windows, since the environment holds for the whole
    // process from here on.
    qputenv("HOME", QFile::encodeName(freshHome_.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(freshHome_.filePath(QStringLiteral("config"))));
}

void SavedGameTest::cleanup() {
    // Runs after each row. A modal window left open would catch the input meant for the next one.
    QVERIFY(!QApplication::activeModalWidget());
}

void SavedGameTest::aRunThatSavesAndLoadsKeepsNoSettings_data() {
    QTest::addColumn<bool>("leftBehind");
    // Qt's settings file of another program, naming its own last folder: the game reads none of
    // it (its first file dialog opens in the working folder), nor changes it.
    QTest::newRow("another program's settings file") << true;
    QTest::newRow("a new player") << false;
}

void SavedGameTest::aRunThatSavesAndLoadsKeepsNoSettings() {
    QFETCH(bool, leftBehind);
    const QDir config(qEnvironmentVariable("XDG_CONFIG_HOME"));
    const QDir home(qEnvironmentVariable("HOME"));
    QTemporaryDir elsewhere;
    const QString settingsFile = config.filePath(QStringLiteral("QtProject.conf"));
    // History and last folder both point to a folder the game does not use, so picking up either
    // shows in the checks below.
    const QByteArray settings =
        "[FileDialog]\nhistory=" + QUrl::fromLocalFile(elsewhere.path()).toEncoded() +
        "\nlastVisited=" + QUrl::fromLocalFile(elsewhere.path()).toEncoded() +
        "\nqtVersion=" + QT_VERSION_STR + "\n";
    // Each row starts from an empty folder, whatever a row before it left.
    QVERIFY(QDir(config.path()).removeRecursively() && config.mkpath(QStringLiteral(".")));
    if (leftBehind)
        writeBytes(settingsFile, settings);
    // Hidden entries count too, as settings are often kept in files whose names begin with a dot.
    const auto entries = [](const QDir& folder) {
        return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // Listed after the foreign settings file is written, so that file belongs to the expected
    // state in the first row.
    const QStringList configBefore = entries(config), homeBefore = entries(home);
    QString openedIn;
    QStringList history;
    {
        // The windows are gone at the end of this block, so anything written while they close is
        // seen by the comparisons after it.
        GameWindows windows;
        QTemporaryDir games;
        const QString name = games.filePath(QStringLiteral("kept"));
        {
            // The folder and history are read inside the answer, while the dialog is still open,
            // and it is then cancelled.
            ModalAnswers answers({[&openedIn, &history](QWidget* modal) {
                if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                    openedIn = dialog->directory().absolutePath();
                    history = dialog->history();
                }
                qobject_cast<QDialog*>(modal)->reject();
            }});
            Form1->MenuItem15Click();
        }
        QCOMPARE(saveGame(name), QStringLiteral("saved"));
        QCOMPARE(loadGame(name + QStringLiteral(".TVG")), QStringLiteral("loaded"));
    }
    // An empty folder would mean that no file dialog came up and that the next checks prove
    // nothing.
    QVERIFY(!openedIn.isEmpty());
    QCOMPARE(openedIn, QDir::current().absolutePath());
    QVERIFY2(!history.contains(elsewhere.path()), qPrintable(history.join(u' ')));
    // One cancelled load, a save and a load must leave both folders with the entries they had.
    QCOMPARE(entries(config), configBefore);
    QCOMPARE(entries(home), homeBefore);
    if (leftBehind)
        QCOMPARE(fileBytes(settingsFile), settings);
}

void SavedGameTest::saveRightAfterStartUpWritesTheFixtureAndKeepsTheName() {
    GameWindows windows;
    QTemporaryDir dir;
    QCOMPARE(saveGame(dir.filePath(QStringLiteral("start"))), QStringLiteral("saved"));
    // The typed name has no ending; the file gets .TVG, and its bytes equal the start-up fixture.
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("start.TVG"))), startupFixture());
    // Hidden files are listed as well, so a temporary file left beside the game would fail this.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"start.TVG"});
    // The dialog keeps the name as typed, without the ending added for the file.
    QCOMPARE(Form1->SaveDialog1->fileName(), dir.filePath(QStringLiteral("start")));
    // The next Save offers the kept name.
    QString offered;
    // The field shows the name without its folder. The answer reads it and cancels, so nothing
    // more is written.
    ModalAnswers answers({[&offered](QWidget* modal) {
        offered = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        qobject_cast<QDialog*>(modal)->reject();
    }});
    Form1->MenuItem14Click();
    QCOMPARE(offered, QStringLiteral("start"));
}

void SavedGameTest::cancellingSaveWritesNothing() {
    GameWindows windows;
    QTemporaryDir dir;
    const QStringList before = everything();
    // A cancelled dialog has no name, and an ending added to nothing would make a file called .TVG
    // in the working folder. So that folder is compared too.
    const QStringList here = QDir::current().entryList(QDir::AllEntries | QDir::Hidden);
    QString title;
    {
        ModalAnswers answers({cancelDialog(&title)});
        Form1->MenuItem14Click();
        // One answer means that the save dialog came up and no question followed the cancel.
        QCOMPARE(answers.answered(), 1);
    }
    QCOMPARE(title, QStringLiteral("Save Game As"));
    QVERIFY(Form1->SaveDialog1->fileName().isEmpty());
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::Hidden), here);
    QVERIFY(!QFile::exists(QStringLiteral(".TVG")));
    QCOMPARE(everything(), before);
}

void SavedGameTest::savedValuesAreTheEffectiveOnesInTheirForms() {
    GameWindows windows;
    QTemporaryDir dir;
    // The label is set to 17 and the counter to 99 so that the file shows which of the two was
    // written.
    setCaption(Form1->LblTimeUsed, QStringLiteral("17"));
    SecsPlayed = 99; // the label is saved, not the counter
    Form1->Ball->setBrushColor(rgbColor(255, 128, 0));
    Form1->Paddle1->setBrushColor(rgbColor(192, 192, 192));
    // 255 is the largest code an eight-bit key can hold; it must come out as 255 and not as -1.
    P1DownKey = 255;
    frmops->P1Name->clear();
    frmops->P2Auto->setChecked(true);
    frmops->P2IQ->setPosition(9);
    Form1->applyLevel(2);
    // The ending typed in small letters is replaced, not added to: the file read back is
    // forms.TVG.
    QCOMPARE(saveGame(dir.filePath(QStringLiteral("forms.tvg"))), QStringLiteral("saved"));
    // The list counts from 0, so value(1) is the second line of the file and value(22) the last.
    const QStringList lines =
        LineList::loadFromFile(dir.filePath(QStringLiteral("forms.TVG"))).lines();
    QCOMPARE(lines.value(1), QStringLiteral("GameTime=17"));
    // A colour without a name is written in hexadecimal with blue first and red last: 255, 128, 0
    // becomes 00 80 FF. The grey of the paddle has a name and is written as clSilver.
    QCOMPARE(lines.value(2), QStringLiteral("BallColour=$000080FF"));
    // An empty name keeps its line; leaving it out would move the later lines up.
    QCOMPARE(lines.value(6), QStringLiteral("PlayerOneName="));
    QCOMPARE(lines.value(9), QStringLiteral("PlayerOneColour=clSilver"));
    QCOMPARE(lines.value(10), QStringLiteral("PlayerOneDown=255"));
    QCOMPARE(lines.value(16), QStringLiteral("PlayerTwoAuto=TRUE"));
    QCOMPARE(lines.value(17), QStringLiteral("PlayerTwoPosition=9"));
    QCOMPARE(lines.value(22), QStringLiteral("Level=2"));
}

void SavedGameTest::savingTwiceReplacesTheWholeFile() {
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("twice.TVG"));
    // The first file is the longer one, so writing the second over it without cutting it would
    // leave a tail.
    frmops->P1Name->setText(QStringLiteral("A much longer name than the next one"));
    QCOMPARE(saveGame(name), QStringLiteral("saved"));
    frmops->P1Name->setText(QStringLiteral("Player 1"));
    // The typed name now exists, so the dialog's own question has to be answered.
    QCOMPARE(saveGame(name, {pressButton(QStringLiteral("&Yes"))}), QStringLiteral("saved"));
    QCOMPARE(fileBytes(name), startupFixture());
}

void SavedGameTest::cancellingLoadChangesNothingAndTheRallyGoesOn() {
    GameWindows windows;
    // A rally whose next tick comes after the test, however slow the machine.
    Form1->Timer1->setInterval(1000000);
    // The timer really runs, so the check at the end shows that neither the dialog nor the cancel
    // stopped it.
    Form1->Timer1->start();
    const QStringList before = everything();
    QString title;
    {
        ModalAnswers answers({cancelDialog(&title)});
        Form1->MenuItem15Click();
        QCOMPARE(answers.answered(), 1);
    }
    QCOMPARE(title, QStringLiteral("Open Tavorin Game"));
    QCOMPARE(everything(), before);
    QVERIFY(Form1->Timer1->isActive());
}

void SavedGameTest::roundTripBringsEveryValueBack() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("every.TVG"));
    QStringList saved;
    {
        GameWindows windows;
        // The label and its counter get the same number, because the load writes both and the two
        // snapshots are compared whole.
        setCaption(Form1->LblTimeUsed, QStringLiteral("4321"));
        SecsPlayed = 4321;
        setCaption(Form1->LblP1Score, QStringLiteral("7"));
        P1Score = 7;
        setCaption(Form1->LblP2Score, QStringLiteral("12"));
        P2Score = 12;
        Form1->Ball->setBrushColor(rgbColor(255, 128, 0));
        Form1->Paddle1->setBrushColor(clCream);
        Form1->Paddle2->setBrushColor(std::int32_t(0x8000000Fu)); // clBtnFace, kept as the value
        // The four keys differ from each other, so two keys swapped in the file would show.
        P1UpKey = 87;
        P1DownKey = 200;
        P2UpKey = 104;
        P2DownKey = 17;
        // The name holds an equals sign, its own key and an 8-bit letter, and the other looks like
        // the file's section header. All of it must come back as plain text.
        frmops->P1Name->setText(QStringLiteral("Ann = PlayerOneName=\xe9"));
        frmops->P2Name->setText(QStringLiteral("[Player2]"));
        frmops->P1Auto->setChecked(true);
        frmops->P2Auto->setChecked(false);
        frmops->P1IQ->setPosition(4);
        frmops->P2IQ->setPosition(1);
        frmops->P1Size->setValue(10);
        frmops->P2Size->setValue(1);
        // As the Options dialog's OK leaves them.
        setCaption(Form1->Label5, frmops->P1Name->text() + QStringLiteral("'s Score"));
        setCaption(Form1->Label7, frmops->P2Name->text() + QStringLiteral("'s Score"));
        // A size step is twelve pixels: 10 gives 120 and 1 gives 12, the two ends of the range.
        setHeight(Form1->Paddle1, 120);
        setHeight(frmops->TestPaddle1, 120);
        setHeight(Form1->Paddle2, 12);
        setHeight(frmops->TestPaddle2, 12);
        Form1->applyLevel(3);
        // Taken before the save, so a save that changed the game would show as a difference as
        // well.
        saved = gameState();
        QCOMPARE(saveGame(name), QStringLiteral("saved"));
    }
    GameWindows windows; // a new game
    // A new game must differ from the saved one, or the comparison after the load would hold
    // without loading anything.
    QVERIFY(gameState() != saved);
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    QCOMPARE(gameState(), saved);
    // A loaded colour or key need not be among a list's entries, so the lists go to their last
    // entry, which stands for a custom choice.
    for (ChoiceList* list : {frmops->P1Color, frmops->P2Color, frmops->BallColor, frmops->P1Up,
                             frmops->P1Down, frmops->P2Up, frmops->P2Down}) {
        QCOMPARE(list->text(), QStringLiteral("Choose..."));
        QCOMPARE(list->itemIndex(), list->count() - 1);
    }
    // The custom keys follow the loaded ones, since with the lists on the custom entry they are
    // what OK puts in force.
    QCOMPARE(P1UpChooseKey, 87);
    QCOMPARE(P1DownChooseKey, 200);
    QCOMPARE(P2UpChooseKey, 104);
    QCOMPARE(P2DownChooseKey, 17);
    const QStringList loaded = everything();
    frmops->show();
    // Pressing OK with nothing changed must leave the loaded values as they are, including colours
    // and keys that have no entry of their own.
    frmops->OkClick();
    frmops->hide();
    QCOMPARE(everything(), loaded);
}

// A new game has Beginner checked and 100 ms but a vertical level of 0, while applying Beginner
// gives 10. A 0 in a row therefore shows that no level was applied.
void SavedGameTest::levelLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("level"); // the check marks of Beginner, Intermediant, Expert
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("verticalLevel");
    QTest::newRow("with its key") << "Level=2"
                                  << "loaded"
                                  << "0 1 0" << 75 << 22;
    QTest::newRow("without its key") << "2"
                                     << "loaded"
                                     << "0 1 0" << 75 << 22;
    QTest::newRow("expert") << "Level=3"
                            << "loaded"
                            << "0 0 1" << 50 << 40;
    // A number without a level is no error: the other values are applied and the level stays as it
    // was.
    QTest::newRow("no such level: unchanged, load completes") << "Level=7"
                                                              << "loaded"
                                                              << "1 0 0" << 100 << 0;
    // The key is matched by case, so it is not taken off here and the whole line is read as the
    // number.
    QTest::newRow("key in other case: integer error, nothing applied")
        << "level=2"
        << "\"level=2\" is an invalid integer"
        << "1 0 0" << 100 << 0;
}

void SavedGameTest::levelLine() {
    QFETCH(QString, line);
    QFETCH(QString, outcome);
    QFETCH(QString, level);
    QFETCH(int, interval);
    QFETCH(int, verticalLevel);
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("level.TVG"));
    // Lines are counted from 1 here, so 23 is the last line, the level.
    QByteArray bytes = startupWith(23, line);
    // One value near the start of the file and one further on are changed too; they show whether
    // the rest was applied or held back.
    bytes.replace("GameTime=0", "GameTime=55");
    bytes.replace("PlayerTwoName=Player 2", "PlayerTwoName=Last");
    writeBytes(name, bytes);
    QCOMPARE(loadGame(name), outcome);
    QCOMPARE(numbers({Form1->MenuItem11->isChecked(), Form1->MenuItem9->isChecked(),
                      Form1->MenuItem10->isChecked()}),
             level);
    QCOMPARE(Form1->Timer1->interval(), interval);
    QCOMPARE(int(VerticalLev), verticalLevel);
    // A level line that does not convert must hold back the earlier lines as well, so the time
    // stays 0 and the name Player 2.
    const bool loaded = outcome == QStringLiteral("loaded");
    QCOMPARE(Form1->LblTimeUsed->text(), loaded ? QStringLiteral("55") : QStringLiteral("0"));
    QCOMPARE(frmops->P2Name->text(), loaded ? QStringLiteral("Last") : QStringLiteral("Player 2"));
}

void SavedGameTest::autoLine_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("checked");
    QTest::newRow("TRUE") << "TRUE"
                          << "loaded" << true;
    QTest::newRow("true") << "true"
                          << "loaded" << true;
    QTest::newRow("True") << "True"
                          << "loaded" << true;
    QTest::newRow("1") << "1"
                       << "loaded" << true;
    // A number counts as a boolean: zero in any spelling is false, and 1 in the row above is true.
    QTest::newRow("0.0") << "0.0"
                         << "loaded" << false;
    QTest::newRow("fAlSe") << "fAlSe"
                           << "loaded" << false;
    // The box starts unchecked, so false here means unchanged; the message shows that the load was
    // given up.
    QTest::newRow("yes") << "yes"
                         << "\"yes\" is not a valid boolean." << false;
}

void SavedGameTest::autoLine() {
    QFETCH(QString, value);
    QFETCH(QString, outcome);
    QFETCH(bool, checked);
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("auto.TVG"));
    writeBytes(name, startupWith(8, QStringLiteral("PlayerOneAuto=") + value));
    QCOMPARE(loadGame(name), outcome);
    QCOMPARE(frmops->P1Auto->isChecked(), checked);
}

// Four ways to write one colour: the name in either case, and the number, where $0000FF00 is
// 65280.
void SavedGameTest::colourLine_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("clLime") << "clLime";
    QTest::newRow("CLLIME") << "CLLIME";
    QTest::newRow("hexadecimal") << "$0000FF00";
    QTest::newRow("decimal") << "65280";
}

void SavedGameTest::colourLine() {
    QFETCH(QString, value);
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("colour.TVG"));
    writeBytes(name, startupWith(19, QStringLiteral("PlayerTwoColour=") + value));
    // The paddle must not be lime beforehand, or the check after the load would say nothing.
    QCOMPARE(Form1->Paddle2->brushColor(), clRed);
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    QCOMPARE(Form1->Paddle2->brushColor(), clLime);
    QCOMPARE(frmops->P2Color->text(), QStringLiteral("Choose..."));
}

// The key in force keeps the low eight bits and the custom key the low sixteen, so one line in the
// file can give two different numbers.
void SavedGameTest::aDownKeyKeepsEightBitsAndTheCustomKeySixteen() {
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("keys.TVG"));
    // 321 is 256 + 65: the key becomes 65, while the custom key keeps 321.
    QByteArray bytes = startupWith(11, QStringLiteral("PlayerOneDown=321"));
    // -1 has all its bits set, so it becomes 255 in eight bits and 65535 in sixteen.
    bytes.replace("PlayerTwoUp=38", "PlayerTwoUp=-1");
    writeBytes(name, bytes);
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    QCOMPARE(P1DownKey, 65);
    QCOMPARE(P1DownChooseKey, 321);
    QCOMPARE(frmops->P1Down->itemIndex(), 10);
    QCOMPARE(P2UpKey, 255);
    QCOMPARE(P2UpChooseKey, 65535);
    // This line was left alone, and 81 fits in eight bits, so both numbers agree.
    QCOMPARE(P1UpKey, 81);
    QCOMPARE(P1UpChooseKey, 81);
}

void SavedGameTest::aNameWithEqualsAndItsOwnKeySurvives() {
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("names.TVG"));
    // The key is taken off the front once. Taking it off wherever it occurs, or splitting at the
    // last equals sign, would lose part of the name.
    QByteArray bytes = startupWith(7, QStringLiteral("PlayerOneName=PlayerOneName=a=b"));
    bytes.replace("PlayerTwoName=Player 2", "PlayerTwoName=");
    writeBytes(name, bytes);
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    QCOMPARE(frmops->P1Name->text(), QStringLiteral("PlayerOneName=a=b"));
    QCOMPARE(Form1->Label5->text(), QStringLiteral("PlayerOneName=a=b's Score"));
    // A line with nothing after its key gives an empty name, not an error and not the old name.
    QCOMPARE(frmops->P2Name->text(), QString());
    QCOMPARE(Form1->Label7->text(), QStringLiteral("'s Score"));
}

// A CR LF pair is one end; a CR or an LF alone is one as well.
void SavedGameTest::everyKindOfLineEndLoadsAlike_data() {
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR only") << QByteArray("\r");
    QTest::newRow("LF only") << QByteArray("\n");
    // LF ends the line, and the CR after it then ends an empty one.
    QTest::newRow("LF CR, read as two ends") << QByteArray("\n\r");
}

void SavedGameTest::everyKindOfLineEndLoadsAlike() {
    QFETCH(QByteArray, lineEnd);
    QTemporaryDir dir;
    QStringList lines = startupLines();
    lines[1] = QStringLiteral("GameTime=31");
    lines[6] = QStringLiteral("PlayerOneName=Crlf");
    lines[22] = QStringLiteral("Level=3");
    QStringList withBoth;
    {
        // The state after loading the file with both characters is the measure for the other
        // kinds. These windows are gone before the next game is built.
        GameWindows windows;
        writeBytes(dir.filePath(QStringLiteral("both.TVG")), joined(lines));
        QCOMPARE(loadGame(dir.filePath(QStringLiteral("both.TVG"))), QStringLiteral("loaded"));
        withBoth = everything();
    }
    GameWindows windows;
    const QString name = dir.filePath(QStringLiteral("other.TVG"));
    // This row expects the opposite of the others, so it is finished here.
    if (lineEnd == "\n\r") {
        // A blank line after every line moves the headers: the file is corrupt.
        writeBytes(name, joined(lines, "\n\r"));
        QCOMPARE(loadGame(name), QStringLiteral("Error: Corrupt  file."));
        return;
    }
    writeBytes(name, joined(lines, lineEnd.constData()));
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    QCOMPARE(everything(), withBoth);
}

void SavedGameTest::aCorruptFileIsReportedAndChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QStringList blankBefore14 = startupLines();
    blankBefore14.insert(13, QString());
    QTest::newRow("line 1") << startupWith(1, QStringLiteral("[General] "));
    QTest::newRow("line 5") << startupWith(5, QStringLiteral("[player1]"));
    QTest::newRow("line 14 moved by a blank line") << joined(blankBefore14);
    // The length is given because the bytes contain zeros, at which a plain string would end.
    QTest::newRow("not a game at all") << QByteArray("MZ\x90\0\3\0\0\0", 8);
}

void SavedGameTest::aCorruptFileIsReportedAndChangesNothing() {
    QFETCH(QByteArray, bytes);
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("corrupt.TVG"));
    writeBytes(name, bytes);
    const QStringList before = everything();
    QCOMPARE(loadGame(name), QStringLiteral("Error: Corrupt  file."));
    QCOMPARE(everything(), before);
}

// The message names the first index that is missing, which equals the number of lines there are:
// with 4 lines, index 4 is out of bounds.
void SavedGameTest::aFileTooShortIsAListErrorAndChangesNothing_data() {
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << 0 << "List index (0) out of bounds";
    QTest::newRow("4 lines") << 4 << "List index (4) out of bounds";
    QTest::newRow("13 lines") << 13 << "List index (13) out of bounds";
    QTest::newRow("20 lines") << 20 << "List index (20) out of bounds";
    QTest::newRow("22 lines") << 22 << "List index (22) out of bounds";
}

void SavedGameTest::aFileTooShortIsAListErrorAndChangesNothing() {
    QFETCH(int, lineCount);
    QFETCH(QString, message);
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("short.TVG"));
    QStringList lines = startupLines().mid(0, lineCount);
    // A file of no lines has no second one to change. In the others the time of 8 would show if
    // values were applied before the file proved too short.
    if (lineCount > 1)
        lines[1] = QStringLiteral("GameTime=8");
    writeBytes(name, joined(lines));
    const QStringList before = everything();
    QCOMPARE(loadGame(name), message);
    QCOMPARE(everything(), before);
}

// The size is much larger than a game. What counts is how soon the load can decide: at a header
// that does not match, or after the last line of a game.
void SavedGameTest::aFilePickedByMistakeIsReadOnlyAsFarAsAGameGoes_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("repeated"); // written after the start, again and again
    QTest::addColumn<qint64>("size");         // the file's size; what is not written reads as zeros
    QTest::addColumn<QString>("answer");
    constexpr qint64 megabyte = 1 << 20;
    constexpr qint64 terabyte = qint64(1) << 40;
    const QString corrupt = QStringLiteral("Error: Corrupt  file.");
    const QByteArray game = startupWith(2, QStringLiteral("GameTime=77"));
    QTest::newRow("300 MB, no line break")
        << QByteArray() << QByteArray() << 300 * megabyte << corrupt;
    QTest::newRow("30 million short lines")
        << QByteArray() << QByteArray("x\n") << 60 * megabyte << corrupt;
    // The lines after the game are not looked at, so the load succeeds with the time of 77 from
    // its second line.
    QTest::newRow("a game, then 100 MB of lines")
        << game << QByteArray("more\r\n") << game.size() + 100 * megabyte << "loaded";
    // A file larger than any memory: the game reads no further than a game goes.
    QTest::newRow("a terabyte, no line break")
        << QByteArray() << QByteArray() << terabyte << corrupt;
    // The header's text is there but its line does not end, so it is not the header; the load must
    // find this out without reading to the end.
    QTest::newRow("a first header running on for a terabyte")
        << QByteArray("[General]") << QByteArray() << terabyte << corrupt;
    QTest::newRow("the second header running on for a terabyte")
        << joined(startupLines().mid(0, 4)) + "[Player1]" << QByteArray() << terabyte << corrupt;
    QTest::newRow("a game, then a terabyte") << game << QByteArray() << terabyte << "loaded";
}

void SavedGameTest::aFilePickedByMistakeIsReadOnlyAsFarAsAGameGoes() {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, repeated);
    QFETCH(qint64, size);
    QFETCH(QString, answer);
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("video.TVG"));
    {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(start);
        if (!repeated.isEmpty()) {
            // Writing blocks of about a megabyte keeps the number of writes low: 60 MB take 60 of
            // them.
            const QByteArray block = repeated.repeated(qsizetype(megabyteOf(repeated)));
            // Whole blocks are written while they fit, so the size asked for is not passed.
            while (file.size() + block.size() <= size)
                QCOMPARE(file.write(block), block.size());
        }
        // Growing the file writes no data. On file systems with sparse files the terabyte takes up
        // hardly any disk space.
        QVERIFY(file.resize(size));
    }
    const QStringList before = everything();
    {
        // A game that read the whole file would run out of this room, not out of the machine's.
        const RoomToGrow room(qint64(1) << 30);
        QCOMPARE(loadGame(name), answer);
    }
    // The time read from the game's second line shows that the load was carried out and not just
    // passed over.
    if (answer == QStringLiteral("loaded")) {
        QCOMPARE(Form1->LblTimeUsed->text(), QStringLiteral("77"));
        QCOMPARE(SecsPlayed, 77u);
    } else {
        QCOMPARE(everything(), before);
    }
}

void SavedGameTest::aMissingFileCannotBeOpened() {
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("gone.TVG"));
    // The file must exist at first, as the open dialog does not accept a missing one.
    writeBytes(name, startupFixture());
    const QStringList before = everything();
    // The file goes after the dialog has accepted it, before the game reads it.
    QCOMPARE(loadGame(name, [name] { QFile::remove(name); }),
             QStringLiteral("Unable to open file \"%1\"").arg(name));
    QCOMPARE(everything(), before);
}

void SavedGameTest::theErrorReportShowsALoadError() {
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bad.TVG"));
    writeBytes(name, startupWith(13, QStringLiteral("PlayerOneSize=five")));
    QString report;
    ModalAnswers answers({chooseFile(name), pressButton(QStringLiteral("OK"), &report)});
    // Started through the menu action, so the error does not come back to the test but goes to the
    // program's own report.
    Form1->MenuItem15->trigger();
    // Two answers: the file dialog and the report.
    QCOMPARE(answers.answered(), 2);
    QCOMPARE(report, errorReportText(QStringLiteral("\"five\" is an invalid integer")));
}

void SavedGameTest::countersFollowTheLoadedTexts() {
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("counters.TVG"));
    // The counters start above zero, so a 0 afterwards comes from the load.
    SecsPlayed = 40;
    P1Score = 3;
    P2Score = 4;
    // The label takes any text, while the counter needs a number: "a while" is shown as it is and
    // counts as 0.
    QByteArray bytes = startupWith(2, QStringLiteral("GameTime=a while"));
    bytes.replace("PlayerOneScore=0", "PlayerOneScore=-2");
    bytes.replace("PlayerTwoScore=0", "PlayerTwoScore=12");
    writeBytes(name, bytes);
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    QCOMPARE(Form1->LblTimeUsed->text(), QStringLiteral("a while"));
    QCOMPARE(SecsPlayed, 0u);
    QCOMPARE(Form1->LblP1Score->text(), QStringLiteral("-2"));
    // A score may be negative, and text and counter still agree.
    QCOMPARE(P1Score, -2);
    QCOMPARE(P2Score, 12);
}

// Sets up the state of a rally by hand, so that what a load must reset and what it must leave
// alone can be told apart.
void SavedGameTest::loadingTheStartupFileMidRallyResetsTheCountersAndLeavesTheRallyRunning() {
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("start.TVG"));
    writeBytes(name, startupFixture());
    SecsPlayed = 75;
    setCaption(Form1->LblTimeUsed, QStringLiteral("75"));
    P1Score = 2;
    setCaption(Form1->LblP1Score, QStringLiteral("2"));
    P2Score = 5;
    setCaption(Form1->LblP2Score, QStringLiteral("5"));
    // The steps, the fraction of a second and the places of ball and paddle are not in the file,
    // so they must stay as they are here.
    Horizontal = -6;
    Vertical = 3;
    FractionSec = 11;
    setTop(Form1->Paddle1, 20);
    setLeft(Form1->Ball, 100);
    // During a rally Start is off and Pause is on; a load must not put the buttons back as before
    // a game.
    Form1->BtnStart->setEnabled(false);
    Form1->MenuItem12->setEnabled(true);
    Form1->applyLevel(2);
    // An interval other than the level's, long enough that no tick comes while the open dialog
    // runs; the load sets the level's and the rally runs on.
    Form1->Timer1->setInterval(1000000);
    Form1->Timer1->start();
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    QCOMPARE(Form1->LblTimeUsed->text(), QStringLiteral("0"));
    QCOMPARE(Form1->LblP1Score->text(), QStringLiteral("0"));
    QCOMPARE(Form1->LblP2Score->text(), QStringLiteral("0"));
    QCOMPARE(SecsPlayed, 0u);
    QCOMPARE(P1Score, 0);
    QCOMPARE(P2Score, 0);
    QCOMPARE(Form1->Label5->text(), QStringLiteral("Player 1's Score"));
    QCOMPARE(Form1->Label7->text(), QStringLiteral("Player 2's Score"));
    QVERIFY(Form1->MenuItem11->isChecked());
    // The file holds level 1, so both the odd interval set above and level 2 give way to 100 ms.
    QCOMPARE(Form1->Timer1->interval(), 100);
    QCOMPARE(int(VerticalLev), 10);
    QVERIFY(Form1->Timer1->isActive());
    QCOMPARE(numbers({Horizontal, Vertical, FractionSec}), QStringLiteral("-6 3 11"));
    QCOMPARE(Form1->Paddle1->y(), 20);
    QCOMPARE(Form1->Ball->x(), 100);
    QVERIFY(!Form1->BtnStart->isEnabled());
    QVERIFY(Form1->MenuItem12->isEnabled());
}

void SavedGameTest::aSizeOutsideTheRangeSetsTheSpinEditToItsBoundAndThePaddleToTwelveTimes() {
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("sizes.TVG"));
    // The paddle is 15 * 12 = 180 high although the size field stops at its bound of 10: the
    // height follows the number in the file, not the field.
    QByteArray bytes = startupWith(13, QStringLiteral("PlayerOneSize=15"));
    // -2147483648 * 12 is a multiple of 2^32, so in 32 bits the height comes to 0, while the field
    // stops at 1.
    bytes.replace("PlayerTwoSize=5", "PlayerTwoSize=-2147483648");
    writeBytes(name, bytes);
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    QCOMPARE(frmops->P1Size->value(), 10);
    QCOMPARE(Form1->Paddle1->height(), 180);
    QCOMPARE(frmops->TestPaddle1->height(), 180);
    QCOMPARE(frmops->P2Size->value(), 1);
    QCOMPARE(Form1->Paddle2->height(), 0);
    QCOMPARE(frmops->TestPaddle2->height(), 0);
    QCOMPARE(Form1->Paddle1->y(), 136); // paddles grow at the bottom, never move
}

void SavedGameTest::aValueThatDoesNotConvertAppliesNothing() {
    // Applying as it converts would have loaded everything up to player two's size.
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("half.TVG"));
    // The changed lines hold valid values on both sides of the bad one, so applying any of them
    // early would show.
    QStringList lines = startupLines();
    lines[1] = QStringLiteral("GameTime=900");
    lines[2] = QStringLiteral("BallColour=clYellow");
    lines[5] = QStringLiteral("PlayerOneScore=9");
    lines[6] = QStringLiteral("PlayerOneName=Half");
    lines[9] = QStringLiteral("PlayerOneColour=clBlue");
    lines[10] = QStringLiteral("PlayerOneDown=90");
    lines[20] = QStringLiteral("PlayerTwoUp=33");
    // The one value that does not convert stands next to last, after nearly everything has been
    // read.
    lines[21] = QStringLiteral("PlayerTwoSize=5.5");
    lines[22] = QStringLiteral("Level=3");
    writeBytes(name, joined(lines));
    const QStringList before = everything();
    QCOMPARE(loadGame(name), QStringLiteral("\"5.5\" is an invalid integer"));
    QCOMPARE(everything(), before);
}

void SavedGameTest::aFolderNamedWithTvgIsKept() {
    GameWindows windows;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.TVG")));
    // The ending belongs to the last part of the path. Cutting .TVG wherever it occurs would turn
    // the folder x.TVG into x.
    const QString chosen = dir.filePath(QStringLiteral("x.TVG/final"));
    QCOMPARE(saveGame(chosen), QStringLiteral("saved"));
    QCOMPARE(fileBytes(chosen + QStringLiteral(".TVG")), startupFixture());
    // This is where the game would have gone with the folder's name cut.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x/final.TVG"))));
    QCOMPARE(Form1->SaveDialog1->fileName(), chosen);
}

// The older text is shorter than a game and unlike one, so the bytes afterwards tell which of the
// two files is there.
void SavedGameTest::anExistingFileOfTheWrittenNameIsAskedAbout_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("afterwards");
    QTest::newRow("No writes nothing") << "&No" << QByteArray("an older game\r\n");
    QTest::newRow("Yes replaces it") << "&Yes" << startupFixture();
}

void SavedGameTest::anExistingFileOfTheWrittenNameIsAskedAbout() {
    // Otherwise name.TVG would be replaced without a word, since the dialog asked about "name".
    QFETCH(QString, button);
    QFETCH(QByteArray, afterwards);
    GameWindows windows;
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("name.TVG"));
    writeBytes(existing, "an older game\r\n");
    QString question;
    // Both answers end as "saved", because refusing is not an error; the bytes show what happened.
    QCOMPARE(saveGame(dir.filePath(QStringLiteral("name")), {pressButton(button, &question)}),
             QStringLiteral("saved"));
    QCOMPARE(question, QStringLiteral("Replace the existing file \"%1\"?").arg(existing));
    QCOMPARE(fileBytes(existing), afterwards);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"name.TVG"});
    // The typed name is kept for the next save after No as well as after Yes.
    QCOMPARE(Form1->SaveDialog1->fileName(), dir.filePath(QStringLiteral("name")));
}

// The dialog asks about the name it is given. With the ending typed, that is the name written, so
// a second question by the game would be one too many.
void SavedGameTest::theNameAsTypedIsAskedAboutOnlyOnce() {
    GameWindows windows;
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("typed.TVG"));
    writeBytes(existing, "an older game\r\n");
    QString dialogQuestion;
    ModalAnswers answers(
        {chooseFile(existing), pressButton(QStringLiteral("&Yes"), &dialogQuestion)});
    Form1->MenuItem14Click();
    // Two answers and nothing unexpected: the dialog and its one question.
    QCOMPARE(answers.answered(), 2);
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY2(dialogQuestion.contains(QStringLiteral("typed.TVG already exists")),
             qPrintable(dialogQuestion));
    QCOMPARE(fileBytes(existing), startupFixture());
}

void SavedGameTest::aLongFileNameIsAskedAboutInPart() {
    GameWindows windows;
    QTemporaryDir dir;
    // Two folders of 200 letters are used, since common file systems do not take a single name
    // longer than 255 bytes.
    const QString folder =
        dir.filePath(QString(200, u'f') + QStringLiteral("/") + QString(200, u'g'));
    QVERIFY(QDir().mkpath(folder));
    const QString existing = folder + QStringLiteral("/name.TVG");
    writeBytes(existing, "an older game\r\n");
    QString question;
    QCOMPARE(
        saveGame(folder + QStringLiteral("/name"), {pressButton(QStringLiteral("&No"), &question)}),
        QStringLiteral("saved"));
    // The question holds the shortened path, while the file is found by the full one.
    QCOMPARE(question,
             QStringLiteral("Replace the existing file \"%1\"?").arg(shownText(existing)));
    // The end of the path is kept, so the player can still see which file is meant.
    QVERIFY(question.endsWith(QStringLiteral("ggg/name.TVG\"?")));
    QCOMPARE(fileBytes(existing), QByteArray("an older game\r\n"));
}

void SavedGameTest::aSaveThatFailsLeavesTheExistingFileAsItWas() {
    // Writing the file in place would leave it cut short after a failure part way.
    GameWindows windows;
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("kept.TVG"));
    // The time differs from the start-up game's, so the old file cannot be mistaken for the new
    // one.
    const QByteArray older = startupFixture().replace("GameTime=0", "GameTime=1234");
    writeBytes(existing, older);
    // A limit on the size of written files makes the write fail as a full disk would, for
    // every user, root included.
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    // A hundred bytes are fewer than a game needs, so the write breaks off part way. Just the soft
    // limit is lowered, so it can be raised again below.
    limit.rlim_cur = 100;
    // Going over the limit sends SIGXFSZ, which by default ends the process. When it is ignored,
    // the write returns an error that the game can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const QString result =
        saveGame(dir.filePath(QStringLiteral("kept")), {pressButton(QStringLiteral("&Yes"))});
    // The limit and the handler are restored before the first comparison, as a failed one returns
    // at once and would leave them in force for the later tests.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(result, QStringLiteral("Unable to create file \"%1\"").arg(existing));
    QCOMPARE(fileBytes(existing), older);
    // The half-written file must be gone as well.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.TVG"});
}

void SavedGameTest::loadingWithOptionsOpenThenOkKeepsTheLoadedColours() {
    // The dialog's colour choosers kept the colours it was opened with, and OK put them back.
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("colours.TVG"));
    QByteArray bytes = startupWith(3, QStringLiteral("BallColour=clWhite"));
    // This colour has no name, so it also shows that a custom colour gets through OK unchanged.
    bytes.replace("PlayerOneColour=clLime", "PlayerOneColour=$000080FF");
    bytes.replace("PlayerTwoColour=clRed", "PlayerTwoColour=clYellow");
    writeBytes(name, bytes);
    // The Options window is open before the load, so its choosers hold the colours of the old game
    // when the new ones arrive.
    Form1->MenuItem5->trigger();
    QVERIFY(frmops->isVisible());
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    // A real click, so OK runs as it does for the player, with what the open window holds at that
    // moment.
    QTest::mouseClick(frmops->Ok, Qt::LeftButton);
    QVERIFY(!frmops->isVisible());
    QCOMPARE(colorToText(Form1->Ball->brushColor()), QStringLiteral("clWhite"));
    QCOMPARE(colorToText(Form1->Paddle1->brushColor()), QStringLiteral("$000080FF"));
    QCOMPARE(colorToText(Form1->Paddle2->brushColor()), QStringLiteral("clYellow"));
    // And the next time the dialog is shown and OK pressed.
    Form1->MenuItem5->trigger();
    // Showing the window again must fill its choosers from the loaded colours; otherwise this
    // second OK would bring the old ones back.
    QTest::mouseClick(frmops->Ok, Qt::LeftButton);
    QCOMPARE(colorToText(Form1->Paddle1->brushColor()), QStringLiteral("$000080FF"));
}

void SavedGameTest::loadingDuringARallyLeavesTheNextTickWhereItWas() {
    // Setting the level's interval again restarted the timer: the next tick came up to an
    // interval late. The file holds the level in force.
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("rally.TVG"));
    writeBytes(name, startupWith(2, QStringLiteral("GameTime=12")));
    Form1->BtnStart->click();
    int before = -1;
    // Right after the dialog has closed, with no tick due for a while.
    QCOMPARE(loadGame(name,
                      [&before] {
                          // Starting the timer again gives a full 100 ms, so no tick can fall due
                          // within the short wait.
                          Form1->Timer1->start();
                          std::this_thread::sleep_for(std::chrono::milliseconds(10));
                          // After 10 ms about 90 are left. A load that sets the interval again
                          // would put this back to 100.
                          before = Form1->Timer1->remainingTime();
                      }),
             QStringLiteral("loaded"));
    QCOMPARE(Form1->LblTimeUsed->text(), QStringLiteral("12"));
    QVERIFY(Form1->Timer1->isActive());
    // The start value of -1 would still be there if the function had not run, and a timer that is
    // not running gives -1 too.
    QVERIFY(before >= 0 && before < 100);
    // Time can only have passed since, so more than before means that the timer was started anew.
    QVERIFY2(Form1->Timer1->remainingTime() <= before,
             qPrintable(QStringLiteral("%1 ms to the next tick, %2 before")
                            .arg(Form1->Timer1->remainingTime())
                            .arg(before)));
    Form1->MenuItem4->trigger();
}

// One line break becomes one blank, and CR LF counts as one: "Ann\r\nBob" gives "Ann Bob".
void SavedGameTest::aNamePastedWithLineBreaksIsSavedAsOneLineAndLoadsBack_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF") << "Ann\r\nBob"
                           << "Ann Bob";
    QTest::newRow("LF") << "Ann\nBob"
                        << "Ann Bob";
    QTest::newRow("CR") << "Ann\rBob"
                        << "Ann Bob";
    QTest::newRow("line end copied with the name") << "Ann\r\n"
                                                   << "Ann ";
    // The LF in front gives one blank, the two CR LF pairs give two, and LF CR, being two ends,
    // gives two.
    QTest::newRow("blank lines between") << "\nAnn\r\n\r\nBob\n\rCy"
                                         << " Ann  Bob  Cy";
    QTest::newRow("what looks like the next lines") << "x\r\nPlayerOneAuto=TRUE\r\n[Player2]"
                                                    << "x PlayerOneAuto=TRUE [Player2]";
}

void SavedGameTest::aNamePastedWithLineBreaksIsSavedAsOneLineAndLoadsBack() {
    // A line break went into the file: the next load found it corrupt or read every later value
    // from the wrong line.
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("pasted.TVG"));
    {
        GameWindows windows;
        Form1->MenuItem5->trigger();
        frmops->activateWindow();
        // Keys go to the widget that has the focus, so the field needs it before the paste.
        frmops->P1Name->setFocus();
        // Pasted in front of a name already typed; typing goes on where the paste ended.
        frmops->P1Name->setText(QStringLiteral("Zed"));
        // The cursor goes to the front without selecting, so the paste is put in before Zed and
        // does not replace it.
        frmops->P1Name->home(false);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(frmops->P1Name, Qt::Key_V, Qt::ControlModifier);
        // The typed mark lands where the cursor stands after the paste, which shows that changing
        // the breaks did not move it.
        QTest::keyClicks(frmops->P1Name, QStringLiteral("!"));
        QCOMPARE(frmops->P1Name->text(), shown + QStringLiteral("!Zed"));
        QTest::mouseClick(frmops->Ok, Qt::LeftButton);
        QCOMPARE(Form1->Label5->text(), shown + QStringLiteral("!Zed's Score"));
        frmops->P2Auto->setChecked(true); // a value after the name, which a moved line would lose
        QCOMPARE(saveGame(name), QStringLiteral("saved"));
    }
    const QByteArray bytes = fileBytes(name);
    // A game has 23 lines, so a break left in the name would make 24.
    QCOMPARE(bytes.count("\r\n"), 23);
    // 23 pairs hold 46 characters, so a larger sum would mean a CR or an LF on its own.
    QCOMPARE(bytes.count('\r') + bytes.count('\n'), 46);
    // The line after the name must be the one for automatic play, with nothing between them.
    QVERIFY(bytes.contains("\r\nPlayerOneName=" + shown.toLatin1() +
                           "!Zed\r\nPlayerOneAuto=FALSE\r\n"));
    GameWindows windows;
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    QCOMPARE(frmops->P1Name->text(), shown + QStringLiteral("!Zed"));
    // This value stands well after the name, so it comes back just when the lines are still in
    // their places.
    QVERIFY(frmops->P2Auto->isChecked());
    QCOMPARE(frmops->P2Name->text(), QStringLiteral("Player 2"));
}

// A name that fits the 8-bit code page is written in it, and any other in UTF-8 as a whole; the
// bytes alone must tell the load which it is.
void SavedGameTest::aNameInAnyScriptSurvivesASaveAndALoad_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("line"); // line 7 as written
    QTest::newRow("Cyrillic") << "Анна"
                              << QByteArray("PlayerOneName=\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0");
    QTest::newRow("Greek") << "Ζωή" << QByteArray("PlayerOneName=\xce\x96\xcf\x89\xce\xae");
    QTest::newRow("Chinese") << "李" << QByteArray("PlayerOneName=\xe6\x9d\x8e");
    // This character lies beyond the first plane: two units in a QString, four bytes in the file.
    QTest::newRow("emoji") << "🏓 Ann" << QByteArray("PlayerOneName=\xf0\x9f\x8f\x93 Ann");
    QTest::newRow("Zoë stays the byte EB") << "Zoë" << QByteArray("PlayerOneName=Zo\xeb");
    // The Chinese character does not fit the code page, so the whole name is in UTF-8 and ë takes
    // the two bytes C3 AB instead of EB.
    QTest::newRow("8-bit and other characters together")
        << "Zoë 李" << QByteArray("PlayerOneName=Zo\xc3\xab \xe6\x9d\x8e");
    // In the code page these two letters would be C3 A9, which read as UTF-8 is é. To come back
    // unchanged they are written in UTF-8, as four bytes.
    QTest::newRow("8-bit characters that look like UTF-8")
        << "Ã©" << QByteArray("PlayerOneName=\xc3\x83\xc2\xa9");
    QTest::newRow("right to left") << "שרה" << QByteArray("PlayerOneName=\xd7\xa9\xd7\xa8\xd7\x94");
}

void SavedGameTest::aNameInAnyScriptSurvivesASaveAndALoad() {
    // A name the 8-bit code page cannot hold was written as question marks.
    QFETCH(QString, typed);
    QFETCH(QByteArray, line);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("scripts.TVG"));
    {
        GameWindows windows;
        Form1->MenuItem5->trigger();
        frmops->activateWindow();
        frmops->P1Name->setFocus();
        // With the old name selected, the paste replaces it.
        frmops->P1Name->selectAll();
        // As an input method or a paste gives it, a character beyond the first plane whole.
        QGuiApplication::clipboard()->setText(typed);
        QTest::keyClick(frmops->P1Name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(frmops->P1Name->text(), typed);
        QTest::mouseClick(frmops->Ok, Qt::LeftButton);
        QCOMPARE(saveGame(name), QStringLiteral("saved"));
    }
    // The rest of the file must equal the start-up game byte for byte; just the name's line
    // differs.
    QByteArray expected = startupFixture();
    expected.replace("PlayerOneName=Player 1", line);
    QCOMPARE(fileBytes(name), expected);
    GameWindows windows;
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    QCOMPARE(frmops->P1Name->text(), typed);
    QCOMPARE(Form1->Label5->text(), typed + QStringLiteral("'s Score"));
    QCOMPARE(frmops->P2Name->text(), QStringLiteral("Player 2"));
}

void SavedGameTest::everyFixtureLoadsAndSavesByteForByte_data() {
    QTest::addColumn<QString>("fixture");
    const QDir fixtures(QFINDTESTDATA("fixtures"));
    const QStringList names = fixtures.entryList({QStringLiteral("*.TVG")}, QDir::Files);
    // Without files there would be no rows and nothing would be tested, so a wrong folder is
    // caught here.
    QVERIFY(names.size() >= 3);
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << fixtures.filePath(name);
}

void SavedGameTest::everyFixtureLoadsAndSavesByteForByte() {
    QFETCH(QString, fixture);
    const QByteArray bytes = fileBytes(fixture);
    // Tried on the lines alone first, so a failure here points to reading and writing lines and
    // not to the game's values.
    QCOMPARE(LineList::fromBytes(bytes).toBytes(), bytes);
    GameWindows windows;
    QTemporaryDir dir;
    // Loading and saving gives the same bytes only if the fixture writes its values in the forms
    // that a save uses.
    QCOMPARE(loadGame(fixture), QStringLiteral("loaded"));
    QCOMPARE(saveGame(dir.filePath(QStringLiteral("again"))), QStringLiteral("saved"));
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("again.TVG"))), bytes);
}

void SavedGameTest::aTwoMegabyteValueIsReportedInPart() {
    // Its error report took 48 s to lay out, the game frozen meanwhile.
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("huge.TVG"));
    // Five letters 409600 times make 2048000 characters. The mark at the end shows below whether
    // the end of the text is kept.
    const QString value = QStringLiteral("Level").repeated(400 * 1024) + QStringLiteral("!");
    writeBytes(name, startupWith(9, QStringLiteral("PlayerOnePosition=") + value));
    QString report;
    ModalAnswers answers({chooseFile(name), pressButton(QStringLiteral("OK"), &report)});
    Form1->MenuItem15->trigger();
    QCOMPARE(answers.answered(), 2);
    // The message holds the whole value and is shortened for display; the shortening covers the
    // finished sentence and not the value alone.
    const QString message = QStringLiteral("\"%1\" is an invalid integer").arg(value);
    QCOMPARE(report, errorReportText(shownText(message)));
    QVERIFY(report.startsWith(QStringLiteral("\"LevelLevel")));
    // The end of the value and the words after it stay readable, so the report still says what is
    // wrong.
    QVERIFY(report.contains(QStringLiteral("evel!\" is an invalid integer.\n\nPress Ok")));
}

void SavedGameTest::aTwoMegabyteNameIsShownInPartAndSavedWhole() {
    // Every " Scores!" box for it took 53 s to lay out.
    GameWindows windows;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("huge.TVG"));
    // 2048004 characters, in UTF-8 nearly twice as many bytes; its last word differs, so a cut in
    // the middle can be told from one at the end.
    const QString player = QStringLiteral("Анна ").repeated(400 * 1024) + QStringLiteral("Last");
    const QString time = QString(2 * 1024 * 1024, u'7');
    QByteArray bytes = startupFixture();
    bytes.replace("PlayerOneName=Player 1", "PlayerOneName=" + player.toUtf8());
    bytes.replace("GameTime=0", "GameTime=" + time.toLatin1());
    writeBytes(name, bytes);
    QCOMPARE(loadGame(name), QStringLiteral("loaded"));
    // The field in Options holds the whole name, while the labels take the shortened text.
    QCOMPARE(frmops->P1Name->text(), player);
    QCOMPARE(Form1->Label5->text(), shownText(player + QStringLiteral("'s Score")));
    QCOMPARE(Form1->LblTimeUsed->text(), shownText(time));
    QVERIFY(Form1->LblTimeUsed->text().size() <= shownTextLimit);

    Form1->BtnStart->click();
    // A ball whose left edge is at the area's width is out at the right, so the next tick scores
    // for player one.
    Form1->Ball->move(Form1->PnlPlayingArea->width(), 100); // out on player two's side
    QString scores;
    // Set up before the tick, because the tick opens the box and does not return until it is
    // closed.
    answerNextModal(pressButton(QStringLiteral("OK"), &scores));
    // The tick is called directly, so the test does not wait for the timer.
    Form1->Timer1Timer();
    QVERIFY(allModalsAnswered());
    QCOMPARE(scores, shownText(player + QStringLiteral(" Scores!")));
    QVERIFY(scores.startsWith(QStringLiteral("Анна Анна")));
    QVERIFY(scores.endsWith(QStringLiteral("Анна Last Scores!")));

    // The values themselves stay whole.
    QCOMPARE(saveGame(dir.filePath(QStringLiteral("again"))), QStringLiteral("saved"));
    const QStringList lines =
        LineList::loadFromFile(dir.filePath(QStringLiteral("again.TVG"))).lines();
    // The label shows a shortened time, so the save must take the whole text from elsewhere.
    QCOMPARE(lines.value(1), QStringLiteral("GameTime=") + time);
    QCOMPARE(lines.value(6), QStringLiteral("PlayerOneName=") + player);
}

void SavedGameTest::aSaveKeepsWhatItCanOfTheFileItReplaces_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("its permissions") << "permissions";
    QTest::newRow("another name of it, a hard link") << "hard link";
    QTest::newRow("a symbolic link to it") << "symbolic link";
    QTest::newRow("its owner and group, when root saves a player's file") << "owner";
}

void SavedGameTest::aSaveKeepsWhatItCanOfTheFileItReplaces() {
    // Replacing the file by a new one parted it from its other names and gave it to the saver.
    QFETCH(QString, kind);
    GameWindows windows;
    QTemporaryDir dir;
    const QString game = dir.filePath(QStringLiteral("game.TVG"));
    const QString other = dir.filePath(QStringLiteral("other.TVG"));
    writeBytes(game, "an older game\r\n");
    // 0640 differs from the usual 0644 of a new file, so a replacement made with default
    // permissions would show.
    setMode(game, 0640);
    // A second name for the same file: writing must reach both, which a new file put in its place
    // would not do.
    if (kind == QStringLiteral("hard link"))
        QCOMPARE(::link(QFile::encodeName(game).constData(), QFile::encodeName(other).constData()),
                 0);
    if (kind == QStringLiteral("owner"))
        giveToPlayer(game);
    // The symbolic link is the one case in which the name typed is not the file's own.
    QString typed = game;
    if (kind == QStringLiteral("symbolic link")) {
        QVERIFY(QFile::link(game, other));
        typed = other;
    }
    // Read after the set-up is complete, so a change of owner above is part of what must be kept.
    const struct stat before = fileStatus(game);
    QCOMPARE(saveGame(typed, {pressButton(QStringLiteral("&Yes"))}), QStringLiteral("saved"));
    QCOMPARE(fileBytes(game), startupFixture());
    const struct stat after = fileStatus(game);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    if (kind == QStringLiteral("hard link")) {
        // The same inode means the same file, so the other name sees the new game too.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(fileBytes(other), startupFixture());
    }
    // The link itself must still be there, not a plain file in its place, and its target has got
    // the new game.
    if (kind == QStringLiteral("symbolic link"))
        QVERIFY(QFileInfo(other).isSymLink());
    // Besides the file and its second name nothing may be left, hidden or special entries
    // included.
    QStringList expected{QStringLiteral("game.TVG")};
    if (kind == QStringLiteral("hard link") || kind == QStringLiteral("symbolic link"))
        expected << QStringLiteral("other.TVG");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), expected);
}

QString SavedGameTest::playersProgram() {
    if (!playersProgramFolder_) {
        playersProgramFolder_ = std::make_unique<QTemporaryDir>();
        // A temporary folder is open to its owner alone. The player runs as another user and has
        // to get into it.
        setMode(playersProgramFolder_->path(), 0755);
        const QString copy = playersProgramFolder_->filePath(QStringLiteral("test_savedgame"));
        // An empty result tells the caller that the copy failed.
        if (!QFile::copy(QCoreApplication::applicationFilePath(), copy))
            return {};
        setMode(copy, 0755);
    }
    return playersProgramFolder_->filePath(QStringLiteral("test_savedgame"));
}

// The measure is what opening the old file for writing would do: it needs leave to write the file,
// while making a new one beside it needs leave to write the folder.
void SavedGameTest::aSaveByAnOrdinaryPlayerWritesWhereADirectWriteWould_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("shared");  // a folder and a file of another user (root), when root
    QTest::addColumn<int>("fileMode"); // -1: no file yet
    QTest::addColumn<bool>("saved");
    QTest::newRow("a folder where no file can be made, a file the player may write")
        << 0555 << false << 0644 << true;
    QTest::newRow("a folder where no file can be made, no file yet")
        << 0555 << false << -1 << false;
    // In this folder the player could put a new file in place of the old one, yet the save must
    // fail, since the file itself is read-only.
    QTest::newRow("a read-only file") << 0755 << false << 0444 << false;
    QTest::newRow("a read-only file in a folder where no file can be made")
        << 0555 << false << 0444 << false;
    // With the sticky bit a user may not rename or remove another's file, so the save can succeed
    // just by writing into it.
    QTest::newRow("another's file the player may write, in a shared folder with the sticky bit")
        << 01777 << true << 0666 << true;
}

void SavedGameTest::aSaveByAnOrdinaryPlayerWritesWhereADirectWriteWould() {
    // Save failed with "Unable to create file" where it could make no new file beside the old.
    QFETCH(int, folderMode);
    QFETCH(bool, shared);
    QFETCH(int, fileMode);
    QFETCH(bool, saved);
    // The test starts itself again as the player. The variable tells that second run what it is
    // and which folder to save in.
    if (const QByteArray given = qgetenv("TAVORIN_PLAYERS_FOLDER"); !given.isEmpty()) {
        // The player's own run of this case: File > Save through the real windows.
        const QString folder = QString::fromLocal8Bit(given);
        GameWindows windows;
        const QString game = folder + QStringLiteral("/game.TVG");
        // The Yes is there in case the game asks; where no file exists it stays unused.
        QCOMPARE(saveGame(folder + QStringLiteral("/game"), {pressButton(QStringLiteral("&Yes"))}),
                 saved ? QStringLiteral("saved")
                       : QStringLiteral("Unable to create file \"%1\"").arg(game));
        // The second run reports through its exit code; the files are checked by the first.
        return;
    }
    QTemporaryDir dir;
    // The player must be able to pass through this folder to reach the saves.
    setMode(dir.path(), 0755);
    const QString folder = dir.filePath(QStringLiteral("saves"));
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkdir(folder) && QDir().mkdir(home));
    giveToPlayer(home);
    const QString game = folder + QStringLiteral("/game.TVG");
    const QByteArray older = "an older game\r\n";
    if (fileMode >= 0) {
        writeBytes(game, older);
        // The permissions come after the writing, since an ordinary user could not open a
        // read-only file to fill it.
        setMode(game, fileMode);
        if (!shared)
            giveToPlayer(game);
    }
    if (!shared)
        giveToPlayer(folder);
    // Set last, because an ordinary user can make no file in the folder once it is 0555.
    setMode(folder, folderMode);
    const struct stat before = fileStatus(game);

    const QString program = playersProgram();
    QVERIFY(!program.isEmpty());
    // The function name and the row's tag choose this one row in the second run, and the offscreen
    // platform needs no display.
    QStringList arguments{program, QStringLiteral("-platform"), QStringLiteral("offscreen"),
                          QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':') +
                              QString::fromLatin1(QTest::currentDataTag())};
    // Put in front, so that setpriv drops root's rights and groups and then starts the test
    // program given after them.
    if (runAsRoot())
        arguments = QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                QStringLiteral("--clear-groups")} +
                    arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAVORIN_PLAYERS_FOLDER"), folder);
    environment.insert(QStringLiteral("HOME"), home);
    // This folder belongs to the user running the tests, so it is of no use to the other one.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // The sanitizer build's leak report is the tests' own business, not the player's run's.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":detect_leaks=0"));
    QProcess run;
    run.setProcessEnvironment(environment);
    // Error output goes into the same text, so a failure of the second run is printed whole below.
    run.setProcessChannelMode(QProcess::MergedChannels);
    // As root the whole list goes to setpriv. Otherwise its first entry is the program and is
    // taken out; the list is passed by reference, so the process gets it without that entry.
    run.start(runAsRoot() ? QStringLiteral("setpriv") : arguments.takeFirst(), arguments);
    const bool finished = run.waitForFinished(180000);
    const QString output = QString::fromLocal8Bit(run.readAll());
    // Opened up again before the checks, so that an early return does not leave a temporary folder
    // that its owner cannot clear.
    setMode(folder, 0755);
    QVERIFY2(finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
             qPrintable(output));

    // There are three outcomes: the new game, the older file untouched, or still no file, for
    // which fileBytes gives the text in brackets.
    QCOMPARE(fileBytes(game), saved ? startupFixture() : fileMode >= 0 ? older : "(no file)");
    // A save that failed or wrote in place must leave no second file behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
             fileMode >= 0 ? QStringList{QStringLiteral("game.TVG")} : QStringList{});
    if (fileMode >= 0) {
        const struct stat after = fileStatus(game);
        // The owner stays the same even when the player has written into another user's file.
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_mode, before.st_mode);
    }
}

// These tests open real windows, so they need a full application object, unlike tests of plain
// values.
QTEST_MAIN(SavedGameTest)
#include "savedgame.moc"

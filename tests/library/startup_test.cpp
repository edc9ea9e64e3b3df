// The program's start as the library window runs it: first and later starts, a missing or damaged
// work database, damaged settings, the start-up backup, and what it leaves when it closes.
#include "core/globals.h"
#include "core/work_database.h"
#include "platform/dao/dao.h"
#include "library/frm_splash.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/richtextbox.h"
#include "platform/forms/twips_geometry.h"
#include "platform/vb/folders.h"
#include "platform/vb/twips.h"
#include "tests/library/library_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/sqlite_verdict.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>

namespace {

using StartupTest = LibraryWindowTest;

// Walks the tree depth-first with QTreeWidgetItemIterator, which visits every top-level item and
// every descendant and stops when it dereferences to null, so the count covers nested nodes too
// and is 0 for an empty tree.
int treeItemCount(QTreeWidget* tree) {
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) ++n;
    return n;
}

// Starts with no library in place and expects the sysfiles folder under the data path to become
// the work folder everywhere it is recorded: the LastDB setting, core::gWorkPath, the window's
// DatabasePath and the caption. The template in nefilse must still exist afterwards.
TEST_F(StartupTest, FirstStartCopiesTheStarterLibraryAndOpensIt) {
    library::FrmCodeLib& w = start();
    const QString work = dataPath(QStringLiteral("sysfiles/"));
    // The streamed text reads the last box only when one exists, so a failing count shows what was
    // said without calling last() on an empty record.
    EXPECT_EQ(boxes_.count(), 0) << (boxes_.count() ? boxes_.last().text.toStdString() : "");
    EXPECT_EQ(setting(QStringLiteral("LastDB")), work);
    EXPECT_EQ(core::gWorkPath, work);
    EXPECT_EQ(w.DatabasePath, work + QStringLiteral("dirovovivov.mdb"));
    EXPECT_TRUE(core::gWorkDB.isOpen());
    // The caption is the fixed title followed by the work folder, so any change to the work path
    // must also show in the title.
    EXPECT_EQ(w.Caption(), QStringLiteral("Veyra      ...当前工作目录：") + work);
    EXPECT_TRUE(QFileInfo::exists(dataPath(QStringLiteral("nefilse/dirovovivov.mdb"))));
    // The tree shows the root and every item of the shipped library.
    EXPECT_EQ(w.tvCodeItems()->topLevelItem(0)->text(0), "ROOT");
    // The 1 is the ROOT node, which has no row in codeitems, so every codeitems row must appear as
    // exactly one node.
    EXPECT_EQ(treeItemCount(w.tvCodeItems()), 1 + rowCount(w.DatabasePath, QStringLiteral("codeitems")));
    EXPECT_TRUE(w.menuEntry(QStringLiteral("mnuView"))->isEnabled());
    // The splash form must already be unloaded when start() returns.
    EXPECT_EQ(forms::loadedInstance<library::FrmSplash>(), nullptr);
    // The editing menus wait for a page.
    EXPECT_FALSE(w.menuEntry(QStringLiteral("MnuFormat"))->isVisible());
    EXPECT_FALSE(w.menuEntry(QStringLiteral("MnuEditRtxt"))->isVisible());
    // The exact format string the tree puts on the clipboard is pinned here, so copies made by
    // other builds stay readable.
    EXPECT_EQ(w.clipboardFormat(), "application/x-bazimainlibTree");
    // The version row is written once.
    EXPECT_EQ(rowCount(w.DatabasePath, QStringLiteral("CodeDBVersion")), 1);
}

// A row added through the global connection must survive a stop and a second start. The second
// start must neither add another CodeDBVersion row nor replace the library with the template,
// which keeps its shipped count of items - 1.
TEST_F(StartupTest, ALaterStartKeepsTheUsersLibraryAndItsVersionRow) {
    start();
    // parentid 0 puts the note at top level, and the description is bound as a parameter.
    core::gWorkDB.execute(QStringLiteral("insert into codeitems (parentid, description) values (0, ?)"),
                          {vb::Variant(QStringLiteral("我的笔记"))});
    // The path is read while the window is still loaded, before stop() runs.
    const QString database = forms::loadedInstance<library::FrmCodeLib>()->DatabasePath;
    const int items = rowCount(database, QStringLiteral("codeitems"));
    stop();

    library::FrmCodeLib& again = start();
    EXPECT_EQ(rowCount(again.DatabasePath, QStringLiteral("codeitems")), items);
    EXPECT_EQ(rowCount(again.DatabasePath, QStringLiteral("CodeDBVersion")), 1);
    EXPECT_FALSE(again.tvCodeItems()->findItems(QStringLiteral("我的笔记"), Qt::MatchRecursive).isEmpty());
    // The template of a new library stays the shipped one.
    EXPECT_EQ(rowCount(dataPath(QStringLiteral("nefilse/dirovovivov.mdb")), QStringLiteral("codeitems")), items - 1);
}

// Starts with a folder that holds no work database and lets the file dialog be cancelled. Exactly
// one open dialog must appear with this title, and the program must be left with no path, a closed
// database, and a disabled view menu and tree.
TEST_F(StartupTest, AFolderWithoutAWorkDatabaseAsksForOneAndKeepsTheCommandsOffWhenCancelled) {
    library::FrmCodeLib& w = startWithoutLibrary();
    EXPECT_TRUE(w.DatabasePath.isEmpty());
    // ASSERT rather than EXPECT, so the title check below never reads from an empty dialog record.
    ASSERT_EQ(dialogs_.count(), 1);
    EXPECT_EQ(dialogs_.last().title, QStringLiteral("打开《Veyra》的工作库文件（dirovovivov)"));
    EXPECT_FALSE(core::gWorkDB.isOpen());
    EXPECT_FALSE(w.menuEntry(QStringLiteral("mnuView"))->isEnabled());
    EXPECT_FALSE(w.tvCodeItems()->isEnabled());
    EXPECT_EQ(forms::loadedInstance<library::FrmSplash>(), nullptr);
}

// The first start/stop creates the library. It is then overwritten with 4096 'x' bytes, so the
// file exists but is not a database, and the next start must name it in a box and go on without
// it.
TEST_F(StartupTest, ADamagedWorkDatabaseIsReportedAndTheProgramRunsOnWithoutIt) {
    start();
    stop();
    const QString database = dataPath(QStringLiteral("sysfiles/dirovovivov.mdb"));
    QFile f(database);
    // Truncate makes the whole file exactly the 4096 bytes written, with nothing left over from
    // the real database.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
    f.close();
    // Clearing here makes front() below the first box of the second start, not a box left from the
    // first cycle.
    boxes_.clear();

    library::FrmCodeLib& w = start();
    ASSERT_GE(boxes_.count(), 1);
    // The damaged file is named before anything opens it.
    EXPECT_TRUE(boxes_.shown().front().text.startsWith(QStringLiteral("“") + database + QStringLiteral("”不是可用的 Veyra 工作库")))
        << boxes_.shown().front().text.toStdString();
    EXPECT_FALSE(core::gWorkDB.isOpen());
    EXPECT_FALSE(w.menuEntry(QStringLiteral("mnuView"))->isEnabled());
    EXPECT_EQ(forms::loadedInstance<library::FrmSplash>(), nullptr);
}

// A file cut short by a byte, its last page an index page (the index is made last, after a vacuum has
// left no free page for it to reuse), passes SQLite's quick check and opens;
// the whole check finds the index row it lost, and the file is refused like any damaged one.
TEST_F(StartupTest, AWorkDatabaseCutShortByOneByteIsRefused) {
    // start/stop leaves a closed library on disk, which the raw SQLite calls below change
    // directly.
    start();
    stop();
    const QString database = dataPath(QStringLiteral("sysfiles/dirovovivov.mdb"));
    // Dropped so no idle DAO handle stays open on the file while it is rewritten and cut.
    dao::DBEngine::closeIdleHandles();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &db), SQLITE_OK);
    // Inserts 3000 rows ('item 1' to 'item 3000', all with parentid 0) so the index spans several
    // pages. It then drops the index, vacuums and builds the index again, in the order the comment
    // above requires.
    ASSERT_EQ(sqlite3_exec(db,
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                           "INSERT INTO codeitems (parentid, description) SELECT 0, 'item ' || i FROM n;"
                           "DROP INDEX codeitems_parentid; VACUUM; CREATE INDEX codeitems_parentid ON codeitems (parentid);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Removing one byte damages the final page.
    ASSERT_TRUE(QFile::resize(database, QFileInfo(database).size() - 1));
    // These two asserts are preconditions: the quick check must still pass while the one-argument
    // verdict, the whole check, must not, or the test would not exercise the case it names.
    ASSERT_EQ(testenv::sqliteVerdict(database, "PRAGMA quick_check"), QStringLiteral("ok"));
    ASSERT_NE(testenv::sqliteVerdict(database), QStringLiteral("ok"));
    // The cut bytes are kept so the test can show afterwards that refusing the file did not
    // rewrite it.
    QFile before(database);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray cut = before.readAll();
    before.close();
    boxes_.clear();

    start();
    ASSERT_GE(boxes_.count(), 1);
    const QString text = boxes_.shown().front().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("“") + database + QStringLiteral("”不是可用的 Veyra 工作库"))) << text.toStdString();
    // The message must also mention the integrity check, telling this refusal apart from the plain
    // damaged-file case.
    EXPECT_TRUE(text.contains(QStringLiteral("完整性检查"))) << text.toStdString();
    EXPECT_FALSE(core::gWorkDB.isOpen());
    QFile f(database);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), cut) << "the refused file is left as it was";
}

// key is a settings name and stored is the raw string written under it before start.
struct BadSettingCase {
    const char* key;
    const char* stored;
};

class BadSettingsTest : public LibraryWindowTest, public ::testing::WithParamInterface<BadSettingCase> {};

// Each case stores a value that cannot be read as intended. Start must still show no box, open the
// database and give the window a positive width.
TEST_P(BadSettingsTest, AValueThatIsNoNumberTakesItsDefault) {
    setSetting(QString::fromLatin1(GetParam().key), QString::fromLatin1(GetParam().stored));
    library::FrmCodeLib& w = start();
    EXPECT_EQ(boxes_.count(), 0) << (boxes_.count() ? boxes_.last().text.toStdString() : "");
    EXPECT_TRUE(core::gWorkDB.isOpen());
    EXPECT_GT(w.Width(), 0);
}

// The cases cover text in a number key, an empty value, "1e400", which is beyond the range of a
// double, a non-boolean for a boolean key, a negative colour, and a non-boolean for CompactOnExit.
INSTANTIATE_TEST_SUITE_P(Settings, BadSettingsTest,
                         ::testing::Values(BadSettingCase{"MainLeft", "abc"}, BadSettingCase{"TreeWidth", ""},
                                           BadSettingCase{"MainWidth", "1e400"}, BadSettingCase{"ViewBookMarks", "maybe"},
                                           BadSettingCase{"txtBackColor", "-5"}, BadSettingCase{"CompactOnExit", "x"}));

// A left of -900000 and a top of 900000 twips put the saved window far outside any screen. The
// restored frame must overlap the primary screen's available area.
TEST_F(StartupTest, AWindowSavedOffEveryScreenComesBackOnThePrimaryScreen) {
    setSetting(QStringLiteral("MainLeft"), QStringLiteral("-900000"));
    setSetting(QStringLiteral("MainTop"), QStringLiteral("900000"));
    library::FrmCodeLib& w = start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(w.frameGeometry())) << w.frameGeometry().x() << "," << w.frameGeometry().y();
}

// Every layout value is stored in twips and must come back exactly: 16777215 is 0xFFFFFF, and
// "False" must hide the bookmarks and uncheck their menu entry.
TEST_F(StartupTest, TheLayoutIsRestoredAsSaved) {
    setSetting(QStringLiteral("MainLeft"), QStringLiteral("1500"));
    setSetting(QStringLiteral("MainTop"), QStringLiteral("1200"));
    setSetting(QStringLiteral("MainWidth"), QStringLiteral("12000"));
    setSetting(QStringLiteral("MainHeight"), QStringLiteral("7500"));
    setSetting(QStringLiteral("TreeWidth"), QStringLiteral("4005"));
    setSetting(QStringLiteral("ViewBookMarks"), QStringLiteral("False"));
    setSetting(QStringLiteral("txtBackColor"), QStringLiteral("16777215"));
    library::FrmCodeLib& w = start();
    EXPECT_EQ(w.Left(), 1500);
    EXPECT_EQ(w.Top(), 1200);
    EXPECT_EQ(w.Width(), 12000);
    EXPECT_EQ(w.Height(), 7500);
    // The tree width is read back through forms::twipsGeometry and must equal the stored 4005.
    EXPECT_EQ(forms::twipsGeometry(w.tvCodeItems()).width(), 4005);
    EXPECT_FALSE(w.viewBookMarks());
    EXPECT_FALSE(w.menuEntry(QStringLiteral("mnuViewBookMarks"))->isChecked());
    EXPECT_EQ(w.txtCode()->backColor(), 0xFFFFFFu);
}

// A start and an end leave the layout as it was stored; values beyond the screens come back bounded
// by them, and what the end writes is the bounded value, which the next cycle keeps.
struct LayoutRoundTripCase {
    // left, top, width and height are the strings stored before the first cycle.
    const char* left;
    const char* top;
    const char* width;
    const char* height;
    // When true, the first cycle must write back exactly the stored strings. When false, the
    // written values only have to fit the screen.
    bool keptAsStored;
    // The label that PrintTo shows for the case.
    const char* why;
};

// gtest calls this to describe a parameter, so a failure prints the case's why instead of raw
// bytes.
void PrintTo(const LayoutRoundTripCase& c, std::ostream* os) { *os << c.why; }

class LayoutRoundTripTest : public LibraryWindowTest, public ::testing::WithParamInterface<LayoutRoundTripCase> {
protected:
    // Runs one full start/show/stop cycle and returns the five values stop() wrote, in kKeys
    // order.
    QStringList cycle() {
        library::FrmCodeLib& w = start();
        w.Show();
        // Lets the show and resize events run before stop() reads the geometry it writes.
        QCoreApplication::processEvents();
        stop();
        QStringList written;
        for (const char* key : kKeys) written << setting(QString::fromLatin1(key));
        return written;
    }
    // The order matters: the test fills the keys by index, and index 4 is the tree width.
    static constexpr const char* kKeys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight", "TreeWidth"};
};

TEST_P(LayoutRoundTripTest, ACycleWritesBackWhatItRestored) {
    const LayoutRoundTripCase& c = GetParam();
    // Every case uses 3270 as the tree width.
    const QStringList stored = {c.left, c.top, c.width, c.height, "3270"};
    for (int i = 0; i < stored.size(); ++i) setSetting(QString::fromLatin1(kKeys[i]), stored[i]);
    const QStringList first = cycle();
    // Only cases marked keptAsStored are compared with the stored strings. The bounded cases are
    // checked only against the screen below.
    if (c.keptAsStored) {
        EXPECT_EQ(first, stored);
    }

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The written twips are turned into pixels so they can be compared with the screen rectangle.
    const QRect window = vb::twipsToPixels(QRectF(first[0].toDouble(), first[1].toDouble(), first[2].toDouble(), first[3].toDouble()));
    EXPECT_LE(window.width(), area.width());
    EXPECT_LE(window.height(), area.height());
    EXPECT_TRUE(area.intersects(window));
    EXPECT_LE(first[4].toDouble(), first[2].toDouble()) << "the tree lies inside the window";

    // Feeding the written values back must reproduce them exactly, so bounding happens once and
    // does not drift.
    EXPECT_EQ(cycle(), first) << "a second cycle changes nothing";
}

// "&H7FFFFFFF" is given in the &H form the label calls the largest Long. The -1e12 case starts far
// to the left of every screen.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutRoundTripTest,
    ::testing::Values(LayoutRoundTripCase{"2055", "2175", "11000", "6210", true, "the defaults, 11000 not whole pixels"},
                      LayoutRoundTripCase{"1507", "1203", "9001", "6007", true, "values between pixels"},
                      LayoutRoundTripCase{"2055", "2175", "1000000", "1000000", false, "a million twips"},
                      LayoutRoundTripCase{"&H7FFFFFFF", "&H7FFFFFFF", "&H7FFFFFFF", "&H7FFFFFFF", false, "the largest Long"},
                      LayoutRoundTripCase{"-1e12", "0", "9000", "6000", false, "far left of every screen"}));

// saveFormLayout and minimised set up the case. positionWritten covers MainLeft, MainWidth and
// TreeWidth, and paneWritten covers ViewBookMarks and txtBackColor.
struct SaveLayoutCase {
    bool saveFormLayout;
    bool minimised;
    bool positionWritten;
    bool paneWritten;
};

class SaveLayoutTest : public LibraryWindowTest, public ::testing::WithParamInterface<SaveLayoutCase> {};

// After start, five keys are overwritten with "-". Any key still "-" after stop() was not written
// by the end, which separates the position keys from the pane keys.
TEST_P(SaveLayoutTest, WhatTheEndWrites) {
    const SaveLayoutCase c = GetParam();
    setSetting(QStringLiteral("SaveFormLayout"), c.saveFormLayout ? QStringLiteral("True") : QStringLiteral("False"));
    library::FrmCodeLib& w = start();
    w.Show();
    // Written after start, so the start's own reading of the settings is unaffected and only
    // stop() can replace these values.
    for (const char* key : {"MainLeft", "MainWidth", "TreeWidth", "ViewBookMarks", "txtBackColor"})
        core::saveSetting(QString::fromLatin1(key), vb::Variant(QStringLiteral("-")));
    // A minimised window has to be set before stop(), since the end decides what to write from the
    // window's state.
    if (c.minimised) w.setWindowStateValue(forms::vbMinimized);
    stop();
    EXPECT_EQ(setting(QStringLiteral("MainLeft")) != "-", c.positionWritten);
    EXPECT_EQ(setting(QStringLiteral("MainWidth")) != "-", c.positionWritten);
    EXPECT_EQ(setting(QStringLiteral("TreeWidth")) != "-", c.positionWritten);
    EXPECT_EQ(setting(QStringLiteral("ViewBookMarks")) != "-", c.paneWritten);
    EXPECT_EQ(setting(QStringLiteral("txtBackColor")) != "-", c.paneWritten);
    if (c.paneWritten) {
        // The bookmark pane is shown by default, so when the pane keys are written ViewBookMarks
        // is "True".
        EXPECT_EQ(setting(QStringLiteral("ViewBookMarks")), "True");
    }
}

// Saving on with a normal window writes everything. Saving on with a minimised window writes the
// pane keys but not the position. Saving off writes neither.
INSTANTIATE_TEST_SUITE_P(Layout, SaveLayoutTest,
                         ::testing::Values(SaveLayoutCase{true, false, true, true}, SaveLayoutCase{true, true, false, true},
                                           SaveLayoutCase{false, false, false, false}));

// With BackupAtStart set, start must leave codebackup.mdb at the data root with the work
// database's row count and a clean integrity check, plus a copy under sysfiles/bak.
TEST_F(StartupTest, TheStartUpBackupLeavesACompactedCopyAndABakFolder) {
    setSetting(QStringLiteral("BackupAtStart"), QStringLiteral("True"));
    start();  // the first start copies the library, then backs it up
    const QString backup = dataPath(QStringLiteral("codebackup.mdb"));
    ASSERT_TRUE(QFileInfo::exists(backup));
    EXPECT_TRUE(integrityOk(backup));
    const QString database = dataPath(QStringLiteral("sysfiles/dirovovivov.mdb"));
    EXPECT_EQ(rowCount(backup, QStringLiteral("codeitems")), rowCount(database, QStringLiteral("codeitems")));
    EXPECT_TRUE(QFileInfo::exists(dataPath(QStringLiteral("sysfiles/bak/dirovovivov.mdb"))));
    EXPECT_TRUE(integrityOk(dataPath(QStringLiteral("sysfiles/bak/dirovovivov.mdb"))));
    // Nothing half-written is left beside the backup.
    EXPECT_EQ(QDir(vb::dataFolder()).entryList({QStringLiteral(".codebackup*")}, QDir::Files | QDir::Hidden).size(), 0);
}

// Each leftover carries one of the temporary-name patterns: .partial-, .compact- with its
// -journal, .veyra-copy-, .new-, and a dotted .rtf name with a suffix. notes.txt and
// .sysfiles.keep look similar but must survive.
TEST_F(StartupTest, AStartRemovesWhatAnInterruptedRunLeftAndNothingElse) {
    start();
    stop();
    const QStringList leftovers{".sysfiles.partial-a1B2c3/dirovovivov.mdb", "sysfiles/.dirovovivov.mdb.compact-q1w2e3",
                                "sysfiles/.dirovovivov.mdb.compact-q1w2e3-journal", "sysfiles/bak/.veyra-copy-XyZ123/x.rtf",
                                ".codebackup.mdb.new-abcdef", "sysfiles/.GREENNOTE1.rtf.aB3dE6", "nefilse/.BLUENote2.rtf.Zz0Zz0"};
    for (const QString& name : leftovers + QStringList{"sysfiles/notes.txt", ".sysfiles.keep"}) {
        // Parent folders are made first, so nested leftovers such as the one inside the .partial-
        // folder can be created.
        QDir().mkpath(QFileInfo(dataPath(name)).absolutePath());
        QFile f(dataPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    start();
    for (const QString& name : leftovers) EXPECT_FALSE(QFileInfo::exists(dataPath(name))) << name.toStdString();
    // The .partial- folder itself must go, not only the file inside it.
    EXPECT_FALSE(QFileInfo::exists(dataPath(".sysfiles.partial-a1B2c3")));
    EXPECT_TRUE(QFileInfo::exists(dataPath("sysfiles/notes.txt")));
    EXPECT_TRUE(QFileInfo::exists(dataPath(".sysfiles.keep")));
    EXPECT_TRUE(core::gWorkDB.isOpen());
}

// Adds 50 rows (条目0 to 条目49), deletes some of them, and takes the count after the delete, so
// compaction at the end must keep exactly that count and leave no dbbackup.mdb or .new- file
// behind.
TEST_F(StartupTest, CompactionOnExitKeepsEveryRowAndLeavesNoTemporaryFile) {
    library::FrmCodeLib& w = start();
    for (int i = 0; i < 50; ++i)
        core::gWorkDB.execute(QStringLiteral("insert into codeitems (parentid, description) values (0, ?)"),
                              {vb::Variant(QStringLiteral("条目%1").arg(i))});
    core::gWorkDB.execute(QStringLiteral("delete from codeitems where description like '条目1*'"));
    const QString database = w.DatabasePath;
    const int items = rowCount(database, QStringLiteral("codeitems"));
    stop();  // CompactOnExit defaults to True
    EXPECT_TRUE(integrityOk(database));
    EXPECT_EQ(rowCount(database, QStringLiteral("codeitems")), items);
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("dbbackup.mdb"))));
    EXPECT_EQ(QDir(dataPath(QStringLiteral("sysfiles"))).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".new-")).size(), 0);
}

// Fills the disk only while stop() compacts. The box must give the work database's own path with
// the 3026 text, and the database must keep its rows and pass the integrity check.
TEST_F(StartupTest, ACompactionAtTheEndOntoAFullDiskNamesTheWorkDatabaseAndKeepsIt) {
    library::FrmCodeLib& w = start();
    const QString database = w.DatabasePath;
    const int items = rowCount(database, QStringLiteral("codeitems"));
    {
        // The block ends straight after stop(), so the FullDisk object is destroyed before the
        // checks that read the database.
        testenv::FullDisk full(dataPath(QStringLiteral("sysfiles")));
        stop();
    }
    ASSERT_GE(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.startsWith(QStringLiteral("3026 Not enough space on disk. '%1' could not be written.").arg(database)))
        << boxes_.last().text.toStdString();
    EXPECT_FALSE(boxes_.last().text.contains(QStringLiteral(".new-"))) << "the copy's own name is not the user's";
    EXPECT_TRUE(integrityOk(database));
    EXPECT_EQ(rowCount(database, QStringLiteral("codeitems")), items);
    EXPECT_EQ(QDir(dataPath(QStringLiteral("sysfiles"))).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".new-")).size(), 0);
}

// With mnuNewDatabase disabled, closing asks first: a cancel keeps the window loaded and an OK
// unloads it. After a fresh start with the commands enabled, close asks nothing.
TEST_F(StartupTest, ClosingAsksOnlyWhileNoLibraryCanBeMade) {
    library::FrmCodeLib& w = start();
    w.menuEntry(QStringLiteral("mnuNewDatabase"))->setEnabled(false);
    // The answer is queued before close(), so the question it raises gets a cancel.
    boxes_.answer(vb::vbCancel);
    EXPECT_FALSE(w.close());
    EXPECT_EQ(boxes_.last().text, QStringLiteral("真的退出程序吗？"));
    EXPECT_EQ(boxes_.last().title, QStringLiteral("提示"));
    EXPECT_EQ(forms::loadedInstance<library::FrmCodeLib>(), &w);
    boxes_.answer(vb::vbOK);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(forms::loadedInstance<library::FrmCodeLib>(), nullptr);

    library::FrmCodeLib& again = start();
    // Cleared so the zero count reflects only this close.
    boxes_.clear();
    EXPECT_TRUE(again.close());  // commands on: no question
    EXPECT_EQ(boxes_.count(), 0);
}

}  // namespace

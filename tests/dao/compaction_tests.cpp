// Compaction: every row kept, and on failure the source untouched and no target left.
#include "dao_fixture.h"

#include "platform/dao/compaction.h"
#include "tests/support/full_disk.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <unistd.h>

using namespace daotest;
using dao::DBEngine::compactDatabase;
using dao::DBEngine::defaultWorkspace;

namespace {

// The fixture's work.mdb gets 300 code items, inserted in one transaction, and then loses those
// with an id above 250; it also holds one 40000-byte file row. This leaves free pages and a
// counter already past the last row.
class CompactionTest : public DaoTest {
protected:
    void SetUp() override {
        dao::Database db = make("work.mdb",
                                {"CREATE TABLE codeitems (id COUNTER, parentid LONG, description TEXT(50), code MEMO)",
                                 "CREATE TABLE codefiles (ID COUNTER, CodeID LONG, [File] LONGBINARY)"});
        dao::Workspace ws = defaultWorkspace();
        ws.beginTrans();
        for (int i = 0; i < 300; ++i)
            db.execute("INSERT INTO codeitems (parentid, description, code) VALUES (?, ?, ?)",
                       {vb::Variant(i % 7), vb::Variant(QStringLiteral("item %1").arg(i)), vb::Variant(QString(500, QChar(0x6587)))});
        db.execute("INSERT INTO codefiles (CodeID, [File]) VALUES (1, ?)", {vb::Variant(QByteArray(40000, 'f'))});
        db.execute("DELETE FROM codeitems WHERE id > 250");  // free pages, and counters past the last row
        ws.commitTrans();
        db.close();
    }
    // Clears the fault hook before the base teardown, so a hook set by one test cannot fire in
    // another.
    void TearDown() override {
        dao::detail::setCompactionFault({});
        DaoTest::TearDown();
    }

    // Returns empty bytes for a missing file, so a comparison against the original fails instead
    // of raising an error.
    QByteArray bytesOf(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden files are listed too, so a temporary left behind by a failed copy would show up.
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
};

// A write onto a full disk keeps the engine's number and names the file that could not be written, so
// the user knows which disk to clear; nothing of a copy is left, and the source is as it was.
TEST_F(CompactionTest, AFullDiskNamesTheFileThatCouldNotBeWritten) {
    struct Case {
        const char* what;
        const char* fullFolder;  // under the test's folder; "" for the folder itself
        const char* named;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"a row added", "", "work.mdb",
         [this] {
             dao::Database db = defaultWorkspace().openDatabase(path("work.mdb"));
             db.execute("INSERT INTO codeitems (parentid, description) VALUES (0, 'new')");
         }},
        {"a backup", "full", "full/copy.mdb",
         [this] { dao::DBEngine::backupDatabase(path("work.mdb"), path("full/copy.mdb")); }},
        {"a compaction", "full", "full/copy.mdb",
         [this] { compactDatabase(path("work.mdb"), path("full/copy.mdb")); }},
    };
    ASSERT_TRUE(QDir().mkpath(path("full")));
    const QByteArray original = bytesOf("work.mdb");
    for (const Case& c : cases) {
        int number = 0;
        QString text;
        {
            // The full disk is held only for this block, so the checks below can read the files
            // normally.
            testenv::FullDisk full(path(QString::fromLatin1(c.fullFolder)));
            try {
                c.write();
            } catch (const vb::Error& e) {
                number = e.number();
                text = e.description();
            }
        }
        EXPECT_EQ(number, dao::kDiskFull) << c.what;
        EXPECT_EQ(text, QStringLiteral("Not enough space on disk. '%1' could not be written.").arg(path(QString::fromLatin1(c.named))))
            << c.what;
        // No partial copy may remain in the full folder, whether the failed write was a backup or
        // a compaction.
        EXPECT_EQ(QDir(path("full")).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.what;
        // Releases the engine's idle handles before the source is read back and before the next
        // case opens it.
        dao::DBEngine::closeIdleHandles();
        EXPECT_EQ(bytesOf("work.mdb"), original) << c.what;
    }
}

TEST_F(CompactionTest, KeepsEveryRowAndTheCounters) {
    const QByteArray original = bytesOf("work.mdb");
    // Compaction writes a new file and leaves the source byte for byte as it was.
    compactDatabase(path("work.mdb"), path("copy.mdb"));
    EXPECT_EQ(bytesOf("work.mdb"), original);
    // The free pages left by the deletion make the copy smaller than the source.
    EXPECT_LT(QFileInfo(path("copy.mdb")).size(), original.size());
    EXPECT_EQ(files(), QStringList({"copy.mdb", "work.mdb"}));

    dao::Database copy = defaultWorkspace().openDatabase(path("copy.mdb"));
    dao::Recordset items = copy.openRecordset("select * from codeitems order by id", dao::dbOpenSnapshot);
    // Ids 1 to 250 remain, so the last row by id is the one inserted with i = 249.
    EXPECT_EQ(items.recordCount(), 250);
    items.moveLast();
    EXPECT_EQ(items["description"].toString(), QStringLiteral("item 249"));
    EXPECT_EQ(items["code"].toString(), QString(500, QChar(0x6587)));
    EXPECT_EQ(copy.openRecordset("select file from codefiles", dao::dbOpenSnapshot)["file"].toBytes(),
              QByteArray(40000, 'f'));
    copy.execute("INSERT INTO codeitems (parentid) VALUES (0)");
    // Ids up to 300 were used before the deletion. The next counter value, 301, shows the counter
    // was kept rather than reset to 251.
    EXPECT_EQ(copy.openRecordset("select max(id) from codeitems", dao::dbOpenSnapshot).field(0).value().toLong(), 301);
}

TEST_F(CompactionTest, KeepsThePassword) {
    make("rules.mdb", {"CREATE TABLE t (a TEXT(5))", "INSERT INTO t VALUES ('x')"}, QStringLiteral("QuietLoom")).close();
    // Without the password, the source cannot be opened for compaction.
    EXPECT_EQ(errorOf([&] { compactDatabase(path("rules.mdb"), path("c.mdb")); }), dao::kNotAValidPassword);
    compactDatabase(path("rules.mdb"), path("c.mdb"), QStringLiteral("QuietLoom"));
    // The copy keeps the password: opening it without one fails in the same way.
    EXPECT_EQ(errorOf([&] { defaultWorkspace().openDatabase(path("c.mdb")); }), dao::kNotAValidPassword);
    // The password is given through a connect string, and the spaces around it are accepted.
    EXPECT_EQ(defaultWorkspace().openDatabase(path("c.mdb"), false, false, "; pwd=QuietLoom ")
                  .openRecordset("t", dao::dbOpenSnapshot)["a"]
                  .toString(),
              QStringLiteral("x"));
}

TEST_F(CompactionTest, FailureLeavesTheSourceAndNoTarget) {
    const QByteArray original = bytesOf("work.mdb");
    for (const auto stage : {dao::detail::CompactionStage::Copied, dao::detail::CompactionStage::Verified}) {
        QString temporary;
        // The hook is called at each stage with the temporary file's path. It records the path and
        // raises a disk error only at the stage under test.
        dao::detail::setCompactionFault([&](dao::detail::CompactionStage s, const QString& tmp) {
            temporary = tmp;
            if (s == stage) dao::raiseJet(dao::kDiskIOError, "test");
        });
        EXPECT_EQ(errorOf([&] { compactDatabase(path("work.mdb"), path("copy.mdb")); }), dao::kDiskIOError);
        EXPECT_FALSE(temporary.isEmpty());
        // Whichever stage failed, the temporary copy has been removed and only the source remains.
        EXPECT_FALSE(QFile::exists(temporary));
        EXPECT_EQ(files(), QStringList({"work.mdb"}));
        EXPECT_EQ(bytesOf("work.mdb"), original);
    }
}

TEST_F(CompactionTest, RefusedTargetsAndSources) {
    make("other.mdb", {}).close();
    // An existing target is refused rather than overwritten, and none of the three refusals leaves
    // a file behind.
    EXPECT_EQ(errorOf([&] { compactDatabase(path("work.mdb"), path("other.mdb")); }), dao::kDatabaseExists);
    EXPECT_EQ(errorOf([&] { compactDatabase(path("work.mdb"), path("no/folder/copy.mdb")); }), dao::kNotAValidPath);
    EXPECT_EQ(errorOf([&] { compactDatabase(path("missing.mdb"), path("copy.mdb")); }), dao::kCouldNotFindFile);
    EXPECT_EQ(files(), QStringList({"other.mdb", "work.mdb"}));
}

TEST_F(CompactionTest, DamagedSourceGivesNoTarget) {
    dao::DBEngine::closeIdleHandles();  // the file is changed behind the engine's back
    QByteArray damaged = bytesOf("work.mdb");
    // Whole b-tree pages overwritten: the copy cannot read its way through them.
    for (qsizetype i = 4096; i < damaged.size() - 4096; ++i) damaged[i] = char(0xA5);
    QFile f(path("work.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
    f.close();
    EXPECT_NE(errorOf([&] { compactDatabase(path("work.mdb"), path("copy.mdb")); }), 0);
    EXPECT_EQ(files(), QStringList({"work.mdb"}));
    // The failed compaction leaves the damaged source exactly as it was written, neither rewritten
    // nor removed.
    EXPECT_EQ(bytesOf("work.mdb"), damaged);
}

TEST_F(CompactionTest, UnwritableTargetFolderGivesNoTarget) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    QDir(dir_.path()).mkdir("locked");
    // Read and search only, so the folder can be listed but no file can be created in it.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(errorOf([&] { compactDatabase(path("work.mdb"), path("locked/copy.mdb")); }), dao::kCannotOpenFile);
    // Write permission is restored so that the folder can be listed here and the temporary folder
    // removed afterwards.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(QDir(path("locked")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(CompactionTest, CompactingBackOverTheDeletedSourceOpensTheNewFile) {
    // Compact to a temporary copy, delete the source, compact back: a handle still open on the deleted
    // file must not be taken for the new one.
    dao::Database before = defaultWorkspace().openDatabase(path("work.mdb"));
    // Leaves 100 rows, with ids 1 to 100.
    before.execute("DELETE FROM codeitems WHERE id > 100");
    before.close();
    compactDatabase(path("work.mdb"), path("dbbackup.mdb"));
    ASSERT_TRUE(QFile::remove(path("work.mdb")));
    compactDatabase(path("dbbackup.mdb"), path("work.mdb"));
    ASSERT_TRUE(QFile::remove(path("dbbackup.mdb")));
    dao::Database after = defaultWorkspace().openDatabase(path("work.mdb"));
    after.execute("INSERT INTO codeitems (parentid) VALUES (1)");
    // The insert brings the count to 101 in the file that was compacted back, not in the deleted
    // one.
    EXPECT_EQ(after.openRecordset("select count(*) from codeitems", dao::dbOpenSnapshot).field(0).value().toLong(), 101);
    dao::DBEngine::closeIdleHandles();
    dao::Database fresh = defaultWorkspace().openDatabase(path("work.mdb"));
    // After the idle handles are closed, a fresh open of the file on disk still sees 101 rows, so
    // the insert went to the new file.
    EXPECT_EQ(fresh.openRecordset("select count(*) from codeitems", dao::dbOpenSnapshot).field(0).value().toLong(), 101);
}

}  // namespace

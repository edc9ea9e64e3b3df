// A commit is on the disk before it is reported: the journal whose removal ends it is removed with
// its folder synced after (synchronous=EXTRA), so a power cut cannot bring it back and with it the
// state before the commit.
#include "dao_fixture.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <mutex>
#include <vector>

using namespace daotest;

namespace {

// A file-system layer over SQLite's default that records every file SQLite removes and whether it
// asked for the folder to be synced after.
struct Removal {
    QByteArray path;
    bool folderSynced;
};
std::mutex removalsGuard;
std::vector<Removal> removals;
sqlite3_vfs* below = nullptr;

int recordingDelete(sqlite3_vfs*, const char* path, int syncFolder) {
    {
        std::lock_guard lock(removalsGuard);
        removals.push_back({QByteArray(path), syncFolder != 0});
    }
    return below->xDelete(below, path, syncFolder);
}

class DurabilityTest : public DaoTest {
protected:
    void SetUp() override {
        below = sqlite3_vfs_find(nullptr);
        layer_ = *below;
        layer_.zName = "veyra-test-removals";
        layer_.pNext = nullptr;
        // The layer's files are the layer below's own: every other call passes straight through.
        layer_.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
            return below->xOpen(below, name, f, flags, out);
        };
        layer_.xDelete = recordingDelete;
        layer_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return below->xAccess(below, name, flags, out);
        };
        layer_.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return below->xFullPathname(below, name, n, out);
        };
        ASSERT_EQ(sqlite3_vfs_register(&layer_, 1), SQLITE_OK);
        std::lock_guard lock(removalsGuard);
        removals.clear();
    }
    void TearDown() override {
        DaoTest::TearDown();
        sqlite3_vfs_unregister(&layer_);
        sqlite3_vfs_register(below, 1);  // the default again, whatever SQLite chose meanwhile
    }

    // The removals of the journal of `database` seen so far, as (folder synced) flags.
    static std::vector<bool> journalRemovals(const QString& database) {
        const QByteArray journal = QFile::encodeName(QFileInfo(database).canonicalFilePath()) + "-journal";
        std::vector<bool> seen;
        std::lock_guard lock(removalsGuard);
        for (const Removal& r : removals)
            if (r.path == journal) seen.push_back(r.folderSynced);
        return seen;
    }

    sqlite3_vfs layer_{};
};

TEST_F(DurabilityTest, EveryCommitRemovesItsJournalAndThenSyncsTheFolder) {
    make("dirovovivov.mdb", {"CREATE TABLE t (id COUNTER, a TEXT(10))"}).close();
    dao::DBEngine::closeIdleHandles();
    {
        std::lock_guard lock(removalsGuard);
        removals.clear();
    }
    const QString file = path("dirovovivov.mdb");
    dao::Workspace ws = dao::DBEngine::defaultWorkspace();
    dao::Database db = ws.openDatabase(file);
    db.execute("INSERT INTO t (a) VALUES ('plain')");
    dao::Recordset rs = db.openRecordset("SELECT * FROM t");
    rs.addNew();
    rs.setValue("a", vb::Variant("record"));
    rs.update();
    rs.close();
    ws.beginTrans();
    db.execute("INSERT INTO t (a) VALUES ('in a')");
    db.execute("INSERT INTO t (a) VALUES ('transaction')");
    ws.commitTrans();
    db.close();
    const std::vector<bool> seen = journalRemovals(file);
    EXPECT_EQ(seen, std::vector<bool>(3, true)) << "three commits, each ending with its folder synced";
}

}  // namespace

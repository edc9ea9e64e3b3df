// Workspace transactions over the databases of a workspace.
#include "dao_fixture.h"
#include "tests/support/full_disk.h"

#include <QDir>
#include <QFile>

#include <optional>

#include <sqlite3.h>

using namespace daotest;

namespace {

class TransactionTest : public DaoTest {
protected:
    void SetUp() override {
        for (const char* name : {"one.mdb", "two.mdb"})
            make(QString::fromLatin1(name), {"CREATE TABLE t (id COUNTER, a TEXT(10))"}).close();
        ws_ = dao::DBEngine::createWorkspace("", "admin", "");
        one_ = ws_.openDatabase(path("one.mdb"));
        two_ = ws_.openDatabase(path("two.mdb"));
    }

    static int rows(dao::Database& db) {
        return db.openRecordset("SELECT count(*) FROM t", dao::dbOpenSnapshot).field(0).value().toLong();
    }
    static void add(dao::Database& db, const char* a) { db.execute("INSERT INTO t (a) VALUES (?)", {vb::Variant(a)}); }

    dao::Workspace ws_;
    dao::Database one_, two_;
};

TEST_F(TransactionTest, RollbackUndoesEveryDatabaseOfTheWorkspace) {
    ws_.beginTrans();
    add(one_, "x");
    add(two_, "y");
    dao::Recordset rs = two_.openRecordset("SELECT * FROM t");
    rs.edit();
    rs.setValue("a", vb::Variant("z"));
    rs.update();
    ws_.rollback();
    EXPECT_EQ(rows(one_), 0);
    EXPECT_EQ(rows(two_), 0);
}

TEST_F(TransactionTest, CommitKeepsEveryDatabaseOfTheWorkspace) {
    ws_.beginTrans();
    add(one_, "x");
    add(two_, "y");
    ws_.commitTrans();
    dao::DBEngine::closeIdleHandles();
    dao::Database again = dao::DBEngine::defaultWorkspace().openDatabase(path("two.mdb"));
    EXPECT_EQ(rows(one_), 1);
    EXPECT_EQ(rows(again), 1);
}

TEST_F(TransactionTest, NestedTransactionsAndLateOpens) {
    make("three.mdb", {"CREATE TABLE t (id COUNTER, a TEXT(10))"}).close();
    ws_.beginTrans();
    add(one_, "outer");
    ws_.beginTrans();
    add(one_, "inner");
    dao::Database three = ws_.openDatabase(path("three.mdb"));  // joins the running transaction
    add(three, "late");
    ws_.rollback();
    EXPECT_EQ(rows(one_), 1);
    EXPECT_EQ(rows(three), 0);
    add(three, "kept");
    ws_.commitTrans();
    EXPECT_EQ(rows(one_), 1);
    EXPECT_EQ(rows(three), 1);
}

TEST_F(TransactionTest, ClosingADatabaseKeepsTheTransactionAndClosingTheWorkspaceRollsItBack) {
    ws_.beginTrans();
    add(one_, "x");
    one_.close();
    one_ = ws_.openDatabase(path("one.mdb"));  // as a record class reopens the shared connection
    add(one_, "y");
    EXPECT_EQ(rows(one_), 2);
    ws_.close();
    dao::Database after = dao::DBEngine::defaultWorkspace().openDatabase(path("one.mdb"));
    EXPECT_EQ(rows(after), 0);
}

// Rows of table t as a reader that shares nothing with the program's handles finds them on disk.
int rowsOnDisk(const QString& path) {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            rows = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

// A full disk makes SQLite roll a whole transaction back on its own. The workspace's transaction
// ends with it: the caller's rollback gives way to the error that did it, and every later write, in
// that library or in another one opened after, is a plain write that is kept.
TEST_F(TransactionTest, ATransactionTheEngineEndedOnItsOwnLeavesNothingOpen) {
    struct Case {
        const char* what;
        int levels;        // BeginTrans made before the failure
        bool atCommit;     // the disk fills before the commit, not before the write
    };
    const Case cases[] = {{"a write", 1, false}, {"a write two levels deep", 2, false}, {"the commit", 1, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString full = path(QStringLiteral("full%1").arg(n)), other = path(QStringLiteral("other%1").arg(n));
        ++n;
        ASSERT_TRUE(QDir().mkpath(full) && QDir().mkpath(other));
        const QString library = full + QStringLiteral("/dirovovivov.mdb");
        {
            dao::Database made = dao::DBEngine::createDatabase(library);
            made.execute("CREATE TABLE t (id COUNTER, a TEXT(255))");
            dao::Workspace filling = dao::DBEngine::defaultWorkspace();
            filling.beginTrans();
            for (int i = 0; i < 400; ++i) add(made, "a row of the library that fills its pages with text");
            filling.commitTrans();
            made.close();
        }
        dao::Database db = ws_.openDatabase(library);
        QString error;
        int number = 0;
        // As the program's callers use a transaction: roll back on any error and pass the error on.
        try {
            for (int level = 0; level < c.levels; ++level) ws_.beginTrans();
            try {
                std::optional<testenv::FullDisk> disk;
                if (!c.atCommit) disk.emplace(full);
                db.execute("UPDATE t SET a = a || ' changed'");
                add(db, "x");
                if (c.atCommit) disk.emplace(full);
                for (int level = 0; level < c.levels; ++level) ws_.commitTrans();
            } catch (...) {
                for (int level = 0; level < c.levels; ++level) ws_.rollback();
                throw;
            }
        } catch (const vb::Error& e) {
            number = e.number();
            error = e.description();
        }
        EXPECT_EQ(number, dao::kDiskFull) << error.toStdString();
        EXPECT_TRUE(error.contains(library)) << error.toStdString();
        EXPECT_EQ(errorOf([&] { ws_.commitTrans(); }), dao::kNoTransaction) << "no transaction is left open";
        EXPECT_EQ(rowsOnDisk(library), 400);

        // Later writes: in the same library, and in another one opened now.
        add(db, "kept");
        make(QStringLiteral("other%1/dirovovivov.mdb").arg(n - 1), {"CREATE TABLE t (id COUNTER, a TEXT(255))"}).close();
        dao::Database next = ws_.openDatabase(other + QStringLiteral("/dirovovivov.mdb"));
        for (const char* item : {"one", "two", "three"}) add(next, item);
        next.execute("UPDATE t SET a = 'renamed' WHERE a = 'one'");
        db.close();
        next.close();
        dao::DBEngine::closeIdleHandles();
        EXPECT_EQ(rowsOnDisk(library), 401);
        EXPECT_EQ(rowsOnDisk(other + QStringLiteral("/dirovovivov.mdb")), 3);
        EXPECT_FALSE(QFile::exists(other + QStringLiteral("/dirovovivov.mdb-journal")));
    }
}

TEST_F(TransactionTest, CommitOrRollbackWithoutBeginFails) {
    EXPECT_EQ(errorOf([&] { ws_.commitTrans(); }), dao::kNoTransaction);
    EXPECT_EQ(errorOf([&] { ws_.rollback(); }), dao::kNoTransaction);
}

}  // namespace

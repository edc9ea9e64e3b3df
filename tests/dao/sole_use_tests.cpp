// A file is held alone only while no other process has it open, and a process that opens it while
// another holds it alone waits and then opens the file put in its place. The other process is this
// test binary run again as a child.
#include "tests/support/test_env.h"
#include "dao_fixture.h"
#include "tests/support/sqlite_verdict.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <string>
#include <cstdio>

using namespace daotest;

namespace {

constexpr const char* kChildFile = "VEYRA_SOLE_USE_FILE";
constexpr const char* kChildMode = "VEYRA_SOLE_USE_MODE";

int rowsOf(dao::Database& db) {
    return db.openRecordset("select count(*) as n from t", dao::dbOpenSnapshot)["n"].toLong();
}

// The child: "hold" keeps the file open until killed, after saying so in a file beside it; "count"
// opens it once and prints its rows.
TEST(SoleUseChild, OpensTheFile) {
    const QString file = qEnvironmentVariable(kChildFile);
    if (file.isEmpty()) GTEST_SKIP() << "runs as the child of SoleUseTest";
    const QString mode = qEnvironmentVariable(kChildMode);
    if (mode.startsWith(QLatin1String("write"))) {
        // A write caught by a kill: "write-spilled" has written changed pages into the file past a
        // synced journal (a hot journal), "write" has a journal whose header is not written yet.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
        const char* sql = mode == QLatin1String("write-spilled") ? "PRAGMA cache_size=1; BEGIN; UPDATE t SET a = a + 1"
                                                                  : "BEGIN; UPDATE t SET a = a + 1 WHERE rowid = 1";
        ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        QFile ready(file + ".ready");
        ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
        ready.close();
        for (;;) QThread::msleep(50);
    }
    dao::Database db = dao::DBEngine::defaultWorkspace().openDatabase(file);
    if (mode == QLatin1String("count")) {
        std::printf("rows=%d\n", rowsOf(db));
        return;
    }
    QFile ready(file + ".ready");
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    for (;;) {
        QCoreApplication::processEvents();  // lets go of the read lock, as the program does between events
        QThread::msleep(50);
    }
}

class SoleUseTest : public DaoTest {
protected:
    void startChild(QProcess& child, const QString& file, const char* mode) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildFile), file);
        env.insert(QString::fromLatin1(kChildMode), QString::fromLatin1(mode));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SoleUseChild.*")});
        ASSERT_TRUE(child.waitForStarted());
    }
    // Waits until the child says it is where the test wants it.
    void waitUntilReady(QProcess& child, const QString& file) {
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(file + ".ready") && waited.elapsed() < 30000) QThread::msleep(20);
        ASSERT_TRUE(QFile::exists(file + ".ready")) << child.readAll().toStdString();
    }
};

TEST_F(SoleUseTest, HeldOnlyWhileNoOtherProcessHasTheFileOpen) {
    make("work.mdb", {"CREATE TABLE t (a LONG)"}).close();
    EXPECT_TRUE(dao::DBEngine::SoleUse(path("work.mdb")).held());
    dao::Database mine = dao::DBEngine::defaultWorkspace().openDatabase(path("work.mdb"));
    EXPECT_TRUE(dao::DBEngine::SoleUse(path("work.mdb")).held()) << "this process's own handle is no other";

    QProcess child;
    startChild(child, path("work.mdb"), "hold");
    waitUntilReady(child, path("work.mdb"));
    EXPECT_FALSE(dao::DBEngine::SoleUse(path("work.mdb")).held());
    mine.execute("INSERT INTO t VALUES (1)");  // the claim left behind by the failed try still stands
    testenv::signalChild(child, SIGKILL);
    child.waitForFinished();
    EXPECT_TRUE(dao::DBEngine::SoleUse(path("work.mdb")).held()) << "a killed process holds nothing";
}

TEST_F(SoleUseTest, AnOpenWhileTheFileIsHeldAloneFindsTheFilePutInItsPlace) {
    make("work.mdb", {"CREATE TABLE t (a LONG)", "INSERT INTO t VALUES (1)"}).close();
    make("new.mdb", {"CREATE TABLE t (a LONG)", "INSERT INTO t VALUES (1)", "INSERT INTO t VALUES (2)"}).close();
    QProcess child;
    {
        dao::DBEngine::SoleUse alone(path("work.mdb"));
        ASSERT_TRUE(alone.held());
        startChild(child, path("work.mdb"), "count");
        QThread::msleep(1500);  // the child is waiting for the file by now
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().toStdString();
        ASSERT_TRUE(QFile::rename(path("new.mdb"), path("work.mdb.swap")));
        ASSERT_EQ(::rename(QFile::encodeName(path("work.mdb.swap")).constData(), QFile::encodeName(path("work.mdb")).constData()), 0);
    }
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(output.contains(QStringLiteral("rows=2"))) << output.toStdString();
}

// Another copy killed in the middle of a write while this one has the file open: whichever way its
// journal is left, this copy's reads see the file as it was, and when this copy has closed the file
// no journal is left beside it.
class KilledWriterTest : public SoleUseTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KilledWriterTest, LeavesNoJournalAfterTheSurvivorCloses) {
    QStringList fill{"CREATE TABLE t (a LONG, b MEMO)"};
    for (int i = 0; i < 100; ++i) fill << QStringLiteral("INSERT INTO t VALUES (1, '%1')").arg(QString(300, QChar(u'a' + i % 26)));
    make("work.mdb", fill).close();
    dao::Database mine = dao::DBEngine::defaultWorkspace().openDatabase(path("work.mdb"));
    EXPECT_EQ(rowsOf(mine), 100);
    QCoreApplication::processEvents();

    QProcess child;
    startChild(child, path("work.mdb"), GetParam());
    waitUntilReady(child, path("work.mdb"));
    testenv::signalChild(child, SIGKILL);
    child.waitForFinished();
    ASSERT_TRUE(QFile::exists(path("work.mdb-journal")));

    // Read while the handle keeps its lock for the event, as the program reads.
    EXPECT_EQ(mine.openRecordset("select sum(a) as s from t", dao::dbOpenSnapshot)["s"].toLong(), 100);
    QCoreApplication::processEvents();
    mine.close();
    dao::DBEngine::closeIdleHandles();
    EXPECT_FALSE(QFile::exists(path("work.mdb-journal")));
    EXPECT_EQ(testenv::sqliteVerdict(path("work.mdb")), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(HotOrNotYetSynced, KilledWriterTest, ::testing::Values("write-spilled", "write"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.param == std::string("write") ? std::string("BeforeItsJournalWasSynced")
                                                                       : std::string("AfterItWroteIntoTheFile");
                         });

}  // namespace

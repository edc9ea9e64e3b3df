// The check of a work database before the library window opens it (SQLite's integrity check, then
// the tables and columns), on a copy of the shipped library grown to 10,000 items with pages' texts,
// bookmarks and case records; beside it SQLite's quick check alone, which it replaced.
#include "core/work_database.h"
#include "platform/dao/dao.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

constexpr int kItems = 10000;

class Library {
public:
    Library() {
        QFile::copy(QStringLiteral(VEYRA_PROGRAM_DIR "/dirovovivov.mdb"), path());
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        dao::Database db = dao::DBEngine::defaultWorkspace().openDatabase(path());
        dao::Workspace ws = dao::DBEngine::defaultWorkspace();
        ws.beginTrans();
        const QString notes = QStringLiteral("命宫主星紫微天府同度，三方会照武曲禄存，身宫在迁移。").repeated(6);
        for (int i = 1; i <= kItems; ++i) {
            db.execute("insert into codeitems (parentid, description, notes) values (?, ?, ?)",
                       {i % 50 == 0 ? 0 : i - 1, QStringLiteral("命例 %1").arg(i), notes});
            if (i % 5 == 0) db.execute("insert into Bookmarks (CodeID, Description) values (?, ?)", {i, QStringLiteral("书签 %1").arg(i)});
            if (i % 10 == 0)
                db.execute("insert into codefiles (CodeID, NAME, xingbie, borntime, jielun) values (?, ?, ?, ?, ?)",
                           {i, QStringLiteral("某甲"), QStringLiteral("男"), QStringLiteral("1984年3月2日 午时"), notes});
        }
        ws.commitTrans();
        db.close();
        dao::DBEngine::closeIdleHandles();
    }
    QString path() const { return dir_.filePath("dirovovivov.mdb"); }

private:
    QTemporaryDir dir_;
};

void BM_CheckWorkDatabaseOf10000Items(benchmark::State& state) {
    const Library library;
    for (auto _ : state)
        if (!core::workDatabaseProblem(library.path()).isEmpty()) state.SkipWithError("the generated library was refused");
}
BENCHMARK(BM_CheckWorkDatabaseOf10000Items)->Unit(benchmark::kMillisecond);

void BM_QuickCheckOnlyOf10000Items(benchmark::State& state) {
    const Library library;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(library.path()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_QuickCheckOnlyOf10000Items)->Unit(benchmark::kMillisecond);

}  // namespace

// What it costs to write for good: a commit of one changed item to a work database, and the save of
// an ordinary page (about 24 KB of RTF) from the editor. Both end with what reaches the disk synced,
// the folder included, so they are timed on a real file system (the folder named by TMPDIR, or /tmp).
#include "core/code_item.h"
#include "core/globals.h"
#include "core/work_database.h"
#include "platform/dao/dao.h"
#include "platform/forms/richtextbox.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_WorkDatabaseCommit(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dirovovivov.mdb"));
    {
        dao::Database db = dao::DBEngine::createDatabase(path);
        db.execute("CREATE TABLE codeitems (id COUNTER PRIMARY KEY, parentid LONG, description TEXT(255), "
                   "code TEXT(255), notes TEXT(255), example TEXT(255))");
        db.execute("INSERT INTO codeitems (parentid, description) VALUES (0, '命例')");
        db.close();
    }
    core::gWorkPath = dir.path() + u'/';
    core::gWorkDB = dao::DBEngine::defaultWorkspace().openDatabase(path);
    core::CCodeItem item;
    item.Initialise(core::gWorkDB, QStringLiteral("1"));
    int n = 0;
    for (auto _ : state) {
        // A rename as the tree makes it: one row updated and committed.
        item.setDescription(QStringLiteral("命例%1").arg(++n));
        item.Commit();
    }
    core::gWorkDB.close();
    core::gWorkDB = dao::Database();
    dao::DBEngine::closeIdleHandles();
}
BENCHMARK(BM_WorkDatabaseCommit)->Unit(benchmark::kMillisecond);

void BM_PageSave(benchmark::State& state) {
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("GREENNOTE1.rtf"));
    forms::RichTextBox editor;
    QString text;
    for (int i = 0; i < 60; ++i) text += QStringLiteral("紫微星入命宫，主贵气，逢左辅右弼同宫则更吉。第%1段。\n").arg(i);
    editor.setText(text);
    for (auto _ : state) editor.saveFile(page);
    state.counters["bytes"] = double(QFileInfo(page).size());
}
BENCHMARK(BM_PageSave)->Unit(benchmark::kMillisecond);

}  // namespace

// A write that fails inside the library's transactions on a full disk (SQLite then rolls the whole
// transaction back on its own): the disk-full error names the work database, nothing of the failed
// write stays, and every later write, in the same library or in another opened after it, is on the
// disk when the program has ended.
#include "core/code_item.h"
#include "core/globals.h"
#include "library/item_delete.h"
#include "library/library_export.h"
#include "platform/dao/dao.h"
#include "tests/core/work_folder_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>

namespace {

constexpr int kItems = 400;

// Rows of codeitems as a reader that shares nothing with the program's handles finds them on disk,
// with their titles in id order.
QStringList titlesOnDisk(const QString& database) {
    QStringList titles;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT description FROM codeitems ORDER BY id", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                titles.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return titles;
}

QString addItem(const QString& title) {
    core::CCodeItem item;
    item.Initialise(core::gWorkDB, QString());
    item.setDescription(title);
    item.setParentKey(QStringLiteral("0"));
    item.Commit();
    return item.Key();
}

void rename(const QString& key, const QString& title) {
    core::CCodeItem item;
    item.Initialise(core::gWorkDB, key);
    item.setDescription(title);
    item.Commit();
}

class FailedWriteTest : public WorkFolderTest {
protected:
    QString database() const { return path(QStringLiteral("dirovovivov.mdb")); }

    // Opens the library of `folder` (ending in "/") as the program does when the user picks another.
    void openLibrary(const QString& folder) {
        core::gWorkDB.close();
        core::gWorkPath = folder;
        core::gWorkDB = dao::DBEngine::defaultWorkspace().openDatabase(folder + QStringLiteral("dirovovivov.mdb"));
    }
    // The program's end: every handle is let go.
    static void endProgram() {
        core::gWorkDB.close();
        core::gWorkDB = dao::Database();
        dao::DBEngine::closeIdleHandles();
    }
};

TEST_F(FailedWriteTest, AFullDiskInsideATransactionIsSaidAsSuchAndEveryLaterWriteIsKept) {
    QList<library::ItemExportRecord> records;
    for (int i = 1; i <= kItems; ++i)
        records.append({QStringLiteral("导入%1").arg(i), QString::number(i), QString::number(i / 2), QString(), QString(),
                        QString(), QString(), QString()});
    QList<QString> tree;  // a tree of 400 items to delete, parents first
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"an import of 400 items", [] {}, [&] { library::importItemRecords(records, QStringLiteral("0")); }},
        {"the delete of a tree of 400 items",
         [&] {
             tree.clear();
             dao::Workspace ws = dao::DBEngine::defaultWorkspace();
             ws.beginTrans();
             QString parent = QStringLiteral("0");
             for (int i = 1; i <= kItems; ++i) {
                 core::CCodeItem item;
                 item.Initialise(core::gWorkDB, QString());
                 item.setDescription(QStringLiteral("删%1").arg(i));
                 item.setParentKey(i % 3 == 1 ? parent : tree.value(i - 2, parent));
                 item.Commit();
                 tree.append(item.Key());
                 if (i == 1) parent = item.Key();
             }
             ws.commitTrans();
         },
         [&] { library::deleteItemRecords(tree); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const QStringList before = titlesOnDisk(database());
        vb::Error error(0, QString(), QString());
        {
            testenv::FullDisk full(core::gWorkPath);
            error = errorOf(c.write);
        }
        EXPECT_EQ(error.number(), dao::kDiskFull) << error.description().toStdString();
        // (The import puts the record it was writing in front.)
        EXPECT_TRUE(error.description().contains(
            QStringLiteral("Not enough space on disk. '%1' could not be written.").arg(database())))
            << error.description().toStdString();
        EXPECT_EQ(titlesOnDisk(database()), before) << "nothing of the failed write stays";

        // Later writes: one in this library, then three items and a rename in another one.
        addItem(QStringLiteral("之后"));
        QTemporaryDir other;
        ASSERT_TRUE(QFile::copy(QDir(testenv::programDir()).filePath(QStringLiteral("dirovovivov.mdb")),
                                other.filePath(QStringLiteral("dirovovivov.mdb"))));
        const QStringList shipped = titlesOnDisk(other.filePath(QStringLiteral("dirovovivov.mdb")));
        openLibrary(other.path() + u'/');
        const QString first = addItem(QStringLiteral("甲"));
        addItem(QStringLiteral("乙"));
        addItem(QStringLiteral("丙"));
        rename(first, QStringLiteral("甲改"));
        endProgram();

        EXPECT_EQ(titlesOnDisk(database()), before + QStringList(QStringLiteral("之后")));
        const QStringList added{QStringLiteral("甲改"), QStringLiteral("乙"), QStringLiteral("丙")};
        EXPECT_EQ(titlesOnDisk(other.filePath(QStringLiteral("dirovovivov.mdb"))), shipped + added);
        EXPECT_FALSE(QFile::exists(other.filePath(QStringLiteral("dirovovivov.mdb-journal"))));
        EXPECT_FALSE(QFile::exists(database() + QStringLiteral("-journal")));

        // The next case starts again in the first library.
        openLibrary(dir_.path() + u'/');
    }
}

}  // namespace

/*
 * Fixture helpers for the library window tests. start and stop manage the window's default
 * instance and every form. TearDown closes the global work database. The other helpers read and
 * write settings, build data paths, count a table's rows and check a database file.
 * startWithoutLibrary relies on the first start writing LastDB: it then points LastDB at an empty
 * folder and queues a cancel answer for the file dialog the window opens next.
 */
#include "tests/library/library_fixture.h"

#include "core/globals.h"
#include "core/settings.h"
#include "platform/dao/dao.h"
#include "platform/forms/form_registry.h"
#include "platform/vb/folders.h"
#include "tests/support/sqlite_verdict.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>

// Stops the window first, so its unload runs while the work database is still open. It then closes
// the database and replaces the global handle, so the next test starts without one.
void LibraryWindowTest::TearDown() {
    stop();
    if (core::gWorkDB.isOpen()) core::gWorkDB.close();
    core::gWorkDB = dao::Database();
}

library::FrmCodeLib& LibraryWindowTest::start() { return forms::defaultInstance<library::FrmCodeLib>(); }

library::FrmCodeLib& LibraryWindowTest::startWithoutLibrary() {
    start();  // the first start sets LastDB to the default library
    stop();
    const QString empty = dataPath(QStringLiteral("empty/"));
    QDir().mkpath(empty);
    setSetting(QStringLiteral("LastDB"), empty);
    // The queued cancel answers the dialog the window shows when LastDB holds no database.
    dialogs_.answer(forms::DialogAnswer::cancel());
    return start();
}

// Unloads the window as if ended by the task manager, then any remaining forms as if by code, then
// frees all unloaded forms.
void LibraryWindowTest::stop() {
    if (auto* w = forms::loadedInstance<library::FrmCodeLib>()) w->Unload(forms::vbAppTaskManager);
    forms::unloadAll(forms::vbFormCode);
    forms::deleteUnloadedForms();
}

QString LibraryWindowTest::dataPath(const QString& name) { return vb::joinPath(vb::dataFolder(), name); }

// Absent keys read as "<absent>", so a test can tell a missing setting from an empty one.
QString LibraryWindowTest::setting(const QString& key) { return core::settingText(key, QStringLiteral("<absent>")); }

void LibraryWindowTest::setSetting(const QString& key, const QString& value) { core::saveSetting(key, vb::Variant(value)); }

int LibraryWindowTest::rowCount(const QString& database, const QString& table) {
    dao::Database db = dao::DBEngine::defaultWorkspace().openDatabase(database);
    dao::Recordset rs = db.openRecordset(QStringLiteral("select count(*) as n from ") + table, dao::dbOpenSnapshot);
    // The count column is aliased as n so it can be read by name.
    const int n = rs.value(QStringLiteral("n")).toLong();
    rs.close();
    db.close();
    return n;
}

bool LibraryWindowTest::integrityOk(const QString& database) {
    sqlite3* db = nullptr;
    // On failure the handle may still be allocated, so it is closed before returning false.
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    // A file with no tables passes the check: a work database has its items table.
    bool ok = testenv::sqliteVerdict(database) == QLatin1String("ok") &&
              sqlite3_prepare_v2(db, "SELECT count(*) FROM codeitems", -1, &st, nullptr) == SQLITE_OK &&
         sqlite3_step(st) == SQLITE_ROW;
    // These run whether or not the checks passed. If the verdict fails, the prepare is
    // short-circuited and st stays null; finalizing a null statement does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

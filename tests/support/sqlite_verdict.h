#pragma once
// What SQLite's own check of a database file says ("ok" for a sound file), read through a read-only
// handle of the test's own, apart from the engine under test.
#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace testenv {

inline QString sqliteVerdict(const QString& file, const char* pragma = "PRAGMA integrity_check") {
    sqlite3* db = nullptr;
    QString verdict;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                verdict += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return verdict;
}

}  // namespace testenv

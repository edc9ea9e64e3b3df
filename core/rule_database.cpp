/*
 * Locates, opens, seals and checks the rule database. RecordTableDigest stores, per table, a hex
 * digest taken in the order of given key columns. VerifyRuleDatabase recomputes every stored
 * digest and raises kDatabaseCorrupt through refuse on the first failure: no password, no digest
 * table, a missing table, an unknown key column, a mismatch, or a table without a digest.
 * CheckRuleDatabase opens a file at a given path, verifies it and closes it either way.
 * setRuleDatabasePath replaces the program-folder default path that OpenRuleDatabase uses.
 */
#include "core/rule_database.h"

#include "platform/vb/error.h"
#include "platform/vb/folders.h"

#include <QSet>

namespace core {

namespace {

// Empty means "use the file in the program folder".
QString& pathOverride() {
    static QString path;
    return path;
}

const QString kSource = QStringLiteral("DAO.Database");

// Never returns: every failed check raises through here with the database name and the reason.
[[noreturn]] void refuse(const dao::Database& db, const QString& why) {
    vb::raise(dao::kDatabaseCorrupt, kSource,
              QStringLiteral("The rule database '%1' is damaged or has been altered: %2. Reinstall the program "
                             "to restore it.")
                  .arg(db.name(), why));
}

QString digestTable() { return QString::fromUtf16(kDigestTable); }

}  // namespace

QString ruleDatabasePath() {
    // A set override wins even when no file exists there.
    if (!pathOverride().isEmpty()) return pathOverride();
    return vb::joinPath(vb::programFolder(), QString::fromUtf16(kRuleDatabaseName));
}

void setRuleDatabasePath(const QString& path) { pathOverride() = path; }

dao::Database OpenRuleDatabase(dao::Workspace& ws) {
    // Opened with the rule connect string, which a database without a password does not need (see
    // VerifyRuleDatabase).
    return ws.openDatabase(ruleDatabasePath(), false, false, ruleConnect());
}

void RecordTableDigest(dao::Database& db, const QString& table, const QStringList& key) {
    // The digest table is created on first use, so the first call on a new database also adds it.
    if (!db.hasTable(digestTable()))
        db.execute(QStringLiteral("CREATE TABLE [%1] ([TableName] TEXT(64), [KeyColumns] TEXT(255), [Digest] TEXT(64))")
                       .arg(digestTable()));
    const QByteArray digest = db.tableDigest(table, key).toHex();
    // The key columns are stored comma-joined, and VerifyRuleDatabase splits them on commas to
    // recompute the digest in the same order.
    db.execute(QStringLiteral("INSERT INTO [%1] ([TableName], [KeyColumns], [Digest]) VALUES (?, ?, ?)").arg(digestTable()),
               {vb::Variant(table), vb::Variant(key.join(QLatin1Char(','))), vb::Variant(QString::fromLatin1(digest))});
}

void VerifyRuleDatabase(dao::Database& db) {
    // Without its password table any connect string opens it: it is not the file the build wrote.
    if (!db.hasPassword()) refuse(db, QStringLiteral("it has no password"));
    if (!db.hasTable(digestTable())) refuse(db, QStringLiteral("it holds no table digests"));
    QSet<QString> recorded;
    {
        dao::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT TableName, KeyColumns, Digest FROM [%1] ORDER BY TableName").arg(digestTable()),
            dao::dbOpenSnapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const QString table = rs[QStringLiteral("TableName")].text();
            const QString keys = rs[QStringLiteral("KeyColumns")].text();
            // Splitting "" would give one empty column name, so an empty field becomes an empty
            // key.
            const QStringList key = keys.isEmpty() ? QStringList() : keys.split(QLatin1Char(','));
            if (!db.hasTable(table)) refuse(db, QStringLiteral("table %1 is missing").arg(table));
            const QStringList columns = db.columnNames(table);
            // The column check ignores case, so a key recorded as "ID" passes for a column named
            // "id".
            for (const QString& column : key)
                if (!columns.contains(column, Qt::CaseInsensitive))
                    refuse(db, QStringLiteral("the digest of table %1 is ordered by column %2, which the table does not have")
                                   .arg(table, column));
            const QString digest = QString::fromLatin1(db.tableDigest(table, key).toHex());
            if (digest != rs[QStringLiteral("Digest")].text())
                refuse(db, QStringLiteral("table %1 does not match its digest").arg(table));
            // Names are lowercased so the check below matches tables whatever their case.
            recorded.insert(table.toLower());
        }
        // The recordset is closed before the table pass below.
        rs.close();
    }
    // Any table with no digest row refuses the database, even if every recorded table matched.
    for (const QString& table : db.tableNames())
        if (!recorded.contains(table.toLower())) refuse(db, QStringLiteral("table %1 has no digest").arg(table));
}

void CheckRuleDatabase(const QString& path) {
    dao::Workspace ws = dao::DBEngine::defaultWorkspace();
    dao::Database db = ws.openDatabase(path, false, false, ruleConnect());
    try {
        VerifyRuleDatabase(db);
    } catch (...) {
        db.close();
        throw;
    }
    db.close();
}

}  // namespace core

#include "platform/dao/engine_objects.h"
#include "platform/dao/jet_errors.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace dao {

namespace {
const QString kWorkspace = QStringLiteral("DAO.Workspace");

Workspace::Impl& need(const std::shared_ptr<Workspace::Impl>& impl) {
    if (!impl) vb::raise(vb::kObjectNotSet);
    return *impl;
}

QByteArray savepoint(const char* verb, int workspace, int level) {
    return QByteArray(verb) + " veyra_trans_" + QByteArray::number(workspace) + '_' + QByteArray::number(level);
}

std::atomic<int> nextWorkspaceId{1};
}  // namespace

void Workspace::Impl::checkOpen() const {
    if (closed) raiseJet(kObjectClosed, kWorkspace);
}

namespace {
bool engineTransactionOpen(const detail::Connection& c) { return !sqlite3_get_autocommit(c.db()); }

// Undoes `level` and every level above it on one handle. Should that fail, the handle's whole
// transaction is rolled back: a rollback is asked for because something went wrong, and it must
// leave nothing open.
void rollbackTo(detail::Connection& c, int workspace, int level) {
    if (!engineTransactionOpen(c)) return;
    const QByteArray sql = savepoint("ROLLBACK TO", workspace, level) + "; " + savepoint("RELEASE", workspace, level);
    if (sqlite3_exec(c.db(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(c.db(), "ROLLBACK", nullptr, nullptr, nullptr);
}
}  // namespace

void Workspace::Impl::join(const std::shared_ptr<detail::Connection>& connection) {
    if (depth == 0 || std::find(inTransaction.begin(), inTransaction.end(), connection) != inTransaction.end()) return;
    int made = 0;
    try {
        for (; made < depth; ++made) connection->exec(savepoint("SAVEPOINT", id, made + 1).constData(), kWorkspace);
    } catch (const vb::Error&) {
        if (made > 0) rollbackTo(*connection, id, 1);
        throw;
    }
    inTransaction.push_back(connection);
}

void Workspace::Impl::settle() {
    if (depth == 0) return;
    if (std::all_of(inTransaction.begin(), inTransaction.end(), [](const auto& c) { return engineTransactionOpen(*c); }))
        return;
    // SQLite rolled back one handle's transaction on its own: the workspace's is gone as a whole.
    for (auto& c : inTransaction) rollbackTo(*c, id, 1);
    inTransaction.clear();
    lost += depth;
    depth = 0;
}

void Workspace::Impl::endTransactions() {
    for (auto& c : inTransaction) rollbackTo(*c, id, 1);
    inTransaction.clear();
    depth = 0;
    lost = 0;
}

Database Workspace::openDatabase(const QString& path, bool exclusive, bool readOnly, const QString& connect) {
    auto& ws = need(impl_);
    ws.checkOpen();
    auto connection = detail::Connection::acquire(path);
    if (connection->hasPassword() && !connection->passwordMatches(detail::passwordFromConnect(connect)))
        raiseJet(kNotAValidPassword, kWorkspace);
    if (connection->exclusive || (exclusive && connection->users > 0)) raiseJet(kFileAlreadyInUse, kWorkspace, path);

    ws.settle();
    ws.join(connection);
    auto db = std::make_shared<Database::Impl>();
    db->connection = connection;
    db->workspace = impl_;
    db->name = path;
    db->readOnly = readOnly;
    db->exclusive = exclusive;
    ++connection->users;
    if (exclusive) connection->exclusive = true;
    detail::pruneExpired(ws.databases);
    ws.databases.push_back(db);
    return Database(db);
}

void Workspace::beginTrans() {
    auto& ws = need(impl_);
    ws.checkOpen();
    ws.settle();
    std::vector<std::shared_ptr<detail::Connection>> fresh;
    for (auto& weak : ws.databases) {
        auto db = weak.lock();
        if (!db || !db->open) continue;
        const auto& c = db->connection;
        if (std::find(ws.inTransaction.begin(), ws.inTransaction.end(), c) == ws.inTransaction.end() &&
            std::find(fresh.begin(), fresh.end(), c) == fresh.end())
            fresh.push_back(c);
    }
    const int level = ws.depth + 1;
    size_t holding = 0;  // handles of the transaction that took the new level
    try {
        for (; holding < ws.inTransaction.size(); ++holding)
            ws.inTransaction[holding]->exec(savepoint("SAVEPOINT", ws.id, level).constData(), kWorkspace);
        ++ws.depth;
        for (auto& c : fresh) {
            ws.join(c);
            ++holding;
        }
    } catch (const vb::Error&) {
        // Nothing was written at the new level: it is let go where it was taken.
        for (size_t i = 0; i < holding; ++i)
            sqlite3_exec(ws.inTransaction[i]->db(), savepoint("RELEASE", ws.id, level).constData(), nullptr, nullptr, nullptr);
        ws.depth = level - 1;
        if (ws.depth == 0) ws.inTransaction.clear();
        else ws.inTransaction.resize(std::min(ws.inTransaction.size(), holding));
        throw;
    }
}

void Workspace::commitTrans() {
    auto& ws = need(impl_);
    ws.checkOpen();
    ws.settle();
    if (ws.depth == 0) {
        // What the engine rolled back on its own cannot be committed.
        if (ws.lost > 0) --ws.lost;
        raiseJet(kNoTransaction, kWorkspace);
    }
    // A failure leaves the level open (or SQLite has ended it): the caller's Rollback ends it.
    for (auto& c : ws.inTransaction) c->exec(savepoint("RELEASE", ws.id, ws.depth).constData(), kWorkspace);
    if (--ws.depth == 0) ws.inTransaction.clear();
}

void Workspace::rollback() {
    auto& ws = need(impl_);
    ws.checkOpen();
    ws.settle();
    if (ws.depth == 0) {
        if (ws.lost == 0) raiseJet(kNoTransaction, kWorkspace);
        --ws.lost;  // already rolled back by the engine
        return;
    }
    for (auto& c : ws.inTransaction) rollbackTo(*c, ws.id, ws.depth);
    if (--ws.depth == 0) ws.inTransaction.clear();
    ws.settle();
}

void Workspace::close() {
    if (!impl_ || impl_->isDefault || impl_->closed) return;
    impl_->endTransactions();
    for (auto& weak : impl_->databases)
        if (auto db = weak.lock()) db->close();
    impl_->databases.clear();
    impl_->closed = true;
}

namespace DBEngine {

Workspace defaultWorkspace() {
    // Lives for the whole program, past static destruction of the databases held in globals.
    static auto* workspace = new std::shared_ptr<Workspace::Impl>([] {
        auto ws = std::make_shared<Workspace::Impl>();
        ws->isDefault = true;
        return ws;
    }());
    return Workspace(*workspace);
}

Workspace createWorkspace(const QString&, const QString&, const QString&) {
    // Users and their passwords have no meaning here: every workspace may open every file.
    auto ws = std::make_shared<Workspace::Impl>();
    ws->id = nextWorkspaceId++;
    return Workspace(ws);
}

void idle(int) { detail::Connection::releaseAllLocks(); }

Database createDatabase(const QString& path, const QString& password) {
    detail::Connection::createFile(path, password);
    return defaultWorkspace().openDatabase(path, false, false,
                                           password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password);
}

void closeIdleHandles() { detail::Connection::closeIdle(); }

}  // namespace DBEngine
}  // namespace dao

// A file that replaces another as a whole (a page saved from the editor, a compacted work database,
// a new database, a new library or backup folder, the options file) lasts through a power cut once the program says it
// is done: its folder is synced after the rename that put it in place.
#include "core/database_maintenance.h"
#include "core/staging.h"
#include "platform/dao/dao.h"
#include "platform/forms/richtextbox.h"
#include "platform/registry/registry.h"
#include "platform/vb/folder_sync.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

// Returns the file's inode number, or 0 when stat fails, so a missing path reads as 0 rather than
// raising an error.
ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class DurableReplacementTest : public ::testing::Test {
protected:
    // Clears the sync observer so that no later test calls a lambda whose captured locals are
    // gone, and closes the database handles the engine kept idle after the cases.
    void TearDown() override {
        vb::setFolderSyncObserver({});
        dao::DBEngine::closeIdleHandles();
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(DurableReplacementTest, TheFolderIsSyncedAfterTheNewFileIsInPlace) {
    struct Case {
        const char* what;
        QString target;
        std::function<void()> prepare;
        std::function<void()> replace;
        std::function<bool()> replaced;  // the new file is in place under the target's name
    };
    const QString page = path(QStringLiteral("GREENNOTE1.rtf"));
    const QString database = path(QStringLiteral("dirovovivov.mdb"));
    const QString created = path(QStringLiteral("new.mdb"));
    const QString library = path(QStringLiteral("library"));
    const QString options = registry::settingsFile(QStringLiteral("veyraww"));
    // Filled by the database case's prepare step and compared by its check. A compacted copy
    // renamed over the original has a new inode, while a rewrite in place would keep the old one.
    ino_t before = 0;
    // Declared outside the table because the page case's lambdas capture it by reference and run
    // later, inside the loop.
    forms::RichTextBox editor;
    editor.setText(QStringLiteral("紫微星入命宫"));
    const Case cases[] = {
        {"a page saved from the editor", page, [&] { ASSERT_TRUE(testenv::writeBytes(page, "{\\rtf1 earlier}")); },
         [&] { editor.saveFile(page); }, [&] { return testenv::bytesOf(page).startsWith("{\\rtf1") && testenv::bytesOf(page) != "{\\rtf1 earlier}"; }},
        {"a work database replaced by its compacted copy", database,
         [&] {
             // Starts from the database kept next to the program, and records the copy's inode
             // before the compaction replaces it.
             ASSERT_TRUE(QFile::copy(QDir(testenv::programDir()).filePath(QStringLiteral("dirovovivov.mdb")), database));
             before = inodeOf(database);
         },
         [&] { ASSERT_TRUE(core::ReplaceWithCompactedCopy(database, database)); },
         [&] { return inodeOf(database) != before; }},
        {"a new database", created, [] {}, [&] { dao::DBEngine::createDatabase(created).close(); },
         [&] { return QFileInfo::exists(created); }},
        {"a new library folder", library, [] {},
         [&] {
             core::StagedFolder staged(library);
             ASSERT_TRUE(testenv::writeBytes(staged.path() + QStringLiteral("dirovovivov.mdb"), "staged"));
             // Puts the staged folder in place under the library's name; the check then expects
             // the staged file's bytes at that location.
             staged.replaceTarget();
         },
         [&] { return testenv::bytesOf(library + QStringLiteral("/dirovovivov.mdb")) == "staged"; }},
        {"the options file", options, [] { registry::SaveSetting("veyraww", "Settings", "ReadPage", vb::Variant(1)); },
         [] { registry::SaveSetting("veyraww", "Settings", "ReadPage", vb::Variant(2)); },
         [&] { return testenv::bytesOf(options).contains("ReadPage=2"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // Computed after prepare, because canonicalFilePath gives an empty string for a path that
        // does not exist. The canonical form also makes a symlinked folder compare equal to the
        // path the sync reports.
        const QString folder = QFileInfo(QFileInfo(c.target).absolutePath()).canonicalFilePath();
        bool syncedAfter = false;
        vb::setFolderSyncObserver([&](const QString& synced) {
            // A sync counts only if the new file is already in place when it happens, so a sync of
            // the folder before the rename does not satisfy the test.
            if (QFileInfo(synced).canonicalFilePath() == folder && c.replaced()) syncedAfter = true;
        });
        c.replace();
        // Removed before the checks and before the next case, because the observer captures this
        // iteration's syncedAfter and c by reference.
        vb::setFolderSyncObserver({});
        EXPECT_TRUE(c.replaced());
        EXPECT_TRUE(syncedAfter) << "no sync of " << folder.toStdString() << " after the rename";
    }
}

}  // namespace

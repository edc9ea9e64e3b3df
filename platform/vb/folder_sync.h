#pragma once
// A file put in place by a rename (or created, or removed) lasts through a power cut only once its
// folder has reached the disk too: syncing the file itself keeps its bytes, not its name. Every
// whole-file replacement of the program goes through here.
#include <QString>

#include <functional>

namespace vb {

// Syncs the folder's entries to the disk. Returns 0, or the system error (errno) of the sync; a
// folder that cannot be opened, or a file system that cannot sync one, counts as synced, since
// nothing more can be done for it.
int syncFolder(const QString& folder);

// Renames `from` over `to` and then syncs the folder of `to`. Returns 0, or the system error of the
// rename (nothing changed) or of the sync (the file is in place but may not last a power cut).
int renameIntoPlace(const QString& from, const QString& to);

// Writes `bytes` as the whole file at `path`, through a file beside it renamed into place, and syncs
// the folder. False when any step failed (the earlier file, if any, is then unchanged or whole).
bool writeFileWhole(const QString& path, const QByteArray& bytes);

// Test seam: called with each folder once it has been synced. An empty function removes it.
void setFolderSyncObserver(std::function<void(const QString& folder)> observer);

}  // namespace vb

#include "tests/support/full_disk.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <mutex>
#include <new>

namespace testenv {

namespace {

std::mutex guard;
QByteArray fullFolder;  // empty: no disk is full

sqlite3_vfs* real() {
    static sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

// SQLite's own file follows ours in the space it gives a file.
struct File {
    sqlite3_file base;
    QByteArray name;  // absolute; empty for a temporary file without a name
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

bool full(const File* f) {
    std::lock_guard lock(guard);
    return !fullFolder.isEmpty() && f->name.startsWith(fullFolder + '/');
}

int fileClose(sqlite3_file* f) {
    const int rc = of(f)->inner()->pMethods->xClose(of(f)->inner());
    of(f)->~File();
    return rc;
}
int fileRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return of(f)->inner()->pMethods->xRead(of(f)->inner(), p, n, o); }
int fileWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    if (full(of(f))) return SQLITE_FULL;
    return of(f)->inner()->pMethods->xWrite(of(f)->inner(), p, n, o);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return of(f)->inner()->pMethods->xTruncate(of(f)->inner(), size); }
int fileSync(sqlite3_file* f, int flags) { return of(f)->inner()->pMethods->xSync(of(f)->inner(), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return of(f)->inner()->pMethods->xFileSize(of(f)->inner(), size); }
int fileLock(sqlite3_file* f, int level) { return of(f)->inner()->pMethods->xLock(of(f)->inner(), level); }
int fileUnlock(sqlite3_file* f, int level) { return of(f)->inner()->pMethods->xUnlock(of(f)->inner(), level); }
int fileReserved(sqlite3_file* f, int* out) { return of(f)->inner()->pMethods->xCheckReservedLock(of(f)->inner(), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return of(f)->inner()->pMethods->xFileControl(of(f)->inner(), op, arg); }
int fileSector(sqlite3_file* f) { return of(f)->inner()->pMethods->xSectorSize(of(f)->inner()); }
int fileDevice(sqlite3_file* f) { return of(f)->inner()->pMethods->xDeviceCharacteristics(of(f)->inner()); }
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return of(f)->inner()->pMethods->xShmMap(of(f)->inner(), region, size, extend, p);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) { return of(f)->inner()->pMethods->xShmLock(of(f)->inner(), offset, n, flags); }
void fileShmBarrier(sqlite3_file* f) { of(f)->inner()->pMethods->xShmBarrier(of(f)->inner()); }
int fileShmUnmap(sqlite3_file* f, int del) { return of(f)->inner()->pMethods->xShmUnmap(of(f)->inner(), del); }
int fileFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return of(f)->inner()->pMethods->xFetch(of(f)->inner(), o, n, p); }
int fileUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return of(f)->inner()->pMethods->xUnfetch(of(f)->inner(), o, p); }

const sqlite3_io_methods kMethods = {3,           fileClose,     fileRead,      fileWrite,   fileTruncate,   fileSync,
                                     fileSize,    fileLock,      fileUnlock,    fileReserved, fileControl,   fileSector,
                                     fileDevice,  fileShmMap,    fileShmLock,   fileShmBarrier, fileShmUnmap, fileFetch,
                                     fileUnfetch};

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    f->pMethods = nullptr;
    const int rc = real()->xOpen(real(), name, of(f)->inner(), flags, outFlags);
    if (rc != SQLITE_OK || !of(f)->inner()->pMethods) return rc;
    File* file = new (f) File{};
    if (name) file->name = QByteArray(name);
    file->base.pMethods = &kMethods;
    return rc;
}

sqlite3_vfs& layer() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v = *real();
        v.szOsFile = int(sizeof(File)) + real()->szOsFile;
        v.zName = "veyra-test-full-disk";
        v.pNext = nullptr;
        v.xOpen = vfsOpen;
        return v;
    }();
    return vfs;
}

}  // namespace

void installFullDiskLayer() {
    static const bool installed = [] {
        sqlite3_initialize();
        return sqlite3_vfs_register(&layer(), 1) == SQLITE_OK;
    }();
    (void)installed;
}

FullDisk::FullDisk(const QString& folder) {
    std::lock_guard lock(guard);
    // SQLite names its files by their real path.
    const QFileInfo info(folder);
    fullFolder = QFile::encodeName(info.canonicalFilePath().isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                                                      : info.canonicalFilePath());
}

FullDisk::~FullDisk() {
    std::lock_guard lock(guard);
    fullFolder.clear();
}

}  // namespace testenv

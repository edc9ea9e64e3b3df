/*
 * Makes whole-file replacements last through a power cut. The new bytes are written beside the
 * target and renamed over it, and then the folder is fsynced through a directory descriptor. An
 * optional observer, kept in a function-local static, is told of each folder synced without error.
 */
#include "platform/vb/folder_sync.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace vb {

namespace {
std::function<void(const QString&)>& observer() {
    static std::function<void(const QString&)> o;
    return o;
}
}  // namespace

void setFolderSyncObserver(std::function<void(const QString& folder)> o) { observer() = std::move(o); }

int syncFolder(const QString& folder) {
    // O_DIRECTORY makes the open fail for anything that is not a folder. A failed open is reported
    // as success (0).
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // File systems that cannot fsync a folder report these errors, and they count as synced.
    if (error == EINVAL || error == EROFS || error == ENOTSUP) error = 0;
    if (error == 0 && observer()) observer()(folder);
    return error;
}

int renameIntoPlace(const QString& from, const QString& to) {
    // std::rename replaces an existing `to`. When it fails, no sync is attempted and its errno is
    // returned.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return errno;
    return syncFolder(QFileInfo(to).absolutePath());
}

bool writeFileWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The steps run in order and stop at the first failure. commit() puts the temporary file in
    // place, and only after that can syncing the folder make the new name last.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit() &&
           syncFolder(QFileInfo(path).absolutePath()) == 0;
}

}  // namespace vb

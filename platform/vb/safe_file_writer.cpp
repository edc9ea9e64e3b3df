/*
 * SafeFileWriter puts a new file in place only after its bytes are checked. open creates a private
 * temporary file beside the target with mkstemp and gives it the target's mode. Each write runs
 * the shared fault hook, appends the bytes and adds them to a SHA-1 and a byte count. commit
 * flushes and fsyncs, reads the file back in chunks to compare size and hash, then renames it over
 * the target. Every failure goes through fail, which records errno and deletes the temporary file.
 * runtimeErrorFor and raiseSystemError turn errno values into runtime errors.
 */
#include "platform/vb/safe_file_writer.h"

#include "platform/vb/error.h"
#include "platform/vb/folder_sync.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

// A function-local static, so one hook is shared by every writer in the process.
SafeFileWriter::FaultHook& faultHook() {
    static SafeFileWriter::FaultHook hook;
    return hook;
}

// 1 << 18 = 262144 bytes are read per chunk while verifying.
constexpr qint64 kVerifyChunk = 1 << 18;

}  // namespace

void SafeFileWriter::setFaultHook(FaultHook hook) { faultHook() = std::move(hook); }

SafeFileWriter::SafeFileWriter(QString target) : target_(std::move(target)) {}

SafeFileWriter::~SafeFileWriter() { discard(); }

bool SafeFileWriter::fail(int error) {
    // errno may be 0 after some failed Qt calls, so a failure always reports at least EIO.
    error_ = error ? error : EIO;
    discard();
    return false;
}

// Can be called any number of times. After a successful commit temp_ is empty, so the destructor
// does not delete the renamed file.
void SafeFileWriter::discard() {
    if (file_) {
        file_->close();
        file_.reset();
    }
    if (!temp_.isEmpty()) {
        QFile::remove(temp_);
        temp_.clear();
    }
}

bool SafeFileWriter::open() {
    // Reopening drops any earlier temporary file and starts the count and the hash afresh.
    discard();
    error_ = 0;
    written_ = 0;
    hash_.reset();
    const QFileInfo info(target_);
    // A hidden name in the same folder, so the final rename stays on one file system.
    const QByteArray pattern =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    QByteArray name = pattern;
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return fail(errno);
    temp_ = QFile::decodeName(name);
    file_ = std::make_unique<QFile>();
    // With AutoCloseHandle, closing the QFile closes fd; only when the open fails is fd closed
    // here by hand.
    if (!file_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(EIO);
    }
    // mkstemp makes the file private: it takes the mode of the file it replaces, or the one a plainly
    // created file gets.
    struct stat existing {};
    // & 07777 keeps the permission, setuid, setgid and sticky bits of the file being replaced.
    if (::stat(QFile::encodeName(target_).constData(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so it is set to 0 and put straight back. With a
        // mask of 022 the new file gets 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    return true;
}

bool SafeFileWriter::write(const QByteArray& bytes) {
    if (!file_) return fail(EBADF);
    // The hook sees the offset before these bytes; a false answer fails the write as ENOSPC
    // without writing anything.
    if (const FaultHook& hook = faultHook(); hook && !hook(target_, written_)) return fail(ENOSPC);
    // A short write fails the whole file. Only bytes that were fully written go into the hash and
    // the count.
    if (file_->write(bytes) != bytes.size()) return fail(errno);
    hash_.addData(bytes);
    written_ += bytes.size();
    return true;
}

bool SafeFileWriter::commit() {
    if (!file_) return fail(EBADF);
    if (!file_->flush()) return fail(errno);
    // The file is flushed and synced before it is closed, so the read-back sees what reached the
    // disk. Resetting file_ keeps a later fail from touching the closed file.
    if (::fsync(file_->handle()) != 0) return fail(errno);
    file_->close();
    file_.reset();

    // Read back what reached the disk.
    QFile check(temp_);
    if (!check.open(QIODevice::ReadOnly)) return fail(errno);
    if (check.size() != written_) return fail(EIO);
    QCryptographicHash onDisk(QCryptographicHash::Sha1);
    while (!check.atEnd()) {
        const QByteArray chunk = check.read(kVerifyChunk);
        // An empty chunk before the end of the file means the read failed.
        if (chunk.isEmpty() && !check.atEnd()) return fail(EIO);
        onDisk.addData(chunk);
    }
    check.close();
    // A mismatch with the hash of the bytes handed to write fails the commit, and the target is
    // left untouched.
    if (onDisk.result() != hash_.result()) return fail(EIO);

    // A failed folder sync is a failure too: the page is in place but might not outlast a power cut.
    if (const int error = renameIntoPlace(temp_, target_); error != 0) return fail(error);
    // The temporary name is now the target, so it must not be removed by discard.
    temp_.clear();
    return true;
}

int runtimeErrorFor(int systemError) {
    switch (systemError) {
    // Examples: ENOENT gives 53 and EROFS gives 70; every errno not listed, EIO included, gives
    // 75.
    case ENOENT: return 53;
    case ENOSPC: return 61;
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    default: return 75;
    }
}

void raiseSystemError(int systemError, const QString& source, const QString& path) {
    const int number = runtimeErrorFor(systemError);
    // Without a path the message text is left empty.
    raise(number, source, path.isEmpty() ? QString() : runtimeErrorText(number) + QStringLiteral(": ") + path);
}

}  // namespace vb

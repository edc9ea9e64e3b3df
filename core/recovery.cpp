/*
 * Keeps text that could not be saved when the program ends unattended, and leaves a notice that
 * the next start reads. keepUnsavedText writes each text to a timestamped recovery file and adds
 * it to a process-wide list. recordUnattendedEnd later builds the notice from that list and from
 * vb::unattendedNotes, so it must run after every keepUnsavedText call it should report.
 * lastEndNotice and forgetLastEndNotice search the same folders in the same order as the writers.
 */
#include "core/recovery.h"

#include "platform/vb/folder_sync.h"
#include "platform/vb/folders.h"
#include "platform/vb/unattended_end.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace core {

namespace {

// A fixed name: writeInFolder is called without `fresh` for it, so no numbered alternative is
// tried.
constexpr char16_t kNoticeName[] = u"last-end-notice.txt";

// One kept recovery file: whose text it was and the path it was written to.
struct Kept {
    QString what;
    QString path;
};

// Only successful keeps are appended here. recordUnattendedEnd reads it without clearing it.
QList<Kept>& keptThisEnd() {
    static QList<Kept> kept;
    return kept;
}

// The folders that may hold recovery files, in the order they are tried.
QStringList recoveryFolders() {
    QStringList folders;
    // If the configuration folder cannot be found, only the runtime folder is tried.
    try {
        folders.append(vb::joinPath(vb::configFolder(), QStringLiteral("recovery")));
    } catch (...) {
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset or relative runtime variable is skipped. With neither folder available the list is
    // empty and every write returns an empty path.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime)) folders.append(vb::joinPath(runtime, QStringLiteral("veyra-recovery")));
    return folders;
}

// Writes into the first folder that takes it; the path written, or empty. A `fresh` file never
// replaces an earlier one of the same name: two texts kept within one second are both kept.
QString writeInFolder(const QString& name, const QByteArray& content, bool fresh = false) {
    for (const QString& folder : recoveryFolders()) {
        // A folder that cannot be created is passed over, and the next one is tried.
        if (!QDir().mkpath(folder)) continue;
        QString path = vb::joinPath(folder, name);
        // With `fresh`, an existing "x.rtf" leads to trying "2-x.rtf", then "3-x.rtf", and so on,
        // until a free name is found.
        for (int n = 2; fresh && QFileInfo(path).exists() && n < 1000; ++n)
            path = vb::joinPath(folder, QStringLiteral("%1-%2").arg(n).arg(name));
        // A failed write falls through to the next folder, so the text may end up in the runtime
        // folder.
        if (vb::writeFileWhole(path, content)) return path;
    }
    return QString();
}

}  // namespace

QString keepUnsavedText(const QString& what, const QString& fileName, const QByteArray& content) {
    // The stamp has only one-second resolution, so keeps within the same second share a name;
    // `fresh` keeps them apart.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString path = writeInFolder(stamp + u'-' + fileName, content, true);
    if (path.isEmpty()) {
        std::fprintf(stderr, "Veyra: %s could not be kept in any recovery folder\n", qUtf8Printable(what));
    } else {
        std::fprintf(stderr, "Veyra: %s is kept in %s\n", qUtf8Printable(what), qUtf8Printable(path));
        keptThisEnd().append({what, path});
    }
    return path;
}

void recordUnattendedEnd() {
    const QStringList notes = vb::unattendedNotes();
    // With nothing to report no notice is written, and a notice already on disk is left untouched.
    if (notes.isEmpty() && keptThisEnd().isEmpty()) return;
    QString text = QStringLiteral("上次程序因收到结束信号或桌面会话结束而退出时，有内容未能保存。");
    if (!notes.isEmpty()) text += QStringLiteral("\n\n当时的提示：\n") + notes.join(u'\n');
    if (!keptThisEnd().isEmpty()) {
        text += QStringLiteral("\n\n未能存入的文字已另存为：");
        for (const Kept& k : keptThisEnd()) text += QStringLiteral("\n%1：%2").arg(k.what, k.path);
    }
    if (writeInFolder(QString::fromUtf16(kNoticeName), text.toUtf8()).isEmpty())
        std::fprintf(stderr, "Veyra: the notice of this end could not be written\n");
}

QString lastEndNotice() {
    for (const QString& folder : recoveryFolders()) {
        QFile file(vb::joinPath(folder, QString::fromUtf16(kNoticeName)));
        // The first folder whose notice opens wins. A notice in the runtime folder is read only
        // when the configuration folder has no readable one.
        if (file.open(QIODevice::ReadOnly)) return QString::fromUtf8(file.readAll());
    }
    return QString();
}

void forgetLastEndNotice() {
    for (const QString& folder : recoveryFolders()) {
        QFile file(vb::joinPath(folder, QString::fromUtf16(kNoticeName)));
        // Only the first existing notice is removed, which matches the folder order lastEndNotice
        // reads in.
        if (file.exists()) {
            file.remove();
            return;
        }
    }
}

}  // namespace core

#include "platform/registry/registry.h"

#include "platform/registry/ini_text.h"
#include "platform/vb/error.h"
#include "platform/vb/folders.h"
#include "platform/vb/safe_file_writer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace registry {

namespace {

void requireName(const QString& name, const char* who) {
    if (name.trimmed().isEmpty()) vb::raise(vb::kInvalidProcedureCall, QString::fromLatin1(who));
}

// A matching name among `names`, compared without regard to case; `name` itself when none.
QString existingSpelling(const QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    return name;
}

// Enters the groups of a section path, each by its stored spelling. Returns false when a level is
// absent (the groups are still entered with the given spelling, ready for a write).
bool enterSection(QSettings& s, const QString& section) {
    static const QRegularExpression separators(QStringLiteral("[/\\\\]+"));
    bool found = true;
    for (const QString& part : section.split(separators, Qt::SkipEmptyParts)) {
        const QStringList groups = s.childGroups();
        const QString spelling = existingSpelling(groups, part);
        if (!groups.contains(spelling)) found = false;
        s.beginGroup(spelling);
    }
    return found;
}

QString storedText(const QVariant& v) {
    // A value edited by hand as "a,b" reads as a list; it is still one text.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

// Every value of the file as the store reads it, by full key. A file that cannot be read at all is
// not written over: what it holds would be lost unseen.
QList<IniEntry> storedEntries(const QString& file, const char* who) {
    const QFileInfo info(file);
    if (info.exists() && (!info.isFile() || !QFile(file).open(QIODevice::ReadOnly)))
        vb::raiseSystemError(info.isFile() ? EACCES : EISDIR, QString::fromLatin1(who), file);
    const QSettings s(file, QSettings::IniFormat);
    QList<IniEntry> entries;
    for (const QString& key : s.allKeys()) entries.append({key, storedText(s.value(key))});
    return entries;
}

// Millisecond modification time, as QSettings compares it.
struct FileState {
    qint64 size = -1;
    qint64 modified = 0;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// Writes the entries as the whole file: it is replaced only once written whole, and a failure says
// why (a full disk as such), naming the file. What the old file held that could not be parsed is
// gone then; that is no failure.
void writeEntries(const QString& file, const QList<IniEntry>& entries, const char* who) {
    const FileState before = stateOf(file);
    vb::SafeFileWriter out(file);
    if (!out.open() || !out.write(iniText(entries)) || !out.commit())
        vb::raiseSystemError(out.systemError(), QString::fromLatin1(who), file);
    // QSettings keeps what it read of a file until the file's size or millisecond time changes: a
    // rewrite of the same size within the same millisecond gets a later time, or it would go unseen.
    if (stateOf(file) == before) {
        const QByteArray name = QFile::encodeName(file);
        const qint64 later = before.modified + 1;
        const timespec times[2] = {{0, UTIME_OMIT}, {later / 1000, (later % 1000) * 1000000}};
        (void)::utimensat(AT_FDCWD, name.constData(), times, 0);
    }
}

// The stored spelling of a section path and key: each level matched without regard to case, the
// given spelling where there is none yet.
QString spelledKey(const QString& file, const QString& section, const QString& key, bool* sectionFound = nullptr) {
    QSettings s(file, QSettings::IniFormat);
    const bool found = enterSection(s, section);
    if (sectionFound) *sectionFound = found;
    return s.group() + u'/' + (key.isEmpty() ? QString() : existingSpelling(s.childKeys(), key));
}

}  // namespace

QString settingsFile(const QString& app) {
    requireName(app, "GetSetting");
    return vb::configFolder() + QLatin1Char('/') + app + QStringLiteral(".ini");
}

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue) {
    requireName(app, "GetSetting");
    requireName(section, "GetSetting");
    requireName(key, "GetSetting");
    QSettings s(settingsFile(app), QSettings::IniFormat);
    if (!enterSection(s, section)) return defaultValue;
    const QStringList keys = s.childKeys();
    const QString spelling = existingSpelling(keys, key);
    if (!keys.contains(spelling)) return defaultValue;
    return storedText(s.value(spelling));
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const vb::Variant& value) {
    requireName(app, "SaveSetting");
    requireName(section, "SaveSetting");
    requireName(key, "SaveSetting");
    const QString text = value.toString();  // Null raises 94 before anything is written
    const QString file = settingsFile(app);
    QList<IniEntry> entries = storedEntries(file, "SaveSetting");
    const QString full = spelledKey(file, section, key);
    auto it = std::find_if(entries.begin(), entries.end(), [&](const IniEntry& e) { return e.key == full; });
    if (it != entries.end()) it->value = text;
    else entries.append({full, text});
    writeEntries(file, entries, "SaveSetting");
}

void DeleteSetting(const QString& app, const QString& section, const QString& key) {
    requireName(app, "DeleteSetting");
    requireName(section, "DeleteSetting");
    const QString file = settingsFile(app);
    bool found = false;
    const QString full = spelledKey(file, section, key, &found);
    if (!found) return;
    QList<IniEntry> entries = storedEntries(file, "DeleteSetting");
    // A key, or the section and everything in it.
    const auto gone = [&](const IniEntry& e) { return key.isEmpty() ? e.key.startsWith(full) : e.key == full; };
    if (std::none_of(entries.cbegin(), entries.cend(), gone)) return;
    entries.removeIf(gone);
    writeEntries(file, entries, "DeleteSetting");
}

}  // namespace registry

#pragma once
// The text of a settings file in the INI form that QSettings reads: keys outside any group under
// "[General]", one "[group]" per first-level group in the order the groups first come, deeper groups
// joined to the key by "\", names and values escaped as QSettings escapes them. The store writes its
// files from this text itself, so that a failed write is known and says why.
#include <QByteArray>
#include <QList>
#include <QString>

namespace registry {

struct IniEntry {
    QString key;  // the full path, groups separated by "/" ("Settings/LastDB")
    QString value;
};

QByteArray iniText(const QList<IniEntry>& entries);

}  // namespace registry

#include "platform/registry/ini_text.h"

#include <QStringList>

namespace registry {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool plainKeyChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' ||
           c == u'.';
}

// A name as QSettings writes it: "/" as "\", other characters than letters, digits, "_", "-" and "."
// as %XX or %UXXXX.
QByteArray escapedKey(const QString& key) {
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if (plainKeyChar(c)) {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        }
    }
    return out;
}

bool hexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// A text value as QSettings writes it: "@" doubled at the start, control characters, quotes and
// backslashes escaped, quoted when it holds ";", "," or "=" or starts or ends with a blank.
QByteArray escapedValue(const QString& value) {
    const QString text = value.startsWith(u'@') ? u'@' + value : value;
    QByteArray out;
    bool quote = false;
    bool escapeNextIfHex = false;  // after \x or \0 a hex digit would be read as part of the escape
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u';' || c == u',' || c == u'=') quote = true;
        if (escapeNextIfHex && hexDigit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (c) {
        case u'\0': out += "\\0"; escapeNextIfHex = true; break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"':
        case u'\\':
            out += '\\';
            out += static_cast<char>(c);
            break;
        default:
            if (c <= 0x1F) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeNextIfHex = true;
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += text.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(QChar(c)).toUtf8();
            }
        }
    }
    if (quote || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
    return out;
}

}  // namespace

QByteArray iniText(const QList<IniEntry>& entries) {
    // Groups in the order they first come; within each, its keys in their order.
    QStringList groups;
    QList<QList<const IniEntry*>> members;
    for (const IniEntry& e : entries) {
        const qsizetype slash = e.key.indexOf(u'/');
        const QString group = slash < 0 ? QString() : e.key.left(slash);
        qsizetype at = groups.indexOf(group);
        if (at < 0) {
            groups.append(group);
            members.append(QList<const IniEntry*>());
            at = groups.size() - 1;
        }
        members[at].append(&e);
    }
    QByteArray out;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        if (!out.isEmpty()) out += '\n';
        const QString& group = groups[g];
        if (group.isEmpty()) out += "[General]\n";
        else if (group.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) out += "[%General]\n";
        else out += '[' + escapedKey(group) + "]\n";
        for (const IniEntry* e : members[g]) {
            const QString name = group.isEmpty() ? e->key : e->key.mid(group.size() + 1);
            out += escapedKey(name) + '=' + escapedValue(e->value) + '\n';
        }
    }
    return out;
}

}  // namespace registry

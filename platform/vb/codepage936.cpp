/*
 * Converts between QString text and code page 936 bytes by handing raw UTF-16LE units to two
 * converters, one per direction. cp936Holds checks a round trip through both. ansiCode and
 * fromAnsiCode pack a character's one- or two-byte encoding into a 16-bit number and unpack it
 * again.
 */
#include "platform/vb/codepage936.h"

#include "platform/vb/code_page_converter.h"

namespace vb {

namespace {

// A function-local static, built on first use and then shared by every later call, so the
// converter is set up only once.
CodePageConverter& toGbk() {
    static CodePageConverter c("CP936", "UTF-16LE");
    return c;
}
CodePageConverter& fromGbk() {
    static CodePageConverter c("UTF-16LE", "CP936");
    return c;
}

}  // namespace

QByteArray toCp936(const QString& text) {
    // UTF-16 input: an unmappable unit is two bytes (a surrogate pair is taken unit by unit and gives
    // "??", as the Windows conversion does).
    const QByteArray in(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return toGbk().run(in, QByteArrayLiteral("?"), 2);
}

// A character with no code comes back as "?", so the comparison fails. Text that already contains
// "?" still holds.
bool cp936Holds(const QString& text) { return fromCp936(toCp936(text)) == text; }

QString fromCp936(const QByteArray& bytes) {
    // The output is UTF-16LE bytes, so its size halved gives the count of 16-bit units.
    const QByteArray out = fromGbk().run(bytes, QByteArray("\xFD\xFF", 2), 1);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.constData()), out.size() / 2);
}

// Example: the bytes 0xB0 0xA1 pack to 0xB0A1, which is -20319 as int16_t. A single byte such as
// 0x41 gives 65.
int16_t ansiCode(QChar c) {
    const QByteArray b = toCp936(QString(c));
    if (b.size() >= 2)
        return static_cast<int16_t>((static_cast<uint8_t>(b[0]) << 8) | static_cast<uint8_t>(b[1]));
    if (b.size() == 1) return static_cast<uint8_t>(b[0]);
    // Reached only when the conversion yields no bytes at all.
    return '?';
}

QString fromAnsiCode(int16_t code) {
    const uint16_t u = static_cast<uint16_t>(code);
    QByteArray b;
    // A code above 0xFF is split into a lead byte and a trail byte: -20319 becomes 45217, giving
    // 0xB0 and then 0xA1. A code from 0 to 255 is one byte.
    if (u > 0xFF) {
        b.append(static_cast<char>(u >> 8));
        b.append(static_cast<char>(u & 0xFF));
    } else {
        b.append(static_cast<char>(u));
    }
    const QString s = fromCp936(b);
    // More than one character, or the replacement character, means the code names no single
    // character.
    if (s.size() != 1 || s[0] == QChar(0xFFFD)) return QStringLiteral("?");
    return s;
}

}  // namespace vb

/*
 * Implements a Format-style function that turns a Variant into text under a format string.
 * format() handles null values and the special names (General Number, General Date, the truth
 * formats) first. It then replaces other named formats by their patterns and sends the value to a
 * date, text or number formatter, depending on which letters appear outside quotes and escapes.
 * Each formatter splits the format into ";" sections and tokenizes the section it uses.
 * formatIsReadable applies the same kind tests to accept or reject a format before use.
 */
#include "platform/vb/format.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <cstring>

namespace vb {

namespace {

// One named format and its pattern. namedPattern and isNamedFormat look names up
// case-insensitively.
struct NamedFormat {
    const char16_t* name;
    const char16_t* pattern;
};
constexpr std::array kNamedFormats{
    NamedFormat{u"Long Date", u"yyyy年m月d日"},   NamedFormat{u"Medium Date", u"dd-mmm-yy"},
    NamedFormat{u"Short Date", u"yyyy-mm-dd"},    NamedFormat{u"Long Time", u"hh:mm:ss"},
    NamedFormat{u"Medium Time", u"hh:mm AMPM"},   NamedFormat{u"Short Time", u"hh:mm"},
    NamedFormat{u"Currency", u"¥#,##0.00"},       NamedFormat{u"Fixed", u"0.00"},
    NamedFormat{u"Standard", u"#,##0.00"},        NamedFormat{u"Percent", u"0.00%"},
    NamedFormat{u"Scientific", u"0.00E+00"},
};

struct TruthWords {
    const char16_t* name;
    const char16_t* yes;
    const char16_t* no;
};
// Names of formats that show the first word for a non-zero numeric value and the second for zero.
constexpr std::array kTruthFormats{
    TruthWords{u"Yes/No", u"Yes", u"No"},
    TruthWords{u"True/False", u"True", u"False"},
    TruthWords{u"On/Off", u"On", u"Off"},
};

// The names of a Chinese system, as its long date and currency are: mmmm, mmm; dddd, ddd.
constexpr std::array<const char16_t*, 12> kMonthNames{u"一月", u"二月", u"三月", u"四月",   u"五月",   u"六月",
                                                      u"七月", u"八月", u"九月", u"十月", u"十一月", u"十二月"};
// Indexed by month minus 1 for "mmm"; the long names above serve "mmmm".
constexpr std::array<const char16_t*, 12> kMonthShortNames{u"1月", u"2月", u"3月",  u"4月",  u"5月",  u"6月",
                                                           u"7月", u"8月", u"9月", u"10月", u"11月", u"12月"};
// Indexed by d.weekday() - 1, so weekday 1 takes the first entry.
constexpr std::array<const char16_t*, 7> kDayNames{u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"};
constexpr std::array<const char16_t*, 7> kDayShortNames{u"周日", u"周一", u"周二", u"周三", u"周四", u"周五", u"周六"};

// At least two digits, zero-padded: 7 gives "07" and 123 stays "123".
QString pad2(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Splits a format into its sections at ";" outside quotes and escapes.
QStringList sections(const QString& fmt) {
    // An empty format gives one empty section, so callers can always read the first one. Example:
    // "0;(0);" splits into "0", "(0)" and "".
    QStringList out;
    QString current;
    bool quoted = false;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        // The quote itself stays in the section, so later tokenizers still see quoted text as
        // literal.
        if (c == QLatin1Char('"')) quoted = !quoted;
        // The backslash is kept along with the character it escapes, so an escaped ";" does not
        // split the section and still reads as an escape later.
        if (!quoted && c == QLatin1Char('\\') && i + 1 < fmt.size()) {
            current += c;
            current += fmt[++i];
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            out.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    out.append(current);
    return out;
}

// The characters of a format that are not quoted or escaped, for telling its kind.
QString bareText(const QString& fmt) {
    // Example: "yyyy\"年\"\\-m" gives "yyyym". Quoted text, the quotes, backslashes and the escaped
    // characters are all dropped.
    QString out;
    bool quoted = false;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('\\')) {
            ++i;
        } else if (!quoted) {
            out += c;
        }
    }
    return out;
}

// A single bare date letter, in either case, makes the format a date format. format() tests this
// before the text kind, so date letters take precedence over "@".
bool isDateFormat(const QString& fmt) {
    const QString bare = bareText(fmt).toLower();
    for (QChar c : bare)
        if (QStringLiteral("dwmqyhnsct").contains(c)) return true;
    return bare.contains(QLatin1String("am/pm")) || bare.contains(QLatin1String("a/p")) ||
           bare.contains(QLatin1String("ampm"));
}

bool isTextFormat(const QString& fmt) {
    const QString bare = bareText(fmt);
    for (QChar c : bare)
        if (QStringLiteral("@&<>!").contains(c)) return true;
    return false;
}

// ---- dates ----

struct DateToken {
    QChar letter;  // lower-case token letter; 0 for a literal, 'a' for an AM/PM marker
    // Length of the run of the letter, for example 4 for "yyyy".
    int count = 0;
    QString text;  // literal text or the AM/PM marker as written
    bool minute = false;
};

QList<DateToken> dateTokens(const QString& fmt) {
    QList<DateToken> tokens;
    // Adjacent literal pieces merge into one token.
    auto literal = [&](const QString& s) {
        if (!tokens.isEmpty() && tokens.back().letter.isNull()) tokens.back().text += s;
        else tokens.append(DateToken{QChar(), 0, s});
    };
    for (int i = 0; i < fmt.size();) {
        const QChar c = fmt[i];
        // A quote with no closing quote takes the rest of the format as literal text.
        if (c == QLatin1Char('"')) {
            const int end = fmt.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? fmt.size() : end;
            literal(fmt.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            // A trailing lone backslash is dropped.
            if (i + 1 < fmt.size()) literal(fmt.mid(i + 1, 1));
            i += 2;
            continue;
        }
        bool marker = false;
        // Markers are matched before single letters; otherwise the M and P of "AM/PM" would be
        // read as month and other tokens.
        for (const char* m : {"AM/PM", "A/P", "AMPM"}) {
            const QString ms = QString::fromLatin1(m);
            if (fmt.mid(i, ms.size()).compare(ms, Qt::CaseInsensitive) == 0) {
                tokens.append(DateToken{QLatin1Char('a'), 0, fmt.mid(i, ms.size())});
                i += static_cast<int>(ms.size());
                marker = true;
                break;
            }
        }
        if (marker) continue;
        const QChar lower = c.toLower();
        // The run is counted case-insensitively, so "Mm" is one 'm' token with count 2.
        if (QStringLiteral("dwmqyhnsct").contains(lower)) {
            int j = i;
            while (j < fmt.size() && fmt[j].toLower() == lower) ++j;
            tokens.append(DateToken{lower, j - i, QString()});
            i = j;
            continue;
        }
        literal(QString(c));
        ++i;
    }
    // "m" right after an hour or right before a second is the minute.
    auto neighbour = [&](int from, int step) -> QChar {
        for (int k = from + step; k >= 0 && k < tokens.size(); k += step)
            if (!tokens[k].letter.isNull() && tokens[k].letter != QLatin1Char('a')) return tokens[k].letter;
        return QChar();
    };
    for (int k = 0; k < tokens.size(); ++k)
        if (tokens[k].letter == QLatin1Char('m') && tokens[k].count <= 2)
            tokens[k].minute = neighbour(k, -1) == QLatin1Char('h') || neighbour(k, 1) == QLatin1Char('s');
    return tokens;
}

QString formatDateWith(const Date& d, const QString& fmt, int firstDayOfWeek, int firstWeekOfYear);

QString generalDate(const Date& d) { return d.text(); }

QString formatDateWith(const Date& d, const QString& fmt, int firstDayOfWeek, int firstWeekOfYear) {
    const QList<DateToken> tokens = dateTokens(fmt);
    // Any AM/PM marker anywhere in the format switches every hour token to the 12-hour clock.
    bool twelveHour = false;
    for (const auto& t : tokens)
        if (t.letter == QLatin1Char('a')) twelveHour = true;
    const int hour = d.hour();
    QString out;
    for (const auto& t : tokens) {
        if (t.letter.isNull()) {
            out += t.text;
            continue;
        }
        switch (t.letter.unicode()) {
        case 'a': {
            const bool pm = hour >= 12;
            const QString& w = t.text;
            if (w.size() == 3) {  // A/P in the case written
                const QChar letter = pm ? w[2] : w[0];
                out += letter;
            } else if (w.size() == 5) {  // AM/PM in the case written
                // "am/pm" yields "am" or "pm" as written, taking characters 0–1 or 3–4.
                out += pm ? w.mid(3, 2) : w.left(2);
            } else {
                // Only the "AMPM" marker reaches here, and it always gives upper case.
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            }
            break;
        }
        case 'c':
            out += generalDate(d);
            break;
        // Counts 1–2 give the day number, 3–4 the day name, 5 the short date pattern, and 6 or
        // more the long date pattern. Both patterns are formatted recursively.
        case 'd':
            if (t.count == 1) out += QString::number(d.day());
            else if (t.count == 2) out += pad2(d.day());
            else if (t.count == 3) out += QString::fromUtf16(kDayShortNames[d.weekday() - 1]);
            else if (t.count == 4) out += QString::fromUtf16(kDayNames[d.weekday() - 1]);
            else if (t.count == 5) out += formatDateWith(d, QStringLiteral("yyyy-mm-dd"), firstDayOfWeek, firstWeekOfYear);
            else out += formatDateWith(d, QStringLiteral("yyyy年m月d日"), firstDayOfWeek, firstWeekOfYear);
            break;
        case 'w':
            // A single 'w' gives the weekday number; two or more give the week of the year. Both
            // honour the caller's first day and first week.
            out += QString::number(t.count == 1 ? weekday(d, firstDayOfWeek) : weekOfYear(d, firstDayOfWeek, firstWeekOfYear));
            break;
        case 'm':
            // A flagged 'm' is a minute.
            if (t.minute) out += t.count == 1 ? QString::number(d.minute()) : pad2(d.minute());
            else if (t.count == 1) out += QString::number(d.month());
            else if (t.count == 2) out += pad2(d.month());
            else if (t.count == 3) out += QString::fromUtf16(kMonthShortNames[d.month() - 1]);
            else out += QString::fromUtf16(kMonthNames[d.month() - 1]);
            break;
        case 'q':
            // Example: month 8 gives (7) / 3 + 1 = 3.
            out += QString::number((d.month() - 1) / 3 + 1);
            break;
        case 'y':
            // "y" gives the day of the year. "yy" and "yyy" give the two-digit year (2005 gives
            // "05"). Four or more give the year padded to four digits.
            if (t.count == 1) out += QString::number(d.dayOfYear());
            else if (t.count <= 3) out += pad2(d.year() % 100);
            else out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'h': {
            int h = hour;
            // On the 12-hour clock, 0 becomes 12, 13 becomes 1 and 12 stays 12.
            if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
            out += t.count == 1 ? QString::number(h) : pad2(h);
            break;
        }
        case 'n':
            out += t.count == 1 ? QString::number(d.minute()) : pad2(d.minute());
            break;
        case 's':
            out += t.count == 1 ? QString::number(d.second()) : pad2(d.second());
            break;
        case 't':
            // Five or more t's give the time text. Shorter runs are echoed as literal t's.
            if (t.count >= 5) out += d.timeText();
            else out += QString(t.count, QLatin1Char('t'));
            break;
        default:
            break;
        }
    }
    return out;
}

// ---- numbers ----

// A non-negative number rounded half away from zero to `decimals` places, as digit strings: the
// whole part without leading zeros ("" for 0) and exactly `decimals` fraction digits.
struct Digits {
    QString whole;
    QString fraction;
};

// Works on decimal digit strings, not on doubles, so halves round away from zero. Example:
// 1234.5678 to 2 places gives mantissa "123456780000000" with point 4. Digit 6 is '7', which
// rounds "123456" up to "123457", giving whole "1234" and fraction "57".
Digits roundDecimal(double a, int decimals) {
    // Zero, infinities and NaN all give an empty whole part.
    if (a == 0 || !std::isfinite(a)) return {QString(), QString(decimals, QLatin1Char('0'))};
    const QString e = QString::number(a, 'e', 14);  // 15 significant digits, as the runtime keeps
    const int ePos = static_cast<int>(e.indexOf(QLatin1Char('e')));
    const int exponent = e.mid(ePos + 1).toInt();
    QString m = e.left(ePos);
    m.remove(QLatin1Char('.'));
    int point = exponent + 1;  // digits before the decimal point
    // Example: 0.00456 has exponent -3, so point is -2. Two zeros are prepended and point becomes
    // 0.
    if (point <= 0) {
        m.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (m.size() < point) m.append(QString(point - m.size(), QLatin1Char('0')));
    const int keep = point + decimals;
    if (m.size() > keep) {
        const bool up = m[keep] >= QLatin1Char('5');
        m.truncate(keep);
        if (up) {
            int k = keep - 1;
            while (k >= 0 && m[k] == QLatin1Char('9')) m[k--] = QLatin1Char('0');
            if (k < 0) {
                m.prepend(QLatin1Char('1'));
                ++point;
            } else {
                m[k] = QChar(m[k].unicode() + 1);
            }
        }
    } else {
        m.append(QString(keep - m.size(), QLatin1Char('0')));
    }
    QString whole = m.left(point);
    while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    return {whole, m.mid(point)};
}

enum class NumTok { Zero, Hash, Point, Comma, Percent, Exponent, Literal };
struct NumToken {
    NumTok kind;
    QString text;  // literal text; for Exponent the marker ("E+", "e-" ...)
};

// Only the first '.' is a Point; later dots become literals. '%' adds both a Percent token, which
// is counted for scaling, and a literal "%" that is printed. 'E' or 'e' is an exponent marker only
// when followed by '+' or '-'.
QList<NumToken> numberTokens(const QString& fmt) {
    QList<NumToken> tokens;
    auto literal = [&](const QString& s) {
        if (!tokens.isEmpty() && tokens.back().kind == NumTok::Literal) tokens.back().text += s;
        else tokens.append({NumTok::Literal, s});
    };
    bool seenPoint = false;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == QLatin1Char('"')) {
            const int end = static_cast<int>(fmt.indexOf(QLatin1Char('"'), i + 1));
            const int stop = end < 0 ? static_cast<int>(fmt.size()) : end;
            literal(fmt.mid(i + 1, stop - i - 1));
            // i lands on the closing quote, which the loop's increment then skips.
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < fmt.size()) literal(fmt.mid(++i, 1));
        } else if (c == QLatin1Char('0')) {
            tokens.append({NumTok::Zero, {}});
        } else if (c == QLatin1Char('#')) {
            tokens.append({NumTok::Hash, {}});
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            tokens.append({NumTok::Point, {}});
        } else if (c == QLatin1Char(',')) {
            tokens.append({NumTok::Comma, {}});
        } else if (c == QLatin1Char('%')) {
            tokens.append({NumTok::Percent, {}});
            literal(QStringLiteral("%"));
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < fmt.size() &&
                   (fmt[i + 1] == QLatin1Char('+') || fmt[i + 1] == QLatin1Char('-'))) {
            tokens.append({NumTok::Exponent, fmt.mid(i, 2)});
            ++i;
        } else {
            literal(QString(c));
        }
    }
    return tokens;
}

bool isDigitToken(const NumToken& t) { return t.kind == NumTok::Zero || t.kind == NumTok::Hash; }

// One number section applied to a non-negative value.
QString formatNumberSection(double a, const QString& fmt) {
    const QList<NumToken> tokens = numberTokens(fmt);
    int pointAt = -1, expAt = -1;
    for (int k = 0; k < tokens.size(); ++k) {
        // A point is only taken when it comes before the exponent marker; one after it prints
        // nothing.
        if (tokens[k].kind == NumTok::Point && pointAt < 0 && expAt < 0) pointAt = k;
        if (tokens[k].kind == NumTok::Exponent && expAt < 0) expAt = k;
    }
    const int intEnd = pointAt >= 0 ? pointAt : (expAt >= 0 ? expAt : static_cast<int>(tokens.size()));
    const int fracEnd = expAt >= 0 ? expAt : static_cast<int>(tokens.size());

    // Integer placeholders, the mandatory ones (from the first 0 on), grouping and scaling commas.
    int intPlaces = 0, intMandatory = 0, lastIntDigit = -1, firstIntDigit = -1;
    for (int k = 0; k < intEnd; ++k)
        if (isDigitToken(tokens[k])) {
            if (firstIntDigit < 0) firstIntDigit = k;
            lastIntDigit = k;
            ++intPlaces;
            // Placeholders are mandatory from the first '0' onward. Example: "#0#" has 3 places, 2
            // of them mandatory.
            if (tokens[k].kind == NumTok::Zero || intMandatory > 0) ++intMandatory;
        }
    bool grouping = false;
    int scale = 0;
    QList<bool> commaShown(tokens.size(), false);
    for (int k = 0; k < intEnd; ++k) {
        if (tokens[k].kind != NumTok::Comma) continue;
        // A comma between the first and last integer placeholders turns on grouping. Each comma
        // after the last placeholder divides by 1000. A comma before any placeholder, or in a
        // section with none, is printed as is. Example: "0,," shows 1234567 as "1".
        if (firstIntDigit >= 0 && k > firstIntDigit && k < lastIntDigit) grouping = true;
        else if (firstIntDigit >= 0 && k > lastIntDigit) ++scale;
        else commaShown[k] = true;
    }
    int percent = 0;
    for (const auto& t : tokens)
        if (t.kind == NumTok::Percent) ++percent;
    QList<int> fracKinds;  // the decimal placeholders in order (Zero or Hash)
    for (int k = pointAt + 1; pointAt >= 0 && k < fracEnd; ++k)
        if (isDigitToken(tokens[k])) fracKinds.append(tokens[k].kind == NumTok::Zero ? 1 : 0);
    int expDigits = 0;
    // Only '0's after the marker count toward the exponent's minimum width.
    for (int k = expAt + 1; expAt >= 0 && k < tokens.size(); ++k)
        if (tokens[k].kind == NumTok::Zero) ++expDigits;

    // Example: 0.125 with "0.0%" becomes 12.5 before rounding, giving "12.5%".
    double v = a * std::pow(100.0, percent) / std::pow(1000.0, scale);
    int exponent = 0;
    const int decimals = static_cast<int>(fracKinds.size());
    Digits digits;
    if (expAt >= 0) {
        const int lead = std::max(1, intPlaces);
        if (v != 0) {
            // The exponent leaves `lead` digits before the point. Example: 12345 with "0.00E+00"
            // gets exponent 4, giving "1.23E+04".
            exponent = static_cast<int>(std::floor(std::log10(v))) - (lead - 1);
            digits = roundDecimal(v / std::pow(10.0, exponent), decimals);
            // Example: 9.996 with "0.00E+00" rounds to "10.00". The exponent is raised to 1, and
            // the value is rounded again to "1.00".
            if (digits.whole.size() > lead) {  // rounding carried into a new digit
                ++exponent;
                digits = roundDecimal(v / std::pow(10.0, exponent), decimals);
            } else if (digits.whole.size() < lead && digits.whole.size() > 0 && lead > 1) {
                --exponent;
                digits = roundDecimal(v / std::pow(10.0, exponent), decimals);
            }
        } else {
            digits = roundDecimal(0, decimals);
        }
    } else {
        digits = roundDecimal(v, decimals);
    }

    QString whole = digits.whole;
    // Example: 5 with "000" becomes "005".
    if (whole.size() < intMandatory) whole.prepend(QString(intMandatory - whole.size(), QLatin1Char('0')));
    if (grouping)
        for (int k = static_cast<int>(whole.size()) - 3; k > 0; k -= 3) whole.insert(k, QLatin1Char(','));

    QString out;
    int intSeen = 0, fracSeen = 0;
    for (int k = 0; k < tokens.size(); ++k) {
        const NumToken& t = tokens[k];
        switch (t.kind) {
        case NumTok::Literal:
            out += t.text;
            break;
        case NumTok::Comma:
            if (commaShown[k]) out += QLatin1Char(',');
            break;
        case NumTok::Percent:
            break;
        case NumTok::Point:
            if (k == pointAt) out += QLatin1Char('.');
            break;
        case NumTok::Exponent: {
            if (k != expAt) break;
            // The marker letter keeps its case. '-' appears for a negative exponent under either
            // sign, and '+' appears only under "E+". The digits are padded to the count of '0's,
            // with at least one.
            out += t.text[0];
            if (exponent < 0) out += QLatin1Char('-');
            else if (t.text[1] == QLatin1Char('+')) out += QLatin1Char('+');
            out += QStringLiteral("%1").arg(std::abs(exponent), std::max(1, expDigits), 10, QLatin1Char('0'));
            break;
        }
        case NumTok::Zero:
        case NumTok::Hash:
            if (k < intEnd) {
                // Digits right-aligned on the placeholders; the first one takes any excess.
                if (grouping) {
                    // With grouping, the whole grouped number is written at the first placeholder
                    // and the later placeholders write nothing.
                    if (intSeen == 0) out += whole;
                } else {
                    // Digits are right-aligned. Example: whole "12345" with "#0" writes "1234" at
                    // the first placeholder and "5" at the second. Placeholders left of the digits
                    // (negative index) write nothing, so 0.5 with "#.00" gives ".50".
                    const int index = static_cast<int>(whole.size()) - intPlaces + intSeen;
                    if (intSeen == 0 && index > 0) out += whole.left(index + 1);
                    else if (index >= 0) out += whole[index];
                }
                ++intSeen;
            } else if (k < fracEnd) {
                const int i = fracSeen++;
                bool restZero = true;
                for (int j = i; j < digits.fraction.size(); ++j)
                    if (digits.fraction[j] != QLatin1Char('0')) restZero = false;
                // A '#' decimal shows only if it or a later digit is non-zero. Example: 1.5 with
                // "0.##" gives "1.5", and 1 gives "1." because the point itself is always written.
                if (fracKinds[i] == 1 || !restZero) out += digits.fraction[i];
            }
            // Exponent placeholders are written with the exponent.
            break;
        }
    }
    return out;
}

// Only digit characters are checked; literals, signs and separators are ignored.
bool allZeroDigits(const QString& s) {
    for (QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0')) return false;
    return true;
}

QString formatNumber(double v, const QString& fmt) {
    const QStringList secs = sections(fmt);
    // The third section takes zero and the second takes negatives, each only when present and
    // non-empty. The second section gets the magnitude and supplies its own sign text, so "0;(0)"
    // shows -5 as "(5)".
    if (v == 0 && secs.size() >= 3 && !secs[2].isEmpty()) return formatNumberSection(0, secs[2]);
    if (v < 0 && secs.size() >= 2 && !secs[1].isEmpty()) return formatNumberSection(-v, secs[1]);
    // Example: -0.001 with "0.00" gives "0.00", which has no non-zero digit, so no sign is added.
    const QString body = formatNumberSection(std::fabs(v), secs[0]);
    // A negative number that rounds to zero shows no sign.
    return v < 0 && !allZeroDigits(body) ? QLatin1Char('-') + body : body;
}

// ---- text ----

QString formatText(const QString& value, const QString& fmt) {
    const QStringList secs = sections(fmt);
    // The second section is used only for an empty value.
    const QString section = value.isEmpty() && secs.size() >= 2 ? secs[1] : secs[0];
    int places = 0;
    bool leftToRight = false;
    int caseMode = 0;  // 1 lower, 2 upper
    for (QChar c : bareText(section)) {
        if (c == QLatin1Char('@') || c == QLatin1Char('&')) ++places;
        else if (c == QLatin1Char('!')) leftToRight = true;
        else if (c == QLatin1Char('<')) caseMode = 1;
        else if (c == QLatin1Char('>')) caseMode = 2;
    }
    QString text = caseMode == 1 ? value.toLower() : caseMode == 2 ? value.toUpper() : value;
    // Characters beyond the placeholders stay together at the filled side's far end.
    const int excess = std::max(0, static_cast<int>(text.size()) - places);
    int next = leftToRight ? 0 : static_cast<int>(text.size()) - places;  // index into text for the first placeholder
    QString out;
    int seen = 0;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"')) {
            const int end = static_cast<int>(section.indexOf(QLatin1Char('"'), i + 1));
            const int stop = end < 0 ? static_cast<int>(section.size()) : end;
            out += section.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size()) out += section[++i];
        } else if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
            if (!leftToRight && seen == 0 && excess > 0) out += text.left(excess);
            const int index = next + seen;
            if (index >= 0 && index < text.size()) out += text[index];
            else if (c == QLatin1Char('@')) out += QLatin1Char(' ');
            ++seen;
            // Filling left to right, the excess characters follow the last placeholder.
            if (leftToRight && seen == places && excess > 0) out += text.mid(places);
        } else if (c == QLatin1Char('!') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            // flags only
        } else {
            out += c;
        }
    }
    // With no placeholders, the whole value follows the section's literal text.
    if (places == 0) out += text;
    return out;
}

QString namedPattern(const QString& fmt) {
    for (const auto& n : kNamedFormats)
        if (fmt.compare(QString::fromUtf16(n.name), Qt::CaseInsensitive) == 0) return QString::fromUtf16(n.pattern);
    // A name that is not known is returned as written, to be read as a pattern.
    return fmt;
}

bool numericValue(const Variant& value, double* out) {
    switch (value.type()) {
    case Variant::Type::Bool:
    case Variant::Type::Int:
    case Variant::Type::Long:
    case Variant::Type::Double:
    case Variant::Type::Empty:
        *out = value.toDouble();
        return true;
    case Variant::Type::String:
        return numberFromText(value.toString(), out);
    default:
        return false;
    }
}

bool isNamedFormat(const QString& trimmed) {
    auto same = [&](const char16_t* name) { return trimmed.compare(QStringView(name), Qt::CaseInsensitive) == 0; };
    if (same(u"General Number") || same(u"General Date")) return true;
    for (const auto& n : kNamedFormats)
        if (same(n.name)) return true;
    for (const auto& t : kTruthFormats)
        if (same(t.name)) return true;
    return false;
}

// Every quote closes and every backslash escapes a character.
bool quotesAndEscapesClose(const QString& fmt) {
    bool quoted = false;
    for (int i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == QLatin1Char('"')) quoted = !quoted;
        else if (!quoted && fmt[i] == QLatin1Char('\\') && ++i >= fmt.size()) return false;
    }
    return !quoted;
}

bool isLatinLetter(QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); }

// Markers are skipped whole. Any other Latin letter outside the date letters rejects the format,
// as does a run of 't' shorter than 5, which formatDateWith would echo. Example: "yyyy-mm-dd"
// passes and "ttt" fails.
bool dateTokensReadable(const QString& bare) {
    const QString lower = bare.toLower();
    for (int i = 0; i < lower.size();) {
        bool marker = false;
        for (const char* m : {"am/pm", "a/p", "ampm"})
            if (lower.mid(i, static_cast<qsizetype>(std::strlen(m))) == QLatin1String(m)) {
                i += static_cast<int>(std::strlen(m));
                marker = true;
                break;
            }
        if (marker) continue;
        const QChar c = lower[i];
        int run = 1;
        while (i + run < lower.size() && lower[i + run] == c) ++run;
        if (isLatinLetter(c) && !QStringLiteral("dwmqyhnsct").contains(c)) return false;
        if (c == QLatin1Char('t') && run < 5) return false;
        i += run;
    }
    return true;
}

// The only letters allowed are an E or e directly followed by a sign.
bool numberPlaceholdersReadable(const QString& bare) {
    for (int i = 0; i < bare.size(); ++i) {
        const QChar c = bare[i];
        if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && i + 1 < bare.size() &&
            (bare[i + 1] == QLatin1Char('+') || bare[i + 1] == QLatin1Char('-'))) {
            ++i;
            continue;
        }
        if (isLatinLetter(c)) return false;
    }
    return true;
}

bool textPlaceholdersReadable(const QString& bare) {
    for (QChar c : bare)
        if (isLatinLetter(c)) return false;
    return true;
}

}  // namespace

bool formatIsReadable(const QString& fmt) {
    const QString trimmed = fmt.trimmed();
    // An empty format or a known name is accepted without further checks.
    if (trimmed.isEmpty() || isNamedFormat(trimmed)) return true;
    // More than four sections are rejected; format uses at most four (positive, negative, zero,
    // null).
    if (!quotesAndEscapesClose(fmt) || sections(fmt).size() > 4) return false;
    const QString bare = bareText(fmt);
    // The kinds are tested in the same order as in format(), so a format is judged by the
    // formatter that would run it.
    if (isDateFormat(fmt)) return dateTokensReadable(bare);
    if (isTextFormat(fmt)) return textPlaceholdersReadable(bare);
    return numberPlaceholdersReadable(bare);
}

QString format(const Variant& value, const QString& fmtIn, int firstDayOfWeek, int firstWeekOfYear) {
    const QString trimmed = fmtIn.trimmed();
    // A null value uses only the fourth section, formatted as zero, which in practice yields its
    // literals. Without a fourth section it gives an empty string.
    if (value.isNull()) {
        const QStringList secs = sections(fmtIn);
        return secs.size() >= 4 ? formatNumberSection(0, secs[3]) : QString();
    }
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0) {
        // An empty format gives the value's own text. "General Number" gives dates their own text
        // too, and other numeric values go through numberText.
        if (value.type() == Variant::Type::Date || trimmed.isEmpty()) return value.toString();
        double v = 0;
        return numericValue(value, &v) ? numberText(v) : value.toString();
    }
    if (trimmed.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0) {
        Date d;
        // A string that does not parse as a date is returned unchanged.
        if (value.type() == Variant::Type::String && !Date::parse(value.toString(), &d)) return value.toString();
        return generalDate(value.toDate());
    }
    for (const auto& t : kTruthFormats)
        if (trimmed.compare(QString::fromUtf16(t.name), Qt::CaseInsensitive) == 0) {
            double v = 0;
            if (!numericValue(value, &v)) return value.toString();
            return QString::fromUtf16(v != 0 ? t.yes : t.no);
        }

    // Special names were handled above. Other named formats are swapped for their patterns here,
    // before the kind tests.
    const QString fmt = namedPattern(fmtIn);
    if (isDateFormat(fmt)) {
        Date d;
        double v = 0;
        if (value.type() == Variant::Type::Date) d = value.toDate();
        else if (value.type() == Variant::Type::String && Date::parse(value.toString(), &d)) {
        } else if (numericValue(value, &v)) d = Date(v);
        else return value.toString();
        return formatDateWith(d, fmt, firstDayOfWeek, firstWeekOfYear);
    }
    // Empty becomes an empty string, which selects a second section if there is one.
    if (isTextFormat(fmt)) return formatText(value.isEmpty() ? QString() : value.toString(), fmt);
    double v = 0;
    // A date is formatted by its serial number.
    if (value.type() == Variant::Type::Date) v = value.toDate().serial();
    else if (!numericValue(value, &v)) return value.toString();
    return formatNumber(v, fmt);
}

}  // namespace vb

// Format with named and user-defined formats for dates, numbers and texts.
#include "platform/vb/format.h"

#include "tests/vb/print.h"

#include <gtest/gtest.h>

using namespace vb;

namespace {

struct FormatCase {
    Variant value;
    const char16_t* fmt;
    const char16_t* expected;
};

// All cases share this one check, so SCOPED_TRACE names the format and value of a failing case.
void check(const FormatCase& c) {
    const QString fmt = QString::fromUtf16(c.fmt);
    SCOPED_TRACE(fmt.toStdString() + " on " + c.value.text().toStdString());
    EXPECT_EQ(format(c.value, fmt), QString::fromUtf16(c.expected));
}

// Month 5 and minute 5 share a digit, so `m` next to `h` or `s` must come out as the minute for
// these results to hold.
const Date kMay3 = Date::fromParts(2001, 5, 3, 9, 5, 7);
// 23:00 gives 11 in every 12-hour form and lies after noon for the AM/PM markers.
const Date kEvening = Date::fromParts(2001, 12, 31, 23, 0, 0);

TEST(VbFormat, DateTokens) {
    // In `w ww q y`, 2001-05-03 is a Thursday, 5 with Sunday as 1. It falls in week 18, since week
    // 1 is 1–6 January and week 2 starts on Sunday 7 January. It is in quarter 2, and it is day 31
    // + 28 + 31 + 30 + 3 = 123 of the year. Serial 37014 is the same date counted in days from
    // 1899-12-30. Date(−1.25) is day −1, 1899-12-29, with its fraction read as a positive 6 hours.
    const FormatCase cases[] = {
        {kMay3, u"yyyy-mm-dd", u"2001-05-03"},
        {kMay3, u"yyyy-m-d h:n", u"2001-5-3 9:5"},
        {kMay3, u"YYYY/MM/DD", u"2001/05/03"},
        {kMay3, u"hh:mm:ss", u"09:05:07"},
        {kMay3, u"h:m", u"9:5"},
        {kMay3, u"mm:ss", u"05:07"},
        {kMay3, u"m/d/yy", u"5/3/01"},
        {kMay3, u"mmm mmmm", u"5月 五月"},
        {kMay3, u"ddd dddd", u"周四 星期四"},
        {kMay3, u"ddddd", u"2001-05-03"},
        {kMay3, u"dddddd", u"2001年5月3日"},
        {kMay3, u"ttttt", u"09:05:07"},
        {kMay3, u"c", u"2001-05-03 09:05:07"},
        {kMay3, u"w ww q y", u"5 18 2 123"},
        {kMay3, u"yyyy年m月d日", u"2001年5月3日"},
        {kMay3, u"\"day\" d", u"day 3"},
        {kMay3, u"\\d d", u"d 3"},
        {kEvening, u"h AM/PM", u"11 PM"},
        {kEvening, u"hh am/pm", u"11 pm"},
        {kEvening, u"h A/P", u"11 P"},
        {kMay3, u"h a/p", u"9 a"},
        {Date::fromParts(2001, 1, 1, 0, 30, 0), u"h:nn AMPM", u"12:30 AM"},
        {Date::fromParts(2001, 1, 1, 12, 0, 0), u"h AMPM", u"12 PM"},
        {Date(-1.25), u"yyyy-mm-dd hh:nn", u"1899-12-29 06:00"},
        {37014.0, u"yyyy-mm-dd", u"2001-05-03"},
        {QStringLiteral("2001-5-3 9:5"), u"yyyy.mm.dd hh:nn", u"2001.05.03 09:05"},
        {QStringLiteral("abc"), u"yyyy", u"abc"},
    };
    // Text that reads as a date is formatted as one; text that does not comes back unchanged.
    for (const auto& c : cases) check(c);
}

// Every month and weekday by its Chinese name, full and short.
TEST(VbFormat, MonthAndDayNamesAreChinese) {
    // Full names are checked against this table; short names are the month number followed by 月.
    const char16_t* months[] = {u"一月", u"二月", u"三月", u"四月", u"五月", u"六月",
                                u"七月", u"八月", u"九月", u"十月", u"十一月", u"十二月"};
    for (int m = 1; m <= 12; ++m) {
        const Variant first(Date::fromParts(2001, m, 1));
        EXPECT_EQ(format(first, QStringLiteral("mmmm")), QString::fromUtf16(months[m - 1])) << m;
        EXPECT_EQ(format(first, QStringLiteral("mmm")), QStringLiteral("%1月").arg(m)) << m;
    }
    const char16_t* days[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
    for (int i = 0; i < 7; ++i) {
        const Variant day(Date::fromParts(2001, 5, 6 + i));  // 6 May 2001 was a Sunday
        EXPECT_EQ(format(day, QStringLiteral("dddd")), QStringLiteral("星期") + QString::fromUtf16(days[i])) << i;
        EXPECT_EQ(format(day, QStringLiteral("ddd")), QStringLiteral("周") + QString::fromUtf16(days[i])) << i;
    }
}

TEST(VbFormat, NamedDateAndTimeForms) {
    // Date(0.5) has no date part, so General Date shows only its time; an empty format gives the
    // General Date form.
    const FormatCase cases[] = {
        {kMay3, u"General Date", u"2001-05-03 09:05:07"},
        {kMay3, u"Long Date", u"2001年5月3日"},
        {kMay3, u"long Date", u"2001年5月3日"},
        {kMay3, u"Medium Date", u"03-5月-01"},
        {kMay3, u"Short Date", u"2001-05-03"},
        {kMay3, u"Long Time", u"09:05:07"},
        {kMay3, u"Medium Time", u"09:05 AM"},
        {kEvening, u"Medium Time", u"11:00 PM"},
        {kMay3, u"Short Time", u"09:05"},
        {Date(0.5), u"General Date", u"12:00:00"},
        {kMay3, u"", u"2001-05-03 09:05:07"},
    };
    for (const auto& c : cases) check(c);
}

TEST(VbFormat, NumberPlaceholders) {
    // Halves round away from zero (2.5 → 3, −2.5 → −3), and 2.675 must give 2.68 though the double
    // lies just below it. A trailing comma divides by 1000 per comma: 1234567 → 1234.567 → 1,235.
    // Seven digits fill the rightmost placeholders of `(###) ###-####`, leaving the first group
    // empty. −0.001 rounds to zero and loses its sign. An empty negative section falls back to the
    // first with a minus, and true formats as −1.
    const FormatCase cases[] = {
        {5, u"0", u"5"},
        {5, u"000", u"005"},
        {2.5, u"0", u"3"},
        {3.5, u"0", u"4"},
        {-2.5, u"0", u"-3"},
        {0.125, u"0.00", u"0.13"},
        {2.675, u"0.00", u"2.68"},
        {1234.5, u"#,##0.00", u"1,234.50"},
        {1234567.891, u"#,##0.00", u"1,234,567.89"},
        {-1234.5, u"#,##0", u"-1,235"},
        {0.5, u"#.##", u".5"},
        {5, u"#.##", u"5."},
        {0, u"#", u""},
        {0, u"#0", u"0"},
        {1.5, u"0.0#", u"1.5"},
        {1.256, u"0.0#", u"1.26"},
        {0.256, u"0.00%", u"25.60%"},
        {1234567, u"#,##0,", u"1,235"},
        {1234567, u"0,,", u"1"},
        {12345, u"0.00E+00", u"1.23E+04"},
        {12345, u"00.00E+00", u"12.35E+03"},
        {0.00012345, u"0.00E-00", u"1.23E-04"},
        {12345, u"0.00e-00", u"1.23e04"},
        {99999, u"0.0E+0", u"1.0E+5"},
        {5551234, u"(###) ###-####", u"() 555-1234"},
        {5, u"\"No. \"0", u"No. 5"},
        {5, u"$0", u"$5"},
        {-5, u"$0", u"-$5"},
        {-0.001, u"0.00", u"0.00"},
        {-5, u"0;(0)", u"(5)"},
        {0, u"0;(0);\"zero\"", u"zero"},
        {5, u"0;(0);\"zero\"", u"5"},
        {-5, u"0;;\"zero\"", u"-5"},
        {Variant::null(), u"0;(0);\"zero\";\"null\"", u"null"},
        {Variant::null(), u"0", u""},
        {QStringLiteral("12.5"), u"0.00", u"12.50"},
        {QStringLiteral("abc"), u"0.00", u"abc"},
        {true, u"0", u"-1"},
        {1e20, u"0", u"100000000000000000000"},
    };
    for (const auto& c : cases) check(c);
}

TEST(VbFormat, NamedNumberForms) {
    // Currency uses ¥ and puts the minus before it; Yes/No, True/False and On/Off read any nonzero
    // value as true, as 3 → Yes shows.
    const FormatCase cases[] = {
        {1234.5, u"General Number", u"1234.5"},
        {1234.5, u"Currency", u"¥1,234.50"},
        {-1234.5, u"Currency", u"-¥1,234.50"},
        {1234.567, u"Fixed", u"1234.57"},
        {1234.567, u"Standard", u"1,234.57"},
        {0.5, u"Percent", u"50.00%"},
        {1234.5, u"Scientific", u"1.23E+03"},
        {0, u"Yes/No", u"No"},
        {3, u"Yes/No", u"Yes"},
        {-1, u"True/False", u"True"},
        {0, u"On/Off", u"Off"},
        {12.5, u"", u"12.5"},
        {QStringLiteral("007"), u"", u"007"},
        {Variant(), u"", u""},
    };
    for (const auto& c : cases) check(c);
}

TEST(VbFormat, TextPlaceholders) {
    // `@` fills from the right and pads with spaces unless `!` turns the fill left to right, and
    // `&` pads nothing. Extra characters go to the first placeholder: six letters in `@@-@@` give
    // `abcd-ef`. An empty text takes the second section.
    const FormatCase cases[] = {
        {QStringLiteral("abc"), u">", u"ABC"},
        {QStringLiteral("ABC"), u"<", u"abc"},
        {QStringLiteral("ab"), u"@@@@", u"  ab"},
        {QStringLiteral("ab"), u"!@@@@", u"ab  "},
        {QStringLiteral("ab"), u"&&&&", u"ab"},
        {QStringLiteral("abcdef"), u"@@-@@", u"abcd-ef"},
        {QStringLiteral("5551234"), u"@@@-@@@@", u"555-1234"},
        {QStringLiteral(""), u"@;\"(none)\"", u"(none)"},
    };
    for (const auto& c : cases) check(c);
}

TEST(VbFormat, FirstDayOfWeekMovesWeekdayNumbers) {
    // Thursday counts as 4 when Monday is day 1.
    EXPECT_EQ(format(kMay3, QStringLiteral("w"), vbMonday), QStringLiteral("4"));
    // 2015-01-04 is a Sunday. With weeks from Monday, week 1 is the first with four days of the
    // new year. Since 1 January 2015 was a Thursday, week 1 runs from 29 December to 4 January.
    EXPECT_EQ(format(Date::fromParts(2015, 1, 4), QStringLiteral("ww"), vbMonday, vbFirstFourDays), QStringLiteral("1"));
}

TEST(VbFormat, TellsTheFormatsItReadsWhole) {
    // Readable covers blank formats, named forms in any letter case, quoted or backslashed
    // literals, and unquoted CJK text such as 元 or ¥. Unquoted Latin letters that form no token,
    // an unclosed quote, a trailing backslash, five sections and a misspelt name are not readable.
    const char16_t* const readable[] = {
        u"", u"  ", u"general number", u"General Date", u"Long Date", u"Medium Time", u"Currency", u"Scientific",
        u"Yes/No", u"on/off", u"yyyy-mm-dd hh:nn:ss", u"yyyy年m月d日", u"m/d/yy", u"ddd dddd", u"w ww", u"q y",
        u"h AM/PM", u"h a/p", u"h:nn AMPM", u"ttttt", u"c", u"\"day\" d", u"\\d d", u"dddddd",
        u"0", u"#.##", u"#,##0.00", u"0.00%", u"0.00E+00", u"0.0e-0", u"$0", u"¥#,##0.00", u"(###) ###-####",
        u"0;(0);\"zero\";\"null\"", u"\"No. \"0", u"0 \"kg\"", u"0元", u">", u"<", u"@@@-@@@@", u"!@@@@",
        u"&&&&", u"@;\"(none)\"",
    };
    for (const char16_t* f : readable) EXPECT_TRUE(formatIsReadable(QString::fromUtf16(f))) << QString::fromUtf16(f).toStdString();
    const char16_t* const unreadable[] = {
        u"0 kg", u"abc", u"xyz", u"yyyy tt", u"Long Tim", u"@ is", u"\"open", u"0\\", u"0;0;0;0;0", u"0.00F",
    };
    for (const char16_t* f : unreadable) EXPECT_FALSE(formatIsReadable(QString::fromUtf16(f))) << QString::fromUtf16(f).toStdString();
}

}  // namespace

/*
 * Checks that CSettings reads its seven options from the registry store when it is constructed,
 * falling back to defaults for absent or unconvertible text and bounding numbers to their ranges.
 * It writes all seven back only when it is destroyed. Every test clears the section before and
 * after it runs, so each test starts with no stored values. stored() reads one key's raw text and
 * gives "<absent>" when the key is missing. The objects live in inner blocks so that their release
 * happens before the stored text is checked.
 */
#include "core/settings.h"
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

namespace {

const QString kApp = QStringLiteral("veyraww");
const QString kSection = QStringLiteral("Settings");

QString stored(const char* key) { return registry::GetSetting(kApp, kSection, QString::fromLatin1(key), QStringLiteral("<absent>")); }

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { registry::DeleteSetting(kApp, kSection); }
    void TearDown() override { registry::DeleteSetting(kApp, kSection); }
};

TEST_F(SettingsTest, FirstRunReadsTheDefaultsAndReleaseWritesAllSeven) {
    {
        core::CSettings settings;
        EXPECT_EQ(settings.Readvelocity(), 1);
        EXPECT_EQ(settings.ReadPageloop(), 1);
        EXPECT_EQ(settings.Readloop(), 1);
        EXPECT_EQ(settings.ReadPage(), 2);
        EXPECT_TRUE(settings.SaveFormLayout());
        EXPECT_FALSE(settings.BackupDatabaseAtStart());
        EXPECT_TRUE(settings.CompactDatabaseOnExit());
        EXPECT_EQ(stored("CompactOnExit"), QStringLiteral("<absent>"));  // nothing is written before release
    }
    // The block above has ended, so the destructor has written every option, including defaults
    // that were never set. Booleans are stored as the words True and False.
    EXPECT_EQ(stored("CompactOnExit"), QStringLiteral("True"));
    EXPECT_EQ(stored("BackupAtStart"), QStringLiteral("False"));
    EXPECT_EQ(stored("SaveFormLayout"), QStringLiteral("True"));
    EXPECT_EQ(stored("Readpagenumber"), QStringLiteral("2"));
    EXPECT_EQ(stored("Readloopnumber"), QStringLiteral("1"));
    EXPECT_EQ(stored("Readpageloopnum"), QStringLiteral("1"));
    EXPECT_EQ(stored("Readvelocityvalue"), QStringLiteral("1"));
}

TEST_F(SettingsTest, ChangesReachTheStoreAtRelease) {
    {
        core::CSettings settings;
        settings.setBackupDatabaseAtStart(true);
        settings.setReadvelocity(7);
        settings.setSaveFormLayout(false);
    }
    EXPECT_EQ(stored("BackupAtStart"), QStringLiteral("True"));
    EXPECT_EQ(stored("Readvelocityvalue"), QStringLiteral("7"));
    // A second object, built after the first was released, reads back what the first wrote, so
    // changes survive from one instance to the next.
    core::CSettings again;
    EXPECT_TRUE(again.BackupDatabaseAtStart());
    EXPECT_FALSE(again.SaveFormLayout());
    EXPECT_EQ(again.Readvelocity(), 7);
}

// A number outside its range in the file (written by hand, or by another version) is bounded when it
// is read, and the bounded value is what the release writes back.
TEST_F(SettingsTest, NumbersAreBoundedToTheirRangesWhenReadAndWrittenBackSo) {
    struct Row {
        const char* key;
        const char* text;
        int read;
        const char* written;
    };
    // The rows show the bounds: the page number is held to 1 through 99, the loop number tops out
    // at 99, velocity is held to 1 through 10, and values below one become 1. For example, "2.5"
    // reads as 2 and "1e9" reads as 99.
    const Row rows[] = {
        {"Readpagenumber", "150", 99, "99"},   {"Readpagenumber", "0", 1, "1"},
        {"Readpagenumber", "-2", 1, "1"},      {"Readpagenumber", "99", 99, "99"},
        {"Readpagenumber", "2.5", 2, "2"},     {"Readloopnumber", "100", 99, "99"},
        {"Readloopnumber", "1e9", 99, "99"},   {"Readpageloopnum", "-32768", 1, "1"},
        {"Readvelocityvalue", "11", 10, "10"}, {"Readvelocityvalue", "0", 1, "1"},
        {"Readvelocityvalue", "10", 10, "10"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + "=" + r.text);
        // Clearing the section for each row leaves only that row's key stored, so the other
        // options keep their defaults and cannot affect the read.
        registry::DeleteSetting(kApp, kSection);
        registry::SaveSetting(kApp, kSection, QString::fromLatin1(r.key), QString::fromLatin1(r.text));
        {
            core::CSettings settings;
            const QByteArray key(r.key);
            // Picks the reader that matches the row's key; the velocity reader is the fallback and
            // serves Readvelocityvalue.
            const int read = key == "Readpagenumber"   ? settings.ReadPage()
                             : key == "Readloopnumber" ? settings.Readloop()
                             : key == "Readpageloopnum" ? settings.ReadPageloop()
                                                        : settings.Readvelocity();
            EXPECT_EQ(read, r.read);
        }
        // Checked after the block closes: for "150" the reader gave 99 and the destructor wrote
        // "99", not the original text.
        EXPECT_EQ(stored(r.key), QString::fromLatin1(r.written));
    }
}

struct StoredCase {
    const char* key;
    const char* text;
    int expected;  // what the option reads as
};

// Inherits SettingsTest, so the section is also cleared around each parameter.
class SettingsConversionTest : public SettingsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SettingsConversionTest, ReadsStoredTextOrFallsBackToTheDefault) {
    const StoredCase& c = GetParam();
    registry::SaveSetting(kApp, kSection, QString::fromLatin1(c.key), QString::fromLatin1(c.text));
    core::CSettings settings;
    // The two boolean readers convert to 1 or 0 here, so one expected int covers all three
    // options.
    const int read = QByteArray(c.key) == "BackupAtStart"  ? settings.BackupDatabaseAtStart()
                     : QByteArray(c.key) == "CompactOnExit" ? settings.CompactDatabaseOnExit()
                                                            : settings.ReadPage();
    EXPECT_EQ(read, c.expected);
}

// Lets gtest name a failing case by its key and text instead of by its raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.key << "=" << c.text; }

// "true", "TRUE" and "-1" read as true, while "0" and "False" read as false. "maybe" falls back to
// false for BackupAtStart, empty text to true for CompactOnExit, and "abc" to page 2. "40000" is
// bounded to 99.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsConversionTest,
    ::testing::Values(StoredCase{"BackupAtStart", "true", 1}, StoredCase{"BackupAtStart", "TRUE", 1},
                      StoredCase{"BackupAtStart", "-1", 1}, StoredCase{"CompactOnExit", "0", 0},
                      StoredCase{"CompactOnExit", "False", 0},
                      // Values that do not convert take the default instead of stopping the start.
                      StoredCase{"BackupAtStart", "maybe", 0}, StoredCase{"CompactOnExit", "", 1},
                      StoredCase{"Readpagenumber", "7", 7}, StoredCase{"Readpagenumber", "40000", 99},
                      StoredCase{"Readpagenumber", "abc", 2}, StoredCase{"Readpagenumber", "-32768", 1}));

}  // namespace

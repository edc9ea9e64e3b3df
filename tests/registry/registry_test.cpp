// The settings store against the test run's own configuration folder.
#include "tests/support/error_number.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include "platform/vb/safe_file_writer.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/support/qt_print.h"

using namespace registry;

namespace {

using testenv::errorOf;

// Each test writes its own application, removed afterwards.
class RegistrySettings : public ::testing::Test {
protected:
    // Naming the application after the test keeps each test's file apart. Removing the file first
    // clears one left behind by an aborted earlier run.
    void SetUp() override {
        app_ = QStringLiteral("veyratest_") + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QFile::remove(settingsFile(app_));
    }
    void TearDown() override { QFile::remove(settingsFile(app_)); }
    QString app_;
};

TEST_F(RegistrySettings, TheFileLiesInTheUsersConfigFolder) {
    // The path is under the test user's root in config/veyra and ends in the application name plus
    // ".ini". No file exists until the first save.
    const QString file = settingsFile(app_);
    EXPECT_TRUE(file.startsWith(testenv::userRoot() + QStringLiteral("/config/veyra/"))) << file.toStdString();
    EXPECT_TRUE(file.endsWith(app_ + QStringLiteral(".ini")));
    EXPECT_FALSE(QFileInfo::exists(file));
    SaveSetting(app_, QStringLiteral("Settings"), QStringLiteral("LastDB"), QStringLiteral("/home/u/sysfiles/"));
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(RegistrySettings, AbsentValuesGiveTheDefault) {
    // An absent key gives the default, or an empty string when none is passed. It still does so
    // once the section holds another key, and in a section that was never written.
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Settings"), QStringLiteral("CompactOnExit"), QStringLiteral("True")),
              QStringLiteral("True"));
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Settings"), QStringLiteral("CompactOnExit")), QString());
    SaveSetting(app_, QStringLiteral("Settings"), QStringLiteral("Other"), 1);
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Settings"), QStringLiteral("CompactOnExit"), QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Elsewhere"), QStringLiteral("Other"), QStringLiteral("y")),
              QStringLiteral("y"));
}

TEST_F(RegistrySettings, ValuesAreStoredAsTheProgramsTexts) {
    struct Case {
        vb::Variant value;
        const char16_t* stored;
    };
    // Booleans are stored as "True" and "False" and numbers as their decimal text. Strings with
    // commas, padding, an "@Variant(" prefix, INI separators, newlines, backslashes or Chinese all
    // come back exactly as saved.
    const Case cases[] = {
        {true, u"True"},
        {false, u"False"},
        {2, u"2"},
        {static_cast<int16_t>(-32768), u"-32768"},
        {-2147483643, u"-2147483643"},  // a system colour as CStr(CLng(...)) writes it
        {2055.5, u"2055.5"},
        {QStringLiteral("/home/u/sysfiles/"), u"/home/u/sysfiles/"},
        {QStringLiteral(""), u""},
        {QStringLiteral("a, b"), u"a, b"},
        {QStringLiteral(" padded "), u" padded "},
        {QStringLiteral("@Variant(x)"), u"@Variant(x)"},
        {QStringLiteral("k=v;#x"), u"k=v;#x"},
        {QStringLiteral("two\nlines"), u"two\nlines"},
        {QStringLiteral("紫微斗数"), u"紫微斗数"},
        {QStringLiteral("C:\\old\\path\\"), u"C:\\old\\path\\"},
    };
    // Each case gets a fresh key, k0, k1 and so on, so no case overwrites another.
    int n = 0;
    for (const auto& c : cases) {
        const QString key = QStringLiteral("k%1").arg(n++);
        SCOPED_TRACE(key.toStdString());
        SaveSetting(app_, QStringLiteral("Settings"), key, c.value);
        EXPECT_EQ(GetSetting(app_, QStringLiteral("Settings"), key, QStringLiteral("absent")), QString::fromUtf16(c.stored));
    }
    // Another reader of the file sees plain texts too.
    QSettings raw(settingsFile(app_), QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("Settings/k0")).toString(), QStringLiteral("True"));
    EXPECT_EQ(raw.value(QStringLiteral("Settings/k2")).toString(), QStringLiteral("2"));
}

TEST_F(RegistrySettings, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
    SaveSetting(app_, QStringLiteral("Settings"), QStringLiteral("BackupAtStart"), false);
    EXPECT_EQ(GetSetting(app_, QStringLiteral("settings"), QStringLiteral("backupatstart")), QStringLiteral("False"));
    SaveSetting(app_, QStringLiteral("SETTINGS"), QStringLiteral("BACKUPATSTART"), true);
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Settings"), QStringLiteral("BackupAtStart")), QStringLiteral("True"));
    // After the upper-case save, the file still has one group spelled "Settings" holding one key
    // spelled "BackupAtStart", so the later spelling changed only the value.
    QSettings raw(settingsFile(app_), QSettings::IniFormat);
    EXPECT_EQ(raw.childGroups(), QStringList{QStringLiteral("Settings")});
    raw.beginGroup(QStringLiteral("Settings"));
    EXPECT_EQ(raw.childKeys(), QStringList{QStringLiteral("BackupAtStart")});
}

TEST_F(RegistrySettings, ApplicationsAndSectionsAreApart) {
    const QString other = app_ + QStringLiteral("_other");
    SaveSetting(app_, QStringLiteral("Settings"), QStringLiteral("Key"), QStringLiteral("a"));
    SaveSetting(app_, QStringLiteral("Layout"), QStringLiteral("Key"), QStringLiteral("b"));
    SaveSetting(other, QStringLiteral("Settings"), QStringLiteral("Key"), QStringLiteral("c"));
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Settings"), QStringLiteral("Key")), QStringLiteral("a"));
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Layout"), QStringLiteral("Key")), QStringLiteral("b"));
    EXPECT_EQ(GetSetting(other, QStringLiteral("Settings"), QStringLiteral("Key")), QStringLiteral("c"));
    // A backslash in a section name acts like a slash, and lookup ignores case, so
    // "splitter/panes" and "key" find the value.
    SaveSetting(app_, QStringLiteral("Splitter\\Panes"), QStringLiteral("Key"), QStringLiteral("d"));
    EXPECT_EQ(GetSetting(app_, QStringLiteral("splitter/panes"), QStringLiteral("key")), QStringLiteral("d"));
    // TearDown removes only app_'s file, so the second application's file is removed here.
    QFile::remove(settingsFile(other));
}

TEST_F(RegistrySettings, DeleteSettingRemovesAKeyOrASection) {
    SaveSetting(app_, QStringLiteral("Settings"), QStringLiteral("A"), 1);
    SaveSetting(app_, QStringLiteral("Settings"), QStringLiteral("B"), 2);
    SaveSetting(app_, QStringLiteral("Layout"), QStringLiteral("C"), 3);
    // Lower-case names still delete key "A", and key "B" in the same section stays.
    DeleteSetting(app_, QStringLiteral("settings"), QStringLiteral("a"));
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Settings"), QStringLiteral("A"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Settings"), QStringLiteral("B")), QStringLiteral("2"));
    // Given no key, the whole section goes, and the "Layout" section is untouched.
    DeleteSetting(app_, QStringLiteral("Settings"));
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Settings"), QStringLiteral("B"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Layout"), QStringLiteral("C")), QStringLiteral("3"));
    // What is not there is no error.
    EXPECT_EQ(errorOf([&] { DeleteSetting(app_, QStringLiteral("Settings"), QStringLiteral("A")); }), 0);
    // Deleting a section that never existed also returns 0 from errorOf, meaning nothing was
    // thrown.
    EXPECT_EQ(errorOf([&] { DeleteSetting(app_, QStringLiteral("Nowhere")); }), 0);
}

TEST_F(RegistrySettings, SavedValuesAreOnDiskAtOnce) {
    SaveSetting(app_, QStringLiteral("Settings"), QStringLiteral("Readpagenumber"), 2);
    // The file is read directly, without GetSetting, right after one save, to show the group line
    // and the plain "Readpagenumber=2" are already on disk.
    QFile f(settingsFile(app_));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    EXPECT_NE(content.indexOf("[Settings]"), -1);
    EXPECT_NE(content.indexOf("Readpagenumber=2"), -1);
}

TEST_F(RegistrySettings, MisuseRaisesTheRuntimesErrors) {
    // An empty application, section or key name raises kInvalidProcedureCall, and saving a null
    // value raises kInvalidUseOfNull.
    EXPECT_EQ(errorOf([&] { GetSetting(QString(), QStringLiteral("S"), QStringLiteral("K")); }), vb::kInvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { GetSetting(app_, QString(), QStringLiteral("K")); }), vb::kInvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { GetSetting(app_, QStringLiteral("S"), QString()); }), vb::kInvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { SaveSetting(app_, QStringLiteral("S"), QString(), 1); }), vb::kInvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { DeleteSetting(app_, QString()); }), vb::kInvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { SaveSetting(app_, QStringLiteral("S"), QStringLiteral("K"), vb::Variant::null()); }),
              vb::kInvalidUseOfNull);
    EXPECT_FALSE(QFileInfo::exists(settingsFile(app_)));  // nothing was written
}

TEST_F(RegistrySettings, AFileThatCannotBeWrittenIsReported) {
    // A folder in the file's place: no one can write the file, not even an administrator.
    ASSERT_TRUE(QDir().mkpath(settingsFile(app_)));
    const int error = errorOf([&] { SaveSetting(app_, QStringLiteral("S"), QStringLiteral("K"), 2); });
    const int deleteError = errorOf([&] { DeleteSetting(app_, QStringLiteral("S")); });
    // The folder is removed before the checks, since TearDown removes only a file.
    QDir().rmdir(settingsFile(app_));
    EXPECT_EQ(error, vb::kPathFileAccessError);
    EXPECT_EQ(deleteError, 0);  // nothing there to delete
}

// A file the store cannot parse is written anew: that is no failure to write, and none is reported.
TEST_F(RegistrySettings, AFileOfRandomBytesIsWrittenAnewWithoutAnError) {
    QByteArray junk;
    // The junk comes from a fixed formula, not a random generator, so every run writes the same
    // bytes.
    for (int i = 0; i < 4096; ++i) junk.append(static_cast<char>((i * 7919 + 13) % 256));
    junk.append(QByteArray("\n[Settings\n=\"\\x\n\xff\xfe\0", 17));
    ASSERT_TRUE(testenv::writeBytes(settingsFile(app_), junk));
    EXPECT_EQ(errorOf([&] { SaveSetting(app_, QStringLiteral("Settings"), QStringLiteral("LastDB"), QStringLiteral("/home/u/")); }), 0);
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Settings"), QStringLiteral("LastDB")), QStringLiteral("/home/u/"));
    // After the save, the file no longer matches the junk, and a plain QSettings reads the new
    // value with NoError. So the store replaced the unparsable file rather than adding to it.
    EXPECT_NE(testenv::bytesOf(settingsFile(app_)), junk);
    QSettings raw(settingsFile(app_), QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("Settings/LastDB")).toString(), QStringLiteral("/home/u/"));
    EXPECT_EQ(raw.status(), QSettings::NoError);
    EXPECT_EQ(errorOf([&] { DeleteSetting(app_, QStringLiteral("Settings"), QStringLiteral("LastDB")); }), 0);
}

// A full disk is said as such, naming the file, and the file keeps what it held.
TEST_F(RegistrySettings, AFullDiskIsSaidAsSuchAndKeepsTheFile) {
    SaveSetting(app_, QStringLiteral("Settings"), QStringLiteral("CompactOnExit"), true);
    const QByteArray before = testenv::bytesOf(settingsFile(app_));
    // A hook that returns false fails the writer's output for any file and size. The store must
    // report that as disk full, and the hook is cleared before the checks so no later test
    // inherits it.
    vb::SafeFileWriter::setFaultHook([](const QString&, qint64) { return false; });
    // Both errors start at number 0, so a call that did not throw fails the number check below.
    vb::Error saved(0, QString(), QString());
    vb::Error deleted(0, QString(), QString());
    try {
        SaveSetting(app_, QStringLiteral("Settings"), QStringLiteral("CompactOnExit"), false);
    } catch (const vb::Error& e) {
        saved = e;
    }
    try {
        DeleteSetting(app_, QStringLiteral("Settings"));
    } catch (const vb::Error& e) {
        deleted = e;
    }
    vb::SafeFileWriter::setFaultHook({});
    for (const vb::Error& e : {saved, deleted}) {
        EXPECT_EQ(e.number(), 61);  // Disk full
        EXPECT_EQ(e.description(), QStringLiteral("Disk full: ") + settingsFile(app_));
    }
    // The bytes on disk are unchanged, and the earlier value "True" still reads back.
    EXPECT_EQ(testenv::bytesOf(settingsFile(app_)), before);
    EXPECT_EQ(GetSetting(app_, QStringLiteral("Settings"), QStringLiteral("CompactOnExit")), QStringLiteral("True"));
}

// Rewrites of the same size in quick succession are each read back, and the file's other names and
// values (written by another writer of the form) stay as they were.
TEST_F(RegistrySettings, EveryRewriteIsReadBackAndKeepsTheRestOfTheFile) {
    {
        // The block scope destroys this QSettings, which writes its values to the file before the
        // rewrites begin.
        QSettings other(settingsFile(app_), QSettings::IniFormat);
        other.setValue(QStringLiteral("top"), QStringLiteral("r"));
        other.setValue(QStringLiteral("General/g"), QStringLiteral("1"));
        other.setValue(QStringLiteral("Settings/My Key"), QStringLiteral(" lead"));
        other.setValue(QStringLiteral("Settings/Sub/Key"), QStringLiteral("a,b"));
        other.setValue(QStringLiteral("Settings/中文键"), QStringLiteral("值"));
        other.setValue(QStringLiteral("Settings/pct%"), QStringLiteral("say \"hi\"\t\x01" "1 \\ 😀"));
    }
    for (int i = 0; i < 50; ++i) {
        // 1000 + i % 10 cycles through 1000 to 1009, all four digits, so every rewrite leaves the
        // file the same size. Reading back after each save shows the new value, never an older
        // one.
        SaveSetting(app_, QStringLiteral("Settings"), QStringLiteral("MainLeft"), 1000 + i % 10);
        ASSERT_EQ(GetSetting(app_, QStringLiteral("Settings"), QStringLiteral("MainLeft")), QString::number(1000 + i % 10)) << i;
    }
    QSettings raw(settingsFile(app_), QSettings::IniFormat);
    // The other writer's entries survive fifty rewrites: a top-level key, the General group, a key
    // with a space, a nested key, a Chinese key, and a value with quotes, tab, control character,
    // backslash and emoji.
    EXPECT_EQ(raw.value(QStringLiteral("top")).toString(), QStringLiteral("r"));
    EXPECT_EQ(raw.value(QStringLiteral("General/g")).toString(), QStringLiteral("1"));
    EXPECT_EQ(raw.value(QStringLiteral("Settings/My Key")).toString(), QStringLiteral(" lead"));
    EXPECT_EQ(raw.value(QStringLiteral("Settings/Sub/Key")).toString(), QStringLiteral("a,b"));
    EXPECT_EQ(raw.value(QStringLiteral("Settings/中文键")).toString(), QStringLiteral("值"));
    EXPECT_EQ(raw.value(QStringLiteral("Settings/pct%")).toString(), QStringLiteral("say \"hi\"\t\x01" "1 \\ 😀"));
    EXPECT_EQ(raw.status(), QSettings::NoError);
}

}  // namespace

// What the library window writes into the settings file and what it says about it: a full disk at
// the end is said as such, a damaged file is written anew without a word, and the notice of an
// unattended end stays until its box has been closed.
#include "core/settings.h"
#include "platform/registry/registry.h"
#include "platform/vb/folders.h"
#include "platform/vb/safe_file_writer.h"
#include "tests/library/library_fixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

using SettingsWriteTest = LibraryWindowTest;

QString settingsFile() { return registry::settingsFile(QString::fromUtf16(core::kSettingsApp)); }

// With the disk full at the end, the options just chosen cannot be kept: the user is told that the
// disk is full, naming the file, also when no layout is written.
TEST_F(SettingsWriteTest, AFullDiskAtTheEndIsSaidAsSuchNamingTheSettingsFile) {
    for (const bool layout : {true, false}) {
        SCOPED_TRACE(layout ? "layout written" : "no layout written");
        library::FrmCodeLib& w = start();
        w.settings().setCompactDatabaseOnExit(false);
        w.settings().setSaveFormLayout(layout);
        w.settings().setReadPage(7);
        const QString file = settingsFile();
        vb::SafeFileWriter::setFaultHook([file](const QString& target, qint64) { return target != file; });
        boxes_.clear();
        stop();
        vb::SafeFileWriter::setFaultHook({});
        ASSERT_GE(boxes_.count(), 1);
        EXPECT_TRUE(boxes_.shown()[0].text.startsWith(QStringLiteral("61 Disk full: ") + file))
            << boxes_.shown()[0].text.toStdString();
        for (const vb::MsgBoxRecord& box : boxes_.shown())
            EXPECT_FALSE(box.text.contains(QStringLiteral("Path/File access error"))) << box.text.toStdString();
    }
}

// A settings file of random bytes is read for what it holds and written anew: no box says that it
// could not be written, at the start or at the end.
TEST_F(SettingsWriteTest, ASettingsFileOfRandomBytesIsWrittenAnewWithoutAWord) {
    QByteArray junk;
    for (int i = 0; i < 8192; ++i) junk.append(static_cast<char>((i * 2654435761u >> 13) & 0xFF));
    {
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    start();
    stop();
    for (const vb::MsgBoxRecord& box : boxes_.shown())
        EXPECT_FALSE(box.text.contains(QStringLiteral("veyraww.ini"))) << box.text.toStdString();
    QSettings written(settingsFile(), QSettings::IniFormat);
    EXPECT_FALSE(written.value(QStringLiteral("Settings/LastDB")).toString().isEmpty());
    EXPECT_EQ(written.value(QStringLiteral("Settings/Readpagenumber"), QStringLiteral("2")).toString(), QStringLiteral("2"));
    EXPECT_EQ(written.status(), QSettings::NoError);
}

// The notice of an unattended end is still there while its box shows, so an end meanwhile leaves it
// for the next start; once the box is closed it is gone.
TEST_F(SettingsWriteTest, TheNoticeOfAnUnattendedEndStaysUntilItsBoxIsClosed) {
    const QString folder = vb::joinPath(vb::configFolder(), QStringLiteral("recovery"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString notice = vb::joinPath(folder, QStringLiteral("last-end-notice.txt"));
    {
        QFile f(notice);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("上次程序因收到结束信号而退出时，有内容未能保存。").toUtf8());
    }
    int shown = 0;
    bool keptWhileShown = false;
    boxes_.whileShown([&](const vb::MsgBoxRecord& box) {
        if (!box.text.startsWith(QStringLiteral("上次程序"))) return;
        ++shown;
        keptWhileShown = QFile::exists(notice);
    });
    start();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(keptWhileShown);
    EXPECT_FALSE(QFile::exists(notice));
}

}  // namespace

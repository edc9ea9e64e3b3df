// The options dialog, the about window and the home-page command.
#include "core/settings.h"
#include "library/frm_about.h"
#include "library/frm_options.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/label.h"
#include "platform/registry/registry.h"
#include "platform/vb/app_version.h"
#include "tests/library/library_fixture.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Receives the links the desktop would open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    // Registers this object as the desktop handler for both schemes, so links opened by the code
    // under test are recorded in opened and reach no real program.
    LinkCatcher() {
        for (const char* scheme : {"https", "mailto"}) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Removes both handlers on destruction, so a later link is not delivered to a destroyed
    // object.
    ~LinkCatcher() override {
        for (const char* scheme : {"https", "mailto"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Each opened link's text, in the order the slot received it.
    QStringList opened;
public slots:
    // Found by name through the "open" string given to setUrlHandler, so it must stay a slot with
    // this name and signature.
    void open(const QUrl& url) { opened << url.toString(); }
};

// Inherits the library window fixture, whose boxes_ records the message boxes the dialog raises.
class OptionsTest : public LibraryWindowTest {
protected:
    // Fills a new dialog from s. The tests read results back from the same s after OK or Cancel,
    // and each test unloads the returned dialog.
    library::FrmOptions* dialog(core::CSettings& s) {
        auto* d = forms::newInstance<library::FrmOptions>();
        d->Initialise(s);
        return d;
    }
};

// A CSettings with nothing stored shows the defaults. The page 2 and loop 1 here are also what
// CancelChangesNothing and the bad-box cases expect to remain.
TEST_F(OptionsTest, ShowsTheDefaults) {
    core::CSettings s;
    library::FrmOptions* d = dialog(s);
    EXPECT_EQ(d->lstOptions()->item(0)->text(), "程序起动立即进行数据备份");
    EXPECT_EQ(d->lstOptions()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d->lstOptions()->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(d->lstOptions()->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(d->txtUpDownpage()->text(), "2");
    EXPECT_EQ(d->txtUpDownLoop()->text(), "1");
    EXPECT_EQ(d->txtUpDownPageLoop()->text(), "1");
    EXPECT_EQ(d->sldUpDown()->value(), 1);
    d->Unload();
}

// Item 1 is left checked, so CompactDatabaseOnExit stays true. The typed loop of 7 is what gets
// saved, and the slider's 9 becomes the speed.
TEST_F(OptionsTest, OkWritesEveryOptionAndTheBoxesTextWins) {
    core::CSettings s;
    library::FrmOptions* d = dialog(s);
    d->lstOptions()->item(0)->setCheckState(Qt::Checked);
    d->lstOptions()->item(2)->setCheckState(Qt::Unchecked);
    d->UpDownPN()->triggerAction(QAbstractSlider::SliderSingleStepSub);  // up: 2 -> 3
    EXPECT_EQ(d->txtUpDownpage()->text(), "3");
    d->txtUpDownLoop()->setText(QStringLiteral("7"));
    d->sldUpDown()->setValue(9);
    // OK writes all values into s and hides the dialog; it stays loaded until Unload.
    QTest::mouseClick(d->cmdok(), Qt::LeftButton);
    EXPECT_TRUE(s.BackupDatabaseAtStart());
    EXPECT_TRUE(s.CompactDatabaseOnExit());
    EXPECT_FALSE(s.SaveFormLayout());
    EXPECT_EQ(s.ReadPage(), 3);
    EXPECT_EQ(s.Readloop(), 7);
    EXPECT_EQ(s.Readvelocity(), 9);
    EXPECT_FALSE(d->isVisible());
    d->Unload();
}

// Numbers out of range in the options file open in range, and OK takes them as shown.
TEST_F(OptionsTest, StoredNumbersOutOfRangeOpenBoundedAndOkTakesThem) {
    // Each row holds the stored page and speed text and what the dialog shows for them. For
    // example, 150 shows as 99 and 11 as 10, while 0, -2 and -7 all show as 1.
    struct Row {
        const char* page;
        const char* speed;
        const char* shownPage;
        int shownSpeed;
    };
    // Each pass builds a new CSettings after storing the values, so the dialog reads them through
    // the settings file.
    for (const Row& r : {Row{"150", "11", "99", 10}, Row{"0", "0", "1", 1}, Row{"-2", "-7", "1", 1}}) {
        SCOPED_TRACE(r.page);
        setSetting(QStringLiteral("Readpagenumber"), QString::fromLatin1(r.page));
        setSetting(QStringLiteral("Readvelocityvalue"), QString::fromLatin1(r.speed));
        core::CSettings s;
        library::FrmOptions* d = dialog(s);
        EXPECT_EQ(d->txtUpDownpage()->text(), QString::fromLatin1(r.shownPage));
        EXPECT_EQ(d->sldUpDown()->value(), r.shownSpeed);
        QTest::mouseClick(d->cmdok(), Qt::LeftButton);
        EXPECT_EQ(boxes_.count(), 0) << "OK is not blocked by a value the dialog showed";
        EXPECT_FALSE(d->isVisible());
        // The page box's shown text as an int, e.g. "99" gives 99, must be what OK saved.
        EXPECT_EQ(s.ReadPage(), QByteArray(r.shownPage).toInt());
        EXPECT_EQ(s.Readvelocity(), r.shownSpeed);
        d->Unload();
    }
    // Removes both stored values so later tests start from the defaults.
    for (const char* key : {"Readpagenumber", "Readvelocityvalue"})
        registry::DeleteSetting(QStringLiteral("veyraww"), QStringLiteral("Settings"), QString::fromLatin1(key));
}

// Cancel drops the unchecked option and the typed 9, so the settings keep their defaults.
TEST_F(OptionsTest, CancelChangesNothing) {
    core::CSettings s;
    library::FrmOptions* d = dialog(s);
    d->lstOptions()->item(1)->setCheckState(Qt::Unchecked);
    d->txtUpDownpage()->setText(QStringLiteral("9"));
    QTest::mouseClick(d->cmdcancel(), Qt::LeftButton);
    EXPECT_TRUE(s.CompactDatabaseOnExit());
    EXPECT_EQ(s.ReadPage(), 2);
    d->Unload();
}

// One case: the three boxes' text and the start of the message that names the wrong box.
struct BadBoxCase {
    const char* page;
    const char* loop;
    const char* pageLoop;
    const char* named;
};

class OptionsBadBoxTest : public OptionsTest, public ::testing::WithParamInterface<BadBoxCase> {};

// Option 0 is checked too, so a saved BackupDatabaseAtStart would show that OK wrote something
// despite the error.
TEST_P(OptionsBadBoxTest, AWrongBoxIsNamedAndNothingIsWritten) {
    core::CSettings s;
    library::FrmOptions* d = dialog(s);
    d->lstOptions()->item(0)->setCheckState(Qt::Checked);
    d->txtUpDownpage()->setText(QString::fromUtf8(GetParam().page));
    d->txtUpDownLoop()->setText(QString::fromUtf8(GetParam().loop));
    d->txtUpDownPageLoop()->setText(QString::fromUtf8(GetParam().pageLoop));
    QTest::mouseClick(d->cmdok(), Qt::LeftButton);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.startsWith(QString::fromUtf8(GetParam().named))) << boxes_.last().text.toStdString();
    EXPECT_FALSE(s.BackupDatabaseAtStart());
    EXPECT_EQ(s.ReadPage(), 2);
    EXPECT_EQ(s.Readloop(), 1);
    d->Unload();
}

// The cases cover non-numeric text, empty text, a too-large repeat count, a zero page count and a
// fractional loop count, each with exactly one bad box.
INSTANTIATE_TEST_SUITE_P(Boxes, OptionsBadBoxTest,
                         ::testing::Values(BadBoxCase{"abc", "1", "1", "阅读总的屏数"},
                                           BadBoxCase{"2", "", "1", "总的循环次数"},
                                           BadBoxCase{"2", "1", "40000", "每屏重复次数"},
                                           BadBoxCase{"0", "1", "1", "阅读总的屏数"},
                                           BadBoxCase{"2", "1.5", "1", "总的循环次数"}));

// ShowSettings blocks in the dialog's modal loop. The timer callback queued before it runs inside
// that loop, finds the open options dialog, sets the loop count and clicks OK.
TEST_F(OptionsTest, TheWindowOpensTheDialogModallyOnItsOwnOptions) {
    library::FrmCodeLib& w = start();
    QTimer::singleShot(0, [] {
        for (forms::Form* f : forms::openForms())
            if (auto* d = dynamic_cast<library::FrmOptions*>(f)) {
                d->txtUpDownLoop()->setText(QStringLiteral("5"));
                QTest::mouseClick(d->cmdok(), Qt::LeftButton);
            }
    });
    // Returns only after the dialog closes, by which point OK has written 5 into the window's own
    // settings.
    w.ShowSettings();
    EXPECT_EQ(w.settings().Readloop(), 5);
    // Once unloaded forms are deleted, no options dialog may remain open.
    forms::deleteUnloadedForms();
    for (forms::Form* f : forms::openForms()) EXPECT_EQ(dynamic_cast<library::FrmOptions*>(f), nullptr);
}

// Clicking the mail label hands its link to the desktop, where LinkCatcher takes it, and unloads
// the about window.
TEST_F(LibraryWindowTest, AboutShowsTheVersionAndALinkOpensAndCloses) {
    LinkCatcher links;
    auto* about = forms::newInstance<library::FrmAbout>();
    EXPECT_EQ(about->Caption(), "关于《Veyra》");
    EXPECT_EQ(about->lblVersion()->text(), vb::appVersionText());
    EXPECT_TRUE(about->lblDisclaimer()->text().startsWith("②本软件仅供学术研究参考"));
    EXPECT_TRUE(about->lblDisclaimer()->text().endsWith("请用户谨慎、合法使用。"));
    about->Show();
    QTest::mouseClick(about->lblMailTo(), Qt::LeftButton);
    EXPECT_EQ(links.opened, QStringList{"mailto:veyra@example.org"});
    EXPECT_TRUE(about->isUnloaded());
}

// When the desktop cannot open the link, a box titled with the routine's name reports it, and the
// window stays loaded and visible.
TEST_F(LibraryWindowTest, AboutStaysOpenWhenALinkCannotBeOpened) {
    auto* about = forms::newInstance<library::FrmAbout>();
    about->Show();
    // An address the desktop cannot open: no program takes an invalid one.
    about->lblLink1()->setCaption(QStringLiteral("https://[veyra"));
    QTest::mouseClick(about->lblLink1(), Qt::LeftButton);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().title, "frmAbout::ExecuteLink");
    // The text must begin with the link followed by two line breaks; the rest is not checked.
    EXPECT_TRUE(boxes_.last().text.startsWith("Error Opening Link to https://[veyra\r\n\r\n"));
    EXPECT_FALSE(about->isUnloaded());
    EXPECT_TRUE(about->isVisible());
    about->Unload();
}

// The home-page menu command sends exactly one link to the desktop.
TEST_F(LibraryWindowTest, TheHomePageCommandOpensOurAddress) {
    LinkCatcher links;
    library::FrmCodeLib& w = start();
    w.MNUZHUYE_Click();
    EXPECT_EQ(links.opened, QStringList{"https://www.example.org/veyra/"});
}

// The version text is the three numbers joined by dots, e.g. 1, 2 and 3 give "1.2.3".
TEST(AppVersion, IsMajorMinorRevision) {
    EXPECT_EQ(vb::appVersionText(), QStringLiteral("%1.%2.%3").arg(vb::kAppMajor).arg(vb::kAppMinor).arg(vb::kAppRevision));
}

}  // namespace

#include "dialogs_test.moc"

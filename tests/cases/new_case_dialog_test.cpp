// The new-case dialog: entry limits, sex, OK storing the case under the item it was opened for, the
// failures of OK said aloud, and the close steps.
#include "calendar/widgets/wnl.h"
#include "core/globals.h"
#include "library/frm_calendar.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/listview.h"
#include "platform/vb/folders.h"
#include "windows/frm_ba_zi.h"
#include "tests/cases/case_fixture.h"
#include "tests/support/character_limit.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Each test gets the dialog through open(), which asks for it by item and then fetches the loaded
// instance. Because the helper's ASSERT only leaves the helper, every caller wraps it in
// ASSERT_NO_FATAL_FAILURE and must not use `d` if it failed.
class NewCaseDialogTest : public CaseWindowTest {
protected:
    // The new-case dialog of `item`, as `d` (call under ASSERT_NO_FATAL_FAILURE).
    void open(library::FrmCalendar*& d, int item = 3) {
        // Item 3 is the default. The tests that file a case check that it lands under the item
        // passed here.
        library::showFrmcalendar(item);
        d = forms::loadedInstance<library::FrmCalendar>();
        ASSERT_TRUE(d);
    }
    // Picks 1990-06-06 in the calendar.
    static void pickBirth(library::FrmCalendar& d) {
        vb::Date day = vb::Date::fromParts(1990, 6, 6);
        // Moving the calendar to the date fills the birth text, which later reads "1990-6-6 "
        // followed by a time. The date has no zero padding.
        d.wnlqd()->GoToDate(day);
    }
};

// Each box takes its full limit with no message. One more typed character is undone, and exactly
// one box with the given wording appears. In the name box nine Han characters and eighteen ASCII
// letters both fill an 18 limit, so a Han character counts two. The address takes 125 Han
// characters against 250, so it counts the same way. The reason takes 250 Han characters, one
// each.
TEST_F(NewCaseDialogTest, EntryLimitsUndoTheExcess) {
    library::FrmCalendar* shown = nullptr;
    ASSERT_NO_FATAL_FAILURE(open(shown));
    library::FrmCalendar& d = *shown;
    // One row of the table: the box, text it must keep, the character that must be refused and the
    // exact message.
    struct Case {
        QLineEdit* box;
        QString accepted;
        QString refusedExtra;
        const char* message;
    };
    // The string holds ten characters. Only the first nine are used as accepted text.
    const QString nineHan = QStringLiteral("紫微天机太阳武曲天同");
    const Case cases[] = {
        {d.txtnume(), nineHan.left(9), QStringLiteral("廉"), "请将输入的字符限制在于18个以内！"},
        {d.txtnume(), QString(18, u'a'), QStringLiteral("b"), "请将输入的字符限制在于18个以内！"},
        {d.txtaddress(), QString(125, u'路'), QStringLiteral("号"), "请将输入的字符限制在于250个以内！"},
        {d.txtWhy(), QString(250, u'问'), QStringLiteral("事"), "请将输入的字符限制于250个以内！"},
    };
    for (const Case& c : cases) {
        c.box->clear();
        boxes_.clear();
        // The accepted text is set programmatically. Only the character typed afterwards is
        // expected to raise the message.
        c.box->setText(c.accepted);
        EXPECT_EQ(boxes_.count(), 0) << c.box->objectName().toStdString();
        c.box->setFocus();
        // The cursor goes to the end with no selection, so the typed character is appended to the
        // accepted text rather than replacing it.
        c.box->end(false);
        typeText(c.box, c.refusedExtra);
        EXPECT_EQ(c.box->text(), c.accepted) << c.box->objectName().toStdString();
        ASSERT_EQ(boxes_.count(), 1);
        EXPECT_EQ(boxes_.last().text, c.message);
    }
    // The phone box keeps 20 of 25 digits. The message count is not checked here.
    d.txttel()->setText(QString(25, u'1'));
    EXPECT_EQ(d.txttel()->text().size(), 20);
}

// The reason counts characters: one outside the basic plane (two UTF-16 units) counts one.
TEST_F(NewCaseDialogTest, TheReasonCountsCharactersNotUtf16Units) {
    library::FrmCalendar* shown = nullptr;
    ASSERT_NO_FATAL_FAILURE(open(shown));
    library::FrmCalendar& d = *shown;
    // The helper gets four callbacks: reset the box and the message record, set text, read it
    // back, and count message boxes.
    testenv::expectLimitOf250Characters(
        u'问', [&] { d.txtWhy()->clear(); boxes_.clear(); }, [&](const QString& t) { d.txtWhy()->setText(t); },
        [&] { return d.txtWhy()->text(); }, [&] { return static_cast<int>(boxes_.count()); });
}

// OK has to close the dialog, signal the list with gCodeID -1, store exactly one row under item 3
// and none under 0, and open the chart window on that row.
TEST_F(NewCaseDialogTest, OkStoresTheCaseUnderTheItemItWasOpenedFor) {
    // The click that OK plays is shipped beside the program.
    EXPECT_TRUE(QFile::exists(vb::joinPath(vb::programFolder(), QStringLiteral("tap.wav"))));
    library::FrmCalendar* shown = nullptr;
    ASSERT_NO_FATAL_FAILURE(open(shown, 3));
    library::FrmCalendar& d = *shown;
    // The first sex option starts checked, with gIsMale true. Clicking the second option sets
    // gIsMale false, and the row then stores "女".
    EXPECT_TRUE(d.opXingbie1()->isChecked());
    EXPECT_TRUE(core::gIsMale);
    pickBirth(d);
    const QString born = d.txtborntime()->text();
    ASSERT_TRUE(born.startsWith(QStringLiteral("1990-6-6 ")));
    typeText(d.txtnume(), QStringLiteral("张三"));
    QTest::mouseClick(d.opXingbie2(), Qt::LeftButton);
    EXPECT_FALSE(core::gIsMale);
    d.txtWhy()->setText(QStringLiteral("问财运"));
    d.txtaddress()->setText(QStringLiteral("某市某路1号"));
    d.txttel()->setText(QStringLiteral("010-1234"));
    // The case list had the focus meanwhile and took the reload signal back to 0.
    core::gCodeID = 0;
    // gCodeID is set to 0 first, so the -1 seen afterwards can only come from OK.
    QTest::mouseClick(d.cmdok(), Qt::LeftButton);
    // Every close check in these tests clears unloaded forms before asking for the loaded
    // instance.
    forms::deleteUnloadedForms();
    EXPECT_EQ(forms::loadedInstance<library::FrmCalendar>(), nullptr);
    EXPECT_EQ(core::gCodeID, -1);
    ASSERT_EQ(caseCount(3), 1);
    ASSERT_EQ(caseCount(0), 0);

    dao::Recordset rs = core::gWorkDB.openRecordset(QStringLiteral("select * from codefiles where codeid = 3"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs.value("name").toString(), "张三");
    EXPECT_EQ(rs.value("xingbie").toString(), "女");
    EXPECT_EQ(rs.value("borntime").toString(), born);
    EXPECT_EQ(rs.value("why").toString(), "问财运");
    EXPECT_EQ(rs.value("address").toString(), "某市某路1号");
    EXPECT_EQ(rs.value("tel").toString(), "010-1234");
    vb::Date birth;
    ASSERT_TRUE(vb::Date::parse(born, &birth));
    // guatime is the parsed birth text itself, so it matches the date the chart window shows.
    EXPECT_EQ(rs.value("guatime").toDate(), birth);
    EXPECT_FALSE(rs.value("savetime").isNull());
    const int id = rs.value("id").toLong();
    rs.close();
    // The new row is the case the chart window opens on.
    windows::FrmBaZi* chart = forms::loadedInstance<windows::FrmBaZi>();
    ASSERT_TRUE(chart);
    // The chart window and gCurrentFileID both carry the id just read from the stored row.
    EXPECT_EQ(chart->shownFileId(), id);
    EXPECT_EQ(chart->shownBirth(), birth);
    EXPECT_EQ(core::gCurrentFileID, id);
}

// Two failures are checked, and each must leave the dialog visible with its entries and nothing
// stored. The first is an empty birth text, which gets the calendar message. The second is a
// failed insert, whose box names the click handler.
TEST_F(NewCaseDialogTest, AFailedOkSaysWhyAndKeepsTheEntries) {
    library::FrmCalendar* shown = nullptr;
    ASSERT_NO_FATAL_FAILURE(open(shown, 3));
    library::FrmCalendar& d = *shown;
    d.txtnume()->setText(QStringLiteral("李四"));
    d.txtborntime()->setText(QString());
    boxes_.clear();
    QTest::mouseClick(d.cmdok(), Qt::LeftButton);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, "请在万年历中选择出生时间");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txtnume()->text(), "李四");
    EXPECT_EQ(caseCount(3), 0);

    // A database that cannot take the row: the error is shown, nothing is stored.
    pickBirth(d);
    // Renaming the table makes the insert fail. It is renamed back before caseCount, which needs
    // the table to count anything.
    core::gWorkDB.execute(QStringLiteral("alter table codefiles rename to codefiles_away"));
    boxes_.clear();
    QTest::mouseClick(d.cmdok(), Qt::LeftButton);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("frmcalendar::cmdok_Click")));
    EXPECT_TRUE(d.isVisible());
    core::gWorkDB.execute(QStringLiteral("alter table codefiles_away rename to codefiles"));
    EXPECT_EQ(caseCount(3), 0);
}

// One birth text typed straight into the box, paired with the words its refusal must contain.
struct BirthTextCase {
    const char* text;
    const char* message;  // words of the refusal; null: the text is taken
};

class BirthTextTest : public NewCaseDialogTest, public ::testing::WithParamInterface<BirthTextCase> {};

// A null message means OK stores the case without any box. Otherwise one box appears, nothing is
// written, the dialog keeps both texts, and no chart window opens.
TEST_P(BirthTextTest, OkTakesOnlyAWholeBirthWithinTheCalendar) {
    library::FrmCalendar* shown = nullptr;
    ASSERT_NO_FATAL_FAILURE(open(shown, 3));
    library::FrmCalendar& d = *shown;
    d.txtnume()->setText(QStringLiteral("赵六"));
    d.txtborntime()->setText(QString::fromUtf8(GetParam().text));
    boxes_.clear();
    QTest::mouseClick(d.cmdok(), Qt::LeftButton);
    forms::deleteUnloadedForms();
    if (!GetParam().message) {
        EXPECT_EQ(boxes_.count(), 0) << (boxes_.count() ? boxes_.last().text.toStdString() : "");
        EXPECT_EQ(caseCount(3), 1);
        return;
    }
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.contains(QString::fromUtf8(GetParam().message))) << boxes_.last().text.toStdString();
    EXPECT_EQ(caseCount(3), 0) << "nothing is written";
    ASSERT_EQ(forms::loadedInstance<library::FrmCalendar>(), &d);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txtnume()->text(), "赵六");
    EXPECT_EQ(d.txtborntime()->text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(forms::loadedInstance<windows::FrmBaZi>(), nullptr);
}

// Text missing either the date or the time is called incomplete. "1990-6-6 8", an hour without
// minutes, gets the calendar message instead. The range is bracketed from both sides: 1882-2-28
// 23:59 is refused and 1882-3-1 0:11 taken, and 2031-12-31 23:30 is taken while 2032-1-1 0:00 is
// refused.
INSTANTIATE_TEST_SUITE_P(Texts, BirthTextTest,
                         ::testing::Values(BirthTextCase{"8:30", "出生时间“8:30”不完整"},
                                           BirthTextCase{"1990-6-6", "出生时间“1990-6-6”不完整"},
                                           BirthTextCase{"1990-6-6 8", "请在万年历中选择出生时间"},
                                           BirthTextCase{"1882-2-28 23:59", "不在万年历的范围"},
                                           BirthTextCase{"1801-1-1 8:30", "不在万年历的范围"},
                                           BirthTextCase{"2032-1-1 0:00", "不在万年历的范围"},
                                           BirthTextCase{"1882-3-1 0:11", nullptr},
                                           BirthTextCase{"2031-12-31 23:30", nullptr}));

// Asking again for item 2 while the dialog is open reuses the same dialog and switches its item to
// 2. The entries stay, so OK files the case under 2 and leaves 3 empty.
TEST_F(NewCaseDialogTest, ARequestFromAnotherItemsListFilesTheCaseUnderThatItem) {
    library::FrmCalendar* shown = nullptr;
    ASSERT_NO_FATAL_FAILURE(open(shown, 3));
    library::FrmCalendar& d = *shown;
    pickBirth(d);
    d.txtnume()->setText(QStringLiteral("孙七"));
    // The user turns to item 2's case list and asks for a new case there.
    library::showFrmcalendar(2);
    EXPECT_EQ(forms::loadedInstance<library::FrmCalendar>(), &d);
    EXPECT_EQ(d.itemId(), 2);
    EXPECT_EQ(d.txtnume()->text(), "孙七") << "the entries stay";
    QTest::mouseClick(d.cmdok(), Qt::LeftButton);
    EXPECT_EQ(caseCount(2), 1);
    EXPECT_EQ(caseCount(3), 0);
}

// gCodeID starts at 3 so the -1 after Cancel shows the signal. The database stays open and no row
// is stored.
TEST_F(NewCaseDialogTest, CancelClosesAndSignalsTheList) {
    library::FrmCalendar* shown = nullptr;
    ASSERT_NO_FATAL_FAILURE(open(shown, 3));
    library::FrmCalendar& d = *shown;
    core::gCodeID = 3;
    QTest::mouseClick(d.cmdcancel(), Qt::LeftButton);
    forms::deleteUnloadedForms();
    EXPECT_EQ(forms::loadedInstance<library::FrmCalendar>(), nullptr);
    EXPECT_EQ(core::gCodeID, -1);
    EXPECT_TRUE(core::gWorkDB.isOpen());
    EXPECT_EQ(caseCount(3), 0);
}

TEST_F(NewCaseDialogTest, TheCalendarMenuEntryIsHiddenAndOpensNoForm) {
    QAction* entry = window_->menuEntry(QStringLiteral("MnuWanNian"));
    EXPECT_FALSE(entry->isVisible());
    EXPECT_FALSE(entry->isEnabled());
    // Enabling the library's commands leaves this entry disabled, and triggering it opens no
    // dialog.
    window_->EnableLibraryCommands(true);
    EXPECT_FALSE(entry->isEnabled()) << "the library's commands do not include it";
    entry->trigger();
    EXPECT_EQ(forms::loadedInstance<library::FrmCalendar>(), nullptr);
}

// With item 0 the dialog opens and keeps item 0. OK with a picked birth and an empty name raises
// one box and stores nothing; the wording of that box is not checked.
TEST_F(NewCaseDialogTest, OpenedWithoutAnItemItAsksForOne) {
    library::showFrmcalendar(0);
    library::FrmCalendar* d = forms::loadedInstance<library::FrmCalendar>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->itemId(), 0);
    pickBirth(*d);
    boxes_.clear();
    QTest::mouseClick(d->cmdok(), Qt::LeftButton);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(caseCount(0), 0);
}

}  // namespace

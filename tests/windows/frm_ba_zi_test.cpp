// The chart window opened offscreen on cases of a work database of the test's own: the chart it
// shows against chartdump's for the same moment, the conclusion's round trip, reopening for another
// case, the calendar's late-birth rule, the picture and the printout.
#include "windows/frm_ba_zi.h"

#include "calendar/widgets/wnl.h"
#include "chart/chart_surface.h"
#include "core/globals.h"
#include "core/work_database.h"
#include "platform/dao/dao.h"
#include "tests/support/full_disk.h"
#include "tests/support/character_limit.h"
#include "platform/forms/combobox.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/label.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/twips_geometry.h"
#include "platform/vb/folders.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/safe_file_writer.h"
#include "platform/vb/unattended_end.h"
#include "tests/support/test_env.h"
#include "tools/chartdump/chart_json.h"
#include "windows/chart_cells_widget.h"
#include "platform/com/host/control_host.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QPrinterInfo>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using windows::FrmBaZi;

// One parameter of the parameterised suite: the same moment text goes to chartdump on its command
// line and, through momentOf, to the window, so both build the chart for one minute; why serves
// only to name the case in gtest's output.
struct Case {
    const char* moment;  // as chartdump --solar takes it
    bool male;
    const char* why;
};

// A birth whose palace at 申 receives fourteen stars.
constexpr const char* kCrowdedMoment = "1955-03-09T04:52";
// The crowded moment is charted as a woman both in kCases and in CrowdedPalaceShowsEveryStar, so
// both tests look at the same chart.
constexpr bool kCrowdedMale = false;

// A birth after 23:00, a woman, and the crowded palace.
const Case kCases[] = {
    {"2001-05-09T23:30", true, "late birth"},
    {"1990-06-06T08:15", false, "female"},
    {kCrowdedMoment, kCrowdedMale, "a palace of more than twelve stars"},
};

// gtest finds this overload by argument-dependent lookup and uses it to name each parameter in
// failure output, e.g. "1990-06-06T08:15 female, female", instead of printing the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.moment << (c.male ? " male, " : " female, ") << c.why; }

// Parses the text in the layout chartdump takes, without seconds, e.g. "2001-05-09T23:30" becomes
// fromParts(2001, 5, 9, 23, 30).
vb::Date momentOf(const QString& text) {
    const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm"));
    return vb::Date::fromParts(dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute());
}

// Runs chartdump from the program's folder as "--solar <moment> male|female" and waits up to 60000
// ms. Its failures are non-fatal EXPECTs, so a run that fails still returns an object; if the
// output is not a JSON object, that object is empty, and the caller's
// ASSERT_FALSE(expected.isEmpty()) then stops the test.
QJsonObject chartdump(const Case& c) {
    QProcess dump;
    dump.start(testenv::programDir() + QStringLiteral("/chartdump"),
               {QStringLiteral("--solar"), QString::fromLatin1(c.moment), QString::fromLatin1(c.male ? "male" : "female")});
    EXPECT_TRUE(dump.waitForFinished(60000));
    // On a non-zero exit, the tool's standard error goes into the failure message.
    EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(dump.readAllStandardOutput()).object();
}

// A work folder with table codefiles and two cases.
class ChartWindow : public ::testing::Test {
protected:
    // Each test gets a fresh work folder whose database holds three rows. All three insert CodeID
    // 1, and the tests read them back by id 1, 2 and 3 in insertion order: 甲 with an old
    // conclusion, 乙 with NULL, 丙 with a conclusion no test opens.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        core::gWorkPath = folder_.path() + QStringLiteral("/");
        // The path passed on is workDatabasePath of the folder with its trailing slash, the same
        // call conclusionOf and the tests use later to reach the file.
        dao::Database db = dao::DBEngine::createDatabase(core::workDatabasePath(core::gWorkPath));
        db.execute(QString::fromUtf16(core::kCodeFilesTableDdl));
        db.execute(QStringLiteral("INSERT INTO codefiles (CodeID, NAME, xingbie, borntime, jielun) VALUES (1, '甲', '男', '2001-5-9 23:30', '甲的旧结论')"));
        // A NULL conclusion: conclusionOf reports it as "(null)", and the window shows it as an
        // empty text.
        db.execute(QStringLiteral("INSERT INTO codefiles (CodeID, NAME, xingbie, borntime, jielun) VALUES (1, '乙', '女', '1990-6-6 8:15', NULL)"));
        // This last row is never opened; tests check it is unchanged to show that no save fell on
        // the last row instead of the shown case.
        db.execute(QStringLiteral("INSERT INTO codefiles (CodeID, NAME, xingbie, borntime, jielun) VALUES (1, '丙', '女', '1970-1-1 1:00', '丙的结论')"));
        db.close();
        // Reset so that a value left by an earlier test in the same process does not carry over.
        core::gCodeID = 0;
    }
    // Unloads every form as if by code, deletes them, then drops the shared work database handle
    // and closes idle handles. All of this happens before folder_ is destroyed with the fixture.
    void TearDown() override {
        forms::unloadAll(forms::vbFormCode);
        forms::deleteUnloadedForms();
        core::gWorkDB = dao::Database();
        dao::DBEngine::closeIdleHandles();
    }

    // Reads through its own connection as a snapshot, so it sees what is stored, not what the
    // window still holds. NULL comes back as "(null)" so it can be told apart from an empty
    // string.
    QString conclusionOf(int id) {
        dao::Database db = dao::DBEngine::defaultWorkspace().openDatabase(core::workDatabasePath(core::gWorkPath));
        dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT jielun FROM codefiles WHERE id=") + QString::number(id),
                                             dao::dbOpenSnapshot);
        const vb::Variant v = rs.value(QStringLiteral("jielun"));
        return v.isNull() ? QStringLiteral("(null)") : v.toString();
    }

    // Calendar captions and lists are looked up by object name inside the calendar control;
    // findChild gives nullptr when no child has that name.
    static forms::Label* calendarLabel(FrmBaZi& w, const char* name) {
        return w.calendarControl()->findChild<forms::Label*>(QLatin1String(name));
    }
    static forms::ComboBox* calendarList(FrmBaZi& w, const char* name) {
        return w.calendarControl()->findChild<forms::ComboBox*>(QLatin1String(name));
    }

    // Records each message box the code raises instead of showing it, so tests can count boxes and
    // read their text.
    vb::MsgBoxScript boxes_;
    // The temporary folder is removed when the fixture is destroyed, after TearDown has closed the
    // database handles.
    QTemporaryDir folder_;
};

// Combines the fixture with a Case parameter, so each entry of kCases runs every TEST_P below with
// its own work folder.
class ChartWindowCases : public ChartWindow, public ::testing::WithParamInterface<Case> {};

TEST_P(ChartWindowCases, ShowsTheChartThatChartdumpBuildsForTheMoment) {
    const Case& c = GetParam();
    // The chart comes from the moment and sex passed here, not from row 2's stored birth time; id
    // 2 and the name 乙 only tie the window to that row.
    ASSERT_TRUE(windows::openCase(momentOf(QString::fromLatin1(c.moment)), c.male, 2, QStringLiteral("乙")));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lblXMing()->caption(), "乙");
    // gtest evaluates the streamed message only on failure, so last() is read only when at least
    // one box exists.
    EXPECT_EQ(boxes_.count(), 0) << boxes_.last().text.toStdString();

    const QJsonObject expected = chartdump(c);
    // The window's surface is turned into JSON and compared whole with chartdump's output; on a
    // mismatch both documents are printed.
    const QJsonObject shown = chartdump::chartToJson(*w->picMain(), QString());
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(shown, expected) << QJsonDocument(shown).toJson().toStdString() << "\nchartdump:\n"
                               << QJsonDocument(expected).toJson().toStdString();

    // What the surface reads is what the labels on screen show, in the cell of their palace.
    for (int p = 0; p < chart::kPalaceCount; ++p) {
        // For each palace, the lblSEG label must be visible, must sit in that palace's cell, and
        // must show the text chartdump gives in palaces[p].lblSEG.
        QLabel* name = w->picMain()->label(chart::Control::lblSEG, p);
        EXPECT_TRUE(name->isVisible());
        EXPECT_EQ(name->parentWidget(), w->picMain()->palaceCell(p));
        EXPECT_EQ(name->text(), expected[QStringLiteral("palaces")].toArray()[p].toObject()[QStringLiteral("lblSEG")].toString());
    }
}

// Runs each TEST_P once per entry of kCases, three times in all.
INSTANTIATE_TEST_SUITE_P(Cases, ChartWindowCases, ::testing::ValuesIn(kCases));

// Counts, per palace, the star slots that have a caption. Each must also be visible, and at least
// one palace must hold more than twelve.
TEST_F(ChartWindow, CrowdedPalaceShowsEveryStar) {
    ASSERT_TRUE(windows::openCase(momentOf(QString::fromLatin1(kCrowdedMoment)), kCrowdedMale, 2, QString()));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    int most = 0;
    for (int p = 0; p < chart::kPalaceCount; ++p) {
        int stars = 0;
        for (int s = 0; s < chart::kAllSlotsPerPalace; ++s)
            if (s % 12 < 6 && !w->picMain()->caption(chart::Control::lblZX, chart::starSlot(p, s)).isEmpty()) {
                ++stars;
                EXPECT_TRUE(w->picMain()->label(chart::Control::lblZX, chart::starSlot(p, s))->isVisible());
            }
        most = std::max(most, stars);
    }
    EXPECT_GT(most, 12);
}

// Entered 2001-05-09 23:30: the chart's time moves to the next day once, while Label4 keeps
// showing the moment as entered.
TEST_F(ChartWindow, LateBirthMovesTheDayOnceAndLabel4ShowsTheEnteredMoment) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(2001, 5, 9, 23, 30), true, 1, QStringLiteral("甲")));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    const QString caption = w.picMain()->caption(chart::Control::lblCHUsh);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("二ＯＯ一（辛巳）年"))) << caption.toStdString();
    EXPECT_EQ(calendarLabel(w, "Label4")->caption(), "2001-05-09 23:30");
    EXPECT_EQ(core::gChartTime.datePart(), vb::Date::fromParts(2001, 5, 10));

    // Repaints and the chart button move nothing further.
    w.calendarControl()->SetSelectedDate();
    w.Command1_Click();
    w.Command1_Click();
    EXPECT_EQ(core::gChartTime.datePart(), vb::Date::fromParts(2001, 5, 10));
    EXPECT_EQ(w.picMain()->caption(chart::Control::lblCHUsh), caption);
    EXPECT_EQ(calendarLabel(w, "Label4")->caption(), "2001-05-09 23:30");

    // Another day picked changes the captions, but the chart only with Command1.
    calendarList(w, "cboDay")->setListIndex(19);
    EXPECT_EQ(calendarLabel(w, "Label4")->caption(), "2001-05-20 23:30");
    EXPECT_EQ(w.picMain()->caption(chart::Control::lblCHUsh), caption);
    // Clicked through the real button rather than by calling Command1_Click, so the path through
    // the button's signal is covered too.
    QTest::mouseClick(w.Command1(), Qt::LeftButton);
    EXPECT_NE(w.picMain()->caption(chart::Control::lblCHUsh), caption);
    EXPECT_EQ(core::gChartTime.datePart(), vb::Date::fromParts(2001, 5, 21));
}

// The name label must lie inside the chart surface, on the line of the lblWho caption and after
// it, wide enough for nine characters, and it must be part of the saved picture.
TEST_F(ChartWindow, TheNameStandsAfterItsCaptionInsideTheChartAndItsPicture) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QStringLiteral("乙")));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    QLabel* who = w.picMain()->label(chart::Control::lblWho);
    // QWidget::mapTo needs picMain to be an ancestor of lblXMing; the result is the name's
    // rectangle in the surface's coordinates.
    const QRect name(w.lblXMing()->mapTo(w.picMain(), QPoint(0, 0)), w.lblXMing()->size());
    EXPECT_TRUE(w.picMain()->rect().contains(name)) << "the name lies inside picMain";
    EXPECT_TRUE(w.lblXMing()->isVisible());
    const QRect caption(who->mapTo(w.picMain(), QPoint(0, 0)), who->size());
    EXPECT_EQ(name.y(), caption.y());
    // QRect::right() is left + width − 1, so this asks the name to start no earlier than the
    // caption's last pixel column.
    EXPECT_GE(name.left(), caption.right()) << "after \"姓名：\"";
    // The whole name shows: nine characters, the most the new-case dialog takes.
    w.lblXMing()->setCaption(QStringLiteral("欧阳九个字的名字啊"));
    // Measured against the width taken before the caption changed, so the label must already be
    // wide enough; growing it afterwards would not pass.
    EXPECT_LE(w.lblXMing()->fontMetrics().horizontalAdvance(w.lblXMing()->caption()), name.width());

    w.lblXMing()->setCaption(QStringLiteral("乙"));
    // Two pictures saved with different names must differ. The file on disk must have the captured
    // picture's size.
    w.MnuJT_Click();
    const QImage first = w.capturedPicture().toImage();
    w.lblXMing()->setCaption(QStringLiteral("丁"));
    w.MnuJT_Click();
    EXPECT_NE(w.capturedPicture().toImage(), first) << "the saved picture shows the name";
    EXPECT_EQ(QImage(FrmBaZi::picturePath()).size(), first.size());
}

// Double-clicking the sex caption shows the list. Picking index 1 sets the shared sex to female
// and hides the list, but the chart keeps 阳男 until the next build.
TEST_F(ChartWindow, SexChangesTheChartAtTheNextCommand1) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), true, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    EXPECT_EQ(w.picMain()->caption(chart::Control::lblYinY), "阳男");
    EXPECT_FALSE(w.cboXing()->isVisible());
    w.Label11_DblClick();
    EXPECT_TRUE(w.cboXing()->isVisible());
    w.cboXing()->setListIndex(1);
    EXPECT_FALSE(core::gIsMale);
    EXPECT_FALSE(w.cboXing()->isVisible());
    EXPECT_EQ(w.picMain()->caption(chart::Control::lblYinY), "阳男");
    w.Command1_Click();
    EXPECT_EQ(w.picMain()->caption(chart::Control::lblYinY), "阳女");
}

// The new-case dialog, opened while a chart is shown, sets the shared sex to male as it loads: the
// chart window's next build keeps the sex its own list shows.
TEST_F(ChartWindow, ABuildKeepsTheSexTheWindowShowsWhateverAnotherWindowSetMeanwhile) {
    // The shared flag is set to male behind the window's back. The build must still follow the
    // window's own list and set the flag back to female.
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    ASSERT_EQ(w.picMain()->caption(chart::Control::lblYinY), "阳女");
    core::gIsMale = true;
    QTest::mouseClick(w.Command1(), Qt::LeftButton);
    EXPECT_EQ(w.picMain()->caption(chart::Control::lblYinY), "阳女");
    EXPECT_FALSE(core::gIsMale) << "the shared sex is the shown case's again";
}

// The whole pick is done with the mouse. The window is made active first, since a popup list needs
// an active window, and scrolled to its far right, where Label11 is.
TEST_F(ChartWindow, TheSexListOpensWithTheMouseAndItsPickCountsAsByKeyboard) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), true, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    forms::Label* sex = w.findChild<forms::Label*>(QStringLiteral("Label11"));
    ASSERT_NE(sex, nullptr);
    // Scrolled to the calendar column, where the sex caption is.
    w.HScroll()->setValue(w.HScroll()->maximum());
    QTest::mouseDClick(sex, Qt::LeftButton);
    forms::ComboBox* list = w.cboXing();
    ASSERT_TRUE(list->isVisible());

    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    // Waits until the popup's own top-level window is shown before looking at the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->window()->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->isVisible()) << "its own popup took the focus: the list stays";
    // Waits out the double-click interval so that the pick is not joined with the previous click
    // into a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    // Near the item's left edge: the popup may be narrower than the view's own idea of its items.
    const QRect female = view->visualRect(list->model()->index(1, 0));
    // The point is 8 pixels in from the item's left edge, at its vertical centre.
    const QPoint at(female.left() + 8, female.center().y());
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // The popup closing shows that the click was taken as a pick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->window()->isVisible(); }));

    EXPECT_EQ(list->listIndex(), 1);
    EXPECT_FALSE(core::gIsMale);
    EXPECT_FALSE(list->isVisible()) << "a pick hides the list, as by keyboard";
    QTest::mouseClick(w.Command1(), Qt::LeftButton);
    EXPECT_EQ(w.picMain()->caption(chart::Control::lblYinY), "阳女");
}

// Unloading from the control menu stores the edited conclusion in row 1 and leaves the shared ids
// at 0 and -1 with the work database still open; opening the same case again shows the stored
// text.
TEST_F(ChartWindow, ConclusionRoundTripsThroughTheWorkDatabase) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(2001, 5, 9, 23, 30), true, 1, QStringLiteral("甲")));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    EXPECT_EQ(w->txtJieLun()->toPlainText(), "甲的旧结论");
    w->txtJieLun()->setPlainText(QStringLiteral("命宫紫微天府同宫，格局稳重。"));
    EXPECT_TRUE(w->Unload(forms::vbFormControlMenu));
    EXPECT_EQ(conclusionOf(1), "命宫紫微天府同宫，格局稳重。");
    EXPECT_EQ(core::gCurrentFileID, 0);
    EXPECT_EQ(core::gCodeID, -1);
    EXPECT_TRUE(core::gWorkDB.isOpen());

    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(2001, 5, 9, 23, 30), true, 1, QStringLiteral("甲")));
    EXPECT_EQ(forms::loadedInstance<FrmBaZi>()->txtJieLun()->toPlainText(), "命宫紫微天府同宫，格局稳重。");
}

// Opening a second case reuses the same window. On the way, the first case's typed conclusion is
// stored in row 1, and the window then shows row 2: its name, its empty conclusion, its chart and
// sex, and the entered moment.
TEST_F(ChartWindow, ReopeningForAnotherCaseKeepsBothConclusionsApart) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(2001, 5, 9, 23, 30), true, 1, QStringLiteral("甲")));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    const QString firstChart = w->picMain()->caption(chart::Control::lblCHUsh);
    w->txtJieLun()->setPlainText(QStringLiteral("甲的新结论"));

    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QStringLiteral("乙")));
    EXPECT_EQ(forms::loadedInstance<FrmBaZi>(), w) << "the window is reloaded, not made anew";
    EXPECT_EQ(conclusionOf(1), "甲的新结论");
    EXPECT_EQ(w->shownFileId(), 2);
    EXPECT_EQ(w->lblXMing()->caption(), "乙");
    EXPECT_EQ(w->txtJieLun()->toPlainText(), "");
    EXPECT_NE(w->picMain()->caption(chart::Control::lblCHUsh), firstChart);
    EXPECT_EQ(w->picMain()->caption(chart::Control::lblYinY), "阳女");
    // The hour is shown unpadded, as "8:15", while the late-birth test shows "23:30".
    EXPECT_EQ(calendarLabel(*w, "Label4")->caption(), "1990-06-06 8:15");

    w->txtJieLun()->setPlainText(QStringLiteral("乙的结论"));
    // Unload with no argument stores row 2 and touches neither row 1 nor row 3.
    w->Unload();
    EXPECT_EQ(conclusionOf(1), "甲的新结论");
    EXPECT_EQ(conclusionOf(2), "乙的结论");
    EXPECT_EQ(conclusionOf(3), "丙的结论");
}

// Each brightness word in the colour of its grade, as the labels on screen show it.
QStringList gradesInTheWrongColour(const windows::ChartCellsWidget& chart) {
    struct GradeColour {
        const char* grades;
        QColor colour;
    };
    const GradeColour table[] = {{"庙旺得", QColor(255, 0, 0)}, {"利平陷", QColor(0, 0, 255)}, {"不", QColor(0, 0, 0)}};
    QStringList wrong;
    for (int p = 0; p < chart::kPalaceCount; ++p) {
        for (int s = 0; s < chart::kAllSlotsPerPalace; ++s) {
            if (s % 12 < 6) continue;
            const QLabel* word = chart.label(chart::Control::lblZX, chart::starSlot(p, s));
            // The skip matters: QString::contains of an empty string is true, so an empty word
            // would match every group and be judged against the last one.
            if (word->text().isEmpty()) continue;
            const QColor shown = word->palette().color(QPalette::WindowText);
            bool right = false;
            for (const GradeColour& g : table)
                if (QString::fromUtf8(g.grades).contains(word->text())) right = shown == g.colour;
            if (!right)
                wrong << QStringLiteral("%1 of %2 in palace %3 shown in %4")
                             .arg(word->text(), chart.caption(chart::Control::lblZX, chart::starSlot(p, s - 6)))
                             .arg(p)
                             .arg(shown.name());
        }
    }
    return wrong;
}

// 1980-04-15 0:00 puts 太阴, graded 不, into the slot of 午 where the chart of 1984-02-04 12:00 has
// 天哭, which has no grade.
TEST_F(ChartWindow, EveryGradeShowsInItsColourWhicheverChartTheWindowShowedBefore) {
    // Palace 6, slot 7: the grade slot of the star in slot 1. The two charts below put different
    // stars there, one with no grade and one graded 不.
    const int moonSlot = chart::starSlot(6, 1 + 6);
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1984, 2, 4, 12, 0), false, 1, QString()));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    ASSERT_EQ(w->picMain()->caption(chart::Control::lblZX, moonSlot - 6), "天哭");
    EXPECT_EQ(w->picMain()->caption(chart::Control::lblZX, moonSlot), "");
    EXPECT_EQ(gradesInTheWrongColour(*w->picMain()), QStringList());

    // The same window, now showing a chart with a grade in that slot, must colour it like a fresh
    // window would.
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1980, 4, 15, 0, 0), false, 2, QString()));
    ASSERT_EQ(forms::loadedInstance<FrmBaZi>(), w);
    ASSERT_EQ(w->picMain()->caption(chart::Control::lblZX, moonSlot - 6), "太阴");
    EXPECT_EQ(w->picMain()->caption(chart::Control::lblZX, moonSlot), "不");
    EXPECT_EQ(gradesInTheWrongColour(*w->picMain()), QStringList());
}

// Opening the case already shown keeps the unsaved text instead of reloading it from the database,
// and brings back a minimised window.
TEST_F(ChartWindow, OpeningTheShownCaseAgainKeepsWhatIsTypedAndBringsItBack) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(2001, 5, 9, 23, 30), true, 1, QString()));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    w->txtJieLun()->setPlainText(QStringLiteral("未存的字"));
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(2001, 5, 9, 23, 30), true, 1, QString()));
    EXPECT_EQ(w->txtJieLun()->toPlainText(), "未存的字");
    // Minimised meanwhile, it comes back: a double-click in the case list shows something.
    w->showMinimized();
    // Lets the event loop apply the minimise before the state is checked.
    QTest::qWait(0);
    ASSERT_TRUE(w->isMinimized());
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(2001, 5, 9, 23, 30), true, 1, QString()));
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(w->txtJieLun()->toPlainText(), "未存的字");
}

// Tab must move focus on without inserting a tab character; Shift+Tab must return to the
// conclusion, again without changing the text.
TEST_F(ChartWindow, TabLeavesTheConclusionAndStoresNoTabCharacter) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
    w->txtJieLun()->setFocus();
    // Without keyboard focus (some platforms give none), the key presses would test nothing, so
    // the test is skipped.
    if (QApplication::focusWidget() != w->txtJieLun()) GTEST_SKIP() << "the platform gives no keyboard focus";
    w->txtJieLun()->setPlainText(QStringLiteral("身宫"));
    w->txtJieLun()->moveCursor(QTextCursor::End);
    QTest::keyClick(w->txtJieLun(), Qt::Key_Tab);
    EXPECT_EQ(w->txtJieLun()->toPlainText(), "身宫");
    EXPECT_NE(QApplication::focusWidget(), w->txtJieLun());
    // Shift+Tab comes back, and still stores nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->txtJieLun());
    EXPECT_EQ(w->txtJieLun()->toPlainText(), "身宫");
}

// A case opened with id 0 shows no conclusion, and unloading it stores nothing and raises no box.
// A case whose row is deleted while shown is reported in one box when it unloads, and Unload still
// returns true.
TEST_F(ChartWindow, CaseWithoutIdStoresNothingAndADeletedCaseIsReported) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 0, QString()));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    EXPECT_EQ(w->txtJieLun()->toPlainText(), "");
    w->txtJieLun()->setPlainText(QStringLiteral("无处可存"));
    w->Unload();
    EXPECT_EQ(conclusionOf(3), "丙的结论") << "the last row is some other case";
    EXPECT_EQ(boxes_.count(), 0);

    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    w = forms::loadedInstance<FrmBaZi>();
    {
        dao::Database db = dao::DBEngine::defaultWorkspace().openDatabase(core::workDatabasePath(core::gWorkPath));
        db.execute(QStringLiteral("DELETE FROM codefiles WHERE id=2"));
    }
    w->txtJieLun()->setPlainText(QStringLiteral("迟到的结论"));
    EXPECT_TRUE(w->Unload());
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, "该命例已被删除，结论未保存");
    EXPECT_EQ(conclusionOf(3), "丙的结论");
}

TEST_F(ChartWindow, BirthOutsideTheCalendarIsToldAndNotOpened) {
    // One date before and one after the calendar's range; each gets exactly one box naming the
    // range, and no window is left loaded.
    for (const vb::Date& d : {vb::Date::fromParts(1882, 2, 28, 12, 0), vb::Date::fromParts(2032, 1, 1, 0, 0)}) {
        boxes_.clear();
        EXPECT_FALSE(windows::openCase(d, true, 1, QString()));
        EXPECT_EQ(forms::loadedInstance<FrmBaZi>(), nullptr);
        ASSERT_EQ(boxes_.count(), 1);
        EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("不在万年历的范围"))) << boxes_.last().text.toStdString();
    }
    // 2031-12-31 22:00 still lies inside the range.
    EXPECT_TRUE(windows::openCase(vb::Date::fromParts(2031, 12, 31, 22, 0), true, 1, QString()));
}

// Setting 250 characters from code raises no box. One more typed character is refused, the text
// stays as it was, and one box explains the limit.
TEST_F(ChartWindow, ConclusionTakesTwoHundredFiftyCharacters) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    const QString full = QStringLiteral("命").repeated(250);
    w->txtJieLun()->setPlainText(full);
    EXPECT_EQ(boxes_.count(), 0);
    w->txtJieLun()->setFocus();
    w->txtJieLun()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->txtJieLun(), QStringLiteral("x"));
    EXPECT_EQ(w->txtJieLun()->toPlainText(), full);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, "请将输入的字符限制在于250个以内！");
}

// The limit counts characters: one outside the basic plane (two UTF-16 units) counts one.
TEST_F(ChartWindow, ConclusionCountsCharactersNotUtf16Units) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    // The helper gets the character to fill with and four callbacks: clear the text and the
    // recorded boxes, set a text, read the text back, and count boxes.
    testenv::expectLimitOf250Characters(
        u'命', [&] { w->txtJieLun()->setPlainText(QString()); boxes_.clear(); },
        [&](const QString& t) { w->txtJieLun()->setPlainText(t); }, [&] { return w->txtJieLun()->toPlainText(); },
        [&] { return static_cast<int>(boxes_.count()); });
}

// Clicking Label18 moves the calendar to the present without rebuilding the chart. The date check
// is skipped when today is past 2031-12-01, near the calendar's end.
TEST_F(ChartWindow, Label18GoesToThePresentWithoutRebuilding) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    auto* label18 = w.calendarControl()->findChild<forms::Label*>(QStringLiteral("Label18"));
    ASSERT_NE(label18, nullptr);
    EXPECT_EQ(label18->caption(), "年  月  日  时  分");
    const QString chart = w.picMain()->caption(chart::Control::lblCHUsh);
    // Taken before the click, so the hour compared is the one current when the click ran, unless
    // the hour turns over in between.
    const vb::Date before = vb::Date::now();
    QTest::mouseClick(label18, Qt::LeftButton);
    const vb::Date today = vb::Date::today();
    if (today <= vb::Date::fromParts(2031, 12, 1)) {
        EXPECT_EQ(w.calendarControl()->civilDay(), today);
        EXPECT_EQ(calendarList(w, "cboHour")->listIndex(), before.hour());
    }
    EXPECT_EQ(w.picMain()->caption(chart::Control::lblCHUsh), chart);
}

// A birth at 0:00 leaves both time lists at index 0, and timeText gives "0-0". In June, the
// window's two solar-term captions are 芒种 and 夏至, and Label9's text ends with lblhour1's caption.
TEST_F(ChartWindow, CalendarCaptionsAndFiveTigers) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 0, 0), true, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    EXPECT_EQ(calendarList(w, "cboHour")->listIndex(), 0);
    EXPECT_EQ(calendarList(w, "cboMin")->listIndex(), 0);
    EXPECT_EQ(w.calendarControl()->timeText(), "0-0");
    EXPECT_TRUE(w.picMain()->caption(chart::Control::lblCHUsh).startsWith(QStringLiteral("一九九Ｏ（庚午）年")));
    // June's terms: 芒种 and 夏至, with their times in the window's own two captions.
    EXPECT_EQ(calendarLabel(w, "Label7")->caption(), "芒种：");
    EXPECT_EQ(calendarLabel(w, "Label8")->caption(), "夏至：");
    const QString jie = calendarLabel(w, "Label9")->caption();
    auto* hour1 = w.findChild<forms::Label*>(QStringLiteral("lblhour1"));
    EXPECT_TRUE(jie.endsWith(hour1->caption())) << jie.toStdString() << " / " << hour1->caption().toStdString();
    EXPECT_FALSE(hour1->caption().isEmpty());
    // Two worked cases of NianShangQiYue: year stem 己 with month 十二 gives 丁丑, and 戊 with month 一
    // gives 甲寅.
    EXPECT_EQ(w.NianShangQiYue(QStringLiteral("己"), QStringLiteral("十二")), "丁丑");
    EXPECT_EQ(w.NianShangQiYue(QStringLiteral("戊"), QStringLiteral("一")), "甲寅");
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("紫微斗数命盘       ......下载地址：https://")));
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("example.org")));
}

TEST_F(ChartWindow, PictureIsSavedFromTheChartItselfAndPrintedToPdf) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    // Scrolled halfway down first, so the test can show that saving and printing do not depend on
    // the view and leave it where it was.
    w.VScroll()->setValue(w.VScroll()->maximum() / 2);
    const QPoint view = w.picbox()->pos();

    // Saving twice gives one box each time, so a second save over an existing file works as the
    // first.
    for (int round = 0; round < 2; ++round) {
        boxes_.clear();
        w.MnuJT_Click();
        ASSERT_EQ(boxes_.count(), 1);
        EXPECT_EQ(boxes_.last().text, QStringLiteral("当前命盘图已保存在") + FrmBaZi::picturePath() + QStringLiteral("（同时放入了剪贴板）"));
    }
    EXPECT_TRUE(FrmBaZi::picturePath().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    const QImage saved(FrmBaZi::picturePath());
    ASSERT_FALSE(saved.isNull());
    // Converted to the loaded file's format so that the two images are compared in one format,
    // pixel for pixel.
    const QImage chart = w.picMain()->grab().toImage().convertToFormat(saved.format());
    EXPECT_EQ(saved, chart);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), chart.size());
    EXPECT_EQ(w.picbox()->pos(), view);

    QTemporaryDir out;
    const QString pdf = out.path() + QStringLiteral("/chart.pdf");
    // The printout goes to this file, so no printer is needed. A PDF that contains an image object
    // shows that the chart was drawn into it.
    w.setPrintFile(pdf);
    boxes_.clear();
    w.MnuPrIn_Click();
    EXPECT_EQ(boxes_.count(), 0);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Subtype /Image")) << "the chart is in the printout";
    EXPECT_EQ(w.picbox()->pos(), view) << "after printing the view is where it was";
}

// Only runs where there is no default printer. The scripted print dialog answers with a PDF file,
// and the print action must then write the chart there without raising a box.
TEST_F(ChartWindow, WithoutADefaultPrinterThePrintDialogOffersAPdfFile) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    QTemporaryDir out;
    const QString pdf = out.path() + QStringLiteral("/chosen.pdf");
    forms::DialogScript dialogs;
    dialogs.answer(forms::DialogAnswer::printer(pdf));
    boxes_.clear();
    QAction* print = w.findChild<QAction*>(QStringLiteral("MnuPrIn"));
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_EQ(boxes_.count(), 0) << "no dead end";
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().kind, forms::DialogKind::Printer);
    EXPECT_EQ(dialogs.last().title, "打印");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("/Subtype /Image")) << "the chart is in the printout";

    // Cancelled: nothing printed, nothing said.
    dialogs.answer(forms::DialogAnswer::cancel());
    print->trigger();
    EXPECT_EQ(boxes_.count(), 0);
}

// The window would show its whole surface: on a screen narrower than that it takes the screen's
// width and the horizontal bar reaches the rest, while the surface's whole height shows.
TEST_F(ChartWindow, OnAScreenNarrowerThanItsSurfaceItTakesTheScreensWidthAndScrollsToTheRest) {
    // Waits briefly so the window is shown and sized before its geometry is read.
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    QTest::qWait(10);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Both ASSERTs check the test screen itself: narrower than the surface, yet tall enough for it
    // with 100 pixels to spare.
    ASSERT_LT(screen.width(), w.picbox()->width()) << "the test's screen is narrower than the surface";
    ASSERT_GT(screen.height(), w.picbox()->height() + 100) << "and high enough for it";
    EXPECT_TRUE(screen.contains(w.frameGeometry()));
    EXPECT_EQ(w.frameGeometry().width(), screen.width());
    EXPECT_GT(w.HScroll()->maximum(), 0);
    EXPECT_EQ(w.VScroll()->maximum(), 0);
    // Height is in twips, the form's own unit, like the twipsGeometry values in the next test.
    EXPECT_GE(w.Height(), 9120);
}

// Scrolled to both ends, the surface's right and bottom edges meet the bars exactly, in twips, and
// each bar spans the client area less the filler label's size.
TEST_F(ChartWindow, ScrollRangesReachTheFarEdgesAndATinyWindowGivesNoNegativeSizes) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    w.AlignScrollBars();
    w.HScroll()->setValue(w.HScroll()->maximum());
    w.VScroll()->setValue(w.VScroll()->maximum());
    const QRect surface = forms::twipsGeometry(w.picbox());
    const QRect h = forms::twipsGeometry(w.HScroll());
    const QRect v = forms::twipsGeometry(w.VScroll());
    EXPECT_EQ(surface.x() + surface.width(), v.x()) << "the right edge meets the vertical bar";
    EXPECT_EQ(surface.y() + surface.height(), h.y()) << "the bottom edge meets the horizontal bar";
    EXPECT_EQ(h.width(), w.ScaleWidth() - forms::twipsGeometry(w.lblFiller()).width());
    EXPECT_EQ(v.height(), w.ScaleHeight() - forms::twipsGeometry(w.lblFiller()).height());

    // A 150 by 150 client area is smaller than the bars and filler need; the alignment must still
    // give no negative position or size.
    w.setClientSize(150, 150);
    w.AlignScrollBars();
    for (QWidget* bar : {static_cast<QWidget*>(w.HScroll()), static_cast<QWidget*>(w.VScroll())}) {
        EXPECT_GE(bar->width(), 0);
        EXPECT_GE(bar->height(), 0);
        EXPECT_GE(bar->x(), 0);
        EXPECT_GE(bar->y(), 0);
    }
}

}  // namespace

namespace {

// The chart time lies outside the calendar before the default instance is created, so creating it
// raises the range box at once. The window then unloads and deletes itself on a later pass of the
// event loop.
TEST_F(ChartWindow, ShownDirectlyWithABirthOutsideTheCalendarClosesAgain) {
    core::gChartTime = vb::Date::fromParts(1880, 1, 1, 10, 0);
    core::gCurrentFileID = 1;
    // The window unloads and deletes itself once the event loop runs: only a guarded pointer may
    // look at it afterwards.
    QPointer<FrmBaZi> w = &forms::defaultInstance<FrmBaZi>();
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("不在万年历的范围")));
    // Runs the event loop so the scheduled unload happens, then deletes unloaded forms; the
    // QPointer turns null once the object is gone.
    QTest::qWait(10);
    forms::deleteUnloadedForms();
    EXPECT_TRUE(w.isNull()) << "the window is gone";
    EXPECT_EQ(forms::loadedInstance<FrmBaZi>(), nullptr);
    // Although file id 1 was set as current, row 1 keeps its old conclusion.
    EXPECT_EQ(conclusionOf(1), "甲的旧结论") << "nothing was shown, so nothing is stored";
}

// With the database file gone, unloading from the control menu fails: Unload returns false, the
// window stays loaded, one box names the failing step, and the typed text is kept. Unloading from
// code then goes through and clears the current file id.
TEST_F(ChartWindow, AConclusionThatCannotBeStoredKeepsTheWindowOpenForTheUser) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    w->txtJieLun()->setPlainText(QStringLiteral("要紧的结论"));
    // Idle handles are closed first so that no open handle is left on the file being removed.
    dao::DBEngine::closeIdleHandles();
    ASSERT_TRUE(QFile::remove(core::workDatabasePath(core::gWorkPath)));

    EXPECT_FALSE(w->Unload(forms::vbFormControlMenu));
    EXPECT_FALSE(w->isUnloaded());
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.endsWith(QStringLiteral(" frmBaZi::SaveConclusion"))) << boxes_.last().text.toStdString();
    EXPECT_EQ(w->txtJieLun()->toPlainText(), "要紧的结论");

    // The program's end does not wait.
    EXPECT_TRUE(w->Unload(forms::vbFormCode));
    EXPECT_EQ(core::gCurrentFileID, 0);
}

// While the disk is full, the error box names the work database file and the text stays in the
// window. Once the FullDisk scope ends, the same unload stores the text.
TEST_F(ChartWindow, AConclusionOntoAFullDiskNamesTheWorkDatabase) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    w->txtJieLun()->setPlainText(QStringLiteral("要紧的结论"));
    {
        testenv::FullDisk full(core::gWorkPath);
        EXPECT_FALSE(w->Unload(forms::vbFormControlMenu));
    }
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.startsWith(QStringLiteral("3026 Not enough space on disk. '%1' could not be written.")
                                                  .arg(core::workDatabasePath(core::gWorkPath))))
        << boxes_.last().text.toStdString();
    EXPECT_EQ(w->txtJieLun()->toPlainText(), "要紧的结论");
    EXPECT_TRUE(w->Unload(forms::vbFormControlMenu)) << "stored once there is room";
    EXPECT_EQ(conclusionOf(2), "要紧的结论");
}

// In an unattended end, the unload goes through without any box. The failure is kept as a note,
// and the unsaved text goes to one UTF-8 recovery file under the config folder.
TEST_F(ChartWindow, AnUnattendedEndKeepsAConclusionThatCannotBeStoredInARecoveryFile) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi* w = forms::loadedInstance<FrmBaZi>();
    w->txtJieLun()->setPlainText(QStringLiteral("信号来时未存的结论"));
    dao::DBEngine::closeIdleHandles();
    ASSERT_TRUE(QFile::remove(core::workDatabasePath(core::gWorkPath)));

    vb::beginUnattendedEnd();
    const bool unloaded = w->Unload(forms::vbFormOwner);
    // Notes are read while the mode is still on, and the mode is reset before any check, so a
    // failing ASSERT below cannot leave it on for later tests.
    const QStringList notes = vb::unattendedNotes();
    vb::resetUnattendedEnd();
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(boxes_.count(), 0) << "no box, not even a scripted one";
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.front().endsWith(QStringLiteral(" frmBaZi::SaveConclusion"))) << notes.front().toStdString();
    const QDir recovery(vb::joinPath(vb::configFolder(), QStringLiteral("recovery")));
    const QStringList kept = recovery.entryList({QStringLiteral("*-conclusion-*.txt")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile text(recovery.filePath(kept.front()));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(text.readAll()), QStringLiteral("信号来时未存的结论"));
    // The recovery file is removed so that a later run again finds exactly one.
    text.remove();
}

}  // namespace

namespace {

// With a folder standing where the picture file goes, saving must fail, and a box must name the
// path.
TEST_F(ChartWindow, APictureThatCannotBeSavedIsReported) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    // A folder in the file's place: the save cannot succeed.
    QFile::remove(FrmBaZi::picturePath());
    ASSERT_TRUE(QDir().mkpath(FrmBaZi::picturePath()));
    w.MnuJT_Click();
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, QStringLiteral("命盘图未能保存到") + FrmBaZi::picturePath());
    // The folder is removed so that later saves to the same path can succeed.
    QDir(FrmBaZi::picturePath()).removeRecursively();
}

// A picture that cannot be written whole (the disk fills up) is reported and leaves the earlier
// picture as it was, with nothing half-written beside it.
TEST_F(ChartWindow, APictureCutShortLeavesTheEarlierOne) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    w.MnuJT_Click();
    QFile saved(FrmBaZi::picturePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray earlier = saved.readAll();
    saved.close();
    ASSERT_FALSE(earlier.isEmpty());
    const QStringList folderBefore = QDir(QFileInfo(saved).path()).entryList(QDir::Files);

    w.lblXMing()->setCaption(QStringLiteral("丙"));
    boxes_.clear();
    // The hook answers false only for the picture's path, which makes that one write fail. It is
    // cleared right after, so no other write is affected.
    vb::SafeFileWriter::setFaultHook([](const QString& target, qint64) { return target != FrmBaZi::picturePath(); });
    w.MnuJT_Click();
    vb::SafeFileWriter::setFaultHook({});
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, QStringLiteral("命盘图未能保存到") + FrmBaZi::picturePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), earlier);
    // The folder listing, the same as before, shows that no partly written file was left beside
    // the picture.
    EXPECT_EQ(QDir(QFileInfo(saved).path()).entryList(QDir::Files), folderBefore);
}

}  // namespace

namespace {

// The annotation and the conclusion share the splitter's window, both visible, one above the other
// and of equal width.
TEST_F(ChartWindow, SplitterSharesTheAnnotationAndConclusionArea) {
    ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), false, 2, QString()));
    FrmBaZi& w = *forms::loadedInstance<FrmBaZi>();
    ASSERT_NE(w.splitter(), nullptr);
    EXPECT_EQ(boxes_.count(), 0);
    QWidget* panes = w.splitter()->window();
    QTest::qWait(20);  // the control lays its panes out when it paints
    EXPECT_EQ(w.txtDuiZao()->parentWidget(), panes);
    EXPECT_EQ(w.txtJieLun()->parentWidget(), panes);
    EXPECT_TRUE(w.txtDuiZao()->isVisible());
    EXPECT_TRUE(w.txtJieLun()->isVisible());
    EXPECT_LT(w.txtDuiZao()->geometry().bottom(), w.txtJieLun()->geometry().top()) << "one pane above the other";
    EXPECT_EQ(w.txtDuiZao()->width(), w.txtJieLun()->width());
}

}  // namespace

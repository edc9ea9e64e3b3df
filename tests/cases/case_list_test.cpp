// The case list: its columns and rows, the panes of the selected case, adding, opening and deleting
// a case, the pop-up and the reload on focus.
#include "calendar/widgets/wnl.h"
#include "core/globals.h"
#include "library/frm_calendar.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/label.h"
#include "platform/forms/listview.h"
#include "platform/forms/richtextbox.h"
#include "windows/frm_ba_zi.h"
#include "windows/frm_fang_da.h"
#include "tests/cases/case_fixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// Fixture for tests that work on an item's case list; its helpers switch to the list, reach the
// list's viewport and find the point of a row.
class CaseListTest : public CaseWindowTest {
protected:
    // Shows item 4's case list (the shipped library has case 1 there).
    void showCases(const QString& item = QStringLiteral("4")) {
        // The item must be shown before tab 1 is clicked, because the tabs stay hidden while no
        // item is shown; every later line of a test assumes the case list is on screen.
        ASSERT_TRUE(window_->ShowItemDetails(item));
        clickTab(1);
        ASSERT_TRUE(files().isVisible());
    }
    // Mouse events go to the viewport, not to the list widget, because Qt item views take mouse
    // input on their viewport.
    QWidget* viewport() { return files().lvFiles()->viewport(); }
    // Returns a point inside the given row: x is fixed at 20 pixels, so it falls in the first
    // column, and y is the vertical centre of the row's visual rectangle.
    QPoint rowPoint(int row) {
        forms::ListView* list = files().lvFiles();
        return QPoint(20, list->visualItemRect(list->topLevelItem(row)).center().y());
    }
};

// Header texts are compared exactly, trailing spaces included, so any change to the padding of a
// column title fails here.
TEST_F(CaseListTest, ColumnsAndRowsAsStored) {
    const QStringList headers = {"序号    ", "姓名      ", "性别     ", "出生时间  ", "排命盘时间 ", "编号      ",
                                 "保存时间", "地址      ", "电话      ", "事由      ", "结论     ", "随机号"};
    forms::ListView* list = files().lvFiles();
    ASSERT_EQ(list->columnHeaderCount(), 12);
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(list->columnText(c), headers[c]);
        // Columns 0 and 5 are left-aligned and every other column is right-aligned; for column 2
        // the header must carry Qt::AlignRight, so the expression yields 1 and is compared with 1.
        const bool left = c == 0 || c == 5;
        EXPECT_EQ(list->headerItem()->textAlignment(c) & Qt::AlignRight ? 1 : 0, left ? 0 : 1) << c;
    }
    EXPECT_TRUE(list->extendedStyle() & forms::lvsExGridLines);
    EXPECT_TRUE(list->extendedStyle() & forms::lvsExFullRowSelect);
    EXPECT_TRUE(files().Splitter1());  // the hosted splitter control holds the panes

    // Ten cases for item 3 through the fixture; with the row inserted directly below, the list
    // must show 11 rows.
    for (int i = 0; i < 10; ++i) addCase(3, QStringLiteral("甲%1").arg(i), QStringLiteral("男"), QStringLiteral("1990-5-%1 8:30").arg(i + 1));
    // A direct insert leaves columns such as the random number unset, so its cell must come out
    // empty; id 42 gives the key "ID=42" and the seven-digit code "0000042".
    core::gWorkDB.execute(QStringLiteral("insert into codefiles (id, codeid, name, xingbie, borntime, why, jielun) values (42, 3, '乙', '女', '1988-2-3 9:15', '问事业', '宜守')"));
    showCases(QStringLiteral("3"));
    ASSERT_EQ(list->itemCount(), 11);
    QTreeWidgetItem* eleventh = nullptr;
    // The row is found by its sequence text "000011" rather than by position, so the test does not
    // depend on the order of the rows.
    for (int r = 0; r < 11; ++r)
        if (list->topLevelItem(r)->text(0) == "000011") eleventh = list->topLevelItem(r);
    ASSERT_TRUE(eleventh);
    const QStringList texts = rowTexts(eleventh);
    EXPECT_EQ(texts[1], "乙");
    EXPECT_EQ(texts[2], "女");
    EXPECT_EQ(texts[3], "1988-2-3 9:15");
    EXPECT_EQ(texts[5], "0000042");
    EXPECT_EQ(texts[9], "问事业");
    EXPECT_EQ(texts[10], "宜守");
    EXPECT_EQ(texts[11], "");
    EXPECT_EQ(forms::ListView::key(eleventh), "ID=42");
}

// Addresses the pane texts: a selected row shows its stored reason and conclusion, no selection
// shows placeholder texts, and an item without cases leaves the first pane empty.
TEST_F(CaseListTest, ClicksFillThePanes) {
    addCase(3, QStringLiteral("丙"), QStringLiteral("男"), QStringLiteral("1970-1-1 1:11"), QStringLiteral("问婚姻"), QStringLiteral("晚婚"));
    showCases(QStringLiteral("3"));
    // The fourth and fifth arguments of addCase are the reason and conclusion that fill the two
    // panes.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, rowPoint(0));
    EXPECT_EQ(files().splittertxt1()->toPlainText(), "问婚姻");
    EXPECT_EQ(files().splittertxt2()->toPlainText(), "晚婚");
    EXPECT_EQ(files().splittertxt1()->font().pointSize(), 12);
    // lvFiles_Click is called directly after the selection is cleared, so the handler runs with no
    // selected row and puts back the placeholder texts.
    files().lvFiles()->clearSelection();
    files().lvFiles_Click();
    EXPECT_EQ(files().splittertxt1()->toPlainText(), "此栏显示事由");
    EXPECT_EQ(files().splittertxt2()->toPlainText(), "此栏显示结论");

    showCases(QStringLiteral("2"));  // no cases
    // Item 2 has no rows, so this point is empty space; the first pane then stays empty in a
    // 36-point font, where a shown case uses 12 points.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(30, 60));
    EXPECT_EQ(files().splittertxt1()->toPlainText(), "");
    EXPECT_EQ(files().splittertxt1()->font().pointSize(), 36);
}

TEST_F(CaseListTest, ADoubleClickOnEmptySpaceOpensTheNewCaseDialogForTheItem) {
    showCases(QStringLiteral("2"));
    // Item 2 has no rows, so the double-click lands on empty space; the dialog must open for that
    // item, and gCodeID must be set to it as well.
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, QPoint(30, 60));
    auto* dialog = forms::loadedInstance<library::FrmCalendar>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->itemId(), 2);
    EXPECT_EQ(core::gCodeID, 2);
}

TEST_F(CaseListTest, OpeningACaseTakesItsStoredIdSexAndBirth) {
    // The second case's sex is neither of the two stored words, so it is the one that checks how
    // an unknown value is taken.
    const int id = addCase(3, QStringLiteral("丁"), QStringLiteral("女"), QStringLiteral("1984-7-9 23:40"));
    const int other = addCase(3, QStringLiteral("戊"), QStringLiteral("未知"), QStringLiteral("1984-7-9 6:00"));
    showCases(QStringLiteral("3"));
    files().ExportFile(files().lvFiles()->item(QStringLiteral("ID=%1").arg(id)));
    EXPECT_EQ(core::gCurrentFileID, id);
    EXPECT_FALSE(core::gIsMale);
    windows::FrmBaZi* chart = forms::loadedInstance<windows::FrmBaZi>();
    ASSERT_TRUE(chart);
    // The stored text "1984-7-9 23:40" must reach the chart as the date 1984-07-09 at 23:40.
    EXPECT_EQ(chart->shownBirth(), vb::Date::fromParts(1984, 7, 9, 23, 40));
    EXPECT_EQ(chart->lblXMing()->caption(), "丁");
    // Set to true first, so that the next open has to clear it for the assertion to mean anything.
    core::gIsMale = true;
    files().ExportFile(files().lvFiles()->item(QStringLiteral("ID=%1").arg(other)));
    EXPECT_FALSE(core::gIsMale);  // anything but 男 opens as female
}

TEST_F(CaseListTest, ABirthTimeThatDoesNotConvertIsReported) {
    const int id = addCase(3, QStringLiteral("己"), QStringLiteral("男"), QStringLiteral("某年某月"));
    showCases(QStringLiteral("3"));
    // Reset to 0, so the last assertion proves that a failed open leaves the current file
    // untouched.
    core::gCurrentFileID = 0;
    boxes_.clear();
    EXPECT_FALSE(files().ExportFile(files().lvFiles()->item(QStringLiteral("ID=%1").arg(id))));
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("某年某月")));
    EXPECT_EQ(core::gCurrentFileID, 0);
}

TEST_F(CaseListTest, DeleteAsksAndActsOnTheRowUnderThePointer) {
    const int first = addCase(3, QStringLiteral("庚"), QStringLiteral("男"), QStringLiteral("1990-1-1 1:00"));
    const int second = addCase(3, QStringLiteral("辛"), QStringLiteral("女"), QStringLiteral("1991-1-1 1:00"));
    showCases(QStringLiteral("3"));
    forms::ListView* list = files().lvFiles();
    // A different row is selected first, so the deletion below proves that the right-click moved
    // the selection to the row under the pointer.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, rowPoint(0));  // selects the first row

    // A right-click on the second row selects it; its pop-up deletes it, after the question.
    boxes_.answer(vb::vbNo);
    // The right-click opens the pop-up; it is hidden at once, and its entries are then checked and
    // triggered directly.
    QTest::mouseClick(viewport(), Qt::RightButton, {}, rowPoint(1));
    files().mnuPopup()->hide();
    EXPECT_TRUE(files().menuEntry(QStringLiteral("mnuDeleteFile"))->isEnabled());
    // MnuGrid is the pop-up's default entry.
    EXPECT_EQ(files().mnuPopup()->defaultAction(), files().menuEntry(QStringLiteral("MnuGrid")));
    // With the answer No, the question must come exactly once with this text, title and buttons
    // (Yes/No, question icon, second button default), and both the list and the table keep 2 rows.
    files().menuEntry(QStringLiteral("mnuDeleteFile"))->trigger();
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, "真的要删除这一选定的条目吗？");
    EXPECT_EQ(boxes_.last().title, "Delete");
    EXPECT_EQ(boxes_.last().buttons, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_EQ(list->itemCount(), 2);
    EXPECT_EQ(caseCount(3), 2);

    boxes_.answer(vb::vbYes);
    // With the answer Yes the row goes from both the list and the table; the row left is the first
    // one, so the row under the pointer was deleted, not the earlier selection.
    files().menuEntry(QStringLiteral("mnuDeleteFile"))->trigger();
    ASSERT_EQ(list->itemCount(), 1);
    EXPECT_EQ(files().recordId(list->topLevelItem(0)), first);
    EXPECT_EQ(caseCount(3), 1);
    (void)second;

    // A right-click on empty space offers no deletion; the Delete key with nothing selected asks nothing.
    QTest::mouseClick(viewport(), Qt::RightButton, {}, QPoint(30, viewport()->height() - 5));
    // Five pixels above the viewport's bottom lies below both rows, so no row is under the pointer
    // and the delete entry must be disabled.
    files().mnuPopup()->hide();
    EXPECT_FALSE(files().menuEntry(QStringLiteral("mnuDeleteFile"))->isEnabled());
    list->clearSelection();
    boxes_.clear();
    // With no selection the Delete key must ask no question and delete nothing.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(boxes_.count(), 0);
    EXPECT_EQ(caseCount(3), 1);
}

TEST_F(CaseListTest, GridColumnsAndColours) {
    showCases();
    forms::ListView* list = files().lvFiles();
    // MnuGrid toggles the grid lines: the first trigger turns them off, the second turns them back
    // on.
    files().menuEntry(QStringLiteral("MnuGrid"))->trigger();
    EXPECT_FALSE(list->extendedStyle() & forms::lvsExGridLines);
    files().menuEntry(QStringLiteral("MnuGrid"))->trigger();
    EXPECT_TRUE(list->extendedStyle() & forms::lvsExGridLines);
    // MnuWide must widen column 1 to at least the pixel width of its header text in the header's
    // font.
    files().menuEntry(QStringLiteral("MnuWide"))->trigger();
    EXPECT_TRUE(list->isVisible());
    EXPECT_GE(list->columnWidthPixels(1), list->header()->fontMetrics().horizontalAdvance(list->columnText(1)));

    // The colour dialog is answered with 0x00FF00; the list stores that value and the first pane's
    // base colour must become QColor(0, 255, 0).
    dialogs_.answer(forms::DialogAnswer::colour(0x00FF00u));
    files().menuEntry(QStringLiteral("MnuLvfilesBcolor"))->trigger();
    EXPECT_EQ(list->backColor(), 0x00FF00u);
    EXPECT_EQ(files().splittertxt1()->palette().color(QPalette::Base), QColor(0, 255, 0));
    // A cancelled colour dialog leaves the fore colour at vbWindowText.
    dialogs_.answer(forms::DialogAnswer::cancel());
    files().menuEntry(QStringLiteral("MnuLvfilesFcolor"))->trigger();
    EXPECT_EQ(list->foreColor(), vb::vbWindowText);

    // A click on column 3's header turns sorting on with column 3 as its key.
    emit list->columnClick(3);
    EXPECT_TRUE(list->sorted());
    EXPECT_EQ(list->sortKey(), 3);
}

TEST_F(CaseListTest, TheListReloadsOnFocusOnlyWhileSignalled) {
    showCases(QStringLiteral("3"));
    ASSERT_EQ(files().lvFiles()->itemCount(), 0);
    addCase(3, QStringLiteral("壬"), QStringLiteral("男"), QStringLiteral("1990-1-1 1:00"));
    // With gCodeID at 0, getting focus does not reload the list, so the case just added stays off
    // it.
    core::gCodeID = 0;
    files().lvFiles_GotFocus();
    EXPECT_EQ(files().lvFiles()->itemCount(), 0);
    // A gCodeID of -1 makes focus reload the list; the handler then sets it back to 0, so the next
    // focus does not reload again.
    core::gCodeID = -1;
    files().lvFiles_GotFocus();
    EXPECT_EQ(files().lvFiles()->itemCount(), 1);
    EXPECT_EQ(core::gCodeID, 0);
}

TEST_F(CaseListTest, ADropListsTheRowsAgainAndStoresNothing) {
    showCases();
    const int before = caseCount(4);
    // The mime data is created on the heap and deleted after the synchronous sendEvent; the drop
    // event does not take ownership of it.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/some.txt"))});
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport(), &drop);
    delete data;
    // The drop must leave the stored cases as they were, and the list must show exactly that many
    // rows again.
    EXPECT_EQ(caseCount(4), before);
    EXPECT_EQ(files().lvFiles()->itemCount(), before);
}

// The editor's menus act on the notebook page; over the case list they stay hidden, also after the
// chart window (opened from a row or through the new-case dialog) enlarged one of its texts.
enum class ChartRoute { FromARow, ThroughTheNewCaseDialog };

// Runs the menu test once for each route by which the chart window can be opened.
class CaseListMenusTest : public CaseListTest, public ::testing::WithParamInterface<ChartRoute> {
protected:
    // True when at least one of the three editor menus is visible; once one is found, the later
    // names are skipped.
    bool editorMenusShown() {
        bool any = false;
        for (const char* name : {"MnuFormat", "MnuEditRtxt", "mnuInsert"})
            any = any || window_->menuEntry(QString::fromLatin1(name))->isVisible();
        return any;
    }
    // Opens the chart window by the route under test and returns it, or null when it did not
    // appear, so that the caller's assertion fails.
    windows::FrmBaZi* openChart() {
        if (GetParam() == ChartRoute::FromARow) {
            // Item 4 already holds a case, so row 0 exists and its double-click opens the chart
            // window directly.
            QTest::mouseDClick(viewport(), Qt::LeftButton, {}, rowPoint(0));
        } else {
            // Ten pixels above the bottom lies below every row, so this double-click opens the
            // new-case dialog instead.
            QTest::mouseDClick(viewport(), Qt::LeftButton, {}, QPoint(30, viewport()->height() - 10));
            auto* dialog = forms::loadedInstance<library::FrmCalendar>();
            if (!dialog) return nullptr;
            // A date, a name and OK in the dialog are what open the chart; deleteUnloadedForms
            // then deletes the closed dialog.
            vb::Date birth = vb::Date::fromParts(1990, 6, 6);
            dialog->wnlqd()->GoToDate(birth);
            typeText(dialog->txtnume(), QStringLiteral("张三"));
            QTest::mouseClick(dialog->cmdok(), Qt::LeftButton);
            forms::deleteUnloadedForms();
        }
        // Lets the chart window finish showing before it is looked up.
        QApplication::processEvents();
        return forms::loadedInstance<windows::FrmBaZi>();
    }
};

TEST_P(CaseListMenusTest, TheEditorsMenusStayHiddenOverTheListAfterTheChartWindow) {
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("4")));
    // The precondition: with the editor focused on the notebook page, the menus are shown.
    txtCode().setFocus();
    ASSERT_TRUE(editorMenusShown());
    clickTab(1);
    ASSERT_TRUE(files().isVisible());
    ASSERT_FALSE(editorMenusShown());

    windows::FrmBaZi* chart = openChart();
    ASSERT_TRUE(chart);
    // A double-click on this text of the chart window opens the enlarging window FrmFangDa.
    QTest::mouseDClick(chart->txtDuiZao()->viewport(), Qt::LeftButton);
    auto* big = forms::loadedInstance<windows::FrmFangDa>();
    ASSERT_TRUE(big);
    // Both windows are closed and deleted, and events are processed, so the check below runs after
    // the chart window is fully gone.
    big->close();
    chart->close();
    forms::deleteUnloadedForms();
    QApplication::processEvents();
    ASSERT_EQ(forms::loadedInstance<windows::FrmBaZi>(), nullptr);
    ASSERT_TRUE(files().isVisible());
    EXPECT_FALSE(editorMenusShown());

    // Back on the notebook they follow the editor's focus as before.
    window_->activateWindow();
    // The events of the activation are handled before the tab is clicked and the editor takes
    // focus.
    QApplication::processEvents();
    clickTab(0);
    txtCode().setFocus();
    EXPECT_TRUE(editorMenusShown());
}

// With the notebook shown, enlarging a text of the chart window shows the editor's menus; the case
// list hides them again, focused editor or not.
TEST_F(CaseListTest, TheCaseListHidesTheEditorsMenusTheChartWindowShowed) {
    // Watches only MnuFormat; the other two editor menus are checked at the end.
    auto shown = [this] { return window_->menuEntry(QStringLiteral("MnuFormat"))->isVisible(); };
    showCases();
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, rowPoint(0));
    auto* chart = forms::loadedInstance<windows::FrmBaZi>();
    ASSERT_TRUE(chart);
    // The chart window stays open while the notebook tab is shown, so its enlarging window opens
    // over the notebook.
    clickTab(0);
    ASSERT_TRUE(txtCode().isVisible());
    QTest::mouseDClick(chart->txtDuiZao()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(forms::loadedInstance<windows::FrmFangDa>());
    EXPECT_TRUE(shown());
    // Switching to the case list hides the menus that the enlarging window showed.
    clickTab(1);
    EXPECT_FALSE(shown());
    for (const char* name : {"MnuEditRtxt", "mnuInsert"}) EXPECT_FALSE(window_->menuEntry(QString::fromLatin1(name))->isVisible()) << name;
}

INSTANTIATE_TEST_SUITE_P(Routes, CaseListMenusTest,
                         ::testing::Values(ChartRoute::FromARow, ChartRoute::ThroughTheNewCaseDialog),
                         [](const ::testing::TestParamInfo<ChartRoute>& info) {
                             // Gives each instance a readable name suffix in place of the
                             // parameter's index.
                             return info.param == ChartRoute::FromARow ? "FromARow" : "ThroughTheNewCaseDialog";
                         });

}  // namespace

// The chart window's annotation lists, the knowledge text and the enlarged-text window, over a copy
// of the rule database whose explanation rows the test writes.
#include "windows/frm_ba_zi.h"

#include "core/conversions.h"
#include "core/globals.h"
#include "core/rule_database.h"
#include "platform/dao/dao.h"
#include "platform/forms/combobox.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/richtextbox.h"
#include "platform/forms/screen_bounds.h"
#include "platform/forms/twips_geometry.h"
#include "platform/vb/folders.h"
#include "platform/vb/msgbox.h"
#include "tests/support/qt_print.h"
#include "tests/support/test_env.h"
#include "windows/chart_annotations.h"
#include "windows/chart_cells_widget.h"
#include "windows/frm_fang_da.h"
#include "windows/frm_top.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using windows::FrmBaZi;
using windows::ChartCellsWidget;
using windows::FrmFangDa;

class ChartAnnotations : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder stands in as the program folder, so every file the window reads
        // from there is a copy that the test may change or delete.
        ASSERT_TRUE(program_.isValid());
        ASSERT_TRUE(QFile::copy(testenv::programDir() + QStringLiteral("/zodazire.mdb"), program_.path() + QStringLiteral("/zodazire.mdb")));
        // The window hosts its splitter from the program folder too.
        for (const char* file : {"libsplitter.so", "Chart.Splitter1.stm"})
            ASSERT_TRUE(QFile::copy(testenv::programDir() + QStringLiteral("/") + QLatin1String(file),
                                    program_.path() + QStringLiteral("/") + QLatin1String(file)));
        // Set before any database access, so core::ruleDatabasePath() resolves to the copy in the
        // temporary folder rather than the real program folder.
        vb::setProgramFolder(program_.path());
        {
            dao::Database db = dao::DBEngine::defaultWorkspace().openDatabase(core::ruleDatabasePath(), false, false,
                                                                             QString::fromUtf16(core::kRuleConnect));
            // Tables left from an earlier run are dropped first, so the CREATE statements succeed
            // and each table holds only the rows written below.
            for (const char* table : {"saveM", "saveY", "zs"})
                if (db.hasTable(QLatin1String(table))) db.execute(QStringLiteral("DROP TABLE ") + QLatin1String(table));
            db.execute(QStringLiteral("CREATE TABLE saveM (id LONG, description MEMO)"));
            db.execute(QStringLiteral("CREATE TABLE saveY (id LONG, description MEMO)"));
            db.execute(QStringLiteral("CREATE TABLE zs (a MEMO)"));
            // Each explanation is stored after passing through core::UnscrambleText, while the zs
            // row below is inserted as written.
            const auto row = [&](const char* table, int id, const QString& text) {
                db.execute(QStringLiteral("INSERT INTO %1 (id, description) VALUES (?, ?)").arg(QLatin1String(table)),
                           {vb::Variant(id), vb::Variant(core::UnscrambleText(text))});
            };
            // In the star list, index i reads saveM row i+1. Row 2 is empty and row 3 is absent,
            // which lets the tests reach both fallbacks. Rows 59 and 60 are the fallbacks for
            // palaces and stars.
            row("saveM", 1, QStringLiteral("左辅坐命，得助力。"));
            row("saveM", 2, QString());
            row("saveM", 59, QStringLiteral("宫位通论。"));
            row("saveM", 60, QStringLiteral("星曜通论。"));
            row("saveY", 1, QStringLiteral("兄弟宫主手足。"));
            db.execute(QStringLiteral("INSERT INTO zs (a) VALUES ('紫微斗数入门。')"));
            db.close();
        }
        // Handles kept from the setup connection are released before the window opens the database
        // on its own.
        dao::DBEngine::closeIdleHandles();
        core::gCurrentFileID = 0;
        // The case must open, or there is no FrmBaZi for w_ to point at and every test would work
        // on a null window.
        ASSERT_TRUE(windows::openCase(vb::Date::fromParts(1990, 6, 6, 8, 15), true, 0, QString()));
        w_ = forms::loadedInstance<FrmBaZi>();
    }
    // Forms are unloaded and deleted before the program folder is cleared, so no window or
    // database handle outlives the temporary folder that QTemporaryDir removes afterwards.
    void TearDown() override {
        forms::unloadAll(forms::vbFormCode);
        forms::deleteUnloadedForms();
        dao::DBEngine::closeIdleHandles();
        vb::setProgramFolder(QString());
    }

    // Each pick sets the list index, and the tests read the annotation box right after it.
    void pickStar(int i) { w_->cboMg()->setListIndex(i); }
    void pickPalace(int i) { w_->cboDZ()->setListIndex(i); }
    QString shown() const { return w_->txtDuiZao()->toPlainText(); }
    // Opens its own connection and deletes by id, so a test can remove a fallback row after the
    // window has already read from the table.
    void dropRow(const char* table, int id) {
        dao::Database db = dao::DBEngine::defaultWorkspace().openDatabase(core::ruleDatabasePath(), false, false,
                                                                         QString::fromUtf16(core::kRuleConnect));
        db.execute(QStringLiteral("DELETE FROM %1 WHERE id=%2").arg(QLatin1String(table)).arg(id));
    }

    // Records every message box shown during a test. Tests that expect none check that count() is
    // zero, and the others check the count and the text of last().
    vb::MsgBoxScript boxes_;
    QTemporaryDir program_;
    FrmBaZi* w_ = nullptr;
};

TEST_F(ChartAnnotations, ListsHoldTheirEntriesAndTheBoxTheNotice) {
    // The star list has 58 entries and the palace list 11. Index 28 is the last entry ending in A
    // and index 29 the first without it, so the lookups below test both ends of that boundary.
    ASSERT_EQ(w_->cboMg()->listCount(), 58);
    ASSERT_EQ(w_->cboDZ()->listCount(), 11);
    EXPECT_EQ(w_->cboMg()->list(0), "左辅A");
    EXPECT_EQ(w_->cboMg()->list(28), "化忌A");
    EXPECT_EQ(w_->cboMg()->list(29), "八座");
    EXPECT_EQ(w_->cboMg()->list(57), "阴煞");
    EXPECT_EQ(w_->cboDZ()->list(10), "父母宫");
    EXPECT_EQ(w_->cboMg()->placeholderText(), "命宫分析");
    EXPECT_EQ(w_->cboDZ()->placeholderText(), "余宫分析");
    // Before any pick the box shows the notice and the title is empty.
    EXPECT_EQ(shown(), QString::fromUtf16(windows::kAnnotationNotice));
    EXPECT_EQ(w_->annotationTitle(), "");
}

TEST_F(ChartAnnotations, PickShowsItsRowOrTheFallbackNeverThePreviousText) {
    pickStar(0);
    EXPECT_EQ(shown(), "左辅坐命，得助力。");
    EXPECT_EQ(w_->annotationTitle(), "左辅A");
    // Index 1 reads row 2, which is empty, so the text falls back to row 60.
    pickStar(1);
    EXPECT_EQ(shown(), "星曜通论。") << "an empty explanation shows row 60";
    // Index 57 reads row 58, which was never written, and gets the same fallback.
    pickStar(57);
    EXPECT_EQ(shown(), "星曜通论。") << "a missing row shows row 60 too";
    EXPECT_EQ(w_->annotationTitle(), "阴煞");
    // Palaces read saveY by index plus one, so index 0 reads row 1, while index 10 finds no saveY
    // row and falls back to saveM row 59.
    pickPalace(0);
    EXPECT_EQ(shown(), "兄弟宫主手足。");
    pickPalace(10);
    EXPECT_EQ(shown(), "宫位通论。") << "a palace falls back on saveM row 59";
    EXPECT_EQ(w_->annotationTitle(), "父母宫");

    dropRow("saveM", 60);
    // Picking index 0 first fills the box, so the empty result at index 2 (row 3, with row 60
    // gone) shows that the box is cleared rather than left holding the previous text.
    pickStar(0);
    pickStar(2);
    EXPECT_EQ(shown(), "") << "without the fallback row the box is empty";
    EXPECT_EQ(w_->annotationTitle(), "右弼A");
    EXPECT_EQ(boxes_.count(), 0);
}

TEST_F(ChartAnnotations, AnUnreadableRuleDatabaseLeavesTheBoxAsItWasAndIsReportedOnce) {
    pickStar(0);
    ASSERT_EQ(shown(), "左辅坐命，得助力。");
    const QString path = core::ruleDatabasePath();
    const QString kept = program_.path() + QStringLiteral("/kept.mdb");
    // Handles are closed before the rename, so the next read has to open the file by its path and
    // find it gone.
    dao::DBEngine::closeIdleHandles();
    ASSERT_TRUE(QFile::rename(path, kept));

    // The pick fails to read, so the text stays from index 0 while the title still changes.
    pickStar(2);
    EXPECT_EQ(shown(), "左辅坐命，得助力。");
    EXPECT_EQ(w_->annotationTitle(), "右弼A") << "the title follows the pick";
    ASSERT_EQ(boxes_.count(), 1);
    // The report is expected to start with the number 3024 followed by a space and to end with the
    // handler name.
    EXPECT_TRUE(boxes_.last().text.startsWith(QStringLiteral("3024 "))) << boxes_.last().text.toStdString();
    EXPECT_TRUE(boxes_.last().text.endsWith(QStringLiteral(" frmBaZi::cboMg_Click"))) << boxes_.last().text.toStdString();
    // Further failing picks in either list add no box, because the report was already shown once.
    pickPalace(0);
    pickStar(3);
    EXPECT_EQ(shown(), "左辅坐命，得助力。");
    EXPECT_EQ(w_->annotationTitle(), "武曲A");
    EXPECT_EQ(boxes_.count(), 1) << "said once, not at every pick";

    // Readable again, then a table gone: a new failure is said again.
    ASSERT_TRUE(QFile::rename(kept, path));
    // Picking palace 1 first moves the list off index 0, so picking 0 again is a real change that
    // reads saveY row 1 from the restored file.
    pickPalace(1);
    pickPalace(0);
    EXPECT_EQ(shown(), "兄弟宫主手足。");
    {
        dao::Database db = dao::DBEngine::defaultWorkspace().openDatabase(path, false, false, QString::fromUtf16(core::kRuleConnect));
        db.execute(QStringLiteral("DROP TABLE saveY"));
    }
    // With saveY dropped, both picks fail. The text stays from palace 0, the title follows index
    // 3, and only the first of these failures adds a box.
    pickPalace(2);
    pickPalace(3);
    EXPECT_EQ(shown(), "兄弟宫主手足。");
    EXPECT_EQ(w_->annotationTitle(), "财帛宫");
    ASSERT_EQ(boxes_.count(), 2);
    EXPECT_TRUE(boxes_.last().text.endsWith(QStringLiteral(" frmBaZi::cboDZ_Click"))) << boxes_.last().text.toStdString();
}

// The chart page of the help gives every menu entry of the chart window its line, and names the
// enlarged window's menu.
TEST_F(ChartAnnotations, TheHelpPageDescribesEveryMenuEntry) {
    QFile file(testenv::sourceDir() + QStringLiteral("/data/help/chart.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    // The check is limited to the menu table: from the anchor up to the next closing table tag.
    // The assertion requires the anchor to exist, and a position of 0 would also fail it.
    const qsizetype from = page.indexOf(QStringLiteral("<a name=\"menus\">"));
    ASSERT_GT(from, 0);
    const QString table = page.mid(from, page.indexOf(QStringLiteral("</table>"), from) - from);
    int entries = 0;
    for (QAction* top : w_->menuBar()->actions()) {
        if (!top->isVisible()) continue;
        // Top-level entries only have to be followed by a closing td, which allows attributes on
        // their cell. Entries inside a menu must sit in a bare td.
        EXPECT_TRUE(table.contains(QStringLiteral(">") + top->text() + QStringLiteral("</td>"))) << top->text().toStdString();
        ++entries;
        if (!top->menu()) continue;
        for (QAction* a : top->menu()->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            EXPECT_TRUE(table.contains(QStringLiteral("<td>") + a->text() + QStringLiteral("</td>"))) << a->text().toStdString();
            ++entries;
        }
    }
    // Hidden actions and separators are not counted, so exactly four visible entries are expected
    // across the bar and its menus.
    EXPECT_EQ(entries, 4);
    // Opens the enlarged window so its own menu bar can be checked against the sentence that names
    // it.
    w_->txtDuiZao_DblClick();
    FrmFangDa* big = forms::loadedInstance<FrmFangDa>();
    ASSERT_NE(big, nullptr);
    for (QAction* top : big->menuBar()->actions())
        EXPECT_TRUE(page.contains(QStringLiteral("放大窗口有“") + top->text() + QStringLiteral("”菜单"))) << top->text().toStdString();
}

// The chart page names the colours the chart shows: the life palace's name against the other
// names, the listed star names, and the two groups of brightness grades.
TEST_F(ChartAnnotations, TheHelpPageNamesTheColoursTheChartShows) {
    QFile file(testenv::sourceDir() + QStringLiteral("/data/help/chart.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    struct Named {
        QColor colour;
        const char16_t* name;
    };
    // Only these colours have names. nameOf writes any other colour as its hex name in brackets,
    // so the page check fails and the failure message shows the colour that was actually used.
    const Named names[] = {{QColor(0, 0, 255), u"蓝色"},  {QColor(255, 0, 0), u"红色"}, {QColor(128, 0, 0), u"深红色"},
                           {QColor(128, 64, 0), u"棕色"}, {QColor(0, 0, 0), u"黑色"}};
    const auto nameOf = [&](const QLabel* label) {
        const QColor shown = label->palette().color(QPalette::WindowText);
        for (const Named& n : names)
            if (n.colour == shown) return QString::fromUtf16(n.name);
        return QStringLiteral("(%1)").arg(shown.name());
    };
    const ChartCellsWidget& chart = *w_->picMain();

    const int life = core::gMingPalace;
    ASSERT_EQ(chart.label(chart::Control::lblSEG, life)->text(), "命宫");
    EXPECT_TRUE(page.contains(QStringLiteral("命宫的宫名以%1显示").arg(nameOf(chart.label(chart::Control::lblSEG, life)))));
    // Any palace other than the life palace will do. For example, with twelve palaces and the life
    // palace at 11, the check uses palace 0.
    const int other = (life + 1) % chart::kPalaceCount;
    EXPECT_TRUE(page.contains(QStringLiteral("其余宫名为%1").arg(nameOf(chart.label(chart::Control::lblSEG, other)))));

    // Grades and listed names as found in this chart's cells.
    QSet<QString> checked;
    for (int slot = 0; slot < chart::kStarSlotCount; ++slot) {
        const QLabel* label = chart.label(chart::Control::lblZX, slot);
        const QString text = label->text();
        QString said;
        if (text == QStringLiteral("庙") || text == QStringLiteral("旺") || text == QStringLiteral("得"))
            said = QStringLiteral("庙、旺、得用") + nameOf(label);
        else if (text == QStringLiteral("利") || text == QStringLiteral("平") || text == QStringLiteral("陷"))
            said = QStringLiteral("利、平、陷用") + nameOf(label);
        else if (text == QStringLiteral("紫微"))
            said = QStringLiteral("的星名用") + nameOf(label);
        if (said.isEmpty()) continue;
        // The first three characters tell the sentences apart ("庙、旺", "利、平", "的星名"), so a set size
        // of 3 means each group was seen at least once.
        checked.insert(said.left(3));
        EXPECT_TRUE(page.contains(said)) << said.toStdString();
    }
    EXPECT_EQ(checked.size(), 3) << "the chart shows a grade of each group and 紫微";
}

TEST_F(ChartAnnotations, EnlargedWindowGrowsItsCaptionAndClosesOnDoubleClick) {
    // Double-clicking the box's viewport reaches the same handler that txtDuiZao_DblClick calls
    // directly below.
    QTest::mouseDClick(w_->txtDuiZao()->viewport(), Qt::LeftButton);
    FrmFangDa* big = forms::loadedInstance<FrmFangDa>();
    ASSERT_NE(big, nullptr);
    // The caption is "——" followed by the annotation title. With the title still empty, that
    // leaves only the dashes.
    EXPECT_EQ(big->Caption(), "——");
    EXPECT_EQ(big->TxtFd()->text(), QString::fromUtf16(windows::kAnnotationNotice));
    EXPECT_TRUE(big->isVisible());
    auto* top = forms::loadedInstance<windows::FrmTop>();
    ASSERT_NE(top, nullptr);
    // The FrmTop instance is loaded but stays hidden while the enlarged window is shown.
    EXPECT_FALSE(top->isVisible());

    pickStar(0);
    // Reopening the open window appends "——" and the title to its caption ("——" becomes "————左辅A")
    // and replaces the text.
    w_->txtDuiZao_DblClick();
    EXPECT_EQ(big->Caption(), "————左辅A");
    EXPECT_EQ(big->TxtFd()->text(), "左辅坐命，得助力。");

    // Resizing to the window's current size forces a resize pass, and qWait(0) lets the queued
    // layout run before the geometry is compared.
    big->setClientSize(6000, 4000);
    big->resize(big->size());
    QTest::qWait(0);
    EXPECT_EQ(big->TxtFd()->geometry(), big->client()->rect());

    // A double-click inside the enlarged text unloads the window. deleteUnloadedForms then removes
    // it, so loadedInstance reports none.
    QTest::mouseDClick(big->TxtFd()->viewport(), Qt::LeftButton);
    forms::deleteUnloadedForms();
    EXPECT_EQ(forms::loadedInstance<FrmFangDa>(), nullptr);
    w_->txtDuiZao_DblClick();
    // A new window starts from an empty caption, so it gets a single "——" and the title.
    EXPECT_EQ(forms::loadedInstance<FrmFangDa>()->Caption(), "——左辅A");
}

// The text box fills the client area under the menu bar, to its last pixel: at opening, and after
// the window is sized by the program or by the user.
TEST_F(ChartAnnotations, EnlargedTextBoxFillsTheClientAreaAtOpeningAndAfterEveryResize) {
    QTest::mouseDClick(w_->txtDuiZao()->viewport(), Qt::LeftButton);
    FrmFangDa* big = forms::loadedInstance<FrmFangDa>();
    ASSERT_NE(big, nullptr);
    QTest::qWait(0);
    // A positive y shows the client area starts below the menu bar, so matching the client rect
    // also proves the text box does not run under the menu.
    ASSERT_GT(big->client()->y(), 0) << "the menu bar stands above the client area";
    EXPECT_EQ(big->TxtFd()->geometry(), big->client()->rect()) << "at opening";
    // The cases cover the program setting the client size or the outer size in twips, and a user
    // resize in pixels, down to a size smaller than the text box would normally have.
    const struct {
        const char* how;
        std::function<void()> resize;
    } resizes[] = {
        {"client 6000 × 4000 twips", [big] { big->setClientSize(6000, 4000); }},
        {"outer 5000 × 3000 twips", [big] { big->Move(big->Left(), big->Top(), 5000, 3000); }},
        {"by the user to 517 × 389 pixels", [big] { big->resize(517, 389); }},
        {"small 150 × 90 pixels", [big] { big->resize(150, 90); }},
    };
    for (const auto& r : resizes) {
        r.resize();
        QTest::qWait(0);
        EXPECT_EQ(big->TxtFd()->geometry(), big->client()->rect()) << r.how;
    }
}

// Through the menu bar, as the user chooses it.
void chooseKnowledge(FrmBaZi* w) {
    // Looks up the menu action by object name and triggers it, which runs the same path as a menu
    // choice.
    QAction* entry = w->menuBar()->findChild<QAction*>(QStringLiteral("MnuZS"));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
}

TEST_F(ChartAnnotations, KnowledgeFromAnUnreadableRuleDatabaseIsReportedAndOpensNoEmptyWindow) {
    const QString path = core::ruleDatabasePath();
    const QString kept = program_.path() + QStringLiteral("/kept.mdb");
    dao::DBEngine::closeIdleHandles();
    ASSERT_TRUE(QFile::rename(path, kept));

    // The rule database is missing, so the knowledge choice must report the failure and must not
    // open a window.
    chooseKnowledge(w_);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.startsWith(QStringLiteral("3024 "))) << boxes_.last().text.toStdString();
    EXPECT_TRUE(boxes_.last().text.endsWith(QStringLiteral(" frmBaZi::MnuZS_Click"))) << boxes_.last().text.toStdString();
    EXPECT_EQ(forms::loadedInstance<FrmFangDa>(), nullptr) << "no window titled as knowledge without it";
    chooseKnowledge(w_);
    // Unlike the annotation lists, which report a failure once, every knowledge choice that fails
    // shows its own box.
    EXPECT_EQ(boxes_.count(), 2) << "each choice of the entry gets its answer";

    // A table gone is a failure to read as well, and leaves an open enlarged window as it was.
    ASSERT_TRUE(QFile::rename(kept, path));
    // The window is opened with the notice so the later failure can be checked against its
    // unchanged caption and text.
    w_->txtDuiZao_DblClick();
    FrmFangDa* big = forms::loadedInstance<FrmFangDa>();
    ASSERT_NE(big, nullptr);
    {
        dao::Database db = dao::DBEngine::defaultWorkspace().openDatabase(path, false, false, QString::fromUtf16(core::kRuleConnect));
        db.execute(QStringLiteral("DROP TABLE zs"));
    }
    // The file is readable but zs is gone. This is the third box, and the window keeps "——" and
    // the notice.
    chooseKnowledge(w_);
    ASSERT_EQ(boxes_.count(), 3);
    EXPECT_TRUE(boxes_.last().text.endsWith(QStringLiteral(" frmBaZi::MnuZS_Click"))) << boxes_.last().text.toStdString();
    EXPECT_EQ(big->Caption(), "——");
    EXPECT_EQ(big->TxtFd()->text(), QString::fromUtf16(windows::kAnnotationNotice));
}

// The enlarged window is a window of its own that opens over the chart window, not wherever the
// window manager finds room (which may be half off the screen).
TEST_F(ChartAnnotations, EnlargedWindowOpensCentredOnTheChartWindowOnTheScreenAndComesBackFromMinimised) {
    // The chart is moved to the screen's corner, so a window centred on it would stick out past
    // the screen unless it is held within the screen bounds.
    w_->Move(0, 0, w_->Width(), w_->Height());
    QTest::qWait(0);
    chooseKnowledge(w_);
    FrmFangDa* big = forms::loadedInstance<FrmFangDa>();
    ASSERT_NE(big, nullptr);
    QTest::qWait(0);
    const QRect screen = big->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(big->frameGeometry())) << qPrintable(QStringLiteral("%1,%2 %3×%4").arg(big->x()).arg(big->y()).arg(big->width()).arg(big->height()));
    // The expected position is the enlarged frame centred on the chart's frame and then held
    // inside the screens. A Manhattan distance of up to 2 pixels is allowed between this position
    // and the actual one.
    const QRect bounded = forms::boundedByScreens(QRect(QPoint(), big->frameGeometry().size()).translated(
        w_->frameGeometry().center() - QRect(QPoint(), big->frameGeometry().size()).center()));
    EXPECT_LE((big->frameGeometry().topLeft() - bounded.topLeft()).manhattanLength(), 2);
    // The enlarged window has no chart parent, so it is not closed together with the chart.
    EXPECT_NE(big->parentWidget(), w_) << "closing the chart leaves the text open";

    // Moved by the user, it stays where it was put when it is chosen again.
    big->move(big->pos() + QPoint(-40, -30));
    const QPoint put = big->pos();
    chooseKnowledge(w_);
    w_->txtDuiZao_DblClick();
    EXPECT_EQ(big->pos(), put);

    // Minimised, it comes back when it is asked for again: by the menu, and by the annotation box.
    for (const bool byMenu : {true, false}) {
        big->showMinimized();
        QTest::qWait(0);
        ASSERT_TRUE(big->isMinimized());
        if (byMenu) chooseKnowledge(w_);
        else QTest::mouseDClick(w_->txtDuiZao()->viewport(), Qt::LeftButton);
        EXPECT_FALSE(big->isMinimized()) << (byMenu ? "知识" : "the annotation box");
        EXPECT_TRUE(big->isVisible());
    }
}

TEST_F(ChartAnnotations, KnowledgeMenuShowsTheIntroductionAndAppendsItsTitle) {
    // Choosing the entry twice reuses the window. The text is the zs row, and the caption gets
    // "——知识" once for each call.
    w_->MnuZS_Click();
    w_->MnuZS_Click();
    FrmFangDa* big = forms::loadedInstance<FrmFangDa>();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->TxtFd()->text(), "紫微斗数入门。");
    EXPECT_EQ(big->Caption(), "——知识——知识");
}

}  // namespace

namespace {

TEST_F(ChartAnnotations, EnlargedTextPrintsThroughItsDialog) {
    w_->MnuZS_Click();
    FrmFangDa* big = forms::loadedInstance<FrmFangDa>();
    ASSERT_NE(big, nullptr);
    QTemporaryDir out;
    const QString pdf = out.path() + QStringLiteral("/text.pdf");
    // The script answers the print dialog by choosing a printer that writes the given PDF path.
    // The count shows the dialog was opened exactly once.
    forms::DialogScript dialogs;
    dialogs.answer(forms::DialogAnswer::printer(pdf));
    big->MnuFdDy_Click();
    EXPECT_EQ(dialogs.count(), 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The output file must exist and begin with the PDF signature, and printing must not show any
    // message box.
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    EXPECT_EQ(boxes_.count(), 0);
}

}  // namespace

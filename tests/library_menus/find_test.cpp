// Find and replace: the search itself, and the dialog through its controls on the library editor.
#include "core/globals.h"
#include "library/frm_find.h"
#include "library/text_search.h"
#include "tests/library_menus/menus_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// findText takes a 1-based start and returns a 1-based position, or 0 when nothing is found. A
// start of 0 searches as 1 does: "c" in "abc" is at 3. With wholeWord set, the match is
// case-sensitive and may not touch a Latin letter, digit or underscore, so "cat" in "cat_x cat2
// cat" is found at 12. Chinese matches next to anything: 紫微 in "x紫微" is at 2.
TEST(TextSearch, FindsByCaseAndWholeWordRules) {
    struct Case {
        const char* text;
        const char* what;
        int from;
        bool wholeWord;
        int expected;
    };
    const Case cases[] = {
        {"abc abc", "abc", 1, false, 1},
        {"abc abc", "abc", 2, false, 5},
        {"abc abc", "abc", 6, false, 0},
        {"ABC", "abc", 1, false, 1},            // case-insensitive without the box
        {"ABC", "abc", 1, true, 0},             // exact with it
        {"category cat", "cat", 1, true, 10},   // not inside a longer Latin word
        {"cat_x cat2 cat", "cat", 1, true, 12},
        {"紫微星在子", "紫微", 1, true, 1},     // Chinese stands next to anything
        {"x紫微", "紫微", 1, true, 2},
        {"abc", "", 1, false, 0},               // an empty search finds nothing
        {"abc", "c", 0, false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(library::findText(QString::fromUtf8(c.text), QString::fromUtf8(c.what), c.from, c.wholeWord), c.expected)
            << c.text << " / " << c.what << " from " << c.from;
}

// The expected 40001 is above 32767, the largest signed 16-bit value, so the result must not be
// cut to 16 bits.
TEST(TextSearch, PositionsPastSixteenBits) {
    const QString text = QString(40000, u'x') + QStringLiteral("紫微");
    EXPECT_EQ(library::findText(text, QStringLiteral("紫微"), 1, false), 40001);
}

class FindTest : public MenusTest {
protected:
    // Triggers the menu entry and returns FrmFind's default instance, the form that the entry
    // shows.
    library::FrmFind& open() {
        trigger(QStringLiteral("mnuFind"));
        return forms::defaultInstance<library::FrmFind>();
    }
};

// In "命宫 紫微 命宫" the hits are at 0 and 6. The third search finds nothing, shows one message and
// resets gFindPos to 0, so the fourth search starts over at 0.
TEST_F(FindTest, FindsEachOccurrenceThenSaysSoThenStartsOver) {
    editor().setText(QStringLiteral("命宫 紫微 命宫"));
    library::FrmFind& f = open();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.Caption(), "查找");
    f.Text1()->setText(QStringLiteral("命宫"));
    QTest::mouseClick(f.Command1(), Qt::LeftButton);
    EXPECT_EQ(editor().selStart(), 0);
    EXPECT_EQ(editor().selLength(), 2);
    QTest::mouseClick(f.Command1(), Qt::LeftButton);
    EXPECT_EQ(editor().selStart(), 6);
    EXPECT_EQ(boxes_.count(), 0);
    QTest::mouseClick(f.Command1(), Qt::LeftButton);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, "未找到搜索文本？！");
    EXPECT_EQ(core::gFindPos, 0);
    QTest::mouseClick(f.Command1(), Qt::LeftButton);
    EXPECT_EQ(editor().selStart(), 0);
}

// The first page is searched to 40. After a click on another item loads a new page, the search
// must start from that page's top and find 命宫 at 0, not go on from 40 and report nothing found.
TEST_F(FindTest, ANewlyShownItemIsSearchedFromItsTop) {
    QTreeWidget* tree = w().tvCodeItems();
    QTreeWidgetItem* first = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem* second = tree->topLevelItem(0)->child(1);
    ASSERT_TRUE(first && second);
    tree->setCurrentItem(first);
    w().tvCodeItems_NodeClick(first);
    editor().setText(QString(40, u'一') + QStringLiteral("命宫"));
    library::FrmFind& f = open();
    f.Text1()->setText(QStringLiteral("命宫"));
    QTest::mouseClick(f.Command1(), Qt::LeftButton);
    EXPECT_EQ(editor().selStart(), 40);

    tree->setCurrentItem(second);
    w().tvCodeItems_NodeClick(second);
    editor().setText(QStringLiteral("命宫在前"));
    boxes_.clear();
    QTest::mouseClick(f.Command1(), Qt::LeftButton);
    EXPECT_EQ(boxes_.count(), 0) << "the search went on from the old page's place";
    EXPECT_EQ(editor().selStart(), 0);
}

// Unchecked, "cat" matches "Cat" at 0. Checked, only the exact, separate "cat" at 13 matches.
// gFindPos is reset so the checked search starts from the top.
TEST_F(FindTest, TheWholeWordBoxMeansExactAndAlone) {
    editor().setText(QStringLiteral("Category CAT cat"));
    library::FrmFind& f = open();
    f.Text1()->setText(QStringLiteral("cat"));
    QTest::mouseClick(f.Command1(), Qt::LeftButton);
    EXPECT_EQ(editor().selStart(), 0) << "unchecked: any case, inside words too";
    QTest::mouseClick(f.Check1(), Qt::LeftButton);
    core::gFindPos = 0;
    QTest::mouseClick(f.Command1(), Qt::LeftButton);
    EXPECT_EQ(editor().selStart(), 13);
    // The box's state is kept for the next showing.
    QTest::mouseClick(f.Command2(), Qt::LeftButton);
    forms::deleteUnloadedForms();
    EXPECT_TRUE(open().Check1()->isChecked());
}

// With no search text, neither Command1 nor Command3 may show a message or change the text.
TEST_F(FindTest, AnEmptySearchDoesNothing) {
    editor().setText(QStringLiteral("abc"));
    library::FrmFind& f = open();
    QTest::mouseClick(f.Command1(), Qt::LeftButton);
    QTest::mouseClick(f.Command3(), Qt::LeftButton);
    EXPECT_EQ(boxes_.count(), 0);
    EXPECT_EQ(editor().text(), "abc");
}

// The first find selects "ab" at 0, and Command3 writes "xaby" in its place. The search then goes
// on after the replacement, so it skips the "ab" inside "xaby" at 1 and selects the one at 5. The
// second replacement leaves no hit, so one message is shown.
TEST_F(FindTest, ReplaceGoesOnAfterTheReplacement) {
    editor().setText(QStringLiteral("ab ab"));
    library::FrmFind& f = open();
    f.Text1()->setText(QStringLiteral("ab"));
    f.Text2()->setText(QStringLiteral("xaby"));  // holds the search text
    QTest::mouseClick(f.Command1(), Qt::LeftButton);
    QTest::mouseClick(f.Command3(), Qt::LeftButton);
    EXPECT_EQ(editor().text(), "xaby ab");
    EXPECT_EQ(editor().selStart(), 5) << "the next hit is the second ab, not the one just written";
    QTest::mouseClick(f.Command3(), Qt::LeftButton);
    EXPECT_EQ(editor().text(), "xaby xaby");
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, "未找到搜索文本？！");
}

// With no selection, Command3 inserts Z at caret 0, giving "Z12ab", and then finds "ab" at 3.
TEST_F(FindTest, ReplaceWithNothingSelectedInsertsAtTheCaretThenFinds) {
    editor().setText(QStringLiteral("12ab"));
    editor().setSelStart(0);
    library::FrmFind& f = open();
    f.Text1()->setText(QStringLiteral("ab"));
    f.Text2()->setText(QStringLiteral("Z"));
    QTest::mouseClick(f.Command3(), Qt::LeftButton);
    EXPECT_EQ(editor().text(), "Z12ab");
    EXPECT_EQ(editor().selStart(), 3);
    EXPECT_EQ(editor().selText(), "ab");
}

// With Text1 empty, Command3 only replaces the current selection 在子.
TEST_F(FindTest, ReplaceWithoutASearchTextReplacesTheSelection) {
    editor().setText(QStringLiteral("命宫在子"));
    select(QStringLiteral("在子"));
    library::FrmFind& f = open();
    f.Text2()->setText(QStringLiteral("在午"));
    QTest::mouseClick(f.Command3(), Qt::LeftButton);
    EXPECT_EQ(editor().text(), "命宫在午");
    EXPECT_EQ(boxes_.count(), 0) << "no search text, so no search and no message";
}

}  // namespace

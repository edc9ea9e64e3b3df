// The formatting bar: its pictures, the pressed look while the left button is down, what each button
// does, and the two boxes.
#include "core/globals.h"
#include "platform/forms/combobox.h"
#include "platform/forms/font_faces.h"
#include "library/frm_find.h"
#include "tests/library_menus/menus_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QLineEdit>

namespace {

using FormattingBarTest = MenusTest;

TEST_F(FormattingBarTest, EveryButtonShowsItsDrawnPicture) {
    const forms::ImageList& images = bar().ilsImageList1();
    // The nineteen pairs below account for 38 of these keys; the other ten are not checked by
    // name, so adding or dropping any picture means changing this count.
    EXPECT_EQ(images.count(), 48);  // with the item-detail strip's and the page pictures
    for (const char* name : {"bold", "color", "bullet", "center", "copy", "find", "italic", "left", "new", "open",
                             "paste", "print", "right", "underline", "cut", "save", "bigsmall", "bookmark", "mark"})
        for (const char* state : {"_d", "_u"}) EXPECT_TRUE(images.contains(QString::fromLatin1(name) + QLatin1String(state))) << name << state;
    // Index 2 is a gap in this control array, so every loop over it walks indexes() rather than 0
    // to count() - 1.
    EXPECT_FALSE(bar().imgButtons().contains(2));
    EXPECT_EQ(bar().imgButtons().count(), 14);
    for (int index : bar().imgButtons().indexes()) {
        forms::ImageButton& b = bar().imgButtons()[index];
        // At rest every button shows its "_u" key; the "_d" key appears only while the left button
        // is held or, for the bold button, while the selection is bold.
        EXPECT_TRUE(b.shownKey().endsWith("_u")) << index;
        EXPECT_FALSE(b.pixmap().isNull()) << index;
    }
    // The three arrays are separate: imgAButtons holds left, center and right alignment at 0 to 2,
    // and imgFButtons holds bold, italic and underline at 0 to 2, as the editing test below relies
    // on.
    EXPECT_EQ(bar().imgButtons()[10].shownKey(), "bigsmall_u");
    EXPECT_EQ(bar().imgAButtons()[1].shownKey(), "center_u");
    EXPECT_EQ(bar().imgFButtons()[2].shownKey(), "underline_u");
}

// pictureName is the key without its "_u" or "_d" suffix, and it need not match the action: button
// 0 draws "new" but sets the text colour, and button 1 draws "open" but selects all, so renaming a
// picture must keep these keys.
TEST_F(FormattingBarTest, EveryButtonNamesItsActionAndKeepsItsPictureKey) {
    const struct {
        int index;
        const char* picture;
        const char* tip;
    } expected[] = {{0, "new", "文字颜色"}, {1, "open", "全选"}, {3, "print", "打印"}, {9, "bullet", "项目符号"},
                    {10, "bigsmall", "放大编辑区"}, {12, "mark", "添加书签"}};
    for (const auto& e : expected) {
        EXPECT_EQ(bar().imgButtons().at(e.index)->pictureName(), QString::fromUtf8(e.picture));
        EXPECT_EQ(bar().imgButtons().at(e.index)->toolTip(), QString::fromUtf8(e.tip));
    }
    // Every button in all three arrays must carry a tooltip; the pointers let one loop walk arrays
    // of the same type.
    for (const auto* array : {&bar().imgButtons(), &bar().imgAButtons(), &bar().imgFButtons()})
        for (int index : array->indexes()) EXPECT_FALSE(array->at(index)->toolTip().isEmpty()) << index;
    EXPECT_EQ(bar().imgAButtons().at(1)->toolTip(), "居中");
    EXPECT_EQ(bar().imgFButtons().at(0)->toolTip(), "粗体");
}

// Button 4 opens the find form. Only a left press swaps in the "_d" picture, and releasing swaps
// "_u" back, so a right press never shows the pressed look.
TEST_F(FormattingBarTest, TheLeftButtonPressesARightPressDoesNot) {
    forms::ImageButton& find = bar().imgButtons()[4];
    QTest::mousePress(&find, Qt::RightButton);
    EXPECT_EQ(find.shownKey(), "find_u");
    QTest::mouseRelease(&find, Qt::RightButton);
    QTest::mousePress(&find, Qt::LeftButton);
    EXPECT_EQ(find.shownKey(), "find_d");
    QTest::mouseRelease(&find, Qt::LeftButton);
    EXPECT_EQ(find.shownKey(), "find_u");
    EXPECT_NE(forms::loadedInstance<library::FrmFind>(), nullptr) << "the click came after the release";
}

// The selection is the first two of four characters. The bold button keeps "bold_d" after its
// click because it shows the selection's state, and right alignment leaves the left button at
// "left_u".
TEST_F(FormattingBarTest, EditingButtonsActOnTheEditor) {
    editor().setText(QStringLiteral("紫微斗数"));
    select(QStringLiteral("紫微"));
    click(&bar().imgFButtons()[0]);
    EXPECT_EQ(editor().selBold(), std::optional<bool>(true));
    EXPECT_EQ(bar().imgFButtons()[0].shownKey(), "bold_d");
    click(&bar().imgFButtons()[1]);
    EXPECT_EQ(editor().selItalic(), std::optional<bool>(true));
    click(&bar().imgFButtons()[2]);
    EXPECT_EQ(editor().selUnderline(), std::optional<bool>(true));
    click(&bar().imgAButtons()[2]);
    EXPECT_EQ(editor().selAlignment(), std::optional<forms::RtfAlignment>(forms::rtfRight));
    EXPECT_EQ(bar().imgAButtons()[0].shownKey(), "left_u");
    click(&bar().imgButtons()[9]);
    EXPECT_EQ(editor().selBullet(), std::optional<bool>(true));

    // The scripted answer is queued before the click, so the colour dialog the button opens
    // returns at once; button 0 colours the selected text and button 8 the whole editor's
    // background, hence selColor and backColor.
    dialogs_.answer(forms::DialogAnswer::colour(0x0000FF));
    click(&bar().imgButtons()[0]);
    EXPECT_EQ(editor().selColor(), std::optional<vb::OleColor>(0x0000FF));
    dialogs_.answer(forms::DialogAnswer::colour(0x00FFFF));
    click(&bar().imgButtons()[8]);
    EXPECT_EQ(editor().backColor(), 0x00FFFFu);

    click(&bar().imgButtons()[1]);
    // A length of 4 is the whole four-character text, not just the earlier two-character
    // selection.
    EXPECT_EQ(editor().selLength(), 4) << "select all";
}

TEST_F(FormattingBarTest, ClipboardButtonsUseTheFocusedEditor) {
    w().activateWindow();
    (void)QTest::qWaitForWindowActive(&w());
    editor().setFocus();
    // Offscreen platforms may refuse keyboard focus; the test is skipped then rather than failing,
    // since these buttons act through the focused editor.
    if (QApplication::focusWidget() != &editor()) GTEST_SKIP() << "the platform gives no keyboard focus";
    editor().setText(QStringLiteral("紫微斗数"));
    select(QStringLiteral("斗数"));
    // Copy (6), cut (5) and paste (7): copying 斗数 fills the clipboard, cutting leaves 紫微 with the
    // caret at 2, and pasting there restores all four characters. processEvents lets queued
    // clipboard work finish before each check.
    click(&bar().imgButtons()[6]);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), "斗数");
    click(&bar().imgButtons()[5]);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor().text(), "紫微");
    click(&bar().imgButtons()[7]);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor().text(), "紫微斗数");
}

TEST_F(FormattingBarTest, ClipboardButtonsActOnTheEditorWhateverHasTheFocus) {
    w().activateWindow();
    (void)QTest::qWaitForWindowActive(&w());
    w().tvCodeItems()->setFocus();
    if (QApplication::focusWidget() != w().tvCodeItems()) GTEST_SKIP() << "the platform gives no keyboard focus";
    editor().setText(QStringLiteral("紫微斗数"));
    select(QStringLiteral("斗数"));
    // The clipboard is primed with other text so the copy check proves a fresh copy happened.
    QApplication::clipboard()->setText(QStringLiteral("旧"));
    click(&bar().imgButtons()[6]);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), "斗数") << "the tree has the focus; the editor's text is copied";

    // Another text box with the focus and a selection of its own keeps its text.
    library::FrmFind& find = forms::defaultInstance<library::FrmFind>();
    find.Show();
    find.activateWindow();
    (void)QTest::qWaitForWindowActive(&find);
    find.Text1()->setText(QStringLiteral("查找"));
    find.Text1()->selectAll();
    find.Text1()->setFocus();
    // Here focus is asserted, not skipped on: the find window was just activated, so the cut and
    // paste below must prove the line edit's own selection stays untouched while the editor
    // changes.
    ASSERT_EQ(QApplication::focusWidget(), find.Text1());
    click(&bar().imgButtons()[5]);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor().text(), "紫微");
    EXPECT_EQ(find.Text1()->text(), "查找");
    click(&bar().imgButtons()[7]);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor().text(), "紫微斗数");
    EXPECT_EQ(find.Text1()->text(), "查找");
}

TEST_F(FormattingBarTest, PrintEnlargeAndBookmarkButtons) {
    editor().setText(QStringLiteral("打印这一页"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    // The print dialog is answered with a PDF path in a temporary folder; a non-empty file proves
    // the page was printed.
    dialogs_.answer(forms::DialogAnswer::printer(pdf));
    click(&bar().imgButtons()[3]);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);

    click(&bar().imgButtons()[10]);
    EXPECT_TRUE(w().editorEnlarged());
    trigger(QStringLiteral("mnuHuanyuan"));

    // Buttons 11 and 14 each toggle the bookmark pane, so the two clicks together return it to
    // where it started, whatever that was.
    const bool pane = w().viewBookMarks();
    click(&bar().imgButtons()[11]);
    EXPECT_EQ(w().viewBookMarks(), !pane);
    click(&bar().imgButtons()[14]);
    EXPECT_EQ(w().viewBookMarks(), pane);
}

TEST_F(FormattingBarTest, FontListIsTheSystemsWithSongTiChosen) {
    forms::ComboBox* fonts = bar().cboFontCombo();
    const QStringList families = QFontDatabase::families();
    // The font box must list exactly QFontDatabase::families(), in the same order.
    ASSERT_EQ(fonts->listCount(), families.size());
    for (int i = 0; i < families.size(); ++i) EXPECT_EQ(fonts->list(i), families[i]);
    // The chosen face is 宋体 under that plain name, or else the name installedFamily maps it to;
    // when neither is installed no entry is chosen and the index stays -1.
    const QString songTi = families.contains(QStringLiteral("宋体")) ? QStringLiteral("宋体")
                                                                      : forms::installedFamily(QStringLiteral("宋体"));
    if (families.contains(songTi)) EXPECT_EQ(fonts->text(), songTi);
    else EXPECT_EQ(fonts->listIndex(), -1);

    forms::ComboBox* sizes = bar().cboSizeCombo();
    // 65 sizes run from 6 to 70 one point apart, each text starting with a space, with " 12"
    // chosen.
    ASSERT_EQ(sizes->listCount(), 65);
    EXPECT_EQ(sizes->list(0), " 6");
    EXPECT_EQ(sizes->list(64), " 70");
    EXPECT_EQ(sizes->text(), " 12");
}

TEST_F(FormattingBarTest, PickingASizeSetsTheSelectionAndKeepsTheCaret) {
    editor().setText(QStringLiteral("紫微斗数"));
    select(QStringLiteral("斗"));
    // Since the list starts at 6 and steps by one, a size's index is its value minus 6: 30 - 6 =
    // 24 selects " 30".
    bar().cboSizeCombo()->setListIndex(30 - 6);
    EXPECT_EQ(editor().selFontSize(), std::optional<double>(30));
    // 斗 starts at position 2, so the caret and selection must be where they were after the size is
    // applied.
    EXPECT_EQ(editor().selStart(), 2);
    bar().cboFontCombo()->setListIndex(0);
    EXPECT_EQ(editor().selFontName(), std::optional<QString>(bar().cboFontCombo()->list(0)));
}

}  // namespace

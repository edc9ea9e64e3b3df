// The editor's events: the menus that follow its focus, Esc, the font catch-up of a typed Chinese
// character, the formatting bar showing the selection's formatting, and the tab-stop check.
#include "core/globals.h"
#include "platform/forms/combobox.h"
#include "platform/forms/font_faces.h"
#include "tests/library_menus/menus_fixture.h"

#include <QFontDatabase>
#include <QTest>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace {

using EditorEventsTest = MenusTest;

// QAction::isVisible reports the entry's own visible flag, not whether a menu is open at the
// moment, so this tells whether the menu offers the entry at all.
bool shown(QAction* a) { return a->isVisible(); }

// The four editing menus are hidden until the editor gets focus. Losing focus for a popup or
// menu-bar reason keeps both the menus and editorHasFocus. The final loss, given no reason, hides
// the menus and clears the flag.
TEST_F(EditorEventsTest, MenusFollowTheEditorsFocus) {
    for (const char* name : {"MnuFormat", "MnuEditRtxt", "mnuInsert", "MnuFD"}) EXPECT_FALSE(shown(entry(QString::fromLatin1(name))));
    focusEditor(true);
    for (const char* name : {"MnuFormat", "MnuEditRtxt", "mnuInsert", "MnuFD"}) EXPECT_TRUE(shown(entry(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(w().editorHasFocus());
    // A menu opening takes the focus for a moment: the editor keeps its menus and its flag.
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
        // Each reason stands for a menu taking the focus. The editing menus and the flag must
        // survive it, or a menu would hide its own entries as it opens.
        focusEditor(false, reason);
        EXPECT_TRUE(shown(entry(QStringLiteral("MnuEditRtxt"))));
        EXPECT_TRUE(w().editorHasFocus());
    }
    focusEditor(false);
    for (const char* name : {"MnuFormat", "MnuEditRtxt", "mnuInsert", "MnuFD"}) EXPECT_FALSE(shown(entry(QString::fromLatin1(name)))) << name;
    EXPECT_FALSE(w().editorHasFocus());
}

// MnuFD is triggered first. When the editor gets the focus again, Format comes back but MnuFD
// stays hidden, and it is still hidden after the focus leaves.
TEST_F(EditorEventsTest, FocusWhileEnlargedShowsNoEnlargeEntry) {
    trigger(QStringLiteral("MnuFD"));
    focusEditor(false);
    focusEditor(true);
    EXPECT_TRUE(shown(entry(QStringLiteral("MnuFormat"))));
    EXPECT_FALSE(shown(entry(QStringLiteral("MnuFD"))));
    focusEditor(false);
    EXPECT_FALSE(shown(entry(QStringLiteral("MnuFD"))));
}

// Positions count one unit for each Chinese character here. Selecting 斗数 in 紫微斗数 gives selStart 2
// and selLength 2, and Esc must leave both untouched.
TEST_F(EditorEventsTest, EscChangesNeitherTextNorSelection) {
    editor().setText(QStringLiteral("紫微斗数"));
    select(QStringLiteral("斗数"));
    QTest::keyClick(&editor(), Qt::Key_Escape);
    EXPECT_EQ(editor().text(), "紫微斗数");
    EXPECT_EQ(editor().selStart(), 2);
    EXPECT_EQ(editor().selLength(), 2);
}

// Each test starts from prepare's state: the text "ab", the caret at 1, the last listed font
// picked and size 20 picked in the bar's boxes.
class FontCatchUpTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        prepare();
    }
    // "ab" with the caret after "a", and a font and a size picked there.
    void prepare() {
        editor().setText(QStringLiteral("ab"));
        editor().setSelStart(1);
        fonts = bar().cboFontCombo();
        sizes = bar().cboSizeCombo();
        pickedFont = fonts->list(fonts->listCount() - 1);
        fonts->setListIndex(fonts->listCount() - 1);  // raises Click, as a pick does
        sizes->setListIndex(20 - 6);                    // " 20"
    }
    // A QTextCursor's charFormat is the format of the character before its position, so the cursor
    // is placed at position + 1 to read the character at position. Gives an empty string when no
    // family is set.
    QString fontAt(int position) {
        QTextCursor c(editor().document());
        c.setPosition(position + 1);
        return c.charFormat().fontFamilies().toStringList().value(0);
    }
    // Reads the character at position, as fontAt does; fontPointSize gives 0 when the format
    // carries no size.
    double sizeAt(int position) {
        QTextCursor c(editor().document());
        c.setPosition(position + 1);
        return c.charFormat().fontPointSize();
    }
    // Set by prepare to the bar's font and size boxes; null until then.
    forms::ComboBox* fonts = nullptr;
    forms::ComboBox* sizes = nullptr;
    QString pickedFont;
};

// 紫 goes in at caret 1, so it lands at index 1 between a and b. The editor must give it the picked
// font and size 20 even though the caret format was cleared. The caret then stands after it at 2,
// with no selection.
TEST_F(FontCatchUpTest, OneChineseCharacterTakesThePickedFontAndSize) {
    // Typing resets the caret's format the way an input method does on this platform.
    editor().setCurrentCharFormat(QTextCharFormat());
    commit(QStringLiteral("紫"));
    EXPECT_EQ(editor().text(), "a紫b");
    EXPECT_EQ(fontAt(1), pickedFont);
    EXPECT_EQ(sizeAt(1), 20);
    EXPECT_EQ(editor().selStart(), 2);
    EXPECT_EQ(editor().selLength(), 0);
}

// Each of three cases must leave the new text without the picked font: a Latin letter, a
// two-character commit, and a commit at the very start.
TEST_F(FontCatchUpTest, LatinLettersTwoCharactersAndTheStartChangeNothing) {
    editor().setCurrentCharFormat(QTextCharFormat());
    commit(QStringLiteral("x"));
    EXPECT_NE(fontAt(1), pickedFont);

    // The first commit changed both the text and the caret, so the text "ab", caret 1 and a fresh
    // pick are set up again.
    prepare();
    editor().setCurrentCharFormat(QTextCharFormat());
    commit(QStringLiteral("紫微"));
    EXPECT_NE(fontAt(1), pickedFont);

    editor().setText(QStringLiteral("ab"));
    editor().setSelStart(0);
    // Goes to index 0 and back so that a pick is made while the caret stands at 0.
    fonts->setListIndex(0);
    fonts->setListIndex(fonts->listCount() - 1);
    editor().setCurrentCharFormat(QTextCharFormat());
    commit(QStringLiteral("紫"));
    EXPECT_NE(fontAt(0), pickedFont) << "the caret stands at 1 after the first character";
}

// The pick is made at caret 1. Moving the caret to 0 and back to 1 must drop it, so the next
// character does not get the picked font.
TEST_F(FontCatchUpTest, APickIsForgottenOnceTheCaretMovesAway) {
    editor().setSelStart(0);  // the caret goes elsewhere
    editor().setSelStart(1);  // and comes back: the pick is still forgotten
    editor().setCurrentCharFormat(QTextCharFormat());
    commit(QStringLiteral("紫"));
    EXPECT_NE(fontAt(1), pickedFont);
}

class UpdateTextInfoTest : public MenusTest {
protected:
    // Sends a left click near the top-left of the editor's viewport, reaching whatever the editor
    // does on a mouse release.
    void mouseUp() { QTest::mouseClick(editor().viewport(), Qt::LeftButton, {}, QPoint(2, 2)); }
    void selectAllText() {
        editor().setSelStart(0);
        editor().setSelLength(static_cast<int>(editor().text().size()));
    }
    // As the assertions read the keys, index 0 of the style row is bold and index 1 italic; align
    // indexes 0, 1 and 2 are left, center and right. "_d" means pressed and "_u" released.
    QString fontKey(int i) { return bar().imgFButtons()[i].shownKey(); }
    QString alignKey(int i) { return bar().imgAButtons()[i].shownKey(); }
    QColor comboText(forms::ComboBox* c) { return c->palette().color(QPalette::ButtonText); }
};

// Only the first paragraph is bold and centred. A selection inside it presses bold and center. A
// selection across both paragraphs is partly bold and has mixed alignment, so every button is
// released.
TEST_F(UpdateTextInfoTest, StyleAndAlignmentButtonsShowTheSelection) {
    editor().setText(QStringLiteral("一二\n三四"));
    select(QStringLiteral("一二"));
    editor().setSelBold(true);
    editor().setSelAlignment(forms::rtfCenter);
    select(QStringLiteral("一"));
    w().UpdateTextInfo(&w());
    EXPECT_EQ(fontKey(0), "bold_d");
    EXPECT_EQ(fontKey(1), "italic_u");
    EXPECT_EQ(alignKey(0), "left_u");
    EXPECT_EQ(alignKey(1), "center_d");
    EXPECT_EQ(alignKey(2), "right_u");
    // Partly bold, and one centred and one left paragraph: everything released.
    selectAllText();
    w().UpdateTextInfo(&w());
    EXPECT_EQ(fontKey(0), "bold_u");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(alignKey(i).endsWith("_u")) << i;
    // Alignment belongs to the whole paragraph, so right-aligning 四 presses right for the second
    // paragraph.
    select(QStringLiteral("四"));
    editor().setSelAlignment(forms::rtfRight);
    w().UpdateTextInfo(&w());
    EXPECT_EQ(alignKey(2), "right_d");
}

// Three characters get three cases: 甲 a listed font at 10.5, 乙 an unlisted font at 72, 丙 size 6.
// Showing any of them in the boxes must not change the text's own font or size.
TEST_F(UpdateTextInfoTest, TheBoxesShowTheSelectionAndWriteNothingBack) {
    forms::ComboBox* fonts = bar().cboFontCombo();
    forms::ComboBox* sizes = bar().cboSizeCombo();
    const QString listed = fonts->list(0);
    editor().setText(QStringLiteral("甲乙丙"));
    select(QStringLiteral("甲"));
    editor().setSelFontName(listed);
    editor().setSelFontSize(10.5);
    select(QStringLiteral("乙"));
    editor().setSelFontName(QStringLiteral("没有这个字体"));
    editor().setSelFontSize(72);
    select(QStringLiteral("丙"));
    editor().setSelFontSize(6);

    editor().setSelStart(1);  // inside 甲
    mouseUp();
    select(QStringLiteral("甲"));
    w().UpdateTextInfo(&w());
    EXPECT_EQ(fonts->text(), listed);
    // 10.5 is shown at index 4, the entry for 10 (4 = 10 - 6).
    EXPECT_EQ(sizes->listIndex(), 4) << "10.5 shows as 10";
    EXPECT_EQ(comboText(fonts), QColor(Qt::black));
    EXPECT_EQ(editor().selFontSize().value_or(0), 10.5) << "showing the size does not round the text's size";

    select(QStringLiteral("乙"));
    w().UpdateTextInfo(&w());
    // Neither box has an entry for 乙's font or for 72, so both show no index.
    EXPECT_EQ(fonts->listIndex(), -1);
    EXPECT_EQ(sizes->listIndex(), -1);
    EXPECT_EQ(editor().selFontName().value_or(QString()), "没有这个字体") << "an unlisted font stays on the text";

    select(QStringLiteral("丙"));
    w().UpdateTextInfo(&w());
    // Size 6 is the first entry, and its text carries the same leading space as " 20".
    EXPECT_EQ(sizes->listIndex(), 0);
    EXPECT_EQ(sizes->text(), " 6");

    // Two fonts: the font box's text turns white and the text keeps both fonts.
    select(QStringLiteral("甲乙"));
    w().UpdateTextInfo(&w());
    EXPECT_EQ(comboText(fonts), QColor(Qt::white));
    EXPECT_EQ(comboText(sizes), QColor(Qt::white));
    EXPECT_FALSE(editor().selFontName().has_value());
    select(QStringLiteral("甲"));
    w().UpdateTextInfo(&w());
    EXPECT_EQ(comboText(fonts), QColor(Qt::black));
}

// The RTF names its face in code-page bytes. The box shows the face as the page names it, shows
// 10.5 as " 10", and leaves 10.5 on the text.
TEST_F(UpdateTextInfoTest, AFaceDrawnInAStandInIsNamedAsThePageNamesIt) {
    forms::ComboBox* fonts = bar().cboFontCombo();
    forms::ComboBox* sizes = bar().cboSizeCombo();
    // Where the system has no 宋体 of its own, the box lists it once it is shown.
    const int listed = fonts->listCount() + (QFontDatabase::families().contains(QStringLiteral("宋体")) ? 0 : 1);
    // A page written on Windows: 紫微 in 宋体 10.5 (the face's name in code page 936).
    editor().setTextRtf("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                        "\\f0\\fs21 \\'d7\\'cf\\'ce\\'a2\\par}");
    ASSERT_EQ(editor().text(), "紫微");
    select(QStringLiteral("紫"));
    w().UpdateTextInfo(&w());
    EXPECT_EQ(fonts->text(), "宋体");
    EXPECT_EQ(comboText(fonts), QColor(Qt::black));
    EXPECT_EQ(sizes->text(), " 10");
    EXPECT_EQ(editor().selFontName().value_or(QString()), "宋体") << "the name written back is the page's";
    EXPECT_EQ(editor().selFontSize().value_or(0), 10.5);

    // The face is listed once, however often it is shown.
    fonts->setListIndex(0);
    w().UpdateTextInfo(&w());
    select(QStringLiteral("微"));
    w().UpdateTextInfo(&w());
    EXPECT_EQ(fonts->text(), "宋体");
    EXPECT_EQ(fonts->listCount(), listed);
}

// On an empty page the size box is set to 20 and the caret format is cleared. After a click, a
// typed "a" must still come out at 20 pt.
TEST_F(UpdateTextInfoTest, OnAnEmptyPageTheCaretTakesTheBoxesChoice) {
    editor().setText(QString());
    bar().cboSizeCombo()->setListIndex(20 - 6);
    editor().setCurrentCharFormat(QTextCharFormat());
    mouseUp();
    commit(QStringLiteral("a"));
    select(QStringLiteral("a"));
    EXPECT_EQ(editor().selFontSize(), std::optional<double>(20));
}

// The stored stops {1, 2} differ from the paragraph's three stops, so the first call reports a
// change and stores all three. A second call finds them equal and reports none. With no stops on
// the paragraph and none stored, it also reports none.
TEST_F(UpdateTextInfoTest, TabsChangedReportsOnlyAChange) {
    editor().setText(QStringLiteral("a\tb"));
    QTextCursor c(editor().document());
    QTextBlockFormat f;
    f.setTabPositions({QTextOption::Tab(40, QTextOption::LeftTab), QTextOption::Tab(80, QTextOption::LeftTab),
                       QTextOption::Tab(120, QTextOption::LeftTab)});
    c.mergeBlockFormat(f);
    core::gTabStops = {1, 2};
    EXPECT_TRUE(w().TabsChanged());
    EXPECT_EQ(core::gTabStops.size(), 3);
    EXPECT_FALSE(w().TabsChanged());
    core::gTabStops.clear();
    editor().selectAll();
    // After selectAll, the cursor returned carries the whole selection, so the empty block format
    // reaches the only paragraph of "a\tb" and removes its tab positions.
    editor().textCursor().setBlockFormat(QTextBlockFormat());
    EXPECT_FALSE(w().TabsChanged()) << "no stops and none stored";
}

}  // namespace

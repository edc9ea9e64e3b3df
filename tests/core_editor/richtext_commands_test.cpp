/*
 * Drives the editor commands against the main window built by EditorTest. In that window, box() is
 * the rich text box, main_ logs button pictures, and dialogs and message boxes are answered from
 * the dialogs_ and boxes_ queues. Each test sets text, selects part of it, runs a command, and
 * checks both the box's formatting and what the command showed or asked. A dialog with nothing
 * queued counts as cancelled, which the colour, open and print tests rely on. Clipboard commands
 * are queued to the editor and take effect only after events are processed. Every command raises
 * error 91 when there is no main window.
 */
#include "core/richtext_commands.h"

#include "platform/vb/error.h"
#include "tests/core_editor/editor_fixture.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QLineEdit>
#include <QTreeWidget>

#include <functional>

namespace {

using namespace Qt::StringLiterals;
using core::ButtonBar;
using editortest::EditorTest;
using forms::DialogAnswer;

// --- Alignment ---------------------------------------------------------------------------------

struct AlignmentCase {
    // Passed to SetAlignment as is: 0, 1 and 2 pick left, centre and right, and the cases with 3
    // and -1 show that out-of-range values do nothing.
    int16_t argument;
    std::optional<forms::RtfAlignment> alignment;  // none: nothing changes
    QStringList pictures;                          // left, centre, right
};

class SetAlignmentTest : public EditorTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(SetAlignmentTest, ShowsTheButtonsAndAlignsTheSelectedParagraphs) {
    const AlignmentCase& c = GetParam();
    box().setText(u"one\ntwo\nthree"_s);
    select(u"one\ntwo"_s);
    QWidget anyWindow;  // the window argument is not used
    core::SetAlignment(&anyWindow, c.argument);
    // For an out-of-range argument no picture is logged, and the selection keeps the left
    // alignment that new text starts with.
    if (!c.alignment) {
        EXPECT_TRUE(main_.pictureLog().isEmpty());
        EXPECT_EQ(box().selAlignment(), forms::rtfLeft);
        return;
    }
    // Each log entry holds "A", the button's index and its picture key: "_d" marks the pressed
    // button and "_u" the released ones.
    EXPECT_EQ(main_.pictureLog(), (QStringList{"A 0 " + c.pictures[0], "A 1 " + c.pictures[1], "A 2 " + c.pictures[2]}))
        << "left, centre, right in this order";
    EXPECT_EQ(box().selAlignment(), c.alignment);
    // Only the selected paragraphs change; "three" was outside the selection and stays
    // left-aligned.
    select(u"three"_s);
    EXPECT_EQ(box().selAlignment(), forms::rtfLeft);
}

INSTANTIATE_TEST_SUITE_P(Arguments, SetAlignmentTest,
                         ::testing::Values(AlignmentCase{0, forms::rtfLeft, {"left_d", "center_u", "right_u"}},
                                           AlignmentCase{1, forms::rtfCenter, {"left_u", "center_d", "right_u"}},
                                           AlignmentCase{2, forms::rtfRight, {"left_u", "center_u", "right_d"}},
                                           AlignmentCase{3, std::nullopt, {}}, AlignmentCase{-1, std::nullopt, {}}));

// --- Bold, italic, underline -------------------------------------------------------------------

struct StyleCase {
    const char* name;
    // The command under test, which takes a window and an optional force; these tests always pass
    // a null window.
    void (*toggle)(QWidget*, const vb::Variant&);
    // Reads the selection's style, giving nullopt when only part of the selection has it.
    std::optional<bool> (forms::RichTextBox::*get)() const;
    void (forms::RichTextBox::*set)(bool);
    // Index of the style's button on the FontStyle bar; its picture is checked after each toggle.
    int button;
};

class ToggleStyleTest : public EditorTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(ToggleStyleTest, MixedBecomesWhollyOnThenOff) {
    const StyleCase& c = GetParam();
    const QString pressed = QString::fromLatin1(c.name) + "_d";
    const QString released = QString::fromLatin1(c.name) + "_u";
    box().setText(u"partly styled text"_s);
    select(u"styled"_s);
    (box().*c.set)(true);
    select(u"partly styled"_s);
    // Only "styled" carries the style, so the wider selection is mixed, which is the state the
    // toggle is tested from.
    ASSERT_EQ((box().*c.get)(), std::nullopt);

    // From the mixed state, the first toggle sets the style on the whole selection and shows the
    // button pressed; the next toggle clears it.
    c.toggle(nullptr, {});
    EXPECT_EQ((box().*c.get)(), true);
    EXPECT_EQ(main_.shown(ButtonBar::FontStyle, c.button), pressed);
    c.toggle(nullptr, {});
    EXPECT_EQ((box().*c.get)(), false);
    EXPECT_EQ(main_.shown(ButtonBar::FontStyle, c.button), released);
    c.toggle(nullptr, vb::Variant::null());  // Null counts as no force
    EXPECT_EQ((box().*c.get)(), true);
}

TEST_P(ToggleStyleTest, ForceKeepsItOn) {
    const StyleCase& c = GetParam();
    box().setText(u"all styled"_s);
    select(u"all styled"_s);
    (box().*c.set)(true);
    // With the style already on everywhere, a true force leaves it on instead of toggling it off.
    c.toggle(nullptr, true);
    EXPECT_EQ((box().*c.get)(), true);
    EXPECT_EQ(main_.shown(ButtonBar::FontStyle, c.button), QString::fromLatin1(c.name) + "_d");
    c.toggle(nullptr, false);  // a false force toggles as none does
    EXPECT_EQ((box().*c.get)(), false);
}

INSTANTIATE_TEST_SUITE_P(Styles, ToggleStyleTest,
                         ::testing::Values(StyleCase{"bold", core::ToggleBold, &forms::RichTextBox::selBold,
                                                     &forms::RichTextBox::setSelBold, 0},
                                           StyleCase{"italic", core::ToggleItalic, &forms::RichTextBox::selItalic,
                                                     &forms::RichTextBox::setSelItalic, 1},
                                           StyleCase{"underline", core::ToggleUnderline,
                                                     &forms::RichTextBox::selUnderline,
                                                     &forms::RichTextBox::setSelUnderline, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Bullets -----------------------------------------------------------------------------------

TEST_F(EditorTest, BulletsOnForMixedParagraphsAndOffToPlainOnes) {
    // A page as WordPad writes bullets: hanging from 720 twips.
    box().setTextRtf(
        "{\\rtf1\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-720\\li720 one\\par"
        "\\pard two\\par three\\par}");
    select(u"one\ntwo"_s);
    // Only "one" carries a bullet, so the two-paragraph selection is mixed.
    ASSERT_EQ(box().selBullet(), std::nullopt);
    // Mixed turns bullets on for both paragraphs. Bullets have no button, so the picture log stays
    // empty.
    core::ToggleBullet(nullptr);
    EXPECT_EQ(box().selBullet(), true);
    EXPECT_TRUE(main_.pictureLog().isEmpty()) << "no button changes";

    core::ToggleBullet(nullptr);
    EXPECT_EQ(box().selBullet(), false);
    // Turning bullets off also removes the hanging first-line offset that the bulleted paragraph
    // had.
    EXPECT_EQ(box().selHangingIndent(), 0);
    EXPECT_EQ(box().selIndent(), std::nullopt) << "each paragraph keeps its own indent";
    select(u"two"_s);
    EXPECT_EQ(box().selIndent(), 0);
    select(u"three"_s);
    EXPECT_EQ(box().selBullet(), false) << "untouched";
}

// --- Colours -----------------------------------------------------------------------------------

TEST_F(EditorTest, ColourDialogSetsTextOrBackgroundAndCancelChangesNothing) {
    box().setText(u"红色 text"_s);
    select(u"红色"_s);
    // Answers are used in order: red for the first text-colour dialog and cancel for the second,
    // so the second call must leave red in place.
    dialogs_.answer(DialogAnswer::colour(vb::rgb(255, 0, 0))).answer(DialogAnswer::cancel());
    core::ChooseTextColor();
    EXPECT_EQ(box().selColor(), vb::rgb(255, 0, 0));
    core::ChooseTextColor();
    EXPECT_EQ(box().selColor(), vb::rgb(255, 0, 0));
    ASSERT_EQ(dialogs_.count(), 2);
    EXPECT_EQ(dialogs_.last().kind, forms::DialogKind::Color);
    EXPECT_EQ(dialogs_.last().flags, 0) << "no initial colour, basic view";

    dialogs_.answer(DialogAnswer::colour(vb::rgb(255, 255, 224)));
    // The back colour applies to the whole box, not to the selection, so the selected text keeps
    // its colour.
    core::ChooseBackColor();
    EXPECT_EQ(box().backColor(), vb::rgb(255, 255, 224));
    EXPECT_EQ(box().selColor(), vb::rgb(255, 0, 0)) << "the text keeps its colour";
    core::ChooseBackColor();  // cancelled
    EXPECT_EQ(box().backColor(), vb::rgb(255, 255, 224));
}

// --- Opening a file ----------------------------------------------------------------------------

class OpenRtfFileTest : public EditorTest {
protected:
    // Writes the content into the fixture's folder and returns the path. A failed open is
    // reported, but the path is still returned.
    QString write(const QString& name, const QByteArray& content) {
        QFile f(dir_.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }
    // Every test starts from known page text, so a cancelled or refused open shows up as that text
    // being unchanged.
    void SetUp() override { box().setText(u"previous page"_s); }
};

TEST_F(OpenRtfFileTest, RtfNamesInAnyCaseLoadWithoutAQuestion) {
    // The extension check ignores case: "NOTES.Rtf" loads just like "notes.rtf", with no message
    // box.
    for (const QString& name : {u"NOTES.Rtf"_s, u"notes.rtf"_s}) {
        // The bold control word only formats the name, so text() returns the plain characters, for
        // example "loaded NOTES.Rtf".
        const QString path = write(name, "{\\rtf1 loaded \\b " + name.toUtf8() + "}");
        dialogs_.answer(DialogAnswer::open(path));
        core::OpenRtfFile();
        EXPECT_EQ(box().text(), "loaded " + name);
        EXPECT_EQ(boxes_.count(), 0);
        EXPECT_FALSE(box().isHidden());
        EXPECT_FALSE(box().locked());
    }
    EXPECT_EQ(dialogs_.last().filter, u"Rich Text File (*.rtf)|*.rtf"_s);
}

TEST_F(OpenRtfFileTest, OtherNamesAskFirst) {
    const QString path = write(u"notes.txt"_s, "plain notes");
    // Two open answers and two message answers are queued: the first call uses one of each and
    // gets No, and the second call gets Yes.
    dialogs_.answer(DialogAnswer::open(path)).answer(DialogAnswer::open(path));
    boxes_.answer(vb::vbNo).answer(vb::vbYes);
    core::OpenRtfFile();
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, u"Do you want to open the file anyway?"_s);
    EXPECT_EQ(boxes_.last().title, u"This May Not Be A Rich Text File"_s);
    // Masks the buttons value down to its button-set part, so any other bits added to it do not
    // affect the comparison with Yes/No.
    EXPECT_EQ(boxes_.last().buttons & 7, vb::vbYesNo);
    EXPECT_EQ(box().text(), u"previous page"_s) << "No leaves the editor untouched";

    core::OpenRtfFile();
    EXPECT_EQ(box().text(), u"plain notes"_s);
}

TEST_F(OpenRtfFileTest, ReadOnlyChoiceLocksTheEditorAndOtherwiseLeavesItsState) {
    const QString path = write(u"a.rtf"_s, "{\\rtf1 locked}");
    // The second argument to open() is the dialog's read-only choice; the first answer ticks it
    // and the second leaves it off.
    dialogs_.answer(DialogAnswer::open(path, true)).answer(DialogAnswer::open(path, false));
    core::OpenRtfFile();
    EXPECT_TRUE(box().locked());
    core::OpenRtfFile();
    EXPECT_TRUE(box().locked()) << "a file opened without the option leaves the state as it was";
}

TEST_F(OpenRtfFileTest, CancelOrAFailedLoadKeepsThePageAndShowsTheEditor) {
    // Sets a title on the shared dialog control, so the test can check that the command does not
    // overwrite it.
    main_.dlgCommonDialog1().setDialogTitle(u"earlier title"_s);
    core::OpenRtfFile();  // nothing queued: cancelled
    EXPECT_EQ(box().text(), u"previous page"_s);
    EXPECT_EQ(dialogs_.last().title, u"earlier title"_s) << "the shared control keeps its title";

    // Loading a file that does not exist fails; the page keeps its text and no message is shown.
    dialogs_.answer(DialogAnswer::open(dir_.filePath("gone.rtf")));
    core::OpenRtfFile();
    EXPECT_EQ(box().text(), u"previous page"_s);
    EXPECT_FALSE(box().isHidden());
    EXPECT_EQ(boxes_.count(), 0) << "no message";
}

// --- Printing ----------------------------------------------------------------------------------

int pdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // Counts page objects. The pattern needs some character other than "s" after "/Page", so the
    // "/Pages" tree node is not counted. Returns 0 when the file cannot be opened.
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

class PrintRichTextTest : public EditorTest {
protected:
    void SetUp() override {
        QStringList lines;
        // 150 lines are enough to make the whole document need more than one page, while a single
        // line fits on one.
        for (int i = 0; i < 150; ++i) lines << QStringLiteral("line %1 命宫").arg(i);
        box().setText(lines.join(u'\n'));
    }
    QString pdf(const char* name) { return dir_.filePath(QString::fromLatin1(name)); }
};

TEST_F(PrintRichTextTest, WithASelectionTheChoiceIsPresetAndPrintsIt) {
    select(u"line 7 命宫"_s);
    // The printer answer gives the PDF path and whether the selection choice was taken.
    dialogs_.answer(DialogAnswer::printer(pdf("sel.pdf"), true));
    core::PrintRichText(main_.window(), &box());
    EXPECT_EQ(dialogs_.last().kind, forms::DialogKind::Printer);
    // 265 differs from the 264 used without a selection only by its lowest bit, which is set here
    // because text is selected.
    EXPECT_EQ(dialogs_.last().flags, 265);
    EXPECT_EQ(pdfPages(pdf("sel.pdf")), 1);
    EXPECT_EQ(boxes_.count(), 0);
}

TEST_F(PrintRichTextTest, PrintingEverythingClearsTheSelectionFirst) {
    select(u"line 7 命宫"_s);
    const int start = box().selStart();
    dialogs_.answer(DialogAnswer::printer(pdf("all.pdf"), false));
    core::PrintRichText(main_.window(), &box());
    EXPECT_GT(pdfPages(pdf("all.pdf")), 1);
    // Printing everything removes the selection before printing, so the whole text goes out.
    EXPECT_EQ(box().selLength(), 0);
    EXPECT_EQ(box().selStart(), start) << "the caret stays where the selection began";
}

TEST_F(PrintRichTextTest, WithoutASelectionTheChoiceIsNotOffered) {
    box().setSelStart(0);
    dialogs_.answer(DialogAnswer::printer(pdf("none.pdf"), true));
    core::PrintRichText(main_.window(), &box());
    EXPECT_EQ(dialogs_.last().flags, 264 | forms::cdlPDNoSelection);
    EXPECT_FALSE(QFile::exists(pdf("none.pdf"))) << "a selection choice without a selection prints nothing";
}

TEST_F(PrintRichTextTest, CancelIsSilentAndOtherFailuresAreReported) {
    core::PrintRichText(main_.window(), &box());  // cancelled
    EXPECT_EQ(boxes_.count(), 0);

    // A PDF path under a missing folder makes the printer fail. Unlike a cancel, this failure is
    // reported: error 482, in a box titled with the command's name.
    dialogs_.answer(DialogAnswer::printer(dir_.filePath("no/such/folder/x.pdf")));
    core::PrintRichText(main_.window(), &box());
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().title, u"CodeModule::PrintRichText"_s);
    EXPECT_TRUE(boxes_.last().text.startsWith(u"482 Printer error"_s)) << boxes_.last().text.toStdString();

    QWidget bare;  // a window without the dialog control
    // Without a dialog control on the window, the command reports error 730 instead of printing.
    core::PrintRichText(&bare, &box());
    ASSERT_EQ(boxes_.count(), 2);
    EXPECT_TRUE(boxes_.last().text.startsWith(u"730 "_s)) << boxes_.last().text.toStdString();
}

TEST_F(PrintRichTextTest, OtherWindowsPrintWithTheirOwnDialogControl) {
    QWidget enlarged;
    // Both controls are owned by the window that is their parent. The dialog control takes the
    // same name as the main window's control.
    new forms::CommonDialog(u"dlgCommonDialog1"_s, &enlarged);
    auto* txtFd = new forms::RichTextBox(u"TxtFd"_s, &enlarged);
    txtFd->setText(u"放大的文字"_s);
    dialogs_.answer(DialogAnswer::printer(pdf("fd.pdf")));
    core::PrintRichText(&enlarged, txtFd);
    EXPECT_EQ(pdfPages(pdf("fd.pdf")), 1);
    EXPECT_EQ(main_.dlgCommonDialog1().flags(), 0) << "the main window's control is not used";
}

// --- Font boxes --------------------------------------------------------------------------------

TEST_F(EditorTest, SyncFontCombosSelectsTheNameAndTheSize) {
    struct Case {
        QString size;
        int index;
    };
    // Each size is looked up in the size box. "11.5" lands on the same entry as "12", and " 9 pt"
    // is read despite its spaces and unit. Sizes that are not on the list, such as "72", "5.9",
    // "abc" or empty text, give -1.
    const Case cases[] = {{"6", 0},   {"12", 6},   {"10.5", 4}, {"11.5", 6},  {"70", 64},
                          {"72", -1}, {"5.9", -1}, {"abc", -1}, {" 9 pt", 3}, {"", -1}};
    QSignalSpy sizeClicks(&main_.cboSizeCombo(), &forms::ComboBox::clicked);
    for (const auto& c : cases) {
        // Each case starts from entry 30. No case expects 30, so every case changes the index and
        // must fire exactly one clicked signal, even when the new index is -1.
        main_.cboSizeCombo().setListIndex(30);
        sizeClicks.clear();
        core::SyncFontCombos(u"宋体"_s, c.size);
        EXPECT_EQ(main_.cboSizeCombo().listIndex(), c.index) << c.size.toStdString();
        EXPECT_EQ(sizeClicks.count(), c.index == 30 ? 0 : 1) << "the box's selection handler runs";
    }
    EXPECT_EQ(main_.cboFontCombo().text(), u"宋体"_s);
    core::SyncFontCombos(u"simsun"_s, u"12"_s);
    // The font name lookup is case-sensitive, so the box keeps the previous name.
    EXPECT_EQ(main_.cboFontCombo().text(), u"宋体"_s) << "a name differing in case is not found";
    core::SyncFontCombos(u"SimSun"_s, u"12"_s);
    EXPECT_EQ(main_.cboFontCombo().text(), u"SimSun"_s);
}

// --- Clipboard ---------------------------------------------------------------------------------

class ClipboardTest : public EditorTest {
protected:
    void SetUp() override {
        // The window is shown and made active so that setFocus can actually give widgets the focus
        // these tests assert.
        main_.window()->show();
        QApplication::setActiveWindow(main_.window());
    }
};

TEST_F(ClipboardTest, CommandsActInTheFocusedEditorAfterReturning) {
    box().setText(u"cut me here"_s);
    box().setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &box());
    select(u"cut me "_s);
    core::EditCut();
    EXPECT_EQ(box().text(), u"cut me here"_s) << "queued: nothing happens before the editor's events";
    QCoreApplication::processEvents();
    EXPECT_EQ(box().text(), u"here"_s);
    EXPECT_EQ(QApplication::clipboard()->text(), u"cut me "_s);

    // Puts the caret at the end of the text, so the paste appends the clipboard's text.
    box().setSelStart(static_cast<int>(box().text().size()));
    core::EditPaste();
    QCoreApplication::processEvents();
    EXPECT_EQ(box().text(), u"herecut me "_s);

    select(u"here"_s);
    core::EditCopy();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), u"here"_s);
}

TEST_F(ClipboardTest, CommandsActOnTheEditorWhenAnotherTextBoxHasTheFocus) {
    auto* other = new QLineEdit(u"other"_s, main_.window());
    other->show();
    other->setFocus();
    other->selectAll();
    ASSERT_EQ(QApplication::focusWidget(), other);
    box().setText(u"cut me here"_s);
    select(u"cut me "_s);
    core::EditCut();
    QCoreApplication::processEvents();
    // The cut reaches the editor even though the line edit has the focus, and the line edit's text
    // is left as it was.
    EXPECT_EQ(box().text(), u"here"_s);
    EXPECT_EQ(other->text(), u"other"_s);
    EXPECT_EQ(QApplication::clipboard()->text(), u"cut me "_s);
    core::EditPaste();
    QCoreApplication::processEvents();
    EXPECT_EQ(other->text(), u"other"_s);
    EXPECT_EQ(box().text(), u"cut me here"_s);
}

// Counts the keys a widget receives.
class KeyCounter : public QObject {
public:
    int keys = 0;
    // Counts key presses and shortcut overrides, and returns false so every event still reaches
    // the widget.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) ++keys;
        return false;
    }
};

TEST_F(ClipboardTest, ATreeWithTheFocusNeverSeesTheCut) {
    auto* tree = new QTreeWidget(main_.window());
    new QTreeWidgetItem(tree, {u"item"_s});
    tree->show();
    tree->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tree);
    KeyCounter counter;
    tree->installEventFilter(&counter);
    QApplication::clipboard()->setText(u"kept"_s);
    // With a tree focused, none of the three commands may touch it: no key reaches the tree, its
    // item stays, and the clipboard keeps its text.
    core::EditCut();
    core::EditCopy();
    core::EditPaste();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.keys, 0);
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), u"kept"_s);
}

// --- The main window and its pictures ------------------------------------------------------------

TEST(EditorCommands, WithoutAMainWindowTheyRaise91) {
    // A plain TEST without EditorTest, so no main window exists when each command runs.
    const std::function<void()> commands[] = {
        [] { core::SetAlignment(nullptr, 0); },
        [] { core::ToggleBold(nullptr); },
        [] { core::ToggleBullet(nullptr); },
        [] { core::ChooseTextColor(); },
        [] { core::OpenRtfFile(); },
        [] { core::SyncFontCombos("a", "9"); },
        [] { core::EditCopy(); },
    };
    for (const auto& command : commands) {
        try {
            command();
            // Reached only when the command returned normally instead of raising.
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 91);
        }
    }
}

TEST(ButtonPictures, TwelvePicturesPressedAndReleased) {
    // Each pair of picture keys must name PNG files in the source's data folder. Both images must
    // be 22 by 21 pixels, and the pressed one must use at most 16 colours and differ from its
    // released twin.
    for (const auto& keys : core::kButtonPictureKeys) {
        const QImage pressed(testenv::sourceDir() + "/data/pictures/" + keys.pressed + ".png");
        const QImage released(testenv::sourceDir() + "/data/pictures/" + keys.released + ".png");
        ASSERT_FALSE(pressed.isNull()) << keys.pressed;
        ASSERT_FALSE(released.isNull()) << keys.released;
        EXPECT_EQ(pressed.size(), QSize(22, 21)) << keys.pressed;
        EXPECT_EQ(released.size(), QSize(22, 21)) << keys.released;
        EXPECT_LE(pressed.colorCount(), 16) << keys.pressed;
        EXPECT_NE(pressed, released) << keys.pressed;
    }
}

}  // namespace

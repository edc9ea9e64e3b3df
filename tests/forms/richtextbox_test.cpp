/*
 * Tests the rich text editor control. The tests cover selection by position, and character and
 * paragraph formats that read as std::nullopt over text where they differ. They also cover indents
 * in twips, locking, loading and saving RTF and text files with their errors, printing, and key
 * and mouse events. The fixture owns one box named txtCode and a temporary folder for the files;
 * its helpers select text by position or by its first occurrence. HangGuard sets a time limit on
 * the layout tests of very tall pages: it ends the whole process if one of them never returns.
 */
#include "tests/support/error_number.h"
#include "tests/support/layout_mark.h"
#include "platform/forms/richtextbox.h"

#include "platform/forms/keycodes.h"
#include "platform/vb/codepage936.h"
#include "platform/vb/error.h"
#include "platform/vb/safe_file_writer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace {

using namespace Qt::StringLiterals;
using forms::RichTextBox;

using testenv::errorOf;

class RichTextBoxTest : public ::testing::Test {
protected:
    // The start is set before the length, because the length is counted from the current start.
    void select(int start, int length) {
        box_.setSelStart(start);
        box_.setSelLength(length);
    }
    // Selects the first occurrence of the text, measured in UTF-16 units, so a piece that appears
    // twice would select the earlier copy.
    void select(const QString& text) {
        select(static_cast<int>(box_.text().indexOf(text)), static_cast<int>(text.size()));
    }
    // A page of 150,000 lines of 37.5 points: some eleven million pixels, past Qt's layout limit.
    QString tallPage() {
        // In RTF, \fs gives the size in half points, so \fs75 is 37.5 points; each of the 150,000
        // paragraphs holds the single letter "a".
        const QString path = dir_.filePath(u"GREENNOTE1.rtf"_s);
        QFile page(path);
        EXPECT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}\\f0\\fs75 ");
        page.write(QByteArray("a\\par\n").repeated(150000));
        page.write("}");
        return path;
    }

    // Each test gets its own folder, which is removed together with the fixture.
    QTemporaryDir dir_;
    RichTextBox box_{u"txtCode"_s};
};

TEST_F(RichTextBoxTest, PositionsInTextSelectThatText) {
    // CRLF and a lone CR each become one newline, and the no-break space reads back as a plain
    // space. The emoji takes two UTF-16 units, which selLength counts.
    box_.setText(u"第一段 first\r\n第二段\u00A0second\rthird 😀 end"_s);
    EXPECT_EQ(box_.text(), u"第一段 first\n第二段 second\nthird 😀 end"_s);
    for (const QString& piece : {u"first"_s, u"第二段"_s, u"second\nthird"_s, u"😀 end"_s}) {
        select(piece);
        EXPECT_EQ(box_.selText(), piece);
        EXPECT_EQ(box_.selLength(), piece.size());
    }
    // A start past the end is clamped to the end, and so is a length that runs past it.
    box_.setSelStart(1000);
    EXPECT_EQ(box_.selStart(), box_.text().size()) << "the caret is clamped to the end";
    select(0, 1000);
    EXPECT_EQ(box_.selLength(), box_.text().size());
    // A negative length raises error 380.
    EXPECT_EQ(errorOf([&] { box_.setSelLength(-1); }), 380);

    select(u"first"_s);
    // Line breaks in inserted text are normalised too, so the inserted CRLF reads back as a single
    // newline.
    box_.setSelText(u"1st\r\nline"_s);
    EXPECT_EQ(box_.text(), u"第一段 1st\nline\n第二段 second\nthird 😀 end"_s);
}

// A setter and getter given as member pointers, so that one test body checks each of the four
// character styles.
struct StyleProperty {
    const char* name;
    void (RichTextBox::*set)(bool);
    std::optional<bool> (RichTextBox::*get)() const;
};

class RichTextBoxStyles : public RichTextBoxTest, public ::testing::WithParamInterface<StyleProperty> {};

TEST_P(RichTextBoxStyles, TrueFalseOrMixedOverTheSelection) {
    const auto [name, set, get] = GetParam();
    box_.setText(u"plain styled 中文"_s);
    select(u"styled"_s);
    (box_.*set)(true);
    // The getter gives true or false when the whole selection agrees, and std::nullopt when part
    // of it differs.
    EXPECT_EQ((box_.*get)(), true) << name;
    select(u"plain"_s);
    EXPECT_EQ((box_.*get)(), false) << name;
    select(u"plain styled"_s);
    EXPECT_EQ((box_.*get)(), std::nullopt) << name << " is mixed";

    (box_.*set)(true);  // a mixed selection set wholly
    EXPECT_EQ((box_.*get)(), true) << name;
    (box_.*set)(false);
    EXPECT_EQ((box_.*get)(), false) << name;

    // With nothing selected the caret's format is read and set, and typing uses it.
    box_.setSelStart(static_cast<int>(box_.text().size()));
    (box_.*set)(true);
    EXPECT_EQ((box_.*get)(), true) << name;
    // The typed letter takes the caret's format, which the selection of that last character then
    // shows.
    QTest::keyClicks(&box_, "x");
    select(static_cast<int>(box_.text().size()) - 1, 1);
    EXPECT_EQ(box_.selText(), "x");
    EXPECT_EQ((box_.*get)(), true) << name;
}

// The parameter's name is used as the test name's suffix, giving names such as
// Styles/RichTextBoxStyles.TrueFalseOrMixedOverTheSelection/bold.
INSTANTIATE_TEST_SUITE_P(
    Styles, RichTextBoxStyles,
    ::testing::Values(StyleProperty{"bold", &RichTextBox::setSelBold, &RichTextBox::selBold},
                      StyleProperty{"italic", &RichTextBox::setSelItalic, &RichTextBox::selItalic},
                      StyleProperty{"underline", &RichTextBox::setSelUnderline, &RichTextBox::selUnderline},
                      StyleProperty{"strikethru", &RichTextBox::setSelStrikethru, &RichTextBox::selStrikethru}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RichTextBoxTest, FontNameSizeAndColourReadMixedWhenTheyDiffer) {
    box_.setText(u"宋体 text and more"_s);
    // The first seven units are "宋体 text". The later selection "text and more" covers formatted
    // and unformatted text, so each value there reads as mixed.
    select(0, 7);
    box_.setSelFontName(u"宋体"_s);
    box_.setSelFontSize(10.5);
    box_.setSelColor(vb::rgb(255, 0, 0));
    EXPECT_EQ(box_.selFontName(), u"宋体"_s);
    EXPECT_EQ(box_.selFontSize(), 10.5);
    EXPECT_EQ(box_.selColor(), vb::rgb(255, 0, 0));

    select(u"text and more"_s);
    EXPECT_EQ(box_.selFontName(), std::nullopt);
    EXPECT_EQ(box_.selFontSize(), std::nullopt);
    EXPECT_EQ(box_.selColor(), std::nullopt);

    // The untouched text reads as the document's default font family and the palette's text
    // colour.
    select(u"more"_s);
    EXPECT_EQ(box_.selFontName(), box_.document()->defaultFont().family());
    EXPECT_EQ(box_.selColor(), vb::fromQColor(box_.palette().color(QPalette::Text)));

    box_.setSelFontName(QString());  // an empty name (a font not in the list) keeps the font
    EXPECT_EQ(box_.selFontName(), box_.document()->defaultFont().family());
    // Each of these sizes raises error 380 and leaves the font as it was.
    for (double bad : {0.0, -3.0, 1639.0}) EXPECT_EQ(errorOf([&] { box_.setSelFontSize(bad); }), 380) << bad;
}

TEST_F(RichTextBoxTest, AlignmentAndBulletsOverTheSelectedParagraphs) {
    box_.setText(u"one\ntwo\nthree"_s);
    select(u"two"_s);
    // Alignment and bullets apply to the whole paragraphs the selection touches, here only "two".
    box_.setSelAlignment(forms::rtfCenter);
    box_.setSelBullet(true);
    EXPECT_EQ(box_.selAlignment(), forms::rtfCenter);
    EXPECT_EQ(box_.selBullet(), true);

    select(u"one\ntwo"_s);
    // The selection spans a centred, bulleted paragraph and a plain one, so both values read as
    // mixed.
    EXPECT_EQ(box_.selAlignment(), std::nullopt);
    EXPECT_EQ(box_.selBullet(), std::nullopt);
    select(u"three"_s);
    EXPECT_EQ(box_.selAlignment(), forms::rtfLeft);
    EXPECT_EQ(box_.selBullet(), false);

    select(0, static_cast<int>(box_.text().size()));
    box_.setSelAlignment(forms::rtfRight);
    box_.setSelBullet(true);
    EXPECT_EQ(box_.selAlignment(), forms::rtfRight);
    EXPECT_EQ(box_.selBullet(), true);
    // Setting bullets over all three paragraphs puts them in the same list object rather than in
    // separate lists.
    EXPECT_EQ(box_.document()->begin().textList(), box_.document()->lastBlock().textList()) << "one list";

    box_.setSelBullet(false);
    EXPECT_EQ(box_.selBullet(), false);
    // Removing the bullets also removes the list's indent.
    EXPECT_EQ(box_.selIndent(), 0) << "the text moves back to the margin";
}

// A list marker is drawn in its paragraph's own format: it must have the text's size and colour
// when the bullets are set, and the page must look the same once saved and opened again.
TEST_F(RichTextBoxTest, BulletMarkersMatchTheirTextAndLookTheSameWhenReopened) {
    box_.resize(320, 160);
    box_.setText(u"紫微\n天府"_s);
    select(0, static_cast<int>(box_.text().size()));
    box_.setSelFontSize(20);
    box_.setSelColor(vb::rgb(0, 0, 255));
    box_.setSelBullet(true);
    // A paragraph's block character format is the one its marker is drawn with, so it must carry
    // the size and colour set on the text.
    for (QTextBlock b = box_.document()->begin(); b.isValid(); b = b.next()) {
        EXPECT_EQ(b.charFormat().fontPointSize(), 20) << b.text().toStdString();
        EXPECT_EQ(b.charFormat().foreground().color(), QColor(0, 0, 255)) << b.text().toStdString();
    }
    box_.setSelStart(0);
    // The caret is moved to the start so that both grabs show the same caret and selection state.
    const QImage shown = box_.grab().toImage();

    const QString path = dir_.filePath("GREENNOTE8.rtf");
    box_.saveFile(path);
    // Given the same size, the reopened box must match the grab pixel for pixel.
    RichTextBox reopened;
    reopened.resize(box_.size());
    reopened.loadFile(path);
    reopened.setSelStart(0);
    EXPECT_EQ(reopened.grab().toImage(), shown) << "the markers and the text look as they did before the save";
}

TEST_F(RichTextBoxTest, IndentsInTwips) {
    box_.setText(u"one\ntwo"_s);
    select(u"one"_s);
    // The left margin holds the indent plus the hanging indent in pixels: (720 + 360) / 15 = 72.
    box_.setSelIndent(720);
    box_.setSelHangingIndent(360);
    box_.setSelRightIndent(150);
    EXPECT_EQ(box_.selIndent(), 720);
    EXPECT_EQ(box_.selHangingIndent(), 360);
    EXPECT_EQ(box_.selRightIndent(), 150);
    EXPECT_EQ(box_.document()->begin().blockFormat().leftMargin(), (720 + 360) / 15.0);
    // Moving the first line to the margin leaves the hanging indent as it was.
    box_.setSelIndent(0);
    EXPECT_EQ(box_.selIndent(), 0);
    EXPECT_EQ(box_.selHangingIndent(), 360) << "moving the first line keeps the hanging indent";

    select(u"one\ntwo"_s);
    EXPECT_EQ(box_.selHangingIndent(), std::nullopt);
    // Setting a hanging indent of 0 over both paragraphs makes them agree again, and the indent
    // reads 0 as well.
    box_.setSelHangingIndent(0);
    EXPECT_EQ(box_.selHangingIndent(), 0);
    EXPECT_EQ(box_.selIndent(), 0);
}

TEST_F(RichTextBoxTest, TabStopsOfTheSelectedParagraphs) {
    // \tx gives tab stops in twips: the first paragraph has stops at 720 and 1440, the second only
    // at 720, so a selection over both reads as mixed.
    box_.setTextRtf("{\\rtf1\\pard\\tx720\\tx1440 a\\tab b\\par\\pard\\tx720 c\\par}");
    select(u"a"_s);
    EXPECT_EQ(box_.selTabs(), (QList<int>{720, 1440}));
    select(u"b\nc"_s);
    EXPECT_EQ(box_.selTabs(), std::nullopt);
}

TEST_F(RichTextBoxTest, BackColorAndLocked) {
    EXPECT_EQ(box_.backColor(), vb::vbWindowBackground);
    box_.setBackColor(vb::rgb(255, 255, 0));
    EXPECT_EQ(box_.backColor(), vb::rgb(255, 255, 0));
    // BackColor is kept as the palette's Base colour.
    EXPECT_EQ(box_.palette().color(QPalette::Base), QColor(255, 255, 0));

    box_.setText("fixed");
    box_.setLocked(true);
    EXPECT_TRUE(box_.locked());
    box_.setSelStart(5);
    QTest::keyClicks(&box_, "typed");
    EXPECT_EQ(box_.text(), "fixed") << "the user cannot change a locked box";
    // Shift+Left from the end selects the final "d", which setSelText then replaces, giving
    // "fixeED".
    QTest::keyClick(&box_, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(box_.selLength(), 1) << "but can still select";
    box_.setSelText("ED");
    EXPECT_EQ(box_.text(), "fixeED") << "code can";
    box_.setLocked(false);
    // Once unlocked, typing goes in at the caret, which is after the inserted text.
    QTest::keyClicks(&box_, "!");
    EXPECT_EQ(box_.text(), "fixeED!");
}

TEST_F(RichTextBoxTest, RtfFilesRoundTripTheirFormats) {
    box_.setText(u"粗体 and plain"_s);
    select(u"粗体"_s);
    box_.setSelBold(true);
    box_.setSelFontName(u"宋体"_s);
    box_.setSelColor(vb::rgb(0, 0, 255));
    const QString path = dir_.filePath("GREENNOTE7.rtf");
    box_.saveFile(path);

    RichTextBox other;
    other.loadFile(path);
    EXPECT_EQ(other.fileName(), path);
    EXPECT_EQ(other.text(), u"粗体 and plain"_s);
    // A load leaves the caret at the start.
    EXPECT_EQ(other.selStart(), 0);
    other.setSelStart(0);
    other.setSelLength(2);
    EXPECT_EQ(other.selBold(), true);
    EXPECT_EQ(other.selFontName(), u"宋体"_s);
    EXPECT_EQ(other.selColor(), vb::rgb(0, 0, 255));
    EXPECT_FALSE(other.document()->isUndoAvailable()) << "loading starts a new undo history";
}

TEST_F(RichTextBoxTest, TextFilesInCodePage936OrUtf8) {
    const QString ansiPath = dir_.filePath("kli.txt");
    box_.setText(u"紫微\n第二行"_s);
    // In rtfText mode the plain text is written; newlines become CRLF and the text is encoded in
    // code page 936.
    box_.saveFile(ansiPath, forms::rtfText);
    QFile f(ansiPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vb::toCp936(u"紫微\r\n第二行"_s));
    f.close();

    const QString utf8Path = dir_.filePath("wide.txt");
    box_.setText(u"한국어 and 中文"_s);  // Hangul has no code in 936: written as UTF-8
    box_.saveFile(utf8Path, forms::rtfText);

    RichTextBox reader;
    reader.loadFile(ansiPath, forms::rtfText);
    EXPECT_EQ(reader.text(), u"紫微\n第二行"_s);
    reader.loadFile(utf8Path, forms::rtfText);
    EXPECT_EQ(reader.text(), u"한국어 and 中文"_s);
    reader.loadFile(ansiPath);  // an RTF load of a text file reads it as text
    EXPECT_EQ(reader.text(), u"紫微\n第二行"_s);
}

TEST_F(RichTextBoxTest, FileErrorsLeaveTheContentAndNameTheFile) {
    box_.setText("keep");
    const QString missing = dir_.filePath("missing.rtf");
    // The error numbers are 53 for a missing file, 75 for a folder given as a file, and 76 for a
    // save into a folder that does not exist.
    EXPECT_EQ(errorOf([&] { box_.loadFile(missing); }), 53);
    EXPECT_EQ(errorOf([&] { box_.loadFile(dir_.path()); }), 75) << "a folder is no file";
    EXPECT_EQ(box_.text(), "keep");
    EXPECT_EQ(errorOf([&] { box_.saveFile(dir_.filePath("no/such/folder/x.rtf")); }), 76);
    EXPECT_EQ(errorOf([&] { box_.saveFile(dir_.path()); }), 75);
    for (const auto& fail : std::initializer_list<std::function<void()>>{
             [&] { box_.loadFile(missing); }, [&] { box_.loadFile(dir_.path()); }, [&] { box_.saveFile(dir_.path()); }}) {
        try {
            fail();
            ADD_FAILURE();
        } catch (const vb::Error& e) {
            // The description is the error's own text, then ": ", then the path; every failing
            // path here lies inside the test folder.
            EXPECT_TRUE(e.description().startsWith(vb::runtimeErrorText(e.number()) + ": " + dir_.path()))
                << "the error's own text and the file: " << e.description().toStdString();
        }
    }
}

// Whether the file was read whole, so that saving over it loses nothing.
TEST_F(RichTextBoxTest, LoadTellsWhetherTheFileWasReadWhole) {
    const struct {
        const char* name;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"rtf", "{\\rtf1 a\\par b}", true},
        {"empty", "", true},
        {"cut off", "{\\rtf1 a\\par b", false},
        {"text after a stray brace", "{\\rtf1 a}b c", false},
        {"binary past the end", "{\\rtf1 a\\bin99 bc}", false},
        {"plain text", "just text\n", false},
        {"UTF-16", QByteArray("\xFF\xFE" "a\0b\0", 6), false},
    };
    // The tab distance is set once, before all the loads, and no load may reset it.
    const int tab = 123;
    box_.setTabStopDistance(tab);
    for (const auto& c : cases) {
        QFile f(dir_.filePath("page.rtf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        box_.loadFile(f.fileName());
        EXPECT_EQ(box_.loadedWhole(), c.whole) << c.name;
        EXPECT_FALSE(box_.document()->isModified()) << c.name;
        EXPECT_EQ(box_.tabStopDistance(), tab) << "the editor's settings stay: " << c.name;
    }
}

// Ends the test program when the work it guards does not end: a hang would otherwise hold the
// whole test run until its time runs out.
class HangGuard {
public:
    // The thread waits up to the limit for done_. The predicate keeps a spurious wake from
    // counting as done. When time runs out it prints the message and calls std::_Exit, which ends
    // the process without running destructors or exit handlers.
    HangGuard(std::chrono::seconds limit, const char* what)
        : thread_([this, limit, what] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "hung: %s\n", what);
                  std::_Exit(1);
              }
          }) {}
    // done_ is set under the lock before the notify, so that a wait that has not yet begun still
    // sees it; the join makes the thread finish before the members it uses go away.
    ~HangGuard() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }
    // The thread holds this, so a copy or an assignment would leave it pointing at the wrong
    // object.
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    // Declared last, so it starts only after the mutex, the condition and done_ are built.
    std::thread thread_;
};

// Qt's layout takes a page without end to stop at 8,388,607 pixels and looked for the next page
// forever below that: a long page hung the program once it had been laid out that far.
TEST_F(RichTextBoxTest, APageTallerThanQtsLayoutLimitIsLaidOutWhole) {
    const QString path = tallPage();
    // The guard lasts to the end of the test, covering the load, the resize and the wait below.
    const HangGuard guard(std::chrono::seconds(300), "laying out a page of 150,000 lines of 50 pixels");
    box_.resize(400, 300);
    box_.show();
    box_.loadFile(path);
    // A new width makes the editor lay the page out again, from the top down.
    box_.resize(500, 300);  // a new width: the editor lays the page out again
    // The editor lays a long page out bit by bit while the program waits for the user; the scroll
    // range follows.
    while (box_.verticalScrollBar()->maximum() < 150000 * 50) QApplication::processEvents();
    // The loop above exits only once the range passes 150,000 lines at 50 pixels, 7,500,000; the
    // document's own height must agree.
    EXPECT_GT(box_.document()->documentLayout()->documentSize().height(), 150000 * 50);
}

// The editor lays its page out again only for a new width to wrap at: neither a new height nor
// showing again after a resize while hidden (the tab away and back) does, however far down it shows.
TEST_F(RichTextBoxTest, APageIsLaidOutAgainOnlyForANewWidth) {
    // There are 2000 one-word paragraphs, then one long last paragraph of 40 repeats that wraps
    // over several lines. Its line count shows which width it was wrapped at.
    const QString path = dir_.filePath(u"GREENNOTE1.rtf"_s);
    {
        QFile page(path);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}\\f0 ");
        page.write(QByteArray("line\\par\n").repeated(2000));
        page.write(QByteArray("words in the last paragraph ").repeated(40));
        page.write("}");
    }
    box_.resize(400, 300);
    box_.show();
    box_.loadFile(path);
    // Moving to the end scrolls down, so that the last paragraph is laid out before it is
    // measured.
    box_.moveCursor(QTextCursor::End);
    QApplication::processEvents();
    const QTextBlock last = box_.document()->lastBlock();
    const int linesAt400 = last.layout()->lineCount();

    struct Change {
        const char* what;
        std::function<void()> change;
    };
    const Change sameWidth[] = {
        {"a new height", [&] { box_.resize(400, 450); }},
        {"a resize while hidden, shown again", [&] {
             box_.hide();
             box_.resize(400, 250);
             box_.show();
         }},
        {"hidden and shown again", [&] {
             box_.hide();
             box_.show();
         }},
    };
    for (const Change& c : sameWidth) {
        // Each change gets a new mark on the last paragraph; after the change, laidOutAgain tells
        // whether that paragraph was laid out again.
        const LayoutMark mark(last);
        ASSERT_TRUE(mark.isSet()) << c.what;
        c.change();
        QApplication::processEvents();
        EXPECT_FALSE(mark.laidOutAgain()) << c.what;
    }

    const LayoutMark mark(last);
    // A narrower width must lay the paragraph out again, into more lines than it had at 400.
    box_.resize(300, 250);
    QApplication::processEvents();
    EXPECT_TRUE(mark.laidOutAgain());
    EXPECT_EQ(box_.document()->pageSize().width(), box_.viewport()->width()) << "wrapped at the new width";
    EXPECT_GT(box_.document()->pageSize().height(), 0) << "on pages of a finite height";
    EXPECT_GT(last.layout()->lineCount(), linesAt400);
    // No line may be wider than the viewport it was wrapped for.
    for (int i = 0; i < last.layout()->lineCount(); ++i)
        EXPECT_LE(last.layout()->lineAt(i).naturalTextWidth(), box_.viewport()->width());
}

// A page scrolled to beyond Qt's layout limit shows again after a resize while hidden, and gives way
// to the next page, without Qt's layout of a page without end looking for the next page forever.
TEST_F(RichTextBoxTest, APageScrolledPastQtsLayoutLimitShowsAgainAndGivesWayToTheNext) {
    const QString path = tallPage();
    const HangGuard guard(std::chrono::seconds(300), "showing a page scrolled past 8,388,607 pixels again");
    box_.resize(400, 300);
    box_.show();
    box_.loadFile(path);
    box_.moveCursor(QTextCursor::End);
    QApplication::processEvents();
    // Moving to the end scrolls the view past 7,500,000 pixels, below the point the test's name
    // calls Qt's layout limit.
    ASSERT_GT(box_.verticalScrollBar()->value(), 150000 * 50);
    box_.hide();
    box_.resize(400, 250);
    box_.show();
    QApplication::processEvents();
    EXPECT_GT(box_.verticalScrollBar()->value(), 150000 * 50) << "shown again where it was";
    // Loading the file again must reset the view to the top rather than keep the old position.
    box_.loadFile(path);
    QApplication::processEvents();
    EXPECT_EQ(box_.verticalScrollBar()->value(), 0) << "the next page from its top";
}

// The box knows when it still holds a file as stored, so that showing it again needs no read; any
// change on either side, or another file, ends that.
TEST_F(RichTextBoxTest, HoldsAFileUntilTheContentOrTheFileChanges) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GREENNOTE1.rtf"));
    const QString other = dir.filePath(QStringLiteral("GREENNOTE2.rtf"));
    forms::RichTextBox box;
    EXPECT_FALSE(box.holdsFile(path));
    box.setText(QStringLiteral("第一页"));
    box.saveFile(path);
    EXPECT_TRUE(box.holdsFile(path)) << "what was just written is what the box holds";
    EXPECT_FALSE(box.holdsFile(other));

    // An edit of the content alone ends the hold.
    box.setSelText(QStringLiteral("改"));
    EXPECT_FALSE(box.holdsFile(path)) << "an edit";
    box.saveFile(path);
    box.document()->setModified(false);
    EXPECT_TRUE(box.holdsFile(path));
    box.setSelStart(0);
    box.setSelLength(1);
    box.setSelBold(true);
    EXPECT_FALSE(box.holdsFile(path)) << "a change of format";

    box.loadFile(path);
    EXPECT_TRUE(box.holdsFile(path));
    // The file is replaced with a copy of the same bytes, so the check does not go by the content
    // alone.
    ASSERT_TRUE(QFile::copy(path, other));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_FALSE(box.holdsFile(path)) << "the file replaced whole, even by the same bytes";

    box.loadFile(path);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // A single space appended in place, without replacing the file, also ends the hold.
        file.write(" ");
    }
    EXPECT_FALSE(box.holdsFile(path)) << "the file written in place";
    box.loadFile(path);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(box.holdsFile(path)) << "the file gone";

    box.setText(QStringLiteral("文本"));
    box.saveFile(other, forms::rtfText);
    EXPECT_FALSE(box.holdsFile(other)) << "a text file is no page the box reads back as it is";
}

TEST_F(RichTextBoxTest, ASavedPageKeepsItsModeAndAFullDiskIsSaidAsSuch) {
    const QString path = dir_.filePath("GREENNOTE3.rtf");
    box_.setText("first");
    box_.saveFile(path);
    // Read and write for the owner and read for the group; the second save must keep this mode.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    box_.setText("second");
    box_.saveFile(path);
    // The mask keeps the owner, group and other flags and drops the ReadUser, WriteUser and
    // ExeUser flags, which describe the current user rather than the file's mode.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, mode & 0x7077);

    // A hook that always returns false makes the writer fail; the failure is raised as error 61
    // with "Disk full: " and the path.
    vb::SafeFileWriter::setFaultHook([](const QString&, qint64) { return false; });
    box_.setText("third");
    try {
        box_.saveFile(path);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 61);
        EXPECT_EQ(e.description(), "Disk full: " + path);
    }
    // The hook is cleared, so that the following load and the later tests write normally.
    vb::SafeFileWriter::setFaultHook({});
    RichTextBox reader;
    reader.loadFile(path);
    EXPECT_EQ(reader.text(), "second") << "the page on disk stays whole";
}

// Counts the page objects in the PDF: the character after "Page" must not be "s", so that "/Type
// /Pages" is not counted. Returns -1 when the file cannot be opened.
int pdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

TEST_F(RichTextBoxTest, SelPrintPrintsTheSelectionOrEverything) {
    QStringList paragraphs;
    // 150 paragraphs, enough to run past one printed page.
    for (int i = 0; i < 150; ++i) paragraphs << QStringLiteral("paragraph %1 紫微斗数").arg(i);
    box_.setText(paragraphs.join(u'\n'));

    auto print = [&](const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath(name));
        box_.selPrint(printer);
        return pdfPages(dir_.filePath(name));
    };
    const int all = print("all.pdf");
    EXPECT_GT(all, 1);
    select(u"paragraph 3 紫微斗数"_s);
    EXPECT_EQ(print("selection.pdf"), 1);
    EXPECT_EQ(box_.selText(), u"paragraph 3 紫微斗数"_s) << "printing leaves the selection";

    QPrinter broken;
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(dir_.filePath("no/such/folder/x.pdf"));
    // An output file that cannot be written raises error 482.
    EXPECT_EQ(errorOf([&] { box_.selPrint(broken); }), 482);
}

TEST_F(RichTextBoxTest, PrintedPagesHaveUsualMargins) {
    box_.setText(u"紫微斗数"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_.filePath("margins.pdf"));
    // After selPrint, each margin must be at least 19.9 mm, so the 4 mm margins set here are
    // widened.
    printer.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);  // a printer's narrow default
    box_.selPrint(printer);
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
    for (double side : {m.left(), m.top(), m.right(), m.bottom()}) EXPECT_GE(side, 19.9);
}

TEST_F(RichTextBoxTest, KeyAndMouseEventsWithTheirCodes) {
    QSignalSpy down(&box_, &RichTextBox::keyDown);
    QSignalSpy up(&box_, &RichTextBox::keyUp);
    QSignalSpy mouseUp(&box_, &RichTextBox::mouseUp);
    QTest::keyClick(&box_, Qt::Key_Escape);
    ASSERT_EQ(down.count(), 1);
    // Escape arrives as vbKeyEscape in both keyDown and keyUp.
    EXPECT_EQ(down[0][0].toInt(), forms::vbKeyEscape);
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(up[0][0].toInt(), forms::vbKeyEscape);

    // The click lands 4 pixels in, which is reported in twips: 4 * 15 = 60.
    QTest::mouseClick(box_.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(4, 4));
    ASSERT_EQ(mouseUp.count(), 1);
    const auto args = mouseUp[0][0].value<forms::MouseArgs>();
    EXPECT_EQ(args.button, forms::vbLeftButton);
    EXPECT_EQ(args.shift, forms::vbShiftMask);
    EXPECT_EQ(args.x, 60);

    // A character committed by an input method ends like a key release.
    QInputMethodEvent commit;
    // The committed character is inserted, and keyUp is emitted with key code 0.
    commit.setCommitString(u"中"_s);
    QCoreApplication::sendEvent(&box_, &commit);
    EXPECT_EQ(box_.text(), u"中"_s);
    ASSERT_EQ(up.count(), 2);
    EXPECT_EQ(up[1][0].toInt(), 0);
}

}  // namespace

// The item-detail tabs: the reading panel without an item, the pages of an item in the editor, the
// tab switch, the save button and its pictures, and the page on screen saved before anything
// replaces it.
#include "core/code_item.h"
#include "core/globals.h"
#include "platform/forms/error_report.h"
#include "platform/forms/label.h"
#include "platform/forms/listview.h"
#include "platform/forms/richtextbox.h"
#include "tests/cases/case_fixture.h"
#include "tests/support/layout_mark.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using ItemDetailsTest = CaseWindowTest;

// Puts the caret at the end and sends real key events, so the editor sees typing and its document
// counts as changed.
void typeAtEnd(forms::RichTextBox& box, const QString& text) {
    box.setFocus();
    box.setSelStart(box.text().size());
    QTest::keyClicks(&box, text);
}

// With no item shown, the reading panel fills the area and ticks its timer, while the tabs, both
// pictures and the case list stay hidden.
TEST_F(ItemDetailsTest, WithoutAnItemTheReadingPanelTakesTheArea) {
    EXPECT_TRUE(panel().isVisible());
    EXPECT_TRUE(panel().Timer1()->isActive());
    EXPECT_FALSE(details().tbsTabs()->isVisible());
    EXPECT_FALSE(details().picPicture1()->isVisible());
    EXPECT_FALSE(details().picPicture2()->isVisible());
    EXPECT_FALSE(files().isVisible());
    EXPECT_EQ(details().Label1()->caption(), "");
    // The reading panel's scrolling text contains 紫微.
    EXPECT_TRUE(panel().txtScroll()->text().contains(QStringLiteral("紫微")));
}

TEST_F(ItemDetailsTest, TheTabsAndAnItemsNotebookPage) {
    QTabBar* tabs = details().tbsTabs();
    // Each tab carries its key in its data ("CODE" and "FILES"); other tests read that key as the
    // selected view.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "笔记本");
    EXPECT_EQ(tabs->tabData(0).toString(), "CODE");
    EXPECT_EQ(tabs->tabToolTip(0), "笔记");
    EXPECT_EQ(tabs->tabText(1), "紫微斗数");
    EXPECT_EQ(tabs->tabData(1).toString(), "FILES");
    EXPECT_EQ(tabs->tabToolTip(1), "紫微斗数");

    // Counts the ViewChanged emissions; showing an item must emit exactly one, with the view
    // number 1.
    QSignalSpy views(&details(), &library::CtlCodeDetails::ViewChanged);
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(panel().Timer1()->isActive());  // a hidden panel does not tick
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_TRUE(txtCode().isVisible());
    EXPECT_TRUE(details().picPicture1()->isVisible());
    EXPECT_FALSE(details().picPicture2()->isVisible());
    // The page path is the work folder's file GREENNOTE followed by the item key and ".rtf", here
    // GREENNOTE2.rtf.
    EXPECT_EQ(core::gCurrentRtfFile, workFile("GREENNOTE2.rtf"));
    EXPECT_FALSE(txtCode().text().trimmed().isEmpty());
    EXPECT_EQ(details().imgLabelKey(), "CODE");
    EXPECT_FALSE(details().imgLabel()->pixmap().isNull());
    // Index 2 of the image buttons is the save button used in later tests; its picture must be
    // loaded.
    EXPECT_FALSE(details().imgButtons()[2].pixmap().isNull());
    ASSERT_EQ(views.count(), 1);
    EXPECT_EQ(views[0][0].toInt(), 1);
    EXPECT_EQ(details().CurrentView(), 1);
}

TEST_F(ItemDetailsTest, ANewItemsFirstViewCreatesAnEmptyPage) {
    core::CCodeItem item;
    // Initialising with an empty key and committing gives the item a new key, and no page file
    // exists for it yet.
    item.Initialise(core::gWorkDB, QString());
    item.setDescription(QStringLiteral("新条目"));
    item.Commit();
    const QString page = workFile(QStringLiteral("GREENNOTE%1.rtf").arg(item.Key()));
    ASSERT_FALSE(QFile::exists(page));
    ASSERT_TRUE(window_->ShowItemDetails(item.Key()));
    EXPECT_TRUE(QFile::exists(page));
    EXPECT_EQ(txtCode().text(), "");
}

TEST_F(ItemDetailsTest, AnEditSurvivesTheCaseListTabAndBack) {
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
    typeAtEnd(txtCode(), QStringLiteral("Tab round trip"));
    // Leaving the notebook saves the page, as the file check at the end shows; the case list then
    // shows the second picture and starts the marquee timer.
    clickTab(1);
    EXPECT_EQ(details().selectedKey(), "FILES");
    EXPECT_FALSE(txtCode().isVisible());
    EXPECT_TRUE(files().isVisible());
    EXPECT_FALSE(details().picPicture1()->isVisible());
    EXPECT_TRUE(details().picPicture2()->isVisible());
    EXPECT_EQ(details().imgLabelKey(), "FILES");
    EXPECT_TRUE(details().TimerLeft()->isActive());
    clickTab(0);
    EXPECT_TRUE(txtCode().isVisible());
    EXPECT_TRUE(txtCode().isEnabled());
    EXPECT_TRUE(txtCode().text().contains(QStringLiteral("Tab round trip")));
    QFile file(workFile("GREENNOTE2.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Tab round trip"));
}

// Back from the case list the page is the one stored: read again only where its file changed
// meanwhile, and shown from its top either way.
TEST_F(ItemDetailsTest, BackFromTheCaseListThePageIsTheStoredOne) {
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
    // The document pointer is kept so the test can tell whether the page was read again, which
    // would replace the document.
    const QTextDocument* shown = txtCode().document();
    // The caret is moved to the end, so the check that selStart is 0 proves the page is shown from
    // its top again.
    txtCode().setSelStart(txtCode().text().size());
    clickTab(1);
    clickTab(0);
    EXPECT_EQ(txtCode().document(), shown) << "an unchanged page is not read again";
    EXPECT_EQ(txtCode().selStart(), 0);
    EXPECT_FALSE(txtCode().document()->isModified());

    clickTab(1);
    {
        // Another program writes the page meanwhile, in place, keeping its size.
        QFile file(workFile("GREENNOTE2.rtf"));
        // The new content is padded with spaces to the old size: with a 500-byte file, the 32-byte
        // page gets 468 spaces, so only the later modification time tells that the file changed.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray rtf = file.readAll();
        const QByteArray page = "{\\rtf1\\ansi Changed outside\\par}";
        ASSERT_GE(rtf.size(), page.size());
        rtf = page + QByteArray(rtf.size() - page.size(), ' ');
        ASSERT_TRUE(file.seek(0));
        ASSERT_EQ(file.write(rtf), rtf.size());
        // As a write a moment later leaves it (the clock the file system keeps is coarser than a
        // test's steps).
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
    }
    clickTab(0);
    // A changed file is read again on return to the notebook, so the editor shows the outside
    // text.
    EXPECT_EQ(txtCode().text().trimmed(), "Changed outside");
}

// Back from the case list the editor shows the page it holds as it was laid out: a long page
// scrolled to its end is not laid out again (which took seconds, or never ended beyond Qt's layout
// limit).
TEST_F(ItemDetailsTest, BackFromTheCaseListThePageIsNotLaidOutAgain) {
    {
        // A long page: 3000 paragraphs under a font table, each written as hex-escaped RTF
        // characters.
        QFile page(workFile("GREENNOTE2.rtf"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0 ");
        page.write(QByteArray("\\'c3\\'fc\\'b9\\'ac\\par\n").repeated(3000));
        page.write("}");
    }
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
    // Moving to the end and processing events makes the editor lay out the page down to its end.
    txtCode().moveCursor(QTextCursor::End);
    QApplication::processEvents();
    const QTextBlock last = txtCode().document()->lastBlock().previous();
    // Marks the block's current layout, so a later check can tell whether it was laid out again;
    // isSet confirms that the block had been laid out.
    const LayoutMark mark(last);
    ASSERT_TRUE(mark.isSet());
    clickTab(1);
    clickTab(0);
    // The same document must still be in the editor, and the marked block must not have been laid
    // out again.
    ASSERT_EQ(txtCode().document(), last.document()) << "the page is the one the editor held";
    EXPECT_FALSE(mark.laidOutAgain());
}

TEST_F(ItemDetailsTest, AnEditIsSavedWhenAnotherItemOrNoneIsShown) {
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
    typeAtEnd(txtCode(), QStringLiteral("Kept on item change"));
    // Showing another item saves the page on screen before the next page replaces it.
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("3")));
    EXPECT_EQ(core::gCurrentRtfFile, workFile("GREENNOTE3.rtf"));
    EXPECT_FALSE(txtCode().text().contains(QStringLiteral("Kept on item change")));
    typeAtEnd(txtCode(), QStringLiteral("Kept on no item"));
    // Showing no item saves the page of item 3 as well.
    ASSERT_TRUE(window_->ShowItemDetails(QString()));
    for (const char* page : {"GREENNOTE2.rtf", "GREENNOTE3.rtf"}) {
        QFile file(workFile(QString::fromLatin1(page)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // page[9] is the digit after "GREENNOTE", which tells the two pages apart: '2' for the
        // first page, '3' for the second.
        EXPECT_TRUE(file.readAll().contains(page[9] == '2' ? "Kept on item change" : "Kept on no item")) << page;
    }
    // Without an item nothing the editor holds is saved anywhere.
    EXPECT_EQ(details().shownPagePath(), "");
}

TEST_F(ItemDetailsTest, AFailedSaveIsReportedAndKeepsThePageOnScreen) {
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
    typeAtEnd(txtCode(), QStringLiteral("Not lost"));
    // The page's file can no longer be replaced: a folder stands in its place.
    const QString page = workFile("GREENNOTE2.rtf");
    // A folder at the page's path makes the save fail.
    ASSERT_TRUE(QFile::remove(page));
    ASSERT_TRUE(QDir().mkdir(page));

    boxes_.clear();
    // The failed save stops the switch: it returns false after one box naming
    // ctlCodeDetails::SaveCurrentPage, and item 2 with its typed text stays on screen.
    EXPECT_FALSE(window_->ShowItemDetails(QStringLiteral("3")));
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("ctlCodeDetails::SaveCurrentPage")));
    EXPECT_EQ(details().item()->Key(), "2");
    EXPECT_TRUE(txtCode().text().contains(QStringLiteral("Not lost")));

    // Nor does the tab switch go on.
    clickTab(1);
    // A tab switch also saves first; when that fails, the tab stays on CODE, a second box is shown
    // and the editor stays visible.
    EXPECT_EQ(details().selectedKey(), "CODE");
    EXPECT_EQ(boxes_.count(), 2);
    EXPECT_TRUE(txtCode().isVisible());

    // Once the file can be written again, the retry saves it.
    ASSERT_TRUE(QDir().rmdir(page));
    // Once the folder is gone the same call succeeds, and the text typed before the failure
    // reaches the file.
    EXPECT_TRUE(window_->ShowItemDetails(QStringLiteral("3")));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Not lost"));
}

// Pages the reader cannot read whole, and pages that are not RTF at all.
const struct {
    // The case's name labels the failure messages; the bytes are written as the page file.
    const char* name;
    QByteArray bytes;
} kDamagedPages[] = {
    {"text after a stray brace", "{\\rtf1 kept}lost unless kept\\par more}"},
    {"binary past the end", "{\\rtf1 kept\\bin999999 lost unless kept}"},
    {"plain text", "plain notes, no RTF\r\n"},
    {"UTF-16", QByteArray("\xFF\xFE" "a\0b\0", 6)},
    {"random bytes", QByteArray("\x01\x9c\xff\x00\x10\x80", 6)},
};

TEST_F(ItemDetailsTest, APageLeftAloneIsNeverWritten) {
    const QString page = workFile("GREENNOTE2.rtf");
    // Each damaged page is shown, left through a tab round trip, saved with the button and left
    // for another item, without any typing; its bytes must then be unchanged and no copy made.
    for (const auto& c : kDamagedPages) {
        ASSERT_TRUE(testenv::writeBytes(page, c.bytes));
        ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
        clickTab(1);
        clickTab(0);
        forms::ImageButton& save = details().imgButtons()[2];
        QTest::mouseClick(&save, Qt::LeftButton);
        ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("3")));
        EXPECT_EQ(testenv::bytesOf(page), c.bytes) << c.name;
        EXPECT_FALSE(QFile::exists(page + ".orig")) << c.name;
    }
}

TEST_F(ItemDetailsTest, ADamagedPageKeepsItsOriginalBesideItBeforeTheFirstSave) {
    const QString page = workFile("GREENNOTE2.rtf");
    // An edit to each damaged page, followed by a tab switch, is the first save: it must make one
    // copy named .orig with the old bytes and say so once in a box.
    for (const auto& c : kDamagedPages) {
        ASSERT_TRUE(testenv::writeBytes(page, c.bytes));
        ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
        typeAtEnd(txtCode(), QStringLiteral("edited"));
        boxes_.clear();
        clickTab(1);  // the first save
        ASSERT_EQ(boxes_.count(), 1) << c.name;
        EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("GREENNOTE2.rtf.orig"))) << boxes_.last().text.toStdString();
        EXPECT_EQ(testenv::bytesOf(page + ".orig"), c.bytes) << c.name;
        EXPECT_TRUE(testenv::bytesOf(page).contains("edited")) << c.name;
        // Later saves of the same showing make no further copy and say nothing more.
        clickTab(0);
        // A second edit and save in the same showing must add no box and leave the copy as it was.
        typeAtEnd(txtCode(), QStringLiteral(" again"));
        clickTab(1);
        EXPECT_EQ(boxes_.count(), 1) << c.name;
        EXPECT_EQ(testenv::bytesOf(page + ".orig"), c.bytes) << c.name;
        clickTab(0);
        // Showing no item ends this showing, and the copy is removed, so the next case starts
        // without one.
        ASSERT_TRUE(window_->ShowItemDetails(QString()));
        ASSERT_TRUE(QFile::remove(page + ".orig"));
    }
    // An earlier copy is never written over.
    ASSERT_TRUE(testenv::writeBytes(page, kDamagedPages[0].bytes));
    // An existing .orig holding "older" must stay as it is, so the new copy goes to .orig2
    // instead.
    ASSERT_TRUE(testenv::writeBytes(page + ".orig", "older"));
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
    typeAtEnd(txtCode(), QStringLiteral("edited"));
    ASSERT_TRUE(window_->ShowItemDetails(QString()));
    EXPECT_EQ(testenv::bytesOf(page + ".orig"), "older");
    EXPECT_EQ(testenv::bytesOf(page + ".orig2"), kDamagedPages[0].bytes);
}

TEST_F(ItemDetailsTest, APageThatLinksOutOfTheWorkFolderIsNeverWrittenThrough) {
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("precious.rtf");
    ASSERT_TRUE(testenv::writeBytes(outside, "{\\rtf1 precious}"));
    const QString page = workFile("GREENNOTE2.rtf");
    ASSERT_TRUE(QFile::remove(page));
    // The page becomes a symbolic link to a file outside the work folder.
    ASSERT_TRUE(QFile::link(outside, page));
    // And one whose target does not exist yet: the first view must not create it.
    const QString nowhere = elsewhere.filePath("created.rtf");
    const QString page3 = workFile("GREENNOTE3.rtf");
    ASSERT_TRUE(QFile::remove(page3));
    ASSERT_TRUE(QFile::link(nowhere, page3));

    // Reading through the link works: the outside text is shown and can be edited.
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
    EXPECT_TRUE(txtCode().text().contains(QStringLiteral("precious")));
    typeAtEnd(txtCode(), QStringLiteral(" edited"));
    // Leaving item 2 saves its page; the outside file must keep its bytes, while the link is
    // replaced by a regular file that holds the edit.
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("3")));
    EXPECT_EQ(testenv::bytesOf(outside), "{\\rtf1 precious}");
    EXPECT_FALSE(QFileInfo(page).isSymLink());
    EXPECT_TRUE(testenv::bytesOf(page).contains("precious edited"));
    // Showing item 3 created its empty page as a regular file in place of the link, and the link's
    // target was not created.
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_FALSE(QFileInfo(page3).isSymLink());
    EXPECT_TRUE(QFileInfo(page3).isFile());
}

TEST_F(ItemDetailsTest, APageThatIsAFolderIsReportedByItsFileName) {
    const QString page = workFile("GREENNOTE3.rtf");
    ASSERT_TRUE(QFile::remove(page));
    ASSERT_TRUE(QDir().mkdir(page));
    boxes_.clear();
    // As a click on its node shows it: through the window's error report.
    forms::reportErrors(QStringLiteral(" frmCodeLib::tvCodeItems_NodeClick"), [&] { window_->ShowItemDetails("3"); });
    // One box, whose text starts with error 75's message followed by the page path.
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.startsWith(QStringLiteral("75 Path/File access error: ") + page))
        << boxes_.last().text.toStdString();
}

// A page that is there but cannot be read locks the editor, so nothing is typed that could not be
// kept; the file is never written over; what a command still puts there (an insertion) goes to a
// recovery file that a box names.
TEST_F(ItemDetailsTest, APageThatCannotBeReadLocksTheEditorAndLosesNothingUnseen) {
    // One way to make a page that exists but cannot be read: make creates it at the given path,
    // and needsUser marks cases that only hold for a non-root user.
    struct Case {
        const char* what;
        bool (*make)(const QString& page);
        bool needsUser;  // permissions do not stop an administrator
    };
    const Case cases[] = {
        {"a folder", [](const QString& page) { return QDir().mkdir(page); }, false},
        {"a pipe", [](const QString& page) { return ::mkfifo(QFile::encodeName(page).constData(), 0600) == 0; }, false},
        {"no read permission",
         [](const QString& page) {
             // The file is written first and then left with write permission only, so reading it
             // fails.
             return testenv::writeBytes(page, "{\\rtf1 kept unread}") &&
                    QFile::setPermissions(page, QFileDevice::WriteOwner);
         },
         true},
    };
    const QString page = workFile("GREENNOTE3.rtf");
    for (const Case& c : cases) {
        // An effective user id of 0 is root, who reads past permissions, so the permission case is
        // skipped for root.
        if (c.needsUser && ::geteuid() == 0) continue;
        SCOPED_TRACE(c.what);
        // Removes what the previous case left at the path: rmdir for a folder, remove for a file
        // or pipe.
        if (QFileInfo(page).isDir()) QDir().rmdir(page);
        else QFile::remove(page);
        ASSERT_TRUE(c.make(page));
        // A snapshot of what was made, so the checks below can prove the page was never replaced
        // or grown.
        const QFileInfo made(page);
        boxes_.clear();
        forms::reportErrors(QStringLiteral(" frmCodeLib::tvCodeItems_NodeClick"), [&] { window_->ShowItemDetails("3"); });
        ASSERT_EQ(boxes_.count(), 1);
        EXPECT_TRUE(boxes_.last().text.contains(page)) << boxes_.last().text.toStdString();
        EXPECT_TRUE(txtCode().locked());
        EXPECT_EQ(details().unreadPagePath(), page);
        typeAtEnd(txtCode(), QStringLiteral("typed into nothing"));
        EXPECT_FALSE(txtCode().text().contains(QStringLiteral("typed"))) << "the editor takes no typing";

        // A command's way in, as the Insert menu's: the text goes to a recovery file, and the user is
        // told where.
        txtCode().setSelText(QStringLiteral("inserted by a command"));
        boxes_.clear();
        ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
        ASSERT_EQ(boxes_.count(), 1);
        const QString text = boxes_.last().text;
        EXPECT_TRUE(text.contains(QStringLiteral("GREENNOTE3.rtf"))) << text.toStdString();
        // The recovery path is the text between the last opening quote and the closing quote after
        // it; for "… “/work/a.rtf”" this gives "/work/a.rtf".
        const QString kept = text.section(QStringLiteral("“"), -1).section(QStringLiteral("”"), 0, 0);
        EXPECT_TRUE(testenv::bytesOf(kept).contains("inserted by a command")) << text.toStdString();
        EXPECT_FALSE(txtCode().locked()) << "a page that is read whole can be edited";
        EXPECT_EQ(details().unreadPagePath(), "");
        EXPECT_EQ(QFileInfo(page).isDir(), made.isDir()) << "the page is never written over";
        EXPECT_EQ(QFileInfo(page).isFile(), made.isFile());
        // A size equal to the one at creation shows that nothing was appended to the unreadable
        // page.
        EXPECT_EQ(QFileInfo(page).size(), made.size());

        // Nothing more is kept, or said, for text already kept.
        boxes_.clear();
        // A third item after the recovery shows no further box, so text already kept is neither
        // kept nor reported again.
        ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("4")));
        EXPECT_EQ(boxes_.count(), 0);
        // Restores read permission, so the next case and the fixture can remove the file.
        QFile::setPermissions(page, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(ItemDetailsTest, TheSaveButtonWritesThePageAndKeepsTheCaret) {
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
    typeAtEnd(txtCode(), QStringLiteral("Saved by button"));
    // The caret is placed at 3; a save with the button must leave it there.
    txtCode().setSelStart(3);
    // mnuInsert is hidden first, so the check below proves that the save button shows it again.
    window_->menuEntry(QStringLiteral("mnuInsert"))->setVisible(false);
    forms::ImageButton& save = details().imgButtons()[2];
    QTest::mouseClick(&save, Qt::LeftButton);
    EXPECT_EQ(txtCode().selStart(), 3);
    EXPECT_TRUE(window_->menuEntry(QStringLiteral("mnuInsert"))->isVisible());
    QFile file(workFile("GREENNOTE2.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Saved by button"));
}

TEST_F(ItemDetailsTest, ButtonPicturesFollowTheLeftButton) {
    struct Case {
        int index;
        const char* pressed;
        const char* released;
    };
    // Each case is a button index with the keys of its pressed and released pictures.
    for (const Case& c : {Case{1, "new_d", "new_u"}, Case{2, "save_d", "save_u"}, Case{3, "cut_d", "cut_u"},
                          Case{4, "wordb_d", "wordf_u"}, Case{5, "backcolor_d", "backcolor_u"}}) {
        forms::ImageButton& button = details().imgButtons()[c.index];
        // A right-button press leaves the released picture; only the left button switches to the
        // pressed one.
        details().imgButtons_MouseDown(c.index, Qt::RightButton);
        EXPECT_EQ(button.shownKey(), c.released);
        QTest::mousePress(&button, Qt::LeftButton);
        EXPECT_EQ(button.shownKey(), c.pressed);
        QTest::mouseRelease(&button, Qt::LeftButton);
        EXPECT_EQ(button.shownKey(), c.released);
    }
}

TEST_F(ItemDetailsTest, ClosingTheWindowSavesThePage) {
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
    typeAtEnd(txtCode(), QStringLiteral("Saved at close"));
    const QString page = workFile("GREENNOTE2.rtf");
    // Closing the main window must save the edited page.
    window_->close();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Saved at close"));
}

TEST_F(ItemDetailsTest, TheMarqueeTurnsAtTheCaptionsEdges) {
    ASSERT_TRUE(window_->ShowItemDetails(QStringLiteral("2")));
    clickTab(1);
    forms::Label* scroll = details().LblScroll();
    forms::Label* caption = details().Label1();
    int lastX = scroll->x();
    bool movedRight = false, movedLeft = false;
    // Ticks the marquee by calling the timer handler directly, up to 2000 times or until it has
    // moved both ways; x must stay between 0 and max(0, caption width − label width).
    for (int i = 0; i < 2000 && !(movedRight && movedLeft); ++i) {
        details().TimerLeft_Timer();
        EXPECT_GE(scroll->x(), 0);
        // For a caption 300 wide and a label 120 wide the label stays within x 0 to 180; when the
        // label is wider than the caption, the bound is 0.
        EXPECT_LE(scroll->x(), std::max(0, caption->width() - scroll->width()));
        movedRight |= scroll->x() > lastX;
        movedLeft |= scroll->x() < lastX;
        lastX = scroll->x();
    }
    // Turning at both edges is required only when the caption is wider than the label; otherwise
    // the label has no room to move.
    if (caption->width() > scroll->width()) {
        EXPECT_TRUE(movedRight && movedLeft);
    }
    // A click on the marquee stops its timer, and a second click starts it again.
    QTest::mouseClick(scroll, Qt::LeftButton);
    EXPECT_FALSE(details().TimerLeft()->isActive());
    QTest::mouseClick(scroll, Qt::LeftButton);
    EXPECT_TRUE(details().TimerLeft()->isActive());
}

}  // namespace

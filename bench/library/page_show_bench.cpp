// Showing a page in the library's editor: a page of a million short paragraphs, plain, empty or each
// with a bold run (goal 5 s), and ordinary pages of about 300 KB (well under a second). In a bare
// editor, timed from reading the file to the editor having drawn itself once; and in the library
// window as a user opens it, timed from the click on its item in the tree (or on its tab) to the
// editor having drawn itself once. Back on the page's tab the page shows at once (goal 1 s), wherever
// it was scrolled to.
#include "core/folder_copy.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/work_database.h"
#include "library/ctl_code_details.h"
#include "library/frm_code_lib.h"
#include "platform/dao/dao.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/richtextbox.h"
#include "platform/vb/folders.h"
#include "platform/vb/msgbox.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray header() {
    return QByteArray("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                      "{\\colortbl;\\red192\\green0\\blue0;\\red0\\green0\\blue160;}\\f0\\fs24 ");
}

// A million paragraphs of one letter each (six bytes), empty (five bytes), or of the text given.
QByteArray millionParagraphs(QByteArrayView text = "a") {
    const QByteArray paragraph = text.toByteArray() + "\\par\n";
    QByteArray rtf = header();
    rtf.reserve(rtf.size() + paragraph.size() * 1'000'000 + 1);
    for (int i = 0; i < 1'000'000; ++i) rtf += paragraph;
    rtf += '}';
    return rtf;
}

// "紫微星入命宫，主贵气，逢左辅右弼同宫则更吉。" in code page 936: 22 characters.
constexpr char kSentence[] = "\\'d7\\'cf\\'ce\\'a2\\'d0\\'c7\\'c8\\'eb\\'c3\\'fc\\'b9\\'ac\\'a3\\'ac\\'d6\\'f7\\'b9"
                             "\\'f3\\'c6\\'f8\\'a3\\'ac\\'b7\\'ea\\'d7\\'f3\\'b8\\'a8\\'d3\\'d2\\'e5\\'f6\\'cd\\'ac"
                             "\\'b9\\'ac\\'d4\\'f2\\'b8\\'fc\\'bc\\'aa\\'a1\\'a3";

// One paragraph of a million Chinese characters.
QByteArray millionCharacterParagraph() {
    QByteArray rtf = header();
    rtf += QByteArray(kSentence).repeated(1'000'000 / 22 + 1);
    rtf += "\\par}";
    return rtf;
}

// Notes as users write them: paragraphs of Chinese text in code page 936 with bold, coloured and
// larger runs, a bullet list now and then.
QByteArray ordinaryPage(qsizetype size) {
    const QByteArray sentence = kSentence;
    QByteArray rtf = header();
    for (int i = 0; rtf.size() < size; ++i) {
        if (i % 10 == 0) rtf += "\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li720 ";
        else rtf += "\\pard ";
        rtf += sentence;
        rtf += "{\\b\\cf1 ";
        rtf += sentence;
        rtf += "}{\\fs32\\cf2 ";
        rtf += sentence;
        rtf += "}";
        rtf += sentence;
        rtf += sentence;
        rtf += "\\par\r\n";
    }
    rtf += '}';
    return rtf;
}

class PageFile {
public:
    explicit PageFile(const QByteArray& rtf) {
        QFile f(dir_.filePath(QStringLiteral("GREENNOTE1.rtf")));
        if (!f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size()) qFatal("cannot write the page");
        path_ = f.fileName();
    }
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

void showPage(benchmark::State& state, const QByteArray& rtf) {
    PageFile page(rtf);
    auto box = std::make_unique<forms::RichTextBox>(QStringLiteral("txtCode"));
    box->resize(800, 600);
    box->show();
    QApplication::processEvents();
    for (auto _ : state) {
        box->loadFile(page.path());
        box->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        box->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(rtf.size());
}

void BM_ShowMillionParagraphPage(benchmark::State& state) { showPage(state, millionParagraphs()); }
BENCHMARK(BM_ShowMillionParagraphPage)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ShowOrdinaryPage(benchmark::State& state) { showPage(state, ordinaryPage(300 * 1024)); }
BENCHMARK(BM_ShowOrdinaryPage)->Unit(benchmark::kMillisecond);

// A library folder holding the shipped database with two items of its own: one whose page is the page
// under test, one with an empty page to click between runs. The library window opens it at its start,
// as the library used last.
class LibraryWithPage {
public:
    explicit LibraryWithPage(const QByteArray& rtf) {
        // The first start's own library is made first, so that the start opens this one.
        core::SetUpLibraryFolders();
        const QString database = dir_.filePath(QStringLiteral("dirovovivov.mdb"));
        QFile::copy(vb::joinPath(vb::programFolder(), QStringLiteral("dirovovivov.mdb")), database);
        QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        dao::Database db = dao::DBEngine::defaultWorkspace().openDatabase(database);
        db.execute(QStringLiteral("delete from codeitems"));
        for (const char16_t* name : {u"大页面", u"空页面"})
            db.execute(QStringLiteral("insert into codeitems (parentid, description) values (0, ?)"), {QString::fromUtf16(name)});
        dao::Recordset rs = db.openRecordset(QStringLiteral("select min(id), max(id) from codeitems"), dao::dbOpenSnapshot);
        bigKey_ = QString::number(rs.field(0).value().toLong());
        emptyKey_ = QString::number(rs.field(1).value().toLong());
        rs.close();
        db.close();
        QFile page(dir_.filePath(core::pageFileName(core::ItemPage::Code, bigKey_)));
        if (!page.open(QIODevice::WriteOnly) || page.write(rtf) != rtf.size()) qFatal("cannot write the page");
        core::saveSetting(QStringLiteral("LastDB"), vb::Variant(dir_.path() + u'/'));
        core::saveSetting(QStringLiteral("CompactOnExit"), vb::Variant(false));
    }
    LibraryWithPage(const LibraryWithPage&) = delete;
    LibraryWithPage& operator=(const LibraryWithPage&) = delete;

    QString bigKey() const { return QStringLiteral("C") + bigKey_; }
    QString emptyKey() const { return QStringLiteral("C") + emptyKey_; }

private:
    QTemporaryDir dir_;
    QString bigKey_;
    QString emptyKey_;
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The program's library window on the library, as the program starts it.
class LibraryWindow {
public:
    explicit LibraryWindow(const LibraryWithPage& library) : window_(forms::defaultInstance<library::FrmCodeLib>()) {
        window_.Show();
        QApplication::processEvents();
        paints_ = std::make_unique<PaintCounter>(window_.txtCode()->viewport());
        showAndDraw(library.emptyKey());
    }
    ~LibraryWindow() {
        paints_.reset();
        window_.Unload(forms::vbAppTaskManager);
        forms::deleteUnloadedForms();
    }
    LibraryWindow(const LibraryWindow&) = delete;
    LibraryWindow& operator=(const LibraryWindow&) = delete;

    // A click on the item's line in the tree, as the user gives it, and the window's events up to the
    // editor's first drawing after it.
    void showAndDraw(const QString& key) {
        QTreeWidget* tree = window_.tvCodeItems();
        QTreeWidgetItem* node = window_.nodeByKey(key);
        // The window tells why it opened no library in a box.
        if (!node) qFatal("no item %s in the tree: %s", qPrintable(key), boxes_.count() ? qPrintable(boxes_.last().text) : "");
        tree->scrollToItem(node);
        const int before = paints_->paints;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        untilDrawnAfter(before);
    }
    // A click on the tab of that key.
    void clickTab(const QString& key) {
        QTabBar* tabs = window_.ctlCodeItemDetails()->tbsTabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toString() == key) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    }
    int paints() const { return paints_->paints; }
    void untilDrawnAfter(int before) const {
        while (paints_->paints == before) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The last box the window showed, empty where it showed none.
    QString box() const { return boxes_.count() ? boxes_.last().text : QString(); }
    bool showsBigPage() const { return window_.txtCode()->document()->blockCount() >= 1'000'000; }
    // Whether the editor shows a page of a million characters at least.
    bool showsPage() const { return window_.txtCode()->document()->characterCount() >= 1'000'000; }
    // Ctrl+End in the editor and the events up to its drawing the end: whether the end is in view then.
    bool scrollPageToEnd() const {
        forms::RichTextBox* editor = window_.txtCode();
        const int before = paints();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        untilDrawnAfter(before);
        const QScrollBar* bar = editor->verticalScrollBar();
        return bar->value() > 0 && bar->maximum() - bar->value() < bar->pageStep();
    }

private:
    vb::MsgBoxScript boxes_;
    library::FrmCodeLib& window_;
    std::unique_ptr<PaintCounter> paints_;
};

void showPageInLibraryWindow(benchmark::State& state, const QByteArray& rtf) {
    LibraryWithPage library(rtf);
    LibraryWindow window(library);
    for (auto _ : state) {
        window.showAndDraw(library.bigKey());
        state.PauseTiming();
        if (!window.showsBigPage()) state.SkipWithError("the page was not shown");
        window.showAndDraw(library.emptyKey());
        state.ResumeTiming();
    }
    if (!window.box().isEmpty()) state.SkipWithError(window.box().toStdString().c_str());
    state.counters["bytes"] = static_cast<double>(rtf.size());
}

void BM_ShowMillionParagraphPageInLibraryWindow(benchmark::State& state) {
    showPageInLibraryWindow(state, millionParagraphs());
}
BENCHMARK(BM_ShowMillionParagraphPageInLibraryWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ShowMillionEmptyParagraphsInLibraryWindow(benchmark::State& state) {
    showPageInLibraryWindow(state, millionParagraphs(""));
}
BENCHMARK(BM_ShowMillionEmptyParagraphsInLibraryWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each paragraph's letter a bold run of its own, in a group: the state goes from plain to bold and
// back in every paragraph.
void BM_ShowMillionParagraphsWithBoldRunInLibraryWindow(benchmark::State& state) {
    showPageInLibraryWindow(state, millionParagraphs("{\\b a}"));
}
BENCHMARK(BM_ShowMillionParagraphsWithBoldRunInLibraryWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

// The page shown, a click on the other tab and back: timed from the first click to the editor having
// drawn the page again. Where asked, the page is scrolled to its end first (Ctrl+End in the editor),
// as after reading or writing at its end.
enum class Scrolled { top, toEnd };
void returnToPageTab(benchmark::State& state, const QByteArray& rtf, Scrolled scrolled = Scrolled::top) {
    LibraryWithPage library(rtf);
    LibraryWindow window(library);
    window.showAndDraw(library.bigKey());
    for (auto _ : state) {
        if (scrolled == Scrolled::toEnd) {
            state.PauseTiming();
            const bool atEnd = window.scrollPageToEnd();
            state.ResumeTiming();
            if (!atEnd) {
                state.SkipWithError("the page did not scroll to its end");
                break;
            }
        }
        window.clickTab(QStringLiteral("FILES"));
        QApplication::processEvents();
        const int before = window.paints();
        window.clickTab(QStringLiteral("CODE"));
        window.untilDrawnAfter(before);
    }
    if (window.box().isEmpty() && window.showsPage()) return;
    state.SkipWithError(window.box().isEmpty() ? "the page was not shown again" : window.box().toStdString().c_str());
}

void BM_ReturnToMillionParagraphPageTab(benchmark::State& state) { returnToPageTab(state, millionParagraphs()); }
BENCHMARK(BM_ReturnToMillionParagraphPageTab)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReturnToMillionParagraphPageTabScrolledToEnd(benchmark::State& state) {
    returnToPageTab(state, millionParagraphs(), Scrolled::toEnd);
}
BENCHMARK(BM_ReturnToMillionParagraphPageTabScrolledToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReturnToMillionCharacterParagraphTab(benchmark::State& state) {
    returnToPageTab(state, millionCharacterParagraph());
}
BENCHMARK(BM_ReturnToMillionCharacterParagraphTab)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

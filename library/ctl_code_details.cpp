/*
 * Detail panel of the library window for one bound code item: a caption picture and marquee line,
 * a tab bar that chooses the item's text page or its case list, and tool panels. Pages are shown
 * in the window's shared rich text editor. shownPath_ names the file the editor holds, unreadPath_
 * names a page that failed to load, and pageReadWhole_ tells whether the load was complete. Every
 * way off a page (a tab switch, rebinding through Initialise, Terminate, the save button) first
 * runs SaveShownPage, and a failed save keeps the page on screen. The case list is the window's
 * CtlFileDetails, placed inside this control.
 */
#include "library/ctl_code_details.h"

#include "core/code_item.h"
#include "core/globals.h"
#include "core/page_file.h"
#include "core/recovery.h"
#include "core/text_helpers.h"
#include "core/wait_cursor.h"
#include "library/ctl_file_details.h"
#include "library/formatting_bar.h"
#include "library/frm_code_lib.h"
#include "library/reading_panel.h"
#include "platform/dao/dao.h"
#include "platform/forms/error_report.h"
#include "platform/forms/label.h"
#include "platform/forms/richtextbox.h"
#include "platform/forms/twips_geometry.h"
#include "platform/vb/folders.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/twips.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTextDocument>

#include <optional>

namespace library {

namespace {

// key becomes the tab data that selectedKey upper-cases; tag goes into the tab's What's This text.
struct TabEntry {
    const char16_t* caption;
    const char16_t* key;
    const char16_t* tag;
    const char16_t* toolTip;
};
// Only the CODE page and the case list have tabs, but NOTES and USAGE are still handled wherever a
// text key is tested.
constexpr TabEntry kTabs[] = {{u"笔记本", u"CODE", u"CODE", u"笔记"}, {u"紫微斗数", u"FILES", u"FILES", u"紫微斗数"}};

struct ButtonPictures {
    int index;
    const char16_t* pressed;
    const char16_t* released;
};
// index is the key in imgButtons_ and fixes the button's slot: button n sits n-1 button steps from
// the left.
constexpr ButtonPictures kButtons[] = {{1, u"new_d", u"new_u"},
                                       {2, u"save_d", u"save_u"},
                                       {3, u"cut_d", u"cut_u"},
                                       {4, u"wordb_d", u"wordf_u"},
                                       {5, u"backcolor_d", u"backcolor_u"}};
// Only this button acts in imgButtons_Click; the others only change pictures while pressed.
constexpr int kSaveButton = 2;

// Layout, in twips.
constexpr int kEdge = 15;
constexpr int kGap = 30;
constexpr int kMargin = 60;
constexpr int kCaptionHeight = 380;
constexpr int kPictureWidth = 420;
constexpr int kCaptionLeft = 580;
constexpr int kTabsTop = 420;
constexpr int kButtonWidth = 330;
// The step is 15 twips wider than a button, which leaves that gap between buttons. Five steps,
// 1725 twips, make the tool panel's width.
constexpr int kButtonStep = 345;
constexpr int kMarqueeStep = 15;
// Every 100 ms the marquee moves one step of kMarqueeStep twips.
constexpr int kMarqueeMs = 100;

constexpr char16_t kMarqueeText[] = u"双击空表格排一新命盘，双击有内容的表格列出对应的命盘";

bool isTextKey(const QString& key) {
    return key == QStringLiteral("CODE") || key == QStringLiteral("NOTES") || key == QStringLiteral("USAGE");
}

// Null for a key that has no entry in kDetailPages.
const DetailPage* pageOf(const QString& key) {
    for (const DetailPage& p : kDetailPages)
        if (key == QString::fromUtf16(p.key)) return &p;
    return nullptr;
}

void place(QWidget* w, int left, int top, int width, int height) {
    // Null widgets and negative sizes are skipped. A control too narrow for its margins leaves
    // that child where it was rather than passing a negative size.
    if (w && width >= 0 && height >= 0) forms::setTwipsGeometry(w, left, top, width, height);
}

// Truncated toward zero.
int twips(int pixels) { return static_cast<int>(vb::pixelsToTwips(pixels)); }

}  // namespace

CtlCodeDetails::CtlCodeDetails(FrmCodeLib& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName(QStringLiteral("ctlCodeItemDetails"));
    // Both image lists read the same pictures folder in the program's folder.
    const QString pictures = vb::joinPath(vb::programFolder(), QStringLiteral("pictures"));
    tabImages_.addFolder(pictures);
    buttonImages_.addFolder(pictures);
    buildControls();
}

CtlCodeDetails::~CtlCodeDetails() = default;

void CtlCodeDetails::buildControls() {
    imgLabel_ = new QLabel(this);
    imgLabel_->setObjectName(QStringLiteral("imgLabel"));
    imgLabel_->setAlignment(Qt::AlignCenter);
    Label1_ = new forms::Label(QStringLiteral("Label1"), QStringLiteral(" "), this);
    LblScroll_ = new forms::Label(QStringLiteral("LblScroll"), QString::fromUtf16(kMarqueeText), Label1_);
    LblScroll_->setBackStyle(forms::Label::BackStyle::Transparent);
    LblScroll_->setWordWrap(false);  // one line that moves, never a wrapped block
    LblScroll_->adjustSize();
    LblScroll_->hide();
    connect(LblScroll_, &forms::Label::clicked, this, &CtlCodeDetails::LblScroll_Click);
    timerLeft_.setObjectName(QStringLiteral("TimerLeft"));
    timerLeft_.setInterval(kMarqueeMs);
    // The timer starts only when the case list is shown or the marquee is clicked.
    connect(&timerLeft_, &QTimer::timeout, this, &CtlCodeDetails::TimerLeft_Timer);

    tbsTabs_ = new QTabBar(this);
    tbsTabs_->setObjectName(QStringLiteral("tbsTabs"));
    tbsTabs_->setExpanding(false);
    for (const TabEntry& t : kTabs) {
        const int i = tbsTabs_->addTab(QString::fromUtf16(t.caption));
        tbsTabs_->setTabData(i, QString::fromUtf16(t.key));
        tbsTabs_->setTabToolTip(i, QString::fromUtf16(t.toolTip));
        tbsTabs_->setTabWhatsThis(i, QString::fromUtf16(t.tag));
    }
    // The first tab is made current before currentChanged is connected, so building the bar shows
    // no page.
    tbsTabs_->setCurrentIndex(0);
    connect(tbsTabs_, &QTabBar::currentChanged, this, &CtlCodeDetails::onTabChanged);

    picPicture1_ = new QWidget(this);
    picPicture1_->setObjectName(QStringLiteral("picPicture1"));
    for (const ButtonPictures& b : kButtons) {
        auto* button = new forms::ImageButton(&buttonImages_, QString(), picPicture1_);
        imgButtons_.add(b.index, button);
        button->showKey(QString::fromUtf16(b.released));
        // The filter swaps the pressed and released pictures, in eventFilter.
        button->installEventFilter(this);
        place(button, (b.index - 1) * kButtonStep, 0, kButtonWidth, kButtonWidth);
        // Each click runs under reportErrors, so an exception from a save is reported instead of
        // leaving the slot.
        connect(button, &forms::ImageButton::Click, this, [this, index = b.index] {
            forms::reportErrors(QStringLiteral(" ctlCodeDetails::imgButtons_Click"), [&] { imgButtons_Click(index); });
        });
    }
    picPicture2_ = new QWidget(this);
    picPicture2_->setObjectName(QStringLiteral("picPicture2"));
    auto* hint = new QLabel(QStringLiteral("右键单击列表弹出操作菜单"), picPicture2_);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->move(0, 2);
    hint->adjustSize();
    // The tool panels stay hidden until an item is bound.
    hideToolPanels();
}

QString CtlCodeDetails::selectedKey() const { return tbsTabs_->tabData(tbsTabs_->currentIndex()).toString().toUpper(); }

void CtlCodeDetails::selectTab(const QString& key) {
    // Every tab whose data matches, ignoring case, becomes current; that fires onTabChanged and
    // its save check.
    for (int i = 0; i < tbsTabs_->count(); ++i)
        if (tbsTabs_->tabData(i).toString().compare(key, Qt::CaseInsensitive) == 0) tbsTabs_->setCurrentIndex(i);
}

QString CtlCodeDetails::CodeWindowText() const { return window_.txtCode()->text(); }

// USAGE maps to the item's Example page. Any other key, or no bound item, gives an empty path.
QString CtlCodeDetails::pagePath(const QString& key) const {
    if (!item_) return QString();
    if (key == QStringLiteral("CODE")) return item_->Code();
    if (key == QStringLiteral("NOTES")) return item_->Notes();
    if (key == QStringLiteral("USAGE")) return item_->Example();
    return QString();
}

// --- Binding ---

bool CtlCodeDetails::Initialise(dao::Database& db, std::shared_ptr<core::CCodeItem> item) {
    // A page that cannot be saved refuses the new binding: false leaves the old item and its page
    // in place.
    if (!SaveShownPage()) return false;
    // Binding to another database makes it the shared work database.
    if (&db != &core::gWorkDB) core::gWorkDB = db;
    forms::RichTextBox* txtCode = window_.txtCode();
    if (!item || !core::gWorkDB.isOpen()) {
        hideToolPanels();
        // The editor's page belongs to the item let go: nothing of it is written any more.
        item_.reset();
        shownPath_.clear();
        unreadPath_.clear();
        timerLeft_.stop();
        LblScroll_->hide();
        Label1_->setCaption(QString());
        tbsTabs_->hide();
        tbsTabs_->setFocusPolicy(Qt::NoFocus);
        txtCode->setFocusPolicy(Qt::NoFocus);
        if (CtlFileDetails* files = window_.ctlFileDetails1()) files->hide();
        // The reading panel takes the place of the page while nothing is bound.
        if (ReadingPanel* panel = window_.Picscroll()) panel->StartReading();
    } else {
        showToolPanels(true);
        if (ReadingPanel* panel = window_.Picscroll()) panel->hide();
        // item_ must be set before ShowCurrentTab, which takes the page path from it. An error
        // loading that page leaves Initialise by exception.
        item_ = std::move(item);
        txtCode->setFocusPolicy(Qt::StrongFocus);
        tbsTabs_->setFocusPolicy(Qt::TabFocus);
        ShowCurrentTab();
        if (CtlFileDetails* files = window_.ctlFileDetails1()) files->Initialise(core::gWorkDB, item_);
        tbsTabs_->show();
        tbsTabs_->setEnabled(true);
        txtCode->setEnabled(true);
    }
    UserControl_Resize();
    return true;
}

bool CtlCodeDetails::Terminate(bool quiet) {
    // The shared work database is released even when the save failed, and the result tells the
    // caller whether the page reached its file. quiet suppresses the error report.
    const bool saved = SaveShownPage(quiet);
    item_.reset();
    shownPath_.clear();
    unreadPath_.clear();
    core::gWorkDB = dao::Database();
    return saved;
}

bool CtlCodeDetails::SaveShownPage(bool quiet) {
    // Text put into a locked, unread page is set aside first, since it has no file to go to.
    if (!unreadPath_.isEmpty()) KeepTextOfUnreadPage(quiet);
    // Nothing shown or nothing bound counts as saved.
    if (shownPath_.isEmpty() || !item_) return true;
    forms::RichTextBox* txtCode = window_.txtCode();
    // Only what the user changed is written: a page shown and left alone stays the file it was.
    if (!txtCode->document()->isModified()) return true;
    // An item deleted meanwhile keeps no pages: writing one would bring its file back.
    if (!itemStored()) {
        shownPath_.clear();
        return true;
    }
    try {
        if (!pageReadWhole_) {
            // What the reader passed over would be gone with the first save: the original stays beside it.
            const QString copy = core::keepOriginalPage(shownPath_);
            // Set before the message, so the original is kept once per load rather than at every
            // save.
            pageReadWhole_ = true;
            vb::MsgBox(QStringLiteral("页面文件“%1”未能完整读取，保存前已将原文件另存为“%2”。")
                           .arg(QFileInfo(shownPath_).fileName(), QFileInfo(copy).fileName()),
                       vb::vbOKOnly | vb::vbInformation);
        }
        txtCode->saveFile(shownPath_);
        // Cleared only after a successful write, so a failed save is tried again at the next call.
        txtCode->document()->setModified(false);
        return true;
    } catch (const vb::Error& e) {
        if (!quiet) forms::reportError(e, QStringLiteral(" ctlCodeDetails::SaveCurrentPage"));
        // false makes callers keep the page: the tab switch is undone and Initialise refuses the
        // new item.
        return false;
    }
}

void CtlCodeDetails::KeepTextOfUnreadPage(bool quiet) {
    forms::RichTextBox* txtCode = window_.txtCode();
    // The editor is locked for such a page, but a command (an insertion, a replacement) may still
    // have put text there: it has no file of its own to go to, so it goes to a recovery file.
    if (!txtCode->document()->isModified() || txtCode->document()->isEmpty()) return;
    const QString name = QFileInfo(unreadPath_).fileName();
    const QString what = item_ ? QStringLiteral("条目“%1”的页面 %2").arg(item_->Description(), name) : name;
    // keepUnsavedText returns the name the text was kept under, empty when nothing was kept; the
    // message below tells the user which.
    const QString kept = core::keepUnsavedText(what, name, txtCode->textRtf());
    // Cleared so the same text is not set aside again at the next save.
    txtCode->document()->setModified(false);
    if (quiet) return;
    vb::MsgBox(kept.isEmpty()
                   ? QStringLiteral("页面文件“%1”未能读取，编辑器中为它写下的内容无处保存，也未能另存。").arg(name)
                   : QStringLiteral("页面文件“%1”未能读取，编辑器中为它写下的内容没有写入该文件，已另存为“%2”。").arg(name, kept),
               vb::vbOKOnly | vb::vbExclamation);
}

void CtlCodeDetails::KeepUnsavedPage() {
    forms::RichTextBox* txtCode = window_.txtCode();
    // Kept without a message; an unchanged page, or none, is left alone.
    if (shownPath_.isEmpty() || !item_ || !txtCode->document()->isModified()) return;
    const QString name = QFileInfo(shownPath_).fileName();
    core::keepUnsavedText(QStringLiteral("条目“%1”的页面 %2").arg(item_->Description(), name), name, txtCode->textRtf());
    txtCode->document()->setModified(false);
}

bool CtlCodeDetails::itemStored() const {
    try {
        // The key goes in as a parameter; a snapshot with no row means the item has been deleted.
        dao::Recordset rs = core::gWorkDB.openRecordset(QStringLiteral("select id from codeitems where id = ?"),
                                                        dao::dbOpenSnapshot, {core::keyValue(item_->Key())});
        const bool stored = !rs.eof();
        rs.close();
        return stored;
    } catch (const vb::Error&) {
        return true;  // when in doubt the page is written
    }
}

bool CtlCodeDetails::commitItem() {
    // Always returns true; an exception from Commit reaches the caller.
    if (item_) item_->Commit();
    return true;
}

// --- Pages ---

void CtlCodeDetails::ShowCurrentTab() {
    // Unlike tbsTabs_Click, this runs for the current tab whatever was shown before, and it leaves
    // mCurrentTabKey as it was.
    const QString key = selectedKey();
    if (isTextKey(key)) {
        showToolPanels(true);
        if (CtlFileDetails* files = window_.ctlFileDetails1()) files->hide();
        window_.txtCode()->show();
        showTextPage(key);
    } else if (key == QStringLiteral("FILES")) {
        showToolPanels(false);
        window_.txtCode()->hide();
        // While the case list shows, nothing may save the editor as a page.
        shownPath_.clear();
        unreadPath_.clear();
        ShowFilesPage();
    }
    Label1_->setCaption(QStringLiteral(" "));
}

void CtlCodeDetails::showTextPage(const QString& key) {
    std::optional<core::chourglass> wait;
    // The hourglass shows only for the CODE page, until return or throw.
    if (key == QStringLiteral("CODE")) wait.emplace();
    const DetailPage* page = pageOf(key);
    forms::RichTextBox* txtCode = window_.txtCode();
    timerLeft_.stop();
    LblScroll_->hide();
    // Cleared before loading, so a load that throws leaves no earlier page's path for
    // SaveShownPage to write the editor's contents to.
    shownPath_.clear();
    const QString path = pagePath(key);
    unreadPath_.clear();
    try {
        if (txtCode->holdsFile(path)) {
            // Back on the page the editor still holds as it is stored (from the other tab, say): a
            // large page is not read again.
            txtCode->setTextCursor(QTextCursor(txtCode->document()));
        } else {
            // Only a page that is not there is made anew: one that is there but cannot be read (a
            // folder, a file without read permission) is reported below and never written over.
            if (!QFileInfo::exists(path)) {
                txtCode->clear();
                // A missing page is made as an empty file, then loaded like any other.
                txtCode->saveFile(path);
            }
            txtCode->loadFile(path);
            // Recorded so that SaveShownPage keeps the original before the first save of a partly
            // read page.
            pageReadWhole_ = txtCode->loadedWhole();
        }
    } catch (...) {
        // What the editor holds is no page of this item, so nothing may save it as one; nor may the
        // user type into it what could never be saved.
        txtCode->clear();
        txtCode->document()->setModified(false);
        txtCode->setLocked(true);
        unreadPath_ = path;
        // Rethrown to the caller: onTabChanged's reportErrors, or the caller of Initialise.
        throw;
    }
    txtCode->setLocked(false);
    // Marked unmodified so that only the user's later edits make SaveShownPage write.
    txtCode->document()->setModified(false);
    shownPath_ = path;
    core::gCurrentRtfFile = path;
    // A page newly shown is searched from its top.
    core::gFindPos = 0;
    setCaptionPicture(QString::fromUtf16(page->image));
    currentView_ = page->view;
    emit ViewChanged(page->view);
}

void CtlCodeDetails::ShowFilesPage() {
    // The marquee starts from the middle of the caption line each time the case list opens.
    LblScroll_->move(Label1_->width() / 2, 0);
    LblScroll_->show();
    timerLeft_.start();
    setCaptionPicture(QStringLiteral("FILES"));
    if (CtlFileDetails* files = window_.ctlFileDetails1()) {
        files->Initialise(core::gWorkDB, item_);
        files->show();
        files->raise();
    }
    // 4 is the case list's view number; text pages take theirs from kDetailPages.
    currentView_ = 4;
    emit ViewChanged(4);
}

void CtlCodeDetails::setCaptionPicture(const QString& key) {
    imgLabelKey_ = key;
    imgLabel_->setPixmap(tabImages_.picture(key));
}

// --- Tab switch ---

void CtlCodeDetails::onTabChanged(int index) {
    // The setCurrentIndex that undoes a switch fires currentChanged again; this flag ignores that
    // call.
    if (revertingTab_) return;
    // tabIndex_ still holds the tab that was current before the switch, since QTabBar reports the
    // change after it happened.
    const QString oldKey = tbsTabs_->tabData(tabIndex_).toString().toUpper();
    bool saved = false;
    // An exception from the save is reported and counts as not saved.
    if (!forms::reportErrors(QStringLiteral(" ctlCodeDetails::tbsTabs_BeforeClick"),
                             [&] { saved = tbsTabs_BeforeClick(oldKey); }))
        saved = false;
    if (!saved) {
        // The page that could not be saved stays on screen under its own tab.
        revertingTab_ = true;
        tbsTabs_->setCurrentIndex(tabIndex_);
        revertingTab_ = false;
        return;
    }
    tabIndex_ = index;
    forms::reportErrors(QStringLiteral(" ctlCodeDetails::tbsTabs_Click"), [this] { tbsTabs_Click(); });
}

bool CtlCodeDetails::tbsTabs_BeforeClick(const QString& oldKey) {
    // No item is bound, so the tabs are hidden and nothing needs saving.
    if (!item_) return true;
    // Only a text page has anything to save; leaving the case list only commits.
    if (isTextKey(oldKey) && !SaveShownPage()) return false;
    commitItem();
    return true;
}

void CtlCodeDetails::tbsTabs_Click() {
    const QString newKey = selectedKey();
    // Choosing the tab already shown does nothing.
    if (mCurrentTabKey.compare(newKey, Qt::CaseInsensitive) == 0) return;
    if (!item_) return;  // the tabs are hidden while no item is bound
    commitItem();
    mCurrentTabKey = newKey;
    forms::RichTextBox* txtCode = window_.txtCode();
    CtlFileDetails* files = window_.ctlFileDetails1();
    txtCode->setEnabled(false);
    // Re-enables the editor on every exit, including an exception from showTextPage.
    struct Enable {
        QWidget* w;
        ~Enable() { w->setEnabled(true); }
    } enableAgain{txtCode};
    if (files) files->hide();
    if (isTextKey(newKey)) {
        showToolPanels(true);
        txtCode->show();
        showTextPage(newKey);
    } else if (newKey == QStringLiteral("FILES")) {
        showToolPanels(false);
        txtCode->hide();
        shownPath_.clear();
        unreadPath_.clear();
        ShowFilesPage();
    }
}

// --- Tool panels and buttons ---

namespace {
// The tool panel of that name on the library window (its formatting bar lives inside this control),
// apart from this control's own.
QWidget* windowPanel(QWidget* window, const QWidget* own, const QString& name) {
    // findChildren searches the whole window, this control included, so this control's own panel
    // of that name is skipped.
    for (QWidget* w : window->findChildren<QWidget*>(name))
        if (w != own) return w;
    return nullptr;
}
}  // namespace

QWidget* CtlCodeDetails::windowBar() const { return window_.picPicture1(); }

void CtlCodeDetails::showToolPanels(bool forText) {
    // The filter is installed once per bar object, so the bar's Show and Hide events lay out the
    // page again.
    if (QWidget* bar = windowBar(); bar && bar != watchedBar_) {
        bar->installEventFilter(this);
        watchedBar_ = bar;
    }
    if (QWidget* w = windowBar()) w->setVisible(forText);
    if (QWidget* w = windowPanel(&window_, picPicture2_, QStringLiteral("picPicture2"))) w->setVisible(!forText);
    picPicture1_->setVisible(forText);
    picPicture2_->setVisible(!forText);
    UserControl_Resize();
}

void CtlCodeDetails::hideToolPanels() {
    if (QWidget* w = windowBar()) w->hide();
    if (QWidget* w = windowPanel(&window_, picPicture2_, QStringLiteral("picPicture2"))) w->hide();
    picPicture1_->hide();
    picPicture2_->hide();
}

void CtlCodeDetails::imgButtons_Click(int index) {
    if (index == kSaveButton) SaveCurrentPage();
}

void CtlCodeDetails::SaveCurrentPage() {
    forms::RichTextBox* txtCode = window_.txtCode();
    // The caret position is taken before saving and put back afterwards, with focus returned to
    // the editor.
    const int pos = txtCode->selStart();
    {
        // The hourglass shows only while saving and committing.
        core::chourglass wait;
        if (isTextKey(selectedKey()) && SaveShownPage()) {
            try {
                // Commit errors are ignored here, since the page is already saved.
                commitItem();
            } catch (const vb::Error&) {
            }
        }
    }
    if (QAction* insert = window_.menuEntry(QStringLiteral("mnuInsert"))) insert->setVisible(true);
    txtCode->setFocus();
    txtCode->setSelStart(pos);
}

void CtlCodeDetails::imgButtons_MouseDown(int index, Qt::MouseButton button) {
    // Only the left button counts, and only for an index that has a button.
    if (button != Qt::LeftButton || !imgButtons_.contains(index)) return;
    for (const ButtonPictures& b : kButtons)
        if (b.index == index) imgButtons_[index].showKey(QString::fromUtf16(b.pressed));
}

void CtlCodeDetails::imgButtons_MouseUp(int index, Qt::MouseButton button) {
    if (button != Qt::LeftButton || !imgButtons_.contains(index)) return;
    for (const ButtonPictures& b : kButtons)
        if (b.index == index) imgButtons_[index].showKey(QString::fromUtf16(b.released));
}

// --- Marquee ---

void CtlCodeDetails::LblScroll_Click() {
    if (timerLeft_.isActive()) timerLeft_.stop();
    else timerLeft_.start();
    TimerLeft_Timer();
}

void CtlCodeDetails::TimerLeft_Timer() {
    // At least one pixel per tick, in case 15 twips convert to 0 pixels.
    const int step = vb::twipsToPixels(kMarqueeStep) > 0 ? vb::twipsToPixels(kMarqueeStep) : 1;
    // marqueeStep_ gives only the direction: positive moves right, anything else moves left.
    int x = LblScroll_->x() + (marqueeStep_ > 0 ? step : -step);
    // The label bounces. At the right edge it is set flush right, or at 0 when it is wider than
    // the line, and turns left; at 0 it turns right.
    if (x + LblScroll_->width() >= Label1_->width()) {
        x = std::max(0, Label1_->width() - LblScroll_->width());
        marqueeStep_ = -kMarqueeStep;
    } else if (x <= 0) {
        x = 0;
        marqueeStep_ = kMarqueeStep;
    }
    LblScroll_->move(x, LblScroll_->y());
}

// --- Layout ---

void CtlCodeDetails::UserControl_Resize() {
    // Guards against re-entry, since placing children or the bar can lead back into this layout.
    if (mResizing) return;
    mResizing = true;
    const int w = twips(width());
    const int h = twips(height());
    // For a width of 6000 twips, Label1 gets 6000-580-60 = 5360 twips, the tabs 6000-60-1725-60 =
    // 4155, and the buttons start at 6000-1725-15 = 4260.
    place(imgLabel_, kMargin, kGap, kPictureWidth, kCaptionHeight);
    place(Label1_, kCaptionLeft, kGap, w - kCaptionLeft - kMargin, kCaptionHeight);
    const int tabHeight = twips(tbsTabs_->sizeHint().height());
    const int toolsWidth = 5 * kButtonStep;
    place(tbsTabs_, kMargin, kTabsTop, std::max(0, w - kMargin - toolsWidth - kMargin), tabHeight);
    // Centres the buttons on the tab row: a 400-twip tab height gives (400-330)/2 = 35, so the
    // panel's top is 455.
    const int toolsTop = kTabsTop + std::max(0, (tabHeight - kButtonWidth) / 2);
    place(picPicture1_, w - toolsWidth - kEdge, toolsTop, toolsWidth, kButtonWidth);
    // The case list's panel is as wide as its hint, which is shown whole.
    const QWidget* hint = picPicture2_->findChild<QLabel*>(QStringLiteral("lblHint"));
    // The panel is never narrower than the button row.
    const int hintWidth = std::max(toolsWidth, twips(hint->width()));
    place(picPicture2_, w - hintWidth - kEdge, toolsTop, hintWidth, std::max(kButtonWidth, twips(hint->y() + hint->height())));
    int top = kTabsTop + tabHeight;
    // The library window's formatting bar, when it sits in this control, lies above the page.
    QWidget* bar = windowBar();
    // Placed only while the window's bar sits inside this control and is not hidden.
    if (bar && isAncestorOf(bar) && !bar->isHidden()) {
        // The bar takes as many rows as the width leaves it.
        const int barWidth = w - 2 * kEdge;
        const int barPixels = bar->hasHeightForWidth() ? bar->heightForWidth(vb::twipsToPixels(barWidth)) : bar->height();
        const int barHeight = twips(barPixels);
        place(bar, kEdge, top, barWidth, barHeight);
        top += barHeight;
    }
    // An enlarged editor belongs to the window meanwhile and keeps its place there.
    if (isAncestorOf(window_.txtCode())) place(window_.txtCode(), kEdge, top, w - 2 * kEdge, h - top - kEdge);
    // The case list takes the same area below the tabs and bar as the editor.
    place(window_.ctlFileDetails1(), kEdge, top, w - 2 * kEdge, h - top - kEdge);
    // The reading panel covers everything from the tabs' top down.
    place(window_.Picscroll(), 0, kTabsTop, w, h - kTabsTop);
    mResizing = false;
}

void CtlCodeDetails::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

bool CtlCodeDetails::eventFilter(QObject* watched, QEvent* event) {
    // The formatting bar comes and goes with the editor's focus: the page takes the room it leaves.
    if (watched == watchedBar_.data() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // Deferred to the event loop so the layout runs after the show or hide has taken effect.
        // Returning false lets the bar still get the event.
        QTimer::singleShot(0, this, [this] { UserControl_Resize(); });
        return false;
    }
    if (auto* button = qobject_cast<forms::ImageButton*>(watched)) {
        // The index comes from the button's "Index" property.
        const int index = button->property("Index").toInt();
        if (event->type() == QEvent::MouseButtonPress)
            imgButtons_MouseDown(index, static_cast<QMouseEvent*>(event)->button());
        else if (event->type() == QEvent::MouseButtonRelease)
            imgButtons_MouseUp(index, static_cast<QMouseEvent*>(event)->button());
    }
    // Button events still go on to the base class, so the button's own click handling runs.
    return QWidget::eventFilter(watched, event);
}

}  // namespace library

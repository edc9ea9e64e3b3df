// The library window's menu commands: the editor's edit, insert and format entries, bookmarks,
// enlarging the editor, the find, new-library, backup, calculator, knowledge, help and about
// windows.
#include "calculator/frm_ji_suan_qi.h"
#include "core/code_item.h"
#include "core/editor_host.h"
#include "core/globals.h"
#include "core/richtext_commands.h"
#include "library/ctl_bookmarks.h"
#include "library/formatting_bar.h"
#include "library/frm_about.h"
#include "library/frm_add_bookmark.h"
#include "library/frm_code_lib.h"
#include "library/frm_find.h"
#include "library/frm_help.h"
#include "library/frm_library_folder.h"
#include "library/menu_table.h"
#include "platform/forms/combobox.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/richtextbox.h"
#include "platform/forms/twips_geometry.h"
#include "platform/vb/date.h"
#include "platform/vb/format.h"
#include "platform/vb/twips.h"
#include "windows/frm_bzzs.h"

#include <QAction>
#include <QBoxLayout>
#include <QShortcut>
#include <QStatusBar>
#include <QTreeWidget>

namespace library {

// What the editor commands of core reach of the window.
class FrmCodeLib::EditorHostAdapter : public core::EditorHost {
public:
    // The adapter keeps a reference to the window that owns it through editorHost_, so it never
    // outlives the window it serves.
    explicit EditorHostAdapter(FrmCodeLib& w) : w_(w) {}
    QWidget* window() override { return &w_; }
    forms::RichTextBox& txtCode() override { return *w_.txtCode_; }
    QPixmap imageListPicture(const QString& key) const override {
        // The last key looked up is kept so that setButtonPicture can tell whether the picture
        // handed to it is that same lookup.
        lastKey_ = key;
        return w_.picPicture1_->ilsImageList1().picture(key);
    }
    // The commands look a picture up and then show it: the button shows it by its key, so the
    // pressed and released looks of the bar stay in step with what the commands set.
    void setButtonPicture(core::ButtonBar bar, int index, const QPixmap& picture) override {
        // The Alignment bar uses the imgAButtons array; every other bar value falls to
        // imgFButtons.
        const auto& array = bar == core::ButtonBar::Alignment ? w_.picPicture1_->imgAButtons() : w_.picPicture1_->imgFButtons();
        forms::ImageButton* button = array.at(index);
        // An empty slot at that index leaves the bar as it is.
        if (!button) return;
        // Equal cache keys mean the picture came from the last imageListPicture call, so the
        // button is set by key; a null picture clears it, and any other picture is set as a plain
        // pixmap.
        if (picture.cacheKey() == w_.picPicture1_->ilsImageList1().picture(lastKey_).cacheKey()) button->showKey(lastKey_);
        else if (picture.isNull()) button->clear();
        else button->setPixmap(picture);
    }
    forms::CommonDialog& dlgCommonDialog1() override { return *w_.dialog_; }
    forms::ComboBox& cboFontCombo() override { return *w_.picPicture1_->cboFontCombo(); }
    forms::ComboBox& cboSizeCombo() override { return *w_.picPicture1_->cboSizeCombo(); }

private:
    FrmCodeLib& w_;
    // Mutable because the const lookup records it.
    mutable QString lastKey_;
};

namespace {

// The entries a formatted date or time is inserted by, with the named format each uses.
struct InsertFormat {
    const char16_t* entry;
    const char16_t* format;
};
// Each entry is connected in connectEditorMenus, and the named format is applied to the current
// date and time when that entry is chosen.
constexpr InsertFormat kInsertFormats[] = {
    {u"mnuInsertDateShort", u"Short Date"},  {u"mnuInsertDateMedium", u"Medium Date"},
    {u"mnuInsertDateLong", u"Long Date"},    {u"mnuInsertTimeShort", u"Short Time"},
    {u"mnuInsertTimeMedium", u"Medium Time"}, {u"mnuInsertTimeLong", u"Long Time"},
};

}  // namespace

void FrmCodeLib::buildEditorControls() {
    // The adapter is created before the bar and the bookmark pane, so editor commands have a host
    // as soon as the controls exist.
    editorHost_ = std::make_unique<EditorHostAdapter>(*this);

    picPicture1_ = new FormattingBar(ctlCodeItemDetails_);
    // Index 0 puts the formatting bar above the panel's other contents; without a box layout the
    // bar is created but not placed.
    if (auto* box = qobject_cast<QBoxLayout*>(ctlCodeItemDetails_->layout())) box->insertWidget(0, picPicture1_);

    // The bookmark pane takes the place (and the name) of the placeholder.
    bookmarkList_ = new CtlBookmarks(ctlBookMarkList_->parentWidget());
    // Geometry and visibility are copied from the placeholder before it is deleted, so the pane
    // appears exactly where the placeholder was.
    bookmarkList_->setGeometry(ctlBookMarkList_->geometry());
    bookmarkList_->setVisible(!ctlBookMarkList_->isHidden());
    delete ctlBookMarkList_;
    // Reusing the pointer lets every later use of ctlBookMarkList_ reach the new pane rather than
    // the deleted widget.
    ctlBookMarkList_ = bookmarkList_;
    connect(bookmarkList_, &CtlBookmarks::ViewBookMark, this, [this](const std::shared_ptr<core::CCodeItem>& item) {
        // Routed through guarded so that an error while viewing is reported under this handler's
        // name instead of escaping the signal.
        guarded(QStringLiteral(" frmCodeLib::ctlBookMarkList_ViewBookMark"), [&] { ctlBookMarkList_ViewBookMark(item); });
    });
    connect(bookmarkList_, &CtlBookmarks::paneScaleChanged, this,
            [this] { SizeControls(forms::twipsGeometry(tvCodeItems_).width()); });
}

void FrmCodeLib::connectEditorMenus() {
    const auto entry = [this](const char16_t* name) { return menuEntries_.value(QString::fromUtf16(name)); };
    const auto on = [this, &entry](const char16_t* name, const std::function<void()>& action) {
        // The name is a pointer to a literal or to the static table, so capturing it by value
        // stays valid; errors are reported as " frmCodeLib::<name>_Click".
        connect(entry(name), &QAction::triggered, this, [this, name, action] {
            guarded(QStringLiteral(" frmCodeLib::%1_Click").arg(QString::fromUtf16(name)), action);
        });
    };

    on(u"mnuNewDatabase", [this] { forms::defaultInstance<FrmNew>().Show(false, this); });
    on(u"MNUBAK", [this] { forms::defaultInstance<FrmBak>().Show(false, this); });
    // Copy, cut and paste act only on the editor, and only while it has the focus.
    on(u"MnuCopy", [this] { if (editorFocus_) txtCode_->copy(); });
    on(u"MnuCut", [this] { if (editorFocus_) txtCode_->cut(); });
    on(u"MnuPaste", [this] { if (editorFocus_) txtCode_->paste(); });
    // Unlike copy, cut and paste, Clear does not check the focus: it empties the editor's
    // selection whenever it is chosen.
    on(u"MnuClear", [this] { txtCode_->setSelText(QString()); });
    on(u"mnueditselectall", [this] {
        // Focus comes first so the selection shows; it then runs from 0 over the whole text
        // length.
        txtCode_->setFocus();
        txtCode_->setSelStart(0);
        txtCode_->setSelLength(static_cast<int>(txtCode_->text().size()));
    });
    on(u"mnuFind", [this] { ShowFind(); });
    on(u"mnuBookMark", [this] { AddBookMark(); });
    for (const InsertFormat& f : kInsertFormats)
        on(f.entry, [this, f] { insertAtCaret(vb::format(vb::Variant(vb::Date::now()), QString::fromUtf16(f.format))); });
    // Replaces the selection with the path of the current RTF file, or inserts it at the caret
    // when nothing is selected.
    on(u"mnuInsertPathAndFile", [this] { insertAtCaret(core::gCurrentRtfFile); });
    on(u"mnuformatfont", [this] { mnuformatfont_Click(); });
    // Alignment codes: 0 left, 1 centre, 2 right.
    on(u"MnuLeft", [this] { core::SetAlignment(this, 0); });
    on(u"MnuCenter", [this] { core::SetAlignment(this, 1); });
    on(u"MnuRight", [this] { core::SetAlignment(this, 2); });
    on(u"MnuFcolor", [] { core::ChooseTextColor(); });
    on(u"mnuBbolor", [] { core::ChooseBackColor(); });
    on(u"MnuJiSuan", [this] { forms::defaultInstance<calculator::FrmJiSuanQi>().Show(false, this); });
    on(u"MnuBZZS", [this] { forms::defaultInstance<windows::FrmBZzs>().Show(false, this); });
    on(u"MnuBMadd", [this] { AddBookMark(); });
    on(u"MnuFD", [this] { EnlargeEditor(); });
    on(u"mnuHuanyuan", [this] { RestoreEditor(); });
    on(u"MnuHeLp", [this] { ShowHelp(); });
    on(u"mnuAbout", [this] {
        // A fresh instance is shown modally and unloaded once it closes, so each opening starts
        // from a new form.
        FrmAbout* about = forms::newInstance<FrmAbout>();
        about->Show(true, this);
        about->Unload();
    });

    // F1 works anywhere in this window, not only in the focused control.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { guarded(QStringLiteral(" frmCodeLib::ShowHelp"), [this] { ShowHelp(); }); });
}

// With an empty selection this inserts at the caret; otherwise it replaces the selected text.
void FrmCodeLib::insertAtCaret(const QString& text) { txtCode_->setSelText(text); }

void FrmCodeLib::mnuformatfont_Click() {
    forms::CommonDialog& dialog = *dialog_;
    // The dialog starts from the bar's font name and size; vb::val reads the leading number of the
    // size text, e.g. "12" gives 12.
    dialog.setFontName(picPicture1_->cboFontCombo()->text());
    dialog.setFontSize(vb::val(picPicture1_->cboSizeCombo()->text()));
    dialog.setFlags(forms::cdlCFEffects);
    // With CancelError set, pressing Cancel raises cdlCancel; it is caught below so that nothing
    // changes, and any other error is rethrown.
    dialog.setCancelError(true);
    try {
        dialog.showFont();
    } catch (const vb::Error& e) {
        if (e.number() == forms::cdlCancel) return;
        throw;
    }
    txtCode_->setSelFontName(dialog.fontName());
    // The size is applied only when positive, so a dialog that returns no size leaves the
    // selection's size untouched.
    if (dialog.fontSize() > 0) txtCode_->setSelFontSize(dialog.fontSize());
    txtCode_->setSelBold(dialog.fontBold());
    txtCode_->setSelItalic(dialog.fontItalic());
    txtCode_->setSelUnderline(dialog.fontUnderline());
    txtCode_->setSelStrikethru(dialog.fontStrikethru());
    // The style buttons and the font boxes follow the new formatting.
    UpdateTextInfo(this);
}

void FrmCodeLib::AddBookMark() {
    guarded(QStringLiteral(" frmCodeLib::AddBookMark"), [this] {
        QTreeWidgetItem* node = selectedNode();
        if (!node) return;
        const QString key = nodeKey(node);
        // The root, matched without regard to case, stands for no item and cannot be bookmarked.
        if (key.compare(QStringLiteral("ROOT"), Qt::CaseInsensitive) == 0) return;
        auto item = std::make_shared<core::CCodeItem>();
        // Node keys are "C" followed by the item id; mid(1) drops the prefix.
        item->Initialise(core::gWorkDB, key.mid(1));
        // QPointer turns null if the dialog is destroyed while it is open, which the checks below
        // rely on.
        QPointer<FrmAddBookmark> dialog = forms::newInstance<FrmAddBookmark>();
        dialog->Initialise(core::gWorkDB, item);
        dialog->Show(true, this);
        // Closed by its frame, the dialog is gone and has stored nothing.
        if (dialog && !dialog->isUnloaded() && !dialog->Cancelled()) {
            bookmarkList_->Initialise(core::gWorkDB);
            // The list is reloaded from the database and then searched by the node's title so the
            // new bookmark is found.
            bookmarkList_->FindBookmark(node->text(0));
        }
        if (dialog && !dialog->isUnloaded()) dialog->Unload();
    });
}

void FrmCodeLib::ctlBookMarkList_ViewBookMark(const std::shared_ptr<core::CCodeItem>& item) {
    // Bookmarks carry the bare id; the tree keys it with the "C" prefix. A bookmark whose node is
    // absent is ignored.
    const QString key = QStringLiteral("C") + item->Key();
    QTreeWidgetItem* node = nodeByKey(key);
    if (!node) return;
    tvCodeItems_->scrollToItem(node);
    SelectNode(node);
}

void FrmCodeLib::ShowFind() {
    // The shared find position is reset each time, so every search opened here starts again from
    // 0.
    core::gFindPos = 0;
    FrmFind& find = forms::defaultInstance<FrmFind>();
    find.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    find.Show(false, this);
}

void FrmCodeLib::ShowHelp() {
    FrmHelp& help = forms::defaultInstance<FrmHelp>();
    // The window is shown only when the contents page loads; otherwise it is unloaded rather than
    // left open and empty.
    if (help.ShowPage(FrmHelp::contentsPage())) help.Show(false, this);
    else help.Unload();
}

// ---- enlarging the editor over the window ----

void FrmCodeLib::EnlargeEditor() {
    // A second enlarge would save the enlarged geometry as the one to restore.
    if (enlarged_) return;
    // Focus is recorded because reparenting the editor takes it away; it is restored after the
    // move.
    const bool hadFocus = txtCode_->hasFocus();
    // The home geometry, in twips, goes to the globals that RestoreEditor reads back.
    const QRect home = forms::twipsGeometry(txtCode_);
    core::gTxtCodeTop = static_cast<float>(home.y());
    core::gTxtCodeLeft = static_cast<float>(home.x());
    core::gTxtCodeWidth = static_cast<float>(home.width());
    core::gTxtCodeHeight = home.height();
    editorHome_ = txtCode_->parentWidget();
    auto* layout = editorHome_ ? qobject_cast<QBoxLayout*>(editorHome_->layout()) : nullptr;
    // The editor's place in its box layout is kept so that a restore puts it back in the same
    // spot; -1 means there was no such layout.
    editorHomeIndex_ = layout ? layout->indexOf(txtCode_) : -1;
    if (layout) layout->removeWidget(txtCode_);
    txtCode_->setParent(client());
    // Set before placeEnlargedEditor, which does nothing while enlarged_ is false.
    enlarged_ = true;
    placeEnlargedEditor();
    txtCode_->show();
    // Raised so that it covers the client area's other children.
    txtCode_->raise();
    if (hadFocus) txtCode_->setFocus();

    updateCommandStates();
    menuEntries_.value(QStringLiteral("mnuHuanyuan"))->setVisible(true);
    setEditorMenusVisible(true);
    menuEntries_.value(QStringLiteral("MnuFD"))->setVisible(false);
}

// The enlarged editor covers the window's client area above the status bar.
void FrmCodeLib::placeEnlargedEditor() {
    // Calls made while the editor is not enlarged leave it where it is.
    if (!enlarged_) return;
    const int statusHeight = static_cast<int>(vb::pixelsToTwips(statusBar_->sizeHint().height()));
    // The status bar's pixel height is converted to twips and subtracted, e.g. a 6000 twip client
    // over a 300 twip bar gives 5700; a negative result is clamped to 0.
    forms::setTwipsGeometry(txtCode_, 0, 0, ScaleWidth(), std::max(0, ScaleHeight() - statusHeight));
}

void FrmCodeLib::RestoreEditor() {
    if (enlarged_) {
        const bool hadFocus = txtCode_->hasFocus();
        // Cleared first, so that placeEnlargedEditor can no longer move the editor once it is
        // going home.
        enlarged_ = false;
        // If the remembered home widget has been destroyed, the details panel takes the editor.
        QWidget* home = editorHome_ ? editorHome_.data() : ctlCodeItemDetails_;
        txtCode_->setParent(home);
        forms::setTwipsGeometry(txtCode_, static_cast<int>(core::gTxtCodeLeft), static_cast<int>(core::gTxtCodeTop),
                                static_cast<int>(core::gTxtCodeWidth), core::gTxtCodeHeight);
        if (auto* layout = qobject_cast<QBoxLayout*>(home->layout()))
            layout->insertWidget(editorHomeIndex_ >= 0 ? editorHomeIndex_ : layout->count(), txtCode_);
        txtCode_->show();
        if (hadFocus) txtCode_->setFocus();
    }
    // The menu states are reset even when the editor was not enlarged.
    updateCommandStates();
    menuEntries_.value(QStringLiteral("mnuHuanyuan"))->setVisible(false);
    menuEntries_.value(QStringLiteral("MnuFD"))->setVisible(true);
}

}  // namespace library

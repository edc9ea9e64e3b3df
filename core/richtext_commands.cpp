/*
 * Carries out the formatting and file commands on the editor of the registered host, found through
 * host(), which raises when no host is registered. Style and alignment commands first change the
 * selection, then swap the button images looked up in kButtonPictureKeys, so the buttons show the
 * new state. OpenRtfFile and PrintRichText set CancelError on the common dialog, so a cancel
 * arrives as an exception and is handled in each command's catch. Clipboard commands are queued to
 * the editor.
 */
#include "core/richtext_commands.h"

#include "platform/forms/combobox.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/richtextbox.h"
#include "platform/vb/error.h"
#include "platform/vb/msgbox.h"

#include <QCoreApplication>
#include <QPrinter>

#include <exception>
#include <optional>

namespace core {

namespace {

// Used as the source of errors raised while printing, and as the title of the message box that
// reports them.
const QString kPrintSource = QStringLiteral("CodeModule::PrintRichText");

EditorHost& host() {
    EditorHost* h = editorHost();
    // Raises instead of returning, so no command below ever handles a null host.
    if (!h) vb::raise(vb::kObjectNotSet, QStringLiteral("CodeModule"));
    return *h;
}

void showPicture(EditorHost& h, ButtonBar bar, int index, bool pressed) {
    // A linear search of the key table. A bar and index pair with no entry leaves the picture as
    // it is.
    for (const auto& k : kButtonPictureKeys) {
        if (k.bar != bar || k.index != index) continue;
        h.setButtonPicture(bar, index, h.imageListPicture(QString::fromLatin1(pressed ? k.pressed : k.released)));
        return;
    }
}

void clipboardCommand(const char* slot) {
    // Invoked by slot name through the event queue, so the editor acts on a later pass of the
    // event loop, not during this call.
    QMetaObject::invokeMethod(&host().txtCode(), slot, Qt::QueuedConnection);
}

struct AlignmentChoice {
    int16_t argument;
    forms::RtfAlignment alignment;
};
// Each argument doubles as that button's index on the alignment bar.
constexpr std::array<AlignmentChoice, 3> kAlignments{{
    {0, forms::rtfLeft},
    {1, forms::rtfCenter},
    {2, forms::rtfRight},
}};

struct StyleToggle {
    std::optional<bool> (forms::RichTextBox::*get)() const;
    void (forms::RichTextBox::*set)(bool);
    // The getter yields nullopt for a mixed selection, which toggleStyle treats as "not on".
    int button;  // in imgFButtons
};

void toggleStyle(const StyleToggle& style, const vb::Variant& force) {
    EditorHost& h = host();
    // Only a present, non-Null, true force counts.
    const bool forced = !force.isEmpty() && !force.isNull() && force.toBool();
    forms::RichTextBox& box = h.txtCode();
    const std::optional<bool> state = (box.*style.get)();
    // A partly bold selection gives nullopt, so bold is switched on. A wholly bold one with no
    // force gives false, so bold is switched off. The same selection with a true force stays on.
    const bool on = !state || !*state || forced;
    (box.*style.set)(on);
    showPicture(h, ButtonBar::FontStyle, style.button, on);
}

QString errorText(int number, const QString& description, const QString& source) {
    // The error number, description and source joined by spaces, e.g. "91 <description>
    // CodeModule::PrintRichText".
    return QStringLiteral("%1 %2 %3").arg(number).arg(description, source);
}

}  // namespace

void EditCopy() { clipboardCommand("copy"); }
void EditCut() { clipboardCommand("cut"); }
void EditPaste() { clipboardCommand("paste"); }

void SetAlignment(QWidget* /*window*/, int16_t alignment) {
    // An unknown value returns before host() is called, so it does nothing even when no host is
    // registered.
    for (const auto& choice : kAlignments) {
        if (choice.argument != alignment) continue;
        EditorHost& h = host();
        for (const auto& other : kAlignments)
            showPicture(h, ButtonBar::Alignment, other.argument, other.argument == alignment);
        h.txtCode().setSelAlignment(choice.alignment);
        return;
    }
}

void ToggleBold(QWidget* /*window*/, const vb::Variant& force) {
    // Index 0 is the bold entry of the FontStyle bar in kButtonPictureKeys; italic and underline
    // use 1 and 2.
    toggleStyle({&forms::RichTextBox::selBold, &forms::RichTextBox::setSelBold, 0}, force);
}

void ToggleItalic(QWidget* /*window*/, const vb::Variant& force) {
    toggleStyle({&forms::RichTextBox::selItalic, &forms::RichTextBox::setSelItalic, 1}, force);
}

void ToggleUnderline(QWidget* /*window*/, const vb::Variant& force) {
    toggleStyle({&forms::RichTextBox::selUnderline, &forms::RichTextBox::setSelUnderline, 2}, force);
}

void ToggleBullet(QWidget* /*window*/) {
    forms::RichTextBox& box = host().txtCode();
    const std::optional<bool> state = box.selBullet();
    // nullopt means mixed paragraphs, which, like plain ones, get bullets.
    if (!state || !*state) {
        box.setSelBullet(true);
    } else {
        box.setSelBullet(false);
        // Resetting the hanging indent keeps formerly bulleted paragraphs from keeping the
        // bullet's indent.
        box.setSelHangingIndent(0);
    }
}

void ChooseBackColor() {
    EditorHost& h = host();
    // chooseColor gives no value on cancel, so nothing changes.
    if (const auto colour = forms::chooseColor(h.window())) h.txtCode().setBackColor(*colour);
}

void ChooseTextColor() {
    EditorHost& h = host();
    if (const auto colour = forms::chooseColor(h.window())) h.txtCode().setSelColor(*colour);
}

void OpenRtfFile() {
    EditorHost& h = host();
    forms::RichTextBox& box = h.txtCode();
    // Remembered so that the final setHidden restores the editor's visibility whether the load
    // succeeds, fails or is cancelled.
    const bool wasHidden = box.isHidden();
    try {
        forms::CommonDialog& dialog = h.dlgCommonDialog1();
        dialog.setFilter(QStringLiteral("Rich Text File (*.rtf)|*.rtf"));
        // A cancel raises, landing in the catch below without a message.
        dialog.setCancelError(true);
        dialog.showOpen();
        const QString name = dialog.fileName();
        // The extension test ignores case, so "notes.RTF" and "notes.rtf" both load without
        // asking.
        if (name.right(4).toUpper() != QLatin1String(".RTF") &&
            vb::MsgBox(QStringLiteral("Do you want to open the file anyway?"), vb::vbYesNo,
                       QStringLiteral("This May Not Be A Rich Text File")) == vb::vbNo)
            return;
        box.hide();
        box.loadFile(name, forms::rtfRTF);
        // The read-only box ticked in the open dialog locks the editor against edits.
        if (dialog.flags() & forms::cdlOFNReadOnly) box.setLocked(true);
        // Pending events are handled while the box is still hidden.
        QCoreApplication::processEvents();
    } catch (const std::exception&) {
        // Cancelled, or the file could not be read: the editor keeps what it had.
    }
    box.setHidden(wasHidden);
}

void PrintRichText(QWidget* window, forms::RichTextBox* box) {
    try {
        // The raise is caught below, so a null window or box is reported in a message box rather
        // than thrown to the caller.
        if (!window || !box) vb::raise(vb::kObjectNotSet, kPrintSource);
        auto* dialog = window->findChild<forms::CommonDialog*>(QStringLiteral("dlgCommonDialog1"));
        if (!dialog) vb::raise(730, kPrintSource, QStringLiteral("Control 'dlgCommonDialog1' not found"));
        const bool hasSelection = box->selLength() != 0;
        // The selection option is offered only when the box has selected text.
        dialog->setFlags(forms::cdlPDReturnDC | forms::cdlPDNoPageNums |
                         (hasSelection ? forms::cdlPDSelection : forms::cdlPDNoSelection));
        dialog->setCancelError(true);
        dialog->showPrinter();
        // The flags are read back after the dialog, so they reflect what the user picked.
        if (dialog->flags() & forms::cdlPDSelection) {
            if (box->selLength() != 0) box->selPrint(dialog->printer());
        } else {
            // The selection is emptied first so that the whole text is printed.
            box->setSelLength(0);
            box->selPrint(dialog->printer());
        }
    } catch (const vb::Error& e) {
        // A cancel from the print dialog ends silently; every other vb::Error is shown. Other
        // exception types pass through to the caller.
        if (e.number() == forms::cdlCancel) return;
        vb::MsgBox(errorText(e.number(), e.description(), e.source()), vb::vbOKOnly | vb::vbExclamation, kPrintSource);
    }
}

void SyncFontCombos(const QString& fontName, const QString& fontSize) {
    EditorHost& h = host();
    forms::ComboBox& fonts = h.cboFontCombo();
    // The first exact match is taken, with case counting. With no match the font box keeps its
    // current selection.
    for (int i = 0; i < fonts.listCount(); ++i) {
        if (fonts.list(i) == fontName) {
            fonts.setListIndex(i);
            break;
        }
    }
    constexpr double kSmallest = 6;
    constexpr double kLargest = 70;
    const double size = vb::val(fontSize);
    forms::ComboBox& sizes = h.cboSizeCombo();
    // The entry index is the size minus 6, rounded half to even. "12" selects entry 6, "8.5" gives
    // 2.5 and selects entry 2, and "5" or "80" gives -1, which clears the selection.
    sizes.setListIndex(size >= kSmallest && size <= kLargest ? static_cast<int>(vb::roundHalfEven(size - kSmallest))
                                                             : -1);
}

}  // namespace core

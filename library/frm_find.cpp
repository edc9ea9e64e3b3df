/*
 * A find-and-replace dialog that works on the code box of the editor host. Find Next searches from
 * core::gFindPos + 1 and stores the hit back into gFindPos. The code treats a positive result as
 * the 1-based start of the match, which it selects, and 0 as no match, which brings up a message.
 * Replace puts the replacement over the current selection, moves gFindPos past the inserted text
 * and searches again. Form_Load sets gFindPos back to 0 on each showing, while a file-level flag
 * keeps the whole-word choice from one showing to the next.
 */
#include "library/frm_find.h"

#include "core/editor_host.h"
#include "core/globals.h"
#include "library/text_search.h"
#include "platform/forms/error_report.h"
#include "platform/forms/richtextbox.h"
#include "platform/forms/twips_geometry.h"
#include "platform/vb/error.h"
#include "platform/vb/msgbox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace library {

namespace {

// The whole-word box's state from one showing to the next.
bool gWholeWord = false;

// Raises kObjectNotSet, tagged "frmfind", when there is no editor host, so callers always get a
// usable box or an error.
forms::RichTextBox& editor() {
    core::EditorHost* host = core::editorHost();
    if (!host) vb::raise(vb::kObjectNotSet, QStringLiteral("frmfind"));
    return host->txtCode();
}

// The buttons share one column at left 4560, each 1335 by 375 twips; only the top changes.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent, int top) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    forms::setTwipsGeometry(b, 4560, top, 1335, 375);
    return b;
}

}  // namespace

FrmFind::FrmFind() : forms::Form(QStringLiteral("frmfind")) {
    setCaption(QStringLiteral("查找"));
    setClientSize(6060, 1755);
    QWidget* area = client();
    forms::setTwipsGeometry(new QLabel(QStringLiteral("查找内容："), area), 120, 180, 1080, 255);
    text1_ = new QLineEdit(area);
    text1_->setObjectName(QStringLiteral("Text1"));
    forms::setTwipsGeometry(text1_, 1200, 120, 3195, 315);
    forms::setTwipsGeometry(new QLabel(QStringLiteral("替换为："), area), 120, 645, 1080, 255);
    text2_ = new QLineEdit(area);
    text2_->setObjectName(QStringLiteral("Text2"));
    forms::setTwipsGeometry(text2_, 1200, 585, 3195, 315);
    check1_ = new QCheckBox(QStringLiteral("全字匹配"), area);
    check1_->setObjectName(QStringLiteral("Check1"));
    forms::setTwipsGeometry(check1_, 120, 1140, 1800, 315);

    command1_ = button(QStringLiteral("Command1"), QStringLiteral("查找下一个"), area, 120);
    command3_ = button(QStringLiteral("Command3"), QStringLiteral("替换"), area, 585);
    command2_ = button(QStringLiteral("Command2"), QStringLiteral("取消"), area, 1050);
    command1_->setDefault(true);
    setDialogKeys(command2_);

    // Each button handler runs inside forms::reportErrors, under a tag that names it, so an error
    // raised by editor() or vb::raise reaches that reporter. The checkbox handler below is
    // connected without it.
    const auto guardedClick = [this](QPushButton* b, void (FrmFind::*handler)(), const char* tag) {
        connect(b, &QPushButton::clicked, this, [this, handler, tag] {
            forms::reportErrors(QString::fromLatin1(tag), [&] { (this->*handler)(); });
        });
    };
    guardedClick(command1_, &FrmFind::Command1_Click, " frmfind::Command1_Click");
    guardedClick(command2_, &FrmFind::Command2_Click, " frmfind::Command2_Click");
    guardedClick(command3_, &FrmFind::Command3_Click, " frmfind::Command3_Click");
    connect(check1_, &QCheckBox::clicked, this, [this] { Check1_Click(); });
}

// Starting from 0 makes the first search begin at character 1, the top of the text.
void FrmFind::Form_Load() {
    core::gFindPos = 0;
    check1_->setChecked(gWholeWord);
}

void FrmFind::Check1_Click() { gWholeWord = check1_->isChecked(); }

void FrmFind::Command2_Click() { Unload(); }

void FrmFind::findNext() {
    forms::RichTextBox& box = editor();
    const QString what = text1_->text();
    // After Form_Load the search starts at 1. A hit at 5 selects from 0-based index 4 for
    // what.size() characters, and the next call then starts at 6.
    core::gFindPos = findText(box.text(), what, core::gFindPos + 1, check1_->isChecked());
    if (core::gFindPos > 0) {
        box.setSelStart(core::gFindPos - 1);
        box.setSelLength(static_cast<int>(what.size()));
    } else {
        vb::MsgBox(QStringLiteral("未找到搜索文本？！"), vb::vbOKOnly);
    }
}

void FrmFind::Command1_Click() {
    // Nothing to look for: nothing to do.
    if (text1_->text().isEmpty()) return;
    findNext();
}

void FrmFind::Command3_Click() {
    forms::RichTextBox& box = editor();
    // A selection at 0-based 4 replaced by "abc" gives gFindPos 7. The next search then starts at
    // 1-based 8, the first character after the inserted text.
    const int at = box.selStart();
    const QString replacement = text2_->text();
    box.setSelText(replacement);
    // The search goes on after the replacement, so a replacement that holds the search text is not
    // found again and again.
    core::gFindPos = at + static_cast<int32_t>(replacement.size());
    // Without a search text there is no next hit to look for.
    if (!text1_->text().isEmpty()) findNext();
}

}  // namespace library

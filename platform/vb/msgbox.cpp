/*
 * MsgBox answers each box by the first path that applies: an unattended end takes the default
 * button and writes the text to standard error and the end's notes, a live MsgBoxScript answers
 * from its queue, a headless platform takes the default button with a warning, and otherwise a
 * modal QMessageBox is shown. Button tables read the style's low four bits for the buttons and the
 * Esc answer, bits 0x300 for the default button and bits 0x70 for the icon. Scripts form a stack
 * through gScript and each script's previous_, so they must end in the reverse order of their
 * creation.
 */
#include "platform/vb/msgbox.h"

#include "platform/vb/error.h"
#include "platform/vb/unattended_end.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <cstdio>

namespace vb {

namespace {

// The newest live script; null when none is alive. Each constructor pushes onto this stack and
// each destructor restores the script saved in previous_.
MsgBoxScript* gScript = nullptr;

struct ButtonSet {
    int style;
    std::array<int, 3> results;  // 0 ends the list
    // The answer of Esc and of the close box: Cancel where there is one, the harmless No of a question
    // without Cancel, never the default button of a question (a Yes/No delete defaults to Yes); 0 for
    // the default button.
    int escape;
};
// One entry for each of the six button styles 0 to 5; the results are listed in the order the
// buttons are shown.
constexpr std::array kButtonSets{
    ButtonSet{vbOKOnly, {vbOK, 0, 0}, vbOK},
    ButtonSet{vbOKCancel, {vbOK, vbCancel, 0}, vbCancel},
    ButtonSet{vbAbortRetryIgnore, {vbAbort, vbRetry, vbIgnore}, 0},
    ButtonSet{vbYesNoCancel, {vbYes, vbNo, vbCancel}, vbCancel},
    ButtonSet{vbYesNo, {vbYes, vbNo, 0}, vbNo},
    ButtonSet{vbRetryCancel, {vbRetry, vbCancel, 0}, vbCancel},
};

// Only the low four bits choose the set, so icon and default-button bits do not matter: 292
// (vbYesNo + vbQuestion + vbDefaultButton2) gives 292 & 0x0F = 4, the Yes/No set. Styles 6 to 15
// find no set and give null.
const ButtonSet* buttonSetOf(int buttons) {
    for (const auto& set : kButtonSets)
        if (set.style == (buttons & 0x0F)) return &set;
    return nullptr;
}

struct ButtonLook {
    int result;
    QMessageBox::StandardButton button;
};
constexpr std::array kButtonLooks{
    ButtonLook{vbOK, QMessageBox::Ok},       ButtonLook{vbCancel, QMessageBox::Cancel},
    ButtonLook{vbAbort, QMessageBox::Abort}, ButtonLook{vbRetry, QMessageBox::Retry},
    ButtonLook{vbIgnore, QMessageBox::Ignore}, ButtonLook{vbYes, QMessageBox::Yes},
    ButtonLook{vbNo, QMessageBox::No},
};

// A result missing from the table is shown as an Ok button.
QMessageBox::StandardButton standardButton(int result) {
    for (const auto& b : kButtonLooks)
        if (b.result == result) return b.button;
    return QMessageBox::Ok;
}

// A button missing from the table, such as QMessageBox::NoButton, maps to 0, which callers treat
// as "no answer".
int resultOf(QMessageBox::StandardButton button) {
    for (const auto& b : kButtonLooks)
        if (b.button == button) return b.result;
    return 0;
}

// Only the exact values 16, 32, 48 and 64 give an icon; a sum such as 80 (vbCritical +
// vbInformation) shows none.
QMessageBox::Icon iconOf(int buttons) {
    switch (buttons & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

bool headlessDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

int showMessageBoxDialog(const QString& title, const QString& text, int buttons) {
    // The active window, when there is one, becomes the parent, so the box is modal over it.
    QMessageBox box(iconOf(buttons), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    for (int r : msgBoxButtons(buttons)) box.addButton(standardButton(r));
    box.setDefaultButton(standardButton(msgBoxDefaultButton(buttons)));
    // Esc and the close box both press the escape button.
    box.setEscapeButton(box.button(standardButton(msgBoxEscapeAnswer(buttons))));
    box.exec();
    // When no button from the table was clicked, resultOf gives 0 and the box returns its Esc
    // answer instead.
    const int r = resultOf(box.standardButton(box.clickedButton()));
    return r != 0 ? r : msgBoxEscapeAnswer(buttons);
}

QString appTitle() {
    const QString name = QGuiApplication::applicationDisplayName();
    // An empty display name falls back to the application name.
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

QList<int> msgBoxButtons(int buttons) {
    const ButtonSet* set = buttonSetOf(buttons);
    // A style with no button set offers OK alone.
    if (!set) return {vbOK};
    QList<int> out;
    for (int r : set->results)
        if (r != 0) out.append(r);
    return out;
}

int msgBoxDefaultButton(int buttons) {
    const QList<int> offered = msgBoxButtons(buttons);
    // Bits 0x300 can also give 3, and a box may offer fewer buttons than the index asks for; both
    // fall back to the first button. vbYesNo + vbDefaultButton3 gives index 2 of two buttons, so
    // Yes; vbYesNoCancel + vbDefaultButton2 gives No.
    const int which = (buttons & 0x300) >> 8;  // 0, 1 or 2
    return which < offered.size() ? offered[which] : offered.front();
}

int msgBoxEscapeAnswer(int buttons) {
    const ButtonSet* set = buttonSetOf(buttons);
    // An escape of 0 in the table, as for Abort/Retry/Ignore, and a style without a set both give
    // the default button: Abort/Retry/Ignore + vbDefaultButton2 answers Esc with Retry.
    return set && set->escape != 0 ? set->escape : msgBoxDefaultButton(buttons);
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    const QString shownTitle = title.isEmpty() ? appTitle() : title;
    // The unattended end is checked before the script, so no script answers and nothing is
    // recorded while the program ends this way.
    if (unattendedEnd()) {
        // No one is there to answer: the text goes where it can be read later.
        const int answer = msgBoxDefaultButton(buttons);
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(shownTitle), qUtf8Printable(prompt));
        std::fflush(stderr);
        addUnattendedNote(prompt);
        return answer;
    }
    // The script comes before the headless check, so tests under the "offscreen" platform still
    // get their scripted answers and records.
    if (gScript) return gScript->take(shownTitle, prompt, buttons);
    if (headlessDisplay()) {
        const int answer = msgBoxDefaultButton(buttons);
        qWarning("Message box on a headless display, answered %d: [%s] %s", answer, qUtf8Printable(shownTitle),
                 qUtf8Printable(prompt));
        return answer;
    }
    return showMessageBoxDialog(shownTitle, prompt, buttons);
}

MsgBoxScript::MsgBoxScript() : previous_(gScript) { gScript = this; }

MsgBoxScript::~MsgBoxScript() { gScript = previous_; }

MsgBoxScript& MsgBoxScript::answer(int result) {
    answers_.append(result);
    return *this;
}

MsgBoxScript& MsgBoxScript::escape() {
    answers_.append(kEscape);
    return *this;
}

MsgBoxScript& MsgBoxScript::whileShown(std::function<void(const MsgBoxRecord&)> look) {
    look_ = std::move(look);
    return *this;
}

// With an empty queue the default button is taken without any check. A queued kEscape (0) becomes
// the box's Esc answer, and any other queued value must be one of the box's buttons or error
// kInvalidProcedureCall is raised.
int MsgBoxScript::take(const QString& title, const QString& text, int buttons) {
    int result = msgBoxDefaultButton(buttons);
    if (!answers_.isEmpty()) {
        result = answers_.takeFirst();
        if (result == kEscape) result = msgBoxEscapeAnswer(buttons);
        else if (!msgBoxButtons(buttons).contains(result))
            raise(kInvalidProcedureCall, QStringLiteral("MsgBox"),
                  QStringLiteral("Scripted answer %1 is not a button of the box \"%2\"").arg(result).arg(text));
    }
    // The record is appended before the callback runs, so whileShown sees the final answer, and
    // the callback's reference points into shown_.
    shown_.append(MsgBoxRecord{title, text, buttons, result});
    if (look_) look_(shown_.back());
    return result;
}

}  // namespace vb

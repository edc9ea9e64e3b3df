// The message-box service under a script: answers, records, defaults, and unhandled errors.
#include "platform/vb/error.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/unhandled.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include "tests/vb/print.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace vb;

namespace {

// Closes a box that a test failed to answer, so that a failing test does not hang.
void armSafetyTimer() {
    // After five seconds, whatever modal window is then active is closed, which ends the modal
    // loop a test is blocked in so the test can go on and fail.
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
}

TEST(VbMsgBoxScript, QueuedAnswersAreReturnedAndEveryBoxIsRecorded) {
    // Answers are taken in queue order, one per box; each box is recorded with its title, text,
    // buttons and the answer it gave.
    MsgBoxScript script;
    script.answer(vbNo).answer(vbCancel);
    EXPECT_EQ(MsgBox(QStringLiteral("保存修改吗？"), vbYesNo | vbQuestion, QStringLiteral("确认")), vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("继续？"), vbYesNoCancel), vbCancel);
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("确认"));
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("保存修改吗？"));
    EXPECT_EQ(script.shown()[0].buttons, vbYesNo | vbQuestion);
    EXPECT_EQ(script.shown()[0].answer, vbNo);
    EXPECT_EQ(script.last().answer, vbCancel);
    // Both queued answers were used and none is left over.
    EXPECT_EQ(script.pendingAnswers(), 0);
}

TEST(VbMsgBoxScript, WithoutQueuedAnswersABoxTakesItsDefaultButton) {
    struct Case {
        int buttons;
        int expected;
    };
    // The answer is the button chosen by vbDefaultButton1–3 among those the style offers, the
    // first when none is given; a default past the last button falls back to the first.
    const Case cases[] = {
        {vbOKOnly, vbOK},
        {vbOKOnly | vbCritical, vbOK},
        {vbOKCancel, vbOK},
        {vbOKCancel | vbDefaultButton2, vbCancel},
        {vbYesNo, vbYes},
        {vbYesNo | vbDefaultButton2 | vbExclamation, vbNo},
        {vbYesNoCancel | vbDefaultButton3, vbCancel},
        {vbYesNo | vbDefaultButton3, vbYes},  // no third button: the first
        {vbAbortRetryIgnore | vbDefaultButton2, vbRetry},
        {vbRetryCancel, vbRetry},
    };
    MsgBoxScript script;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        EXPECT_EQ(MsgBox(QStringLiteral("x"), c.buttons), c.expected);
    }
}

// Esc (or the close box) never answers a question with its default Yes: only Cancel, or the No of a
// question that has no Cancel, or the one button of a box that has one.
TEST(VbMsgBoxScript, EscapeTakesTheHarmlessAnswerNeverTheDefault) {
    struct Case {
        int buttons;
        int expected;
    };
    const Case cases[] = {
        {vbOKOnly | vbInformation, vbOK},
        {vbOKCancel, vbCancel},
        {vbYesNoCancel, vbCancel},
        {vbYesNo | vbExclamation, vbNo},
        {vbYesNo | vbDefaultButton2, vbNo},
        {vbYesNo | vbQuestion | vbDefaultButton1, vbNo},
        {vbRetryCancel, vbCancel},
    };
    MsgBoxScript script;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        // The pure rule and the scripted box must agree: escape() makes the next box answer as Esc
        // would, and the record keeps that answer.
        EXPECT_EQ(msgBoxEscapeAnswer(c.buttons), c.expected);
        script.escape();
        EXPECT_EQ(MsgBox(QStringLiteral("删除这一项目吗？"), c.buttons), c.expected);
        EXPECT_EQ(script.last().answer, c.expected);
    }
}

TEST(VbMsgBoxScript, ALookWhileShownSeesEachBoxBeforeItsCallerGoesOn) {
    MsgBoxScript script;
    int seen = 0;
    // The callback runs inside the MsgBox call, so seen is already 1 when MsgBox returns.
    script.whileShown([&](const MsgBoxRecord& box) {
        ++seen;
        EXPECT_EQ(box.text, QStringLiteral("a"));
    });
    MsgBox(QStringLiteral("a"));
    EXPECT_EQ(seen, 1);
}

TEST(VbMsgBoxScript, AnAnswerTheBoxDoesNotOfferIsAnError) {
    MsgBoxScript script;
    // A plain MsgBox offers only OK, so a queued Yes cannot be given and raises
    // kInvalidProcedureCall instead of returning.
    script.answer(vbYes);
    try {
        MsgBox(QStringLiteral("文件不全"));
        // Reached only if MsgBox returned normally.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), kInvalidProcedureCall);
    }
}

TEST(VbMsgBoxScript, AnEmptyTitleIsTheApplicationsTitle) {
    MsgBoxScript script;
    MsgBox(QStringLiteral("No Related Code !"));
    // The second check keeps this test from passing if both titles were empty.
    EXPECT_EQ(script.last().title, appTitle());
    EXPECT_FALSE(script.last().title.isEmpty());
}

TEST(VbMsgBoxScript, ScriptsNestAndTheInnerOneAnswers) {
    MsgBoxScript outer;
    {
        // While the inner script lives it takes every box; once it is destroyed the outer one
        // records again, so scripts act as a stack.
        MsgBoxScript inner;
        inner.answer(vbNo);
        EXPECT_EQ(MsgBox(QStringLiteral("a"), vbYesNo), vbNo);
        EXPECT_EQ(outer.count(), 0);
    }
    MsgBox(QStringLiteral("b"));
    EXPECT_EQ(outer.count(), 1);
}

TEST(VbMsgBoxButtons, StylesOfferTheirButtonsInOrder) {
    // Icon and default-button bits do not change the list, only its order by style.
    EXPECT_EQ(msgBoxButtons(vbOKOnly), QList<int>({vbOK}));
    EXPECT_EQ(msgBoxButtons(vbOKCancel | vbInformation), QList<int>({vbOK, vbCancel}));
    EXPECT_EQ(msgBoxButtons(vbYesNoCancel | vbQuestion | vbDefaultButton2), QList<int>({vbYes, vbNo, vbCancel}));
    EXPECT_EQ(msgBoxButtons(vbYesNo), QList<int>({vbYes, vbNo}));
}

// The real box: shown modal, with the icon and buttons of the style; a click ends it.
TEST(VbMsgBoxReal, ShowsAQMessageBoxAndReturnsTheClickedButton) {
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int buttonCount = 0;
    armSafetyTimer();
    // The callback runs from the event loop once control is inside showMessageBoxDialog, where it
    // finds the box as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;  // the safety timer ends the box and the expectations fail
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        buttonCount = static_cast<int>(box->buttons().size());
        // No is the second of the three buttons, and clicking it must come back as vbNo.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(showMessageBoxDialog(QStringLiteral("确认"), QStringLiteral("删除吗？"), vbYesNoCancel | vbQuestion), vbNo);
    EXPECT_EQ(seenTitle, QStringLiteral("确认"));
    EXPECT_EQ(seenText, QStringLiteral("删除吗？"));
    EXPECT_EQ(seenIcon, QMessageBox::Question);
    EXPECT_EQ(buttonCount, 3);
}

TEST(VbMsgBoxReal, EscapeIsCancelWhereThereIsOne) {
    armSafetyTimer();
    QTimer::singleShot(0, [] {
        // reject() ends the box without any button being clicked; the result must still be Cancel
        // where the style offers one, and No for a Yes/No box.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    EXPECT_EQ(showMessageBoxDialog(QStringLiteral("t"), QStringLiteral("x"), vbYesNoCancel), vbCancel);
    armSafetyTimer();
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    EXPECT_EQ(showMessageBoxDialog(QStringLiteral("t"), QStringLiteral("x"), vbYesNo | vbDefaultButton2), vbNo);
}

// The real box: Esc and the close box of a Yes/No question whose default is Yes answer No.
TEST(VbMsgBoxReal, EscapeAndTheCloseBoxOfAYesNoQuestionAnswerNo) {
    // Two ways of dismissing without a click, each run through the same scenario.
    const std::function<void(QMessageBox*)> ways[] = {
        [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
        [](QMessageBox* box) { box->close(); },
    };
    for (const auto& way : ways) {
        // Reset for each way, so each pass proves its own box appeared.
        bool shown = false;
        armSafetyTimer();
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = true;
            way(box);
        });
        EXPECT_EQ(showMessageBoxDialog(QStringLiteral("Delete"), QStringLiteral("删除这一项目吗？"), vbYesNo | vbExclamation),
                  vbNo);
        EXPECT_TRUE(shown);
    }
}

TEST(VbMsgBoxReal, AnUnscriptedBoxOnAHeadlessDisplayTakesItsDefaultAndDoesNotWait) {
    // The checks below only hold on the offscreen platform.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    // With no script and no box left open, the default (No for vbDefaultButton2) is returned at
    // once.
    EXPECT_EQ(MsgBox(QStringLiteral("x"), vbYesNo | vbDefaultButton2), vbNo);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(VbUnhandledError, IsShownWithNumberAndTextAndTheProgramGoesOn) {
    MsgBoxScript script;
    // raise's second argument does not appear in the message: the text is built from the number 53
    // and its description.
    const bool ok = runGuarded([] { raise(kFileNotFound, QStringLiteral("frmCodeLib::Form_Load")); });
    EXPECT_FALSE(ok);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.last().text, QStringLiteral("Run-time error '53':\n\nFile not found"));
    EXPECT_EQ(script.last().buttons, vbOKOnly | vbCritical);
    // A body that returns normally gives true and shows no box, so the count stays at one.
    EXPECT_TRUE(runGuarded([] {}));
    EXPECT_EQ(script.count(), 1);
}

TEST(VbUnhandledError, OtherExceptionsAreShownAsInternalErrors) {
    MsgBoxScript script;
    // A std::exception becomes error 51 with its what() text; a thrown non-exception value becomes
    // 51 with "Internal error".
    EXPECT_FALSE(runGuarded([] { throw std::runtime_error("bad state"); }));
    EXPECT_EQ(script.last().text, QStringLiteral("Run-time error '51':\n\nbad state"));
    EXPECT_FALSE(runGuarded([] { throw 42; }));
    EXPECT_EQ(script.last().text, QStringLiteral("Run-time error '51':\n\nInternal error"));
    // toError maps std::bad_alloc to kOutOfMemory, not to 51.
    EXPECT_EQ(toError(std::bad_alloc()).number(), kOutOfMemory);
}

}  // namespace

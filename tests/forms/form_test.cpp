// The window framework: a form's load and unload, default instances, the registry of open forms,
// control arrays, image buttons and the one error report.
#include "platform/forms/control_array.h"
#include "platform/forms/error_report.h"
#include "platform/forms/form.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/image_button.h"
#include "platform/vb/msgbox.h"
#include "tests/support/qt_print.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A form that records its events and can refuse to close.
class Sample : public forms::Form {
public:
    // The name given to the base becomes the form's objectName, which the first test checks, and
    // it is also the source shown in the report of a failed load.
    Sample() : forms::Form(QStringLiteral("frmSample")) {}
    // Each event handler appends its name here, so a test can compare the whole order of Load,
    // QueryUnload and Unload calls at once.
    QStringList events;
    int refuse = 0;  // cancel value QueryUnload returns
    // When set, Form_Load logs "Load" and then raises error 53; the framework shows the error in a
    // message box, and the form still ends up loaded.
    bool failLoad = false;

protected:
    void Form_Load() override {
        events << QStringLiteral("Load");
        // The report that results starts "53 File not found frmSample frmSample::Form_Load": the
        // number, the description for 53, this source, and then the handler's tag.
        if (failLoad) vb::raise(53, QStringLiteral("frmSample"));
    }
    // The mode is logged so the tests can tell an Unload call (1 in these tests) from a close
    // through the window frame (0).
    void Form_QueryUnload(int& cancel, int mode) override {
        events << QStringLiteral("QueryUnload %1").arg(mode);
        cancel = refuse;
    }
    void Form_Unload(int&) override { events << QStringLiteral("Unload"); }
};

// A second form type, so that default instances of different types can be told apart in the
// registry.
class Other : public forms::Form {
public:
    Other() : forms::Form(QStringLiteral("frmOther")) {}
};

class FormTest : public ::testing::Test {
protected:
    // Refusals are cleared first, so that unloadAll is not cancelled by a Sample left refusing.
    // Deleting the unloaded forms then makes the next test's defaultInstance build a fresh form.
    void TearDown() override {
        for (forms::Form* f : forms::openForms()) {
            if (auto* s = dynamic_cast<Sample*>(f)) s->refuse = 0;
        }
        forms::unloadAll(forms::vbFormCode);
        forms::deleteUnloadedForms();
    }
    // Records the message boxes the framework shows; the tests read their count and the last one's
    // text.
    vb::MsgBoxScript boxes_;
};

TEST_F(FormTest, TheDefaultInstanceIsLoadedOnceAndReleasedOnUnload) {
    // The first call creates and loads the form, which runs Form_Load once; the second call
    // returns the same object without loading it again.
    Sample& first = forms::defaultInstance<Sample>();
    EXPECT_EQ(&forms::defaultInstance<Sample>(), &first);
    EXPECT_EQ(first.events, QStringList{"Load"});
    EXPECT_EQ(first.objectName(), "frmSample");

    // QPointer becomes null only when the object is deleted. Unload clears the registry at once,
    // but the deletion waits for deleteUnloadedForms.
    QPointer<Sample> gone = &first;
    EXPECT_TRUE(first.Unload());
    EXPECT_EQ(forms::loadedInstance<Sample>(), nullptr);
    forms::deleteUnloadedForms();
    EXPECT_TRUE(gone.isNull());
    Sample& second = forms::defaultInstance<Sample>();
    EXPECT_EQ(second.events, QStringList{"Load"});  // a fresh form, loaded again
}

TEST_F(FormTest, QueryUnloadCancelKeepsTheFormAndClosingByTheFrameAsksItToo) {
    Sample& f = forms::defaultInstance<Sample>();
    f.Show();
    // With cancel set to 1, both Unload and a frame close return false and leave the form shown
    // and registered.
    f.refuse = 1;
    EXPECT_FALSE(f.Unload());
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(forms::loadedInstance<Sample>(), &f);
    EXPECT_EQ(f.events, (QStringList{"Load", "QueryUnload 1", "QueryUnload 0"}));

    f.refuse = 0;
    EXPECT_TRUE(f.close());
    // mid(3) skips the three events logged before the refusal was lifted.
    EXPECT_EQ(f.events.mid(3), (QStringList{"QueryUnload 0", "Unload"}));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(forms::loadedInstance<Sample>(), nullptr);
}

TEST_F(FormTest, UnloadAllUnloadsEveryOtherFormNewInstancesIncluded) {
    Sample& main = forms::defaultInstance<Sample>();
    Other& other = forms::defaultInstance<Other>();
    // newInstance makes a separate form beside the default one, and openForms counts all three.
    Other* dialog = forms::newInstance<Other>();
    EXPECT_NE(dialog, &other);
    EXPECT_EQ(forms::openForms().size(), 3);

    // Every open form except the one passed is unloaded, including the one made by newInstance;
    // the call returns true when none of them cancels.
    EXPECT_TRUE(forms::unloadAll(forms::vbFormOwner, &main));
    EXPECT_EQ(forms::openForms(), QList<forms::Form*>{&main});
    EXPECT_EQ(forms::loadedInstance<Other>(), nullptr);
}

TEST_F(FormTest, AnErrorInFormLoadIsReportedAndTheFormStillLoads) {
    // Made directly and loaded with an explicit Load, so that failLoad is already set before
    // Form_Load runs.
    auto* f = new Sample;
    f->failLoad = true;
    f->Load();
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.startsWith(QStringLiteral("53 File not found frmSample frmSample::Form_Load")))
        << boxes_.last().text.toStdString();
    EXPECT_TRUE(f->isLoaded());
    f->Unload();
}

TEST_F(FormTest, AModalShowReturnsWhenTheFormIsHiddenOrUnloaded) {
    for (bool unload : {false, true}) {
        Sample* f = forms::newInstance<Sample>();
        // The zero-delay timer fires inside the modal loop that Show(true) runs; hiding or
        // unloading the form must end that loop so that Show returns.
        QTimer::singleShot(0, f, [f, unload] { unload ? (void)f->Unload() : f->hide(); });
        f->Show(true);
        EXPECT_FALSE(f->isVisible());
        // A form that was only hidden is still loaded, so it is unloaded here.
        if (!unload) f->Unload();
    }
}

TEST_F(FormTest, TwipsGeometryRoundTrips) {
    Sample& f = forms::defaultInstance<Sample>();
    // At 15 twips a pixel, which the screen sizes below also assume, 6000 by 3000 twips is a
    // client area of 400 by 200 pixels.
    f.setClientSize(6000, 3000);
    EXPECT_EQ(f.ScaleWidth(), 6000);
    EXPECT_EQ(f.ScaleHeight(), 3000);
    f.Move(1500, 1200, 7500, 4500);
    EXPECT_EQ(f.Left(), 1500);
    EXPECT_EQ(f.Top(), 1200);
    EXPECT_EQ(f.Width(), 7500);
    EXPECT_EQ(f.Height(), 4500);
}

TEST_F(FormTest, TheClientSizeLeavesRoomForTheMenuBar) {
    Sample& f = forms::defaultInstance<Sample>();
    // The menu bar is added before the size is set; the client size must stay 3000 twips high both
    // before the first show and after the bar takes its room.
    f.menuBar()->addMenu(QStringLiteral("文件"))->addAction(QStringLiteral("退出"));
    f.setClientSize(6000, 3000);
    EXPECT_EQ(f.ScaleHeight(), 3000) << "before the first show";
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.ScaleWidth(), 6000);
    EXPECT_EQ(f.ScaleHeight(), 3000) << "once the menu bar is shown";
}

// Opening centred: at the size given, grown to the client area the controls need under the menu bar
// and inside the frame the window system adds, and never beyond the screen's available area.
TEST_F(FormTest, CentredOnTheScreenAtLeastAtTheGivenSizeWithTheClientNeededWithinTheScreen) {
    // The available geometry leaves out the areas the window system keeps for itself, and it is
    // the bound the form must stay inside.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int screenWidth = screen.width() * 15, screenHeight = screen.height() * 15;
    // What decides each side: the size given, the client needed, or the screen.
    enum By { Given, Need, Screen };
    struct Case {
        const char* what;
        QSize given, need;
        By width, height;
    };
    // The last need is twice the screen's size on each side, so the screen decides both the width
    // and the height.
    const Case cases[] = {
        {"the given size holds the need", {6000, 4500}, {3000, 1500}, Given, Given},
        {"the need is wider", {6000, 4500}, {7500, 1500}, Need, Given},
        {"the need is higher", {6000, 4500}, {3000, 6000}, Given, Need},
        {"the need is beyond the screen", {6000, 4500}, {screenWidth * 2, screenHeight * 2}, Screen, Screen},
    };
    // A fresh form each time, destroyed at the end of the iteration, so that no case sees the
    // geometry left by the one before.
    for (const Case& c : cases) {
        Sample f;
        f.menuBar()->addMenu(QStringLiteral("文件"))->addAction(QStringLiteral("退出"));
        f.CentreOnScreen(c.given.width(), c.given.height(), c.need);
        f.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        // Lets pending events run, so that the geometry measured below is the one the window
        // settled on.
        QTest::qWait(60);
        ASSERT_GT(f.client()->y(), 0) << "a menu bar above the client area";
        if (c.width == Given) { EXPECT_EQ(f.Width(), c.given.width()) << c.what; }
        if (c.width == Need) { EXPECT_EQ(f.ScaleWidth(), c.need.width()) << c.what; }
        if (c.height == Given) { EXPECT_EQ(f.Height(), c.given.height()) << c.what; }
        if (c.height == Need) { EXPECT_EQ(f.ScaleHeight(), c.need.height()) << c.what; }
        // When the screen decides, the frame covers exactly the available area.
        if (c.width == Screen || c.height == Screen) { EXPECT_EQ(f.frameGeometry(), screen) << c.what; }
        EXPECT_TRUE(screen.contains(f.frameGeometry())) << c.what;
        if (c.width != Screen) {
            // The centre is compared with the whole screen's centre, not the available area's, and
            // a difference of up to 2 pixels is allowed.
            const QPoint off = f.frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center();
            EXPECT_LE(off.manhattanLength(), 2) << c.what << ": centred";
        }
    }
}

TEST(ControlArray, ElementsByTheirOwnIndexesAndAMissingOneIsError340) {
    QWidget parent;
    forms::ControlArray<QLabel> lblSEG(QStringLiteral("lblSEG"));
    // Indexes 1 to 12 are added, so lBound is 1 and uBound is 12; index 0 was never added.
    for (int i = 1; i <= 12; ++i) lblSEG.add(i, new QLabel(&parent));
    EXPECT_EQ(lblSEG.lBound(), 1);
    EXPECT_EQ(lblSEG.uBound(), 12);
    // Every element carries the array's name, and its own index is kept in the "Index" property.
    EXPECT_EQ(lblSEG[5].objectName(), "lblSEG");
    EXPECT_EQ(lblSEG[5].property("Index").toInt(), 5);
    try {
        // Indexing an element that is not in the array raises error 340.
        lblSEG[0];
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 340);
    }
    // Deleting a widget removes it from the array: after that at() returns nullptr rather than
    // raising an error.
    delete lblSEG.at(3);
    EXPECT_FALSE(lblSEG.contains(3));
    EXPECT_EQ(lblSEG.at(3), nullptr);
}

TEST(ImageButton, SwapsPressedAndReleasedPicturesAndAMissingKeyShowsNothing) {
    forms::ImageList images;
    QPixmap down(8, 8), up(8, 8);
    down.fill(Qt::black);
    up.fill(Qt::white);
    images.add(QStringLiteral("bold_d"), down);
    images.add(QStringLiteral("bold_u"), up);
    // The key "bold" is shown as "bold_u" when released and "bold_d" when pressed; a key with
    // neither image gives an empty pixmap.
    forms::ImageButton bold(&images, QStringLiteral("bold"));
    forms::ImageButton missing(&images, QStringLiteral("nothing"));
    EXPECT_EQ(bold.shownKey(), "bold_u");
    EXPECT_EQ(bold.pixmap().toImage(), up.toImage());
    bold.setPressed(true);
    EXPECT_TRUE(bold.isPressed());
    EXPECT_EQ(bold.pixmap().toImage(), down.toImage());
    missing.setPressed(true);
    EXPECT_TRUE(missing.pixmap().isNull());

    int clicks = 0;
    QObject::connect(&bold, &forms::ImageButton::Click, [&] { ++clicks; });
    // QTest clicks at the widget's centre by default, so the button is given a size for the click
    // to land on.
    bold.resize(20, 20);
    QTest::mouseClick(&bold, Qt::LeftButton);
    // Only the left button emits Click, so the count stays at 1.
    QTest::mouseClick(&bold, Qt::RightButton);
    EXPECT_EQ(clicks, 1);
}

TEST(ErrorReport, NumberDescriptionSourceAndTheTag) {
    // The arguments are the number, the source and the description, in that order.
    const vb::Error e(3024, QStringLiteral("DAO.Workspace"), QStringLiteral("Could not find file 'x.mdb'."));
    // The text is the number, the description, the source and then the tag, each separated by a
    // space; the tag brings its own leading space.
    EXPECT_EQ(forms::errorReportText(e, QStringLiteral(" frmCodeLib::Form_Load")),
              QStringLiteral("3024 Could not find file 'x.mdb'. DAO.Workspace frmCodeLib::Form_Load"));
    vb::MsgBoxScript boxes;
    // A std::exception thrown by the callable is reported as error 51 with what() as its text, and
    // reportErrors returns false.
    EXPECT_FALSE(forms::reportErrors(QStringLiteral("frmCodeLib::tbTools_ButtonClick"), [] { throw std::runtime_error("boom"); }));
    EXPECT_EQ(boxes.last().text, QStringLiteral("51 boom frmCodeLib::tbTools_ButtonClick"));
    // A callable that throws nothing returns true and shows no box, so the count stays at 1.
    EXPECT_TRUE(forms::reportErrors(QStringLiteral("x"), [] {}));
    EXPECT_EQ(boxes.count(), 1);
}

}  // namespace

// The driver of the dialogs a tested call opens: a dialog still open after its script, and a
// modal dialog no script reaches, fail the test naming the dialog and are ended, also when
// their handler swallows the cancel, so that a fault that keeps a dialog open fails within
// seconds instead of holding the program until its ceiling. A dialog a script drives (also
// one that opens after another loop took the script's message), and a modeless dialog, are no
// such fault.
#include "app/dialogs/tests/modaldialogdriver.h"

#include "common/testing/pumpmessages.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace plat;

// A dialog of the caption; its command kOpenInner runs a second modal dialog.
class CaptionedDialog : public CDialog {
public:
    static constexpr int kOpenInner = 1001;

    explicit CaptionedDialog(const std::string& caption) {
        DialogTemplate description;
        description.caption = caption;
        description.cx = 120;
        description.cy = 60;
        SetTemplate(description);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if ((wParam & 0xFFFF) != kOpenInner)
            return CDialog::OnCommand(wParam, lParam);
        CaptionedDialog inner("Inner question");
        innerAnswer = inner.DoModal();
        return 1;
    }

    LONG_PTR innerAnswer = 0;
};

// A dialog whose Cancel, Escape and closing do nothing, as a faulty handler would; Ok ends it.
class CancelSwallowingDialog : public CaptionedDialog {
public:
    CancelSwallowingDialog() : CaptionedDialog("Cancel swallowed") {}
    void OnCancel() override { ++cancels; }

    int cancels = 0;
};

TEST(ModalDialogDriverTest, ADialogThatStaysOpenAfterItsScriptFailsAndIsEnded) {
    EnsureGuiApplication();
    ModalDialogDriver driver;
    CancelSwallowingDialog dialog;
    driver.Arm([](HWND) {});
    LONG_PTR answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = dialog.DoModal(),
                            "the dialog \"Cancel swallowed\" stayed open after its script");
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(dialog.cancels, 1);
    EXPECT_EQ(driver.Pending(), 0u);
}

TEST(ModalDialogDriverTest, ADialogItsScriptEndsPassesAndAnswersTheScriptsButton) {
    EnsureGuiApplication();
    ModalDialogDriver driver;
    CancelSwallowingDialog dialog;
    driver.Arm([](HWND window) { ModalDialogDriver::Click(window, IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.cancels, 0);
}

// A script whose message another loop took before the dialog opened still drives the dialog.
TEST(ModalDialogDriverTest, AScriptWhoseMessageWasTakenEarlierStillDrivesTheNextDialog) {
    EnsureGuiApplication();
    ModalDialogDriver driver;
    driver.Arm([](HWND window) { ModalDialogDriver::Click(window, IDOK); });
    ardenix_testing::PumpUntil([] { return true; });
    CaptionedDialog dialog("Opened later");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(driver.Pending(), 0u);
}

// A modal dialog opened with no script armed is named and cancelled.
TEST(ModalDialogDriverTest, AModalDialogNoScriptReachesFailsNamingItAndIsCancelled) {
    EnsureGuiApplication();
    ModalDialogDriver driver;
    CaptionedDialog plain("Nobody drives me");
    LONG_PTR answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = plain.DoModal(),
                            "the dialog \"Nobody drives me\" opened with no script to drive it");
    EXPECT_EQ(answer, IDCANCEL);
}

// One whose handler swallows the cancel has its loop ended from outside.
TEST(ModalDialogDriverTest, AnUndrivenDialogThatSwallowsTheCancelIsEndedFromOutside) {
    EnsureGuiApplication();
    ModalDialogDriver driver;
    LONG_PTR answer = 0;
    CancelSwallowingDialog swallowing;
    EXPECT_NONFATAL_FAILURE(answer = swallowing.DoModal(),
                            "the dialog \"Cancel swallowed\" opened with no script to drive it");
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(swallowing.cancels, 1);
}

// The dialog a script drives opens a second one that no script reaches: only the second fails
// and is cancelled, and the script goes on to end the first.
TEST(ModalDialogDriverTest, OnlyTheDialogThatTheScriptOpensWithoutAScriptFails) {
    EnsureGuiApplication();
    ModalDialogDriver driver;
    CaptionedDialog outer("Outer settings");
    driver.Arm([](HWND window) {
        ModalDialogDriver::Click(window, CaptionedDialog::kOpenInner);
        ModalDialogDriver::Click(window, IDOK);
    });
    LONG_PTR answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = outer.DoModal(),
                            "the dialog \"Inner question\" opened with no script to drive it");
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(outer.innerAnswer, IDCANCEL);
}

// A modeless dialog made first and open meanwhile is no modal dialog waiting for a script: the
// failure names the modal one.
TEST(ModalDialogDriverTest, AModelessDialogOpenBesideItIsNotTheOneNamed) {
    EnsureGuiApplication();
    ModalDialogDriver driver;
    CaptionedDialog modeless("Modeless palette");
    DialogTemplate description = modeless.GetTemplate();
    ASSERT_TRUE(modeless.CreateIndirect(description));
    CaptionedDialog modal("Modal question");
    EXPECT_NONFATAL_FAILURE(modal.DoModal(),
                            "the dialog \"Modal question\" opened with no script to drive it");
    EXPECT_TRUE(IsWindowVisible(modeless.m_hWnd));
}

} // namespace

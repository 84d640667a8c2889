// The driver of the dialogs a tested call opens: a dialog still open after its script fails the
// test and is ended, also when its handler swallows the cancel, so that a fault that keeps a
// dialog open fails within seconds instead of holding the program until its ceiling.
#include "app/dialogs/tests/modaldialogdriver.h"

#include "platform/window/guiapp.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace plat;

// A dialog whose Cancel, Escape and closing do nothing, as a faulty handler would; Ok ends it.
class CancelSwallowingDialog : public CDialog {
public:
    CancelSwallowingDialog() {
        DialogTemplate description;
        description.caption = "Cancel swallowed";
        description.cx = 120;
        description.cy = 60;
        SetTemplate(description);
    }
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

} // namespace

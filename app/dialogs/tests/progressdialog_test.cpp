// The progress dialogs as the program's user-interface service shows them: the windows of
// templates 384 and 25083 follow what the progress displays compute, Cancel and Escape run the
// cancel handling (Escape hides only the two-bar dialog), the close box closes only once
// allowed; and a picture of each.
#include "app/dialogs/progressdialog.h"

#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackdialog.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/dialoguiservice.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "platform/controls/progresscontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace plat;

class ProgressDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
        previous = SetUiService(&service);
    }
    void TearDown() override {
        SetUiService(previous);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        FeedBack::SetCancelFlag(false);
    }
    HWND Window(const FeedBackDialog& display) {
        ProgressDialog* window = service.GetProgressWindow(display.GetDisplayId());
        EXPECT_NE(window, nullptr);
        return window ? window->m_hWnd : nullptr;
    }
    static std::string Text(HWND dialog, int control) {
        return GetWindowText(GetDlgItem(dialog, control));
    }
    static int BarPosition(HWND dialog, int control) {
        return static_cast<int>(SendMessage(GetDlgItem(dialog, control), PBM_GETPOS, 0, 0));
    }
    static void Picture(HWND dialog, const std::string& name) {
        UpdateWindow(dialog);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            UpdateWindow(child);
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        ExpectLabelsFit(dialog, name);
        EXPECT_TRUE(SaveWindowImage(dialog, (shots / (name + ".png")).string()));
    }
    // Whether the bar's pixel at the x share of its width shows the fill colour.
    static bool FilledAt(HWND dialog, int control, int percent) {
        const HWND bar = GetDlgItem(dialog, control);
        RECT client{};
        GetClientRect(bar, &client);
        const HDC dc = GetDC(bar);
        const COLORREF inside = GetPixel(dc, client.right * percent / 100, client.bottom / 2);
        const COLORREF empty = GetPixel(dc, client.right - 3, client.bottom / 2);
        ReleaseDC(bar, dc);
        return inside != empty;
    }

    ProgramMessageManager messages{0};
    DialogUiService service;
    FeedBackManager manager;

private:
    UiService* previous = nullptr;
};

TEST_F(ProgressDialogTest, SingleDialogShowsTheRunAndStaysOnEscape) {
    CFeedBackDialog display;
    const HWND dialog = Window(display);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(GetWindowText(dialog), GetUiMessageText(ProgressDialog::TitleMessage, true).GetStr());
    EXPECT_EQ(Text(dialog, FeedBackControl::Cancel),
              GetUiMessageText(ProgressDialog::CancelMessage).GetStr());
    display.Show(true);
    display.SetCaption(SString("Copying the database"));
    display.SetText(SString("Games of Wijk aan Zee 2024"));
    display.Start(200, 0);
    display.SetFoundCount(17);
    display.SetPosition(150);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetWindowText(dialog), "Copying the database");
    EXPECT_EQ(Text(dialog, FeedBackControl::Counter), "n=150");
    EXPECT_EQ(Text(dialog, FeedBackControl::Percentage), "75%");
    EXPECT_EQ(Text(dialog, FeedBackControl::FoundCount), "f=17");
    EXPECT_EQ(BarPosition(dialog, FeedBackControl::SingleBar), 150);
    Picture(dialog, "progress_single");
    EXPECT_TRUE(FilledAt(dialog, FeedBackControl::SingleBar, 50));
    EXPECT_FALSE(FilledAt(dialog, FeedBackControl::SingleBar, 90));
    // The close box does nothing while the work runs.
    SendMessage(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(FeedBack::IsCancelFlagSet());
    // Escape cancels; the single dialog stays until its work ends, and may close now.
    auto* object = reinterpret_cast<CDialog*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
    ASSERT_NE(object, nullptr);
    MSG escape{};
    escape.hwnd = dialog;
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    object->IsDialogMessage(&escape);
    EXPECT_TRUE(FeedBack::IsCancelFlagSet());
    EXPECT_TRUE(IsWindowVisible(dialog));
    SendMessage(dialog, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(ProgressDialogTest, DoubleDialogShowsBothBarsAndHidesOnEscape) {
    DoubleFeedBackDialog display;
    const HWND dialog = Window(display);
    ASSERT_NE(dialog, nullptr);
    display.SetSteps(4);
    display.Show(true);
    display.SetCaption(SString("Sorting the database"));
    display.SetText(SString("Sorting by players"));
    display.SetSecondText(SString("2. keys"));
    display.Start(1000, 0);
    display.Step(250, 2);
    EXPECT_EQ(Text(dialog, FeedBackControl::SecondStatus), "2. keys");
    EXPECT_EQ(BarPosition(dialog, FeedBackControl::OverallBar), 225);
    EXPECT_EQ(BarPosition(dialog, FeedBackControl::StepBar), 250);
    Picture(dialog, "progress_double");
    EXPECT_TRUE(FilledAt(dialog, FeedBackControl::OverallBar, 50));
    EXPECT_FALSE(FilledAt(dialog, FeedBackControl::OverallBar, 70));
    EXPECT_TRUE(FilledAt(dialog, FeedBackControl::StepBar, 20));
    EXPECT_FALSE(FilledAt(dialog, FeedBackControl::StepBar, 40));
    // The Cancel button leaves it up; Escape hides it.
    ModalDialogDriver::Click(dialog, FeedBackControl::Cancel);
    EXPECT_TRUE(FeedBack::IsCancelFlagSet());
    EXPECT_TRUE(IsWindowVisible(dialog));
    FeedBack::SetCancelFlag(false);
    auto* object = reinterpret_cast<CDialog*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
    MSG escape{};
    escape.hwnd = dialog;
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    object->IsDialogMessage(&escape);
    EXPECT_TRUE(FeedBack::IsCancelFlagSet());
    EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(ProgressDialogTest, CancelButtonHidesOnRequestAndTheWindowGoesWithItsDisplay) {
    HWND dialog = nullptr;
    {
        CFeedBackDialog display;
        dialog = Window(display);
        display.ShowCancelButton(false);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, FeedBackControl::Cancel)));
        display.ShowCancelButton(true);
        display.Show(true);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, FeedBackControl::Cancel)));
    }
    EXPECT_FALSE(IsRealWindow(dialog));
}

} // namespace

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

// A long caption and a long status line show whole: the dialog widens to them, its bar and
// lines with it, the button staying in the middle; a short text afterwards keeps the width.
TEST_F(ProgressDialogTest, TheDialogWidensToItsCaptionAndStatusLine) {
    CFeedBackDialog display;
    const HWND dialog = Window(display);
    ASSERT_NE(dialog, nullptr);
    RECT before{};
    GetWindowRect(dialog, &before);
    const std::string text =
        "Copying games from Large.pgn, not UTF-8, read as DOS code page 437 (CP437)";
    display.Show(true);
    display.SetCaption(SString(text.c_str()));
    display.SetText(SString(text.c_str()));
    display.Start(200, 0);
    display.SetPosition(20);
    EXPECT_EQ(GetWindowText(dialog), text);
    RECT after{};
    GetWindowRect(dialog, &after);
    EXPECT_GT(after.right - after.left, before.right - before.left);
    // The caption fits the title bar beside its icon and buttons.
    const HWND status = GetDlgItem(dialog, FeedBackControl::Status);
    const HDC dc = GetDC(status);
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessage(status, WM_GETFONT, 0, 0));
    const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SIZE caption{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &caption);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(status, dc);
    EXPECT_GE(after.right - after.left, caption.cx + 100);
    Picture(dialog, "progress_long_texts");
    // The bar spans the dialog, the button stands in its middle.
    RECT client{};
    GetClientRect(dialog, &client);
    RECT bar{};
    GetWindowRect(GetDlgItem(dialog, FeedBackControl::SingleBar), &bar);
    EXPECT_GT(bar.right - bar.left, client.right * 8 / 10);
    RECT button{};
    GetWindowRect(GetDlgItem(dialog, FeedBackControl::Cancel), &button);
    const int middle = (button.left + button.right) / 2 - after.left;
    EXPECT_NEAR(middle, (after.right - after.left) / 2, 12);
    display.SetText(SString("Done"));
    RECT later{};
    GetWindowRect(dialog, &later);
    EXPECT_EQ(later.right - later.left, after.right - after.left);
}

// A window manager applies a new size after a while: a status line that changes again before
// then, the dialog still at its old width, leaves the controls where one fit puts them, the
// button in the middle of the dialog's final width.
TEST_F(ProgressDialogTest, TheButtonStaysInTheMiddleWhenTheNewWidthIsAppliedLate) {
    CFeedBackDialog display;
    const HWND dialog = Window(display);
    ASSERT_NE(dialog, nullptr);
    RECT before{};
    GetWindowRect(dialog, &before);
    display.Show(true);
    display.SetCaption(
        SString("Copying games from Large.pgn, not UTF-8, read as DOS code page 437 (CP437)"));
    RECT widened{};
    GetWindowRect(dialog, &widened);
    ASSERT_GT(widened.right - widened.left, before.right - before.left);
    // The size not applied yet: the window reads as wide as it was.
    SetWindowPos(dialog, nullptr, widened.left, widened.top, before.right - before.left,
                 before.bottom - before.top, SWP_NOZORDER | SWP_NOACTIVATE);
    display.SetText(SString("n=9200"));
    display.SetText(SString("n=9300"));
    SetWindowPos(dialog, nullptr, widened.left, widened.top, widened.right - widened.left,
                 widened.bottom - widened.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT button{};
    GetWindowRect(GetDlgItem(dialog, FeedBackControl::Cancel), &button);
    const int middle = (button.left + button.right) / 2 - widened.left;
    EXPECT_NEAR(middle, (widened.right - widened.left) / 2, 12);
    RECT bar{};
    GetWindowRect(GetDlgItem(dialog, FeedBackControl::SingleBar), &bar);
    EXPECT_LE(bar.right, widened.right);
}

// Return presses the End button wherever the focus is; with the button hidden it does nothing.
TEST_F(ProgressDialogTest, ReturnPressesTheEndButton) {
    CFeedBackDialog display;
    const HWND dialog = Window(display);
    ASSERT_NE(dialog, nullptr);
    display.Show(true);
    display.Start(200, 0);
    auto* object = reinterpret_cast<CDialog*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
    ASSERT_NE(object, nullptr);
    SetFocus(dialog);
    MSG enter{};
    enter.hwnd = dialog;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    display.ShowCancelButton(false);
    object->IsDialogMessage(&enter);
    EXPECT_FALSE(FeedBack::IsCancelFlagSet());
    display.ShowCancelButton(true);
    object->IsDialogMessage(&enter);
    EXPECT_TRUE(FeedBack::IsCancelFlagSet());
    EXPECT_TRUE(IsWindowVisible(dialog));
    // A run that pumps its messages hands the key to the dialog without the dialog handling.
    FeedBack::SetCancelFlag(false);
    SendMessage(dialog, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(FeedBack::IsCancelFlagSet());
    // So does the button when it has the focus.
    FeedBack::SetCancelFlag(false);
    SendMessage(GetDlgItem(dialog, FeedBackControl::Cancel), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(FeedBack::IsCancelFlagSet());
}

} // namespace

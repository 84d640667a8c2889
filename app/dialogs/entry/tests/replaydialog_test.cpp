// The replay dialog steering a kernel's replay delay: the slider, pause and continue, the
// move buttons, and the end during a long wait.
#include "app/dialogs/entry/replaydialog.h"

#include "app/core/events/pumpingwait.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/entry/tests/kerneldouble.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "common/testing/generouswait.h"
#include "platform/controls/trackbarcontrol.h"

namespace {

using namespace plat;

class ReplayDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        chess.ReplaySpeed = 40;
        BindChessSettings(&chess);
        kernel.delay = 40;
        dialog = OpenReplayDialog(nullptr, kernel);
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        if (IsWindow(dialog))
            DestroyWindow(dialog);
        BindChessSettings(nullptr);
        EntryDialogTest::TearDown();
    }
    // Moves the slider to the position and releases it.
    void Release(int position) {
        const HWND slider = GetDlgItem(dialog, CReplayDialog::kSpeed);
        SendMessage(slider, TBM_SETPOS, 1, position);
        SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
                    reinterpret_cast<LPARAM>(slider));
    }
    ChessParams chess;
    KernelDouble kernel;
    HWND dialog = nullptr;
};

TEST_F(ReplayDialogTest, SliderSetsTheDelayAndTheSetting) {
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, CReplayDialog::kSpeed), TBM_GETPOS, 0, 0), 60);
    Release(100);
    EXPECT_EQ(kernel.delay, 0) << "fully right: no wait between moves";
    Release(30);
    EXPECT_EQ(kernel.delay, 70);
    EXPECT_EQ(chess.ReplaySpeed, 70);
    Screenshot(dialog, "replaydialog");
    // The move buttons show their arrows: dark pixels on the button face, none of the
    // pictures' magenta.
    for (int id : {CReplayDialog::kBack, CReplayDialog::kForward}) {
        const HWND button = GetDlgItem(dialog, id);
        RECT area;
        GetClientRect(button, &area);
        const HDC dc = GetDC(button);
        int dark = 0;
        int magenta = 0;
        for (int y = 0; y < area.bottom; ++y)
            for (int x = 0; x < area.right; ++x) {
                const COLORREF pixel = GetPixel(dc, x, y);
                dark += pixel == 0 ? 1 : 0;
                magenta += pixel == 0xFF00FF ? 1 : 0;
            }
        ReleaseDC(button, dc);
        EXPECT_GT(dark, 10) << id;
        EXPECT_EQ(magenta, 0) << id;
    }
}

TEST_F(ReplayDialogTest, PauseContinueAndReleaseWhilePaused) {
    ModalDialogDriver::Click(dialog, CReplayDialog::kPause);
    EXPECT_EQ(kernel.delay, MiniGameKernel::kReplayPaused);
    EXPECT_EQ(Text(dialog, CReplayDialog::kPause), GetUiMessageText(912).GetStr());
    ModalDialogDriver::Click(dialog, CReplayDialog::kPause);
    EXPECT_EQ(kernel.delay, 40);
    ModalDialogDriver::Click(dialog, CReplayDialog::kPause);
    Release(80);
    EXPECT_EQ(kernel.delay, 20) << "the replay continues at the new speed";
    EXPECT_EQ(Text(dialog, CReplayDialog::kPause), GetUiMessageText(911).GetStr());
    ModalDialogDriver::Click(dialog, CReplayDialog::kBack);
    ModalDialogDriver::Click(dialog, CReplayDialog::kForward);
    EXPECT_EQ(kernel.calls, (std::vector<std::string>{"replay back", "replay forward"}));
}

// OK during a long wait ends the wait at once and the replay with it. The wait is twice the
// ceiling: one that OK did not wake reaches its end, one it woke ends before the ceiling,
// however loaded the machine.
TEST_F(ReplayDialogTest, OkWakesALongWaitAndEndsTheReplay) {
    kernel.delay = 100;
    WaitPumpingMessages(0, false); // clears a wake left by an earlier test
    PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    constexpr auto kCeilingMs = static_cast<std::uint32_t>(ardenix_testing::kGenerousWaitMs);
    const std::uint32_t waited = WaitPumpingMessages(2 * kCeilingMs, false);
    EXPECT_LT(waited, kCeilingMs) << "OK did not wake the wait";
    EXPECT_EQ(kernel.delay, MiniGameKernel::kReplayEnd);
    EXPECT_FALSE(IsWindow(dialog)) << "the dialog is gone";
}

// Dragging the slider changes nothing until it is let go, and other messages keep the
// replay going.
TEST_F(ReplayDialogTest, OnlyTheEndOfTrackingSetsTheDelayAndOtherMessagesKeepIt) {
    const HWND slider = GetDlgItem(dialog, CReplayDialog::kSpeed);
    SendMessage(slider, TBM_SETPOS, 1, 30);
    SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 30),
                reinterpret_cast<LPARAM>(slider));
    EXPECT_EQ(kernel.delay, 40) << "still dragging";
    SendMessage(dialog, WM_NULL, 0, 0);
    SendMessage(dialog, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(kernel.delay, 40) << "ordinary messages keep the replay going";
    SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
    EXPECT_EQ(kernel.delay, 70);
}

TEST_F(ReplayDialogTest, ClosingTheWindowEndsTheReplay) {
    SendMessage(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(kernel.delay, MiniGameKernel::kReplayEnd);
    EXPECT_FALSE(IsWindow(dialog));
}

} // namespace

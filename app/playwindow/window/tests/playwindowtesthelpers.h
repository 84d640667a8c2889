#pragma once
// What the play window tests share: the window library with a shown host, the settings sets a
// game window reads, the message catalog and the feedback manager, a fixed screen, and a play
// frame whose play window fills the host.
#include "app/boards/board3d/d3setting.h"
#include "app/chess/move.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/asynccaller.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/play/playgamekernel.h"
#include "app/playwindow/window/playgameframewnd.h"
#include "app/playwindow/window/playgamewin.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/window/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// A play frame that shows its play window in the tests' host, its layout file in a folder.
class TestPlayFrame : public PlayGameFrameWnd {
public:
    void ShowIn(Window* host) { ReplaceGameWin(std::make_unique<PlayGameWin>(host, this)); }
};

class PlayWindowTest : public HostWindowTest {
protected:
    PlayWindowTest() : HostWindowTest(Size(1000, 700), true) {}
    void SetUp() override {
        const plat::RECT screen{0, 0, 1280, 1024};
        plat::SetScreenOverride(&screen, &screen);
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
        HostWindowTest::SetUp();
        feedback = std::make_unique<FeedBackManager>();
        caller = std::make_unique<AsyncCaller>();
        // The play window keeps its arrangement before a mode below the non-game folder
        // (Temp/QLayouts): each test has its own, so that test programs running at once
        // neither read nor replace another's.
        chess.NonGameRoot = folder.Entry("NoGames/");
        BindChessSettings(&chess);
        BindFrameSettings(&frameSettings);
        BindLayoutSettings(&layout);
        BindBoardSettings(&board);
        D3Setting::Global().SetDefaults();
    }
    void TearDown() override {
        frame.reset();
        Pump();
        BindBoardSettings(nullptr);
        BindLayoutSettings(nullptr);
        BindFrameSettings(nullptr);
        BindChessSettings(nullptr);
        caller.reset();
        feedback.reset();
        HostWindowTest::TearDown();
        SetProgramMessageManager(nullptr);
        messages.reset();
        unsetenv("ARDENIX_RESOURCES");
        plat::SetScreenOverride(nullptr, nullptr);
    }
    // Dispatches what is queued, then paints every window marked for painting: the window is
    // laid out and drawn as it stands, without waiting any time.
    static void PumpAndPaint() {
        Pump();
        plat::UpdateThreadWindows();
    }
    // Carries out the pane closes and toggles the window defers to a short timer, then paints.
    static void SettlePanes(const GridParentWindow& window) {
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return !window.HasDeferredRequests(); }))
            << "the window's deferred pane requests ran";
        PumpAndPaint();
    }
    // A play frame whose built play window fills the host.
    PlayGameWin& MakeWindow() {
        frame = std::make_unique<TestPlayFrame>();
        frame->ShowIn(host.get());
        PlayGameWin& window = *frame->GetPlayGameWindow();
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        PumpAndPaint();
        return window;
    }

    AppEventBus bus;
    std::unique_ptr<ProgramMessageManager> messages;
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<AsyncCaller> caller;
    ChessParams chess;
    FrameParams frameSettings;
    LayoutParams layout;
    BoardParams board;
    settingstest::ScratchFolder folder;
    std::unique_ptr<TestPlayFrame> frame;
};

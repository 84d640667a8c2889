// The product play link: no main engine while the first engine pane has none, a status text
// (also an empty one) reaching the chat pane or, without one, the main title, the talking
// opponent's remark reaching the character of the 3D board, and the pane and book questions
// answered safely without their panes.
#include "app/playwindow/window/playquarngamewinlink.h"

#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/quarnwin/chatterwindow.h"
#include "app/playwindow/quarnwin/movetutorwindow.h"
#include "app/playwindow/quarnwin/quarnboardwindow3d.h"
#include "app/playwindow/window/playquarngamewinkernellink.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "app/toolkit/widgets/centeredtext.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class QuarnLinkFrame : public PlayQuarnFrameWnd {
public:
    void ShowIn(Window* host) { ReplaceGameWin(std::make_unique<PlayQuarnGameWin>(host, this)); }
};

class PlayQuarnLinkTest : public PlayWindowTest {
protected:
    void TearDown() override {
        quarnFrame.reset();
        Pump();
        PlayWindowTest::TearDown();
    }
    // The product play window in the host; with a frame window when its caption is asked.
    PlayQuarnGameWin& MakeQuarnWindow(bool withFrameWindow = false) {
        quarnFrame = std::make_unique<QuarnLinkFrame>();
        if (withFrameWindow)
            EXPECT_TRUE(quarnFrame->CreateFrameParts(SString("Play"), folder.Entry("Default.lay")));
        quarnFrame->ShowIn(host.get());
        auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        PumpFor(200);
        return window;
    }
    std::unique_ptr<QuarnLinkFrame> quarnFrame;
};

TEST_F(PlayQuarnLinkTest, TheWindowsLinkIsTheProductsAndHasNoMainEngineWithoutAnEnginePane) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    PlayQuarnGameWinLink* link = window.GetQuarnLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetMainEngine(), nullptr);
    EXPECT_EQ(link->GetShownBook(), nullptr);
    EXPECT_FALSE(link->IsEncoderPaneVisible());
    EXPECT_FALSE(link->IsStreamingPaneVisible());
    link->RefreshBookPane();
    link->SetShownBook(nullptr);
    link->ShowCurrentNotationTab();
    link->RefreshWindow();
}

TEST_F(PlayQuarnLinkTest, TheProductKernelSpeaksThroughTheKernelSideOfTheLink) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    ASSERT_NE(kernel, nullptr);
    PlayQuarnKernelLink& side = window.GetQuarnLink()->GetKernelSide();
    // The views' operations reach the window's link.
    EXPECT_EQ(side.GetNotationPanes(), window.GetQuarnLink()->GetNotationPanes());
    EXPECT_EQ(side.GetEngineManager(), window.GetEngineManager());
    std::uint32_t flags = 0;
    EXPECT_EQ(side.GetDisplayFlags(flags), window.GetDisplayFlags());
    // The talking opponent's speech reaches the chat pane; its end empties it.
    side.ShowSpeech(SString("Nice try."), 0);
    EXPECT_STREQ(window.GetChatterPane()->GetTextWindow().GetText().GetStr(), "Nice try.");
    side.HideSpeech(0);
    EXPECT_STREQ(window.GetChatterPane()->GetTextWindow().GetText().GetStr(), "");
    // The move tutor is re-armed only while it is shown.
    window.CreateMoveTutorPane();
    window.ShowPane(PlayQuarnGameWin::kTutorSlot, true);
    side.RearmMoveTutor(true);
    EXPECT_TRUE(window.GetMoveTutor()->GetTimer().IsActive());
    side.RearmMoveTutor(false);
    EXPECT_FALSE(window.GetMoveTutor()->GetTimer().IsActive());
    // Once the window is gone, the kernel's speech reaches nothing.
    side.DetachWindow();
    side.ShowSpeech(SString("Too late."), 0);
    EXPECT_STREQ(window.GetChatterPane()->GetTextWindow().GetText().GetStr(), "");
}

TEST_F(PlayQuarnLinkTest, AnEmptyStatusTextStillReachesTheChat) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    PlayQuarnGameWinLink& link = *window.GetQuarnLink();
    link.ShowStatusText(SString("Check!"), 0);
    EXPECT_STREQ(window.GetChatterPane()->GetTextWindow().GetText().GetStr(), "Check!");
    link.ShowStatusText(SString(), 0);
    EXPECT_STREQ(window.GetChatterPane()->GetTextWindow().GetText().GetStr(), "");
}

TEST_F(PlayQuarnLinkTest, TheKernelsFrameTimerRestartFlashesAnInactiveFrameOnly) {
    PlayQuarnGameWin& window = MakeQuarnWindow(true);
    ASSERT_EQ(window.GetFrame(), quarnFrame.get());
    PlayQuarnKernelLink& side = window.GetQuarnLink()->GetKernelSide();
    quarnFrame->OnFrameActivated();
    EXPECT_EQ(side.RestartFrameTimer(), 0) << "the user looks at the frame already";
    EXPECT_FALSE(quarnFrame->IsFlashing());
    quarnFrame->OnFrameDeactivated();
    EXPECT_EQ(side.RestartFrameTimer(), 1);
    EXPECT_TRUE(quarnFrame->IsFlashing());
    EXPECT_EQ(quarnFrame->GetFlashCount(), 1) << "the caption changed at once";
    EXPECT_EQ(window.GetQuarnLink()->RestartFrameTimer(), 1) << "the window's own link";
    EXPECT_EQ(quarnFrame->GetFlashCount(), 1) << "the flashing starts again from its first step";
    quarnFrame->OnFrameActivated();
    EXPECT_FALSE(quarnFrame->IsFlashing());
}

TEST_F(PlayQuarnLinkTest, WithoutAFrameWindowTheFrameTimerRestartAnswersZero) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    EXPECT_EQ(window.GetQuarnLink()->GetKernelSide().RestartFrameTimer(), 0);
    EXPECT_FALSE(quarnFrame->IsFlashing());
}

// The 3D board of a character design, keeping the remarks handed to its character.
class ListeningBoard : public QuarnBoardWindow3D {
public:
    using QuarnBoardWindow3D::QuarnBoardWindow3D;
    void Say(const SString& text, std::int16_t value) override {
        said.emplace_back(text.GetStr(), value);
        QuarnBoardWindow3D::Say(text, value);
    }
    std::vector<std::pair<std::string, int>> said;
};

TEST_F(PlayQuarnLinkTest, TheOpponentsRemarkIsHandedOnceToTheCharacterOfTheBoard) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    ASSERT_NE(kernel, nullptr);
    BoardParams settings{SString("Board")};
    settings.GetScenery().Designs().emplace("mia", MaterialParams(SString("mia")));
    settings.GetScenery().Current = SString("mia");
    ListeningBoard board(host.get(), &settings, Size(320, 240));
    ASSERT_TRUE(board.HasCharacter());
    BoardView* shown = kernel->GetBoard();
    kernel->SetBoard(&board);
    PlayQuarnKernelLink& side = window.GetQuarnLink()->GetKernelSide();

    // The remark goes to the character once, and to the chat pane.
    side.ShowSpeech(SString("\"Nice try.\""), 0);
    using Said = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(board.said, (Said{{"\"Nice try.\"", 0}}));
    EXPECT_STREQ(window.GetChatterPane()->GetTextWindow().GetText().GetStr(), "\"Nice try.\"");
    // Taking the remark away, or an empty remark, says nothing.
    side.HideSpeech(0);
    window.GetQuarnLink()->ShowStatusText(SString(), 0);
    EXPECT_EQ(board.said.size(), 1u);
    kernel->SetBoard(shown);
}

TEST_F(PlayQuarnLinkTest, WithoutAChatPaneTheMainTitleTakesTheText) {
    PlayQuarnGameWin window(host.get(), nullptr);
    PlayQuarnGameWinLink link(&window);
    feedback->SetMainWindowTitle(SString("Ardenix"));
    link.ShowStatusText(SString(), 0);
    EXPECT_STREQ(feedback->GetMainWindowTitle().GetStr(), "");
    link.ShowStatusText(SString("Your move"), 0);
    EXPECT_STREQ(feedback->GetMainWindowTitle().GetStr(), "Your move");
    EXPECT_EQ(link.GetMainEngine(), nullptr);
}

} // namespace

// The product kernel's talking opponent: what it reads of the game (the clock, the engine, the
// opening, the colours, the side to move, the line's length and the window's media pane) and its
// rebuilding when the design changes its character.
#include "app/play/quarn/opponent/quarntalkingopponent.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/ecocode.h"
#include "app/core/events/appevent.h"
#include "app/play/quarn/tests/quarntesthelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class QuarnTalkingOpponentTest : public quarntest::QuarnKernelTest {
protected:
    QuarnTalkingOpponent& Talk() { return kernel->GetTalkingOpponent(); }
};

// The clock running (stopped, started, stopped again), the program's engine thinking (none
// here) and the game's opening classification, 0 before the classified position and its code
// once it is reached.
TEST_F(QuarnTalkingOpponentTest, ItSeesTheClockTheEngineAndTheOpening) {
    EcoClassifier classifier{std::string(ARDENIX_SOURCE_DIR) + "/resources"};
    ChatterRulesHost& host = Talk();
    EXPECT_FALSE(host.IsClockRunning());
    kernel->StartClock(false);
    EXPECT_TRUE(host.IsClockRunning());
    kernel->StopClock();
    EXPECT_FALSE(host.IsClockRunning());
    EXPECT_FALSE(host.IsEngineBusy()) << "no engine thinks";
    EXPECT_FALSE(host.HasEngineState());

    EXPECT_EQ(host.ClassifyEco(), 0) << "no move, no opening";
    ASSERT_TRUE(UserPlays("c2c4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    ASSERT_TRUE(UserPlays("g2g3"));
    ASSERT_TRUE(EnginePlays("g8f6"));
    char code[7];
    EcoCodeToText(static_cast<std::uint16_t>(host.ClassifyEco()), code);
    EXPECT_STREQ(code, "A20");
    EXPECT_EQ(host.GetLineLength(), 4);
}

// The user's colour as the first move decides it, and the side to move after each move.
TEST_F(QuarnTalkingOpponentTest, ItSeesTheUsersColourAndTheSideToMove) {
    EXPECT_FALSE(Talk().IsUserWhite()) << "the colour is open";
    EXPECT_TRUE(Talk().IsWhiteToMove());
    ASSERT_TRUE(UserPlays("e2e4"));
    EXPECT_TRUE(Talk().IsUserWhite());
    EXPECT_FALSE(Talk().IsWhiteToMove());
    kernel->NewGame();
    ASSERT_TRUE(EnginePlays("e2e4"));
    EXPECT_FALSE(Talk().IsUserWhite()) << "the engine took White";
    EXPECT_FALSE(Talk().IsWhiteToMove());
    ASSERT_TRUE(UserPlays("e7e5"));
    EXPECT_TRUE(Talk().IsWhiteToMove());
}

TEST_F(QuarnTalkingOpponentTest, WithoutAWindowThereIsNoBoardCharacterOrMediaPane) {
    EXPECT_EQ(Talk().GetBoardView(), nullptr);
    EXPECT_FALSE(Talk().HasCharacter());
    EXPECT_FALSE(Talk().IsMediaPaneShown());
    EXPECT_FALSE(Talk().IsLoading());
    ASSERT_NE(Talk().GetEnv(), nullptr) << "the kernel made its environment";
}

// A window link whose media pane the test shows and hides.
class MediaPaneLink : public NoWindowGameKernelWinLink {
public:
    bool IsPane18Visible() override { return shown; }
    bool shown = false;
};

class QuarnMediaPaneTest : public QuarnTalkingOpponentTest {
protected:
    void SetUp() override {
        QuarnTalkingOpponentTest::SetUp();
        kernel = std::make_unique<PlayQuarnGameKernel>(new RZGame, true, &mediaLink, ticks);
    }
    MediaPaneLink mediaLink;
};

TEST_F(QuarnMediaPaneTest, ItSeesTheWindowsMediaPaneShownAndHidden) {
    EXPECT_FALSE(Talk().IsMediaPaneShown());
    mediaLink.shown = true;
    EXPECT_TRUE(Talk().IsMediaPaneShown());
    mediaLink.shown = false;
    EXPECT_FALSE(Talk().IsMediaPaneShown());
}

TEST_F(QuarnTalkingOpponentTest, OnlyADesignChangeWithBit0x80RebuildsIt) {
    Chatter* before = &Talk().GetChatter();
    AppEvent plain(17, 0x20);
    kernel->OnAppEvent(plain);
    EXPECT_EQ(&Talk().GetChatter(), before);
    AppEvent rebuild(17, 0x80);
    kernel->OnAppEvent(rebuild);
    EXPECT_NE(&Talk().GetChatter(), before);
}

} // namespace

// A kernel on the link of kernels without a window: its own engine manager, whose first active
// engine's move the kernel plays and whose main engine's threat analysis it switches.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/sparringchooser.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/nowindowgamekernelwinlink.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

using Kernel = GameDocument::MiniGameKernel;
using ChessEngine64::EngineWrapper;
using ChessEngine64::SearchSettings;

void PlayAll(Kernel& kernel, std::initializer_list<const char*> moves) {
    for (const char* move : moves)
        kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
}

class NoWindowLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.SetSparring();
        engine.SetSearchSettings(&settings);
    }
    void TearDown() override { engine.SetEngine(nullptr); }

    // The engine the sparring chooser makes play the move.
    void Choose(const char* move) { settings.Sparring->ChosenMove = MoveOf(move); }

    NoWindowGameKernelWinLink link;
    Kernel kernel{new RZGame, true, &link};
    SearchSettings settings;
    EngineWrapper engine;
    searchtest::RecordingEngine loaded;
};

TEST_F(NoWindowLinkTest, KernelSeesAllDisplayFlagsNoNotationAndItsOwnEngines) {
    EXPECT_EQ(kernel.GetDisplayFlags(), 0xFFFFFFFFu);
    EXPECT_EQ(link.GetNotationPanes(), nullptr);
    ASSERT_NE(kernel.GetEngineManager(), nullptr);
    EXPECT_EQ(kernel.GetEngineManager(), link.GetEngineManager());
    EXPECT_EQ(kernel.GetEngineManager()->GetEngineCount(), 0);
    EXPECT_FALSE(kernel.HasActiveEngine());
    // A whole game goes on as with the base link.
    PlayAll(kernel, {"e2e4", "e7e5", "g1f3"});
    kernel.Back();
    kernel.NewGame();
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
}

TEST_F(NoWindowLinkTest, TheFirstActiveEnginesMoveIsPlayedAsAUserMove) {
    LocalEngineManager& engines = *link.GetEngineManager();
    engines.AddEngine(&engine);
    Choose("g1f3");
    // An engine without a loaded program is not active: nothing is played.
    EXPECT_FALSE(kernel.HasActiveEngine());
    kernel.PlayEngineMove();
    EXPECT_EQ(kernel.GetCurrentPly(), 0);

    engine.SetEngine(&loaded);
    Choose("g1f3");
    EXPECT_TRUE(kernel.HasActiveEngine());
    kernel.PlayEngineMove();
    ASSERT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(kernel.GetLastMove(), MoveOf("g1f3"));
    EXPECT_TRUE(kernel.IsModified());

    // A move that is not legal here is not played.
    Choose("e2e5");
    kernel.PlayEngineMove();
    EXPECT_EQ(kernel.GetCurrentPly(), 1);

    // A frozen output pane takes its engine out of play.
    engines.SetOutputFrozen(&engine, true);
    Choose("e7e5");
    EXPECT_FALSE(kernel.HasActiveEngine());
    kernel.PlayEngineMove();
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
}

struct ThreatCase {
    const char* name;
    std::vector<const char*> moves;
    bool nullMoveLast;
    bool switchable;
};

class ThreatAnalysis : public NoWindowLinkTest, public ::testing::WithParamInterface<ThreatCase> {};

TEST_P(ThreatAnalysis, SwitchesOnlyWithoutCheckAndAfterARealMove) {
    const ThreatCase& c = GetParam();
    RZGame game;
    GameCursor paneCursor(&game);
    for (const char* move : c.moves) {
        Move played = MoveOf(move);
        ASSERT_EQ(paneCursor.AddMove(played, GameCursor::kModeOverwrite), 0) << move;
    }
    if (c.nullMoveLast) {
        ASSERT_EQ(paneCursor.AddMove(GameDocument::CallerMoves::NullMoveRecord(),
                                     GameCursor::kModeOverwrite),
                  0);
    }
    LocalEngineManager& engines = *link.GetEngineManager();
    // Without an engine pane analysing a game place nothing may be switched.
    EXPECT_FALSE(kernel.CanToggleMainEngineOutput());
    engines.AddEngine(&engine);
    EXPECT_FALSE(kernel.CanToggleMainEngineOutput());
    engines.SetPaneCursor(&engine, &paneCursor);
    EXPECT_EQ(kernel.CanToggleMainEngineOutput(), c.switchable);
    kernel.ToggleMainEngineOutput();
    EXPECT_EQ(engines.IsThreatShown(), c.switchable);
    kernel.ToggleMainEngineOutput();
    EXPECT_FALSE(engines.IsThreatShown());
}

INSTANTIATE_TEST_SUITE_P(
    NoWindowLink, ThreatAnalysis,
    ::testing::Values(ThreatCase{"AtTheStart", {}, false, true},
                      ThreatCase{"AfterAMove", {"e2e4"}, false, true},
                      ThreatCase{"InCheck", {"e2e4", "f7f6", "d1h5"}, false, false},
                      ThreatCase{"AfterANullMove", {"e2e4"}, true, false}),
    [](const ::testing::TestParamInfo<ThreatCase>& info) { return info.param.name; });

} // namespace

// The product kernel against the engine hosting item's scripted UCI engine: the handicap level
// chooses among the engine's scripted lines on a seeded generator, and an engine whose scores
// stay lost resigns the game to the user; a rated level leaves the Elo to an engine that offers
// its own strength limit.
#include "app/core/numbers/randomgenerator.h"
#include "app/engines/enginesession.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/play/quarn/ccoachdia.h"
#include "app/play/quarn/evalfeed.h"
#include "app/play/quarn/evalwatcher.h"
#include "app/play/quarn/tests/quarntesthelpers.h"
#include "app/play/quarn/tests/scriptedlevelquestions.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace quarntest {
namespace {

namespace fs = std::filesystem;

constexpr int kScriptedWaitMs = ardenix_testing::kGenerousWaitMs;

class QuarnFakeEngineTest : public QuarnKernelTest {
protected:
    void SetUp() override {
        QuarnKernelTest::SetUp();
        RandomGenerator::SetGlobal(&random);
    }
    void TearDown() override {
        if (engines) {
            kernel->StopEngine();
            kernel->DetachEngine();
            link.GetEngineManager()->RemoveEngine(&wrapper);
            wrapper.SetEngine(nullptr);
            engines.reset();
        }
        RandomGenerator::SetGlobal(nullptr);
        QuarnKernelTest::TearDown();
    }
    // Loads the scripted engine with the behaviour and makes it the kernel's engine.
    void LoadScripted(const std::string& behaviour) {
        ASSERT_NO_FATAL_FAILURE(LoadScriptedEngine(behaviour));
        link.GetEngineManager()->AddEngine(&wrapper);
        kernel->AttachEngine(true);
    }
    // Loads the scripted engine with the behaviour into the wrapper.
    void LoadScriptedEngine(const std::string& behaviour) {
        const std::string root = dir.Path("engines");
        fs::create_directories(root);
        LoadedEngineManager::Folders folders;
        for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                                &folders.userUci, &folders.commonUci, &folders.programUci})
            *folder = SString(root.c_str());
        engines = std::make_unique<LoadedEngineManager>(folders);
        engines->uciTimeouts.uciOk = ardenix_testing::kGenerousWaitMs;
        const std::string descriptor = root + "/Scripted.uci";
        std::ofstream(descriptor) << "[ENGINE]\nName=Scripted\nFilename=" << ARDENIX_FAKE_UCI_ENGINE
                                  << "\nParameter=" << behaviour << "\n";
        std::int32_t status = -1;
        const int index =
            engines->LoadUciEngine(SString(), SString(descriptor.c_str()), status, 1024);
        ASSERT_GE(index, 0) << status;
        wrapper.SetEngine(engines->GetEngine(index));
        wrapper.permanentBrain = false;
    }
    bool WaitForPly(int ply) {
        return searchtest::PumpUntil(
            [&] {
                return kernel->GetCurrentPly() >= ply ||
                       kernel->GetResult() != PlayQuarnGameKernel::kNoResult;
            },
            kScriptedWaitMs);
    }
    std::string LastMove() {
        const MoveNode& node = kernel->GetCursor().GetLastMove();
        return chesstest::SquareName(node.from) + chesstest::SquareName(node.to);
    }

    RandomGenerator random{77};
    std::unique_ptr<LoadedEngineManager> engines;
    ChessEngine64::EngineWrapper wrapper;
};

TEST_F(QuarnFakeEngineTest, AHandicapLevelAboveFourHundredPlaysTheEnginesBestLine) {
    ASSERT_NO_FATAL_FAILURE(LoadScripted("lines g1f3:90,e2e4:60,d2d4:50,c2c4:40"));
    quarntest::ScriptLevelQuestions(*kernel).askFriend = [](std::int32_t, std::int32_t,
                                                            std::int32_t& value) {
        value = -500; // the handicap level 500
        return true;
    };
    kernel->GetPlaySettingsValues().friendGames = 1; // an odd count: the user plays Black
    ASSERT_TRUE(kernel->SetLevelFriend(false));
    kernel->NewGame();
    ASSERT_TRUE(WaitForPly(1)) << "the engine opens the friend game";
    EXPECT_EQ(LastMove(), "g1f3");
}

TEST_F(QuarnFakeEngineTest, AWeakHandicapLevelChoosesAmongTheScriptedLines) {
    ASSERT_NO_FATAL_FAILURE(LoadScripted("lines g1f3:90,e2e4:60,d2d4:50,c2c4:40"));
    kernel->GetQuarnLevel().SetHandicapLevel(-700);
    kernel->ApplyLevel(true, true);
    kernel->StartEngineSearch();
    ASSERT_TRUE(WaitForPly(1));
    const std::string move = LastMove();
    EXPECT_TRUE(move == "g1f3" || move == "e2e4" || move == "d2d4" || move == "c2c4") << move;
}

// The weakened level's engine reads the game's last move through the level: after the user's
// capture it retakes, also when that capture was the first move of a game from a set-up
// position. Without the last move it would weaken among its lines.
TEST_F(QuarnFakeEngineTest, AWeakenedLevelRetakesAfterTheUsersFirstMoveCapture) {
    ASSERT_NO_FATAL_FAILURE(LoadScripted("lines c6d4:300,g8f6:250,f8c5:240"));
    kernel->GetQuarnLevel().SetHandicapLevel(-100);
    kernel->ApplyLevel(true, true);
    const auto scotch =
        chesstest::SetupFromFen("r1bqkbnr/pppp1ppp/2n5/8/3pP3/5N2/PPP2PPP/RNBQKB1R w KQkq - 0 4");
    for (int game = 0; game < 8; ++game) {
        kernel->NewGame();
        ASSERT_TRUE(kernel->SetupFromPosition(*scotch));
        ASSERT_TRUE(UserPlays("f3d4"));
        ASSERT_TRUE(WaitForPly(2)) << "game " << game;
        EXPECT_EQ(LastMove(), "c6d4") << "game " << game;
    }
}

TEST_F(QuarnFakeEngineTest, AnEngineThatNeverResignsPlaysOnWithLostScores) {
    kernel->GetPlaySettingsValues().resign = 0;
    ASSERT_NO_FATAL_FAILURE(
        LoadScripted("lines e2e4:-900;g1f3:-900;f1c4:-900;d2d3:-900;b1c3:-900;c1e3:-900"));
    kernel->GetQuarnLevel().SetPlies(2);
    kernel->ApplyLevel(true, true);
    kernel->StartEngineSearch();
    for (const char* text : {"e7e5", "b8c6", "g8f6", "f8c5", "d7d6"}) {
        ASSERT_TRUE(WaitForPly(kernel->GetCurrentPly() + 1));
        kernel->PlayMove(playtest::MoveOf(text), GameCursor::kModeOverwrite);
    }
    ASSERT_TRUE(WaitForPly(11));
    EXPECT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kNoResult);
}

TEST_F(QuarnFakeEngineTest, AnEngineWhoseScoresStayLostResignsTheGame) {
    // The engine plays White; each search reports its move with a lost score.
    ASSERT_NO_FATAL_FAILURE(LoadScripted(
        "lines e2e4:-900;g1f3:-900;f1c4:-900;d2d3:-900;b1c3:-900;c1e3:-900;d1d2:-900"));
    kernel->GetQuarnLevel().SetPlies(2);
    kernel->ApplyLevel(true, true);
    kernel->StartEngineSearch();
    const char* userMoves[] = {"e7e5", "b8c6", "g8f6", "f8c5", "d7d6", "c8e6"};
    for (const char* text : userMoves) {
        if (kernel->GetResult() != PlayQuarnGameKernel::kNoResult)
            break;
        const int ply = kernel->GetCurrentPly();
        ASSERT_TRUE(WaitForPly(ply + 1)) << "the engine did not move at " << ply;
        if (kernel->GetResult() != PlayQuarnGameKernel::kNoResult)
            break;
        kernel->PlayMove(playtest::MoveOf(text), GameCursor::kModeOverwrite);
    }
    EXPECT_EQ(kernel->GetResult(), 0) << "the engine played White and resigned";
    EXPECT_EQ(kernel->GetGameHeader().GetResult(), 0);
    const std::vector<std::string>& said = kernel->GetMoveCommentRules()->GetCalls();
    EXPECT_NE(std::find(said.begin(), said.end(), "HandleEvent 257"), said.end());
}

TEST_F(QuarnFakeEngineTest, ARatedLevelLeavesTheEloToAnEngineThatLimitsItsOwnStrength) {
    // The scripted engine declares UCI_LimitStrength and UCI_Elo.
    ASSERT_NO_FATAL_FAILURE(LoadScripted("lines e2e4:30"));
    kernel->GetPlayLevel().UseRated(1500);
    std::unique_ptr<ChessEngine64::SearchSettings> searched;
    kernel->CopyLevelForEngine(searched);
    ASSERT_TRUE(searched);
    EXPECT_EQ(searched->Kind, ChessEngine64::kLevelRatedElo);
    EXPECT_EQ(searched->EloLimiterData.TargetElo, 1500);
    EXPECT_TRUE(searched->EloLimiterData.SkipDepthLimit)
        << "the engine plays the Elo by the clock, not to a shallow depth";
    kernel->GetPlayLevel().EndRated();
    kernel->CopyLevelForEngine(searched);
    EXPECT_NE(searched->Kind, ChessEngine64::kLevelRatedElo);
    EXPECT_FALSE(searched->EloLimiterData.SkipDepthLimit);
}

// The coach holds the engine's reply to the user's move back and shows its dialog: going on
// (also closing the dialog) plays the held reply; taking the move back drops it.
struct HeldReplyCase {
    const char* name;
    bool confirmed;
    bool takeBack;
    int plyAfter;
};

class QuarnCoachHoldTest : public QuarnFakeEngineTest,
                           public ::testing::WithParamInterface<HeldReplyCase> {};

TEST_P(QuarnCoachHoldTest, TheHeldReplyIsPlayedUnlessTheUserTakesTheMoveBack) {
    ASSERT_NO_FATAL_FAILURE(LoadScripted("lines e7e5:20,d7d5:10"));
    int dialogs = 0;
    CCoachDia::SetAnswerer([&](CCoachDia& dialog) {
        ++dialogs;
        dialog.takeBack = GetParam().takeBack;
        return GetParam().confirmed;
    });
    // The user's move arms the coach; its watcher then finds the move bad.
    ASSERT_TRUE(UserPlays("e2e4"));
    kernel->GetCoach().SetWarning(true);
    EXPECT_TRUE(searchtest::PumpUntil([&] { return dialogs > 0; }, kScriptedWaitMs));
    CCoachDia::SetAnswerer(nullptr);
    EXPECT_EQ(kernel->GetCurrentPly(), GetParam().plyAfter);
    EXPECT_FALSE(kernel->IsEngineMoveHeld());
    if (GetParam().plyAfter == 2)
        EXPECT_EQ(LastMove(), "e7e5");
}

INSTANTIATE_TEST_SUITE_P(Answers, QuarnCoachHoldTest,
                         ::testing::Values(HeldReplyCase{"GoingOn", true, false, 2},
                                           HeldReplyCase{"ClosingTheDialog", false, false, 2},
                                           HeldReplyCase{"TakingTheMoveBack", true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A product link whose engine pane has an evaluation watcher, and whose engine manager has no
// main engine: the play window, where the window's engine driver runs the program's engine.
class WatchingQuarnLink : public WindowlessQuarnLink {
public:
    EvalWatcher* GetEvalWatcher() override { return &watcher; }
    EvalWatcher watcher;
};

class QuarnDriverEngineTest : public QuarnFakeEngineTest {
protected:
    void SetUp() override {
        QuarnFakeEngineTest::SetUp();
        kernel = std::make_unique<PlayQuarnGameKernel>(new RZGame, true, &watchingLink, ticks);
        ASSERT_NO_FATAL_FAILURE(LoadScriptedEngine("lines e7e5:20,d7d5:10"));
    }
    void TearDown() override {
        kernel->SetDriverEngine(nullptr);
        QuarnFakeEngineTest::TearDown();
    }
    // Searches the game's position with the driver's engine, as the driver does.
    bool DriverSearches() {
        wrapper.SetSearchSettings(&level);
        wrapper.PrepareGameSearch(kernel->GetCursor());
        if (!wrapper.PlayBookOrSearch())
            return false;
        return searchtest::PumpUntil([&] { return !wrapper.IsSearching(); }, kScriptedWaitMs);
    }

    WatchingQuarnLink watchingLink;
    ChessEngine64::SearchSettings level;
};

TEST_F(QuarnDriverEngineTest,
       TheKernelAnswersWithTheDriversEngineAndItsEvaluationsReachTheWatcher) {
    EXPECT_EQ(kernel->GetCoachEngine(), nullptr);
    kernel->SetDriverEngine(&wrapper);
    // The coach listens to the driver's engine; the kernel's own engine stays the manager's.
    EXPECT_EQ(kernel->GetCoachEngine(), &wrapper);
    EXPECT_EQ(kernel->GetEngine(), nullptr);
    ASSERT_TRUE(UserPlays("e2e4"));
    kernel->UpdateCoach();
    EXPECT_FALSE(kernel->GetCoaching().EngineHasResult());
    ASSERT_TRUE(DriverSearches());
    EXPECT_TRUE(kernel->GetCoaching().EngineHasResult());
    EXPECT_EQ(watchingLink.watcher.ply, 1);
    EXPECT_NE(watchingLink.watcher.current.kind, -1);
    // Given up, the engine no longer reports to the kernel's feed.
    kernel->SetDriverEngine(nullptr);
    EXPECT_EQ(kernel->GetCoachEngine(), nullptr);
    EXPECT_EQ(wrapper.GetLinesLink(), nullptr);
}

// The kernel's own engine is one of the engine manager's: its evaluations reach the watcher
// through the manager's depth notices, which the feed listens to until it unregisters.
TEST_F(QuarnDriverEngineTest, TheManagersEngineReportsItsEvaluationsThroughTheManager) {
    LocalEngineManager& manager = *watchingLink.GetEngineManager();
    manager.AddEngine(&wrapper);
    kernel->AttachEngine(true);
    ASSERT_EQ(kernel->GetCoachEngine(), &wrapper);
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(WaitForPly(2));
    EXPECT_EQ(LastMove(), "e7e5");
    EXPECT_NE(watchingLink.watcher.current.kind, -1) << "the engine's evaluation was fed";

    // The engine's depth notice once more: fed while the feed listens, not once it left.
    const auto reportDepth = [&] {
        watchingLink.watcher.current = EvalScore();
        wrapper.GetSession()
            ->GetProgressListener(ChessEngine64::EngineSession::kNoticeDepthChanged)
            ->DepthChanged(wrapper);
        return watchingLink.watcher.current.kind != -1;
    };
    EXPECT_TRUE(reportDepth());
    kernel->GetCoaching().GetFeed().Unregister();
    EXPECT_FALSE(reportDepth()) << "an unregistered feed hears nothing";
    kernel->StopEngine();
    kernel->DetachEngine();
    manager.RemoveEngine(&wrapper);
}

// The feed hears the lines and depths of every engine, but only the coach's engine with a
// best move reaches the watcher: the same searched engine feeds nothing until it becomes the
// coach's.
TEST_F(QuarnDriverEngineTest, OnlyTheCoachsEngineFeedsTheWatcher) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(DriverSearches());
    ASSERT_TRUE(wrapper.HasBestMove());
    ASSERT_EQ(kernel->GetCoachEngine(), nullptr);
    EvalFeed& feed = kernel->GetCoaching().GetFeed();
    watchingLink.watcher.current = EvalScore();
    feed.OnDepthChanged(wrapper);
    feed.LinesChanged(wrapper);
    EXPECT_EQ(watchingLink.watcher.current.kind, -1) << "not the coach's engine";

    kernel->SetDriverEngine(&wrapper);
    watchingLink.watcher.current = EvalScore();
    feed.OnDepthChanged(wrapper);
    EXPECT_EQ(watchingLink.watcher.current.kind, 0);
    EXPECT_EQ(watchingLink.watcher.current.value, -20)
        << "the engine's 20 for Black, from White's side";
}

TEST_F(QuarnDriverEngineTest, TheDriversMoveIsHeldForTheCoachAndPlayedWhenTheUserGoesOn) {
    kernel->SetDriverEngine(&wrapper);
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(DriverSearches());
    // Without a warning the driver enters its move itself.
    EXPECT_FALSE(kernel->HoldProgramMove(wrapper));
    int dialogs = 0;
    CCoachDia::SetAnswerer([&](CCoachDia&) {
        ++dialogs;
        return true;
    });
    kernel->GetCoach().SetWarning(true);
    EXPECT_TRUE(kernel->HoldProgramMove(wrapper));
    CCoachDia::SetAnswerer(nullptr);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(kernel->GetCurrentPly(), 2);
    EXPECT_EQ(LastMove(), "e7e5");
    EXPECT_FALSE(kernel->IsEngineMoveHeld());
}

// The engine thought so long that the coach opens its dialog at once, while the search runs;
// the search ends while the dialog is open, so the driver's move is held back. When the dialog
// closes the held reply comes, unless the user took the move back.
struct DialogAtOnceCase {
    const char* name;
    bool takeBack;
    int plyAfter;
};
void PrintTo(const DialogAtOnceCase& c, std::ostream* os) {
    *os << c.name;
}

class QuarnDialogAtOnceTest : public QuarnDriverEngineTest,
                              public ::testing::WithParamInterface<DialogAtOnceCase> {};

TEST_P(QuarnDialogAtOnceTest, AReplyThatEndsWhileTheDialogIsOpenComesWhenItCloses) {
    kernel->GetPlaySettingsValues().tutor = true;
    kernel->SetDriverEngine(&wrapper);
    ASSERT_TRUE(UserPlays("e2e4"));
    kernel->StartClock(false);
    ASSERT_TRUE(DriverSearches());
    bool heldWhileOpen = false;
    int dialogs = 0;
    CCoachDia::SetAnswerer([&](CCoachDia& dialog) {
        ++dialogs;
        // The driver hears of the finished search while the dialog is open.
        heldWhileOpen = kernel->HoldProgramMove(wrapper);
        dialog.takeBack = GetParam().takeBack;
        return true;
    });
    ticks.Advance(Coach::kHoldUpTo + 100);
    kernel->GetCoach().OnUpdate();
    CCoachDia::SetAnswerer(nullptr);
    ASSERT_EQ(dialogs, 1) << "the coach opens its dialog at once after a long search";
    EXPECT_TRUE(heldWhileOpen) << "the reply waits while the dialog is open";
    EXPECT_EQ(kernel->GetCurrentPly(), GetParam().plyAfter);
    EXPECT_FALSE(kernel->IsEngineMoveHeld());
    if (GetParam().plyAfter == 2)
        EXPECT_EQ(LastMove(), "e7e5");
}

INSTANTIATE_TEST_SUITE_P(Answers, QuarnDialogAtOnceTest,
                         ::testing::Values(DialogAtOnceCase{"GoingOn", false, 2},
                                           DialogAtOnceCase{"TakingTheMoveBack", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarntest

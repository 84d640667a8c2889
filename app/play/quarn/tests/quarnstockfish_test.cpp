// Whole games against stockfish in the kernel without window, one per level kind: the user's
// side plays random legal moves of a seeded generator, the engine answers through the kernel's
// interfaces. Every move is legal, the result reaches the header and the game is saved; with the
// engine switched off it never moves.
#include "app/chess/gameheader.h"
#include "app/chess/movelist.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/play/quarn/analysisinterface.h"
#include "app/play/quarn/tests/quarntesthelpers.h"
#include "app/play/quarn/tests/scriptedlevelquestions.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

namespace quarntest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStockfish = "/usr/games/stockfish";
// The upper limit for each wait on the engine in these tests; a wait that runs into it makes the
// calling assertion fail.
constexpr int kMoveWaitMs = ardenix_testing::kGenerousWaitMs;
// The user resigns a game that has not ended by this ply.
constexpr int kResignPly = 120;

// A kernel whose link holds stockfish as its main engine.
class QuarnStockfishTest : public QuarnKernelTest {
protected:
    // The base class goes first because the kernel, the link and the scratch directory used below
    // come from it. A failure here returns at once, the test body is skipped and TearDown still
    // runs. If stockfish is not installed, engines is still null at that point, and TearDown uses
    // this to skip the engine part.
    void SetUp() override {
        QuarnKernelTest::SetUp();
        if (!fs::exists(kStockfish))
            FAIL() << "install the package stockfish";
        // The member generator also becomes the global one, so code that draws from the global
        // generator shares one seeded sequence with RandomMove. An extra draw on either side
        // shifts the later user moves.
        RandomGenerator::SetGlobal(&random);
        const std::string root = dir.Path("engines");
        engines = enginetest::ScratchEngineManager(root);
        std::int32_t status = -1;
        const int index = enginetest::LoadUciDescriptor(*engines, root, "Stockfish", kStockfish,
                                                        EngineOptions(), status);
        // A negative index means that no engine was loaded; the status then goes into the failure
        // message. Returning here keeps the wrapper from being given an engine from an invalid
        // index.
        ASSERT_GE(index, 0) << status;
        // The wrapper gets its engine before the link's manager learns of the wrapper and before
        // the kernel attaches. TearDown undoes these steps in reverse order.
        wrapper.SetEngine(engines->GetEngine(index));
        // Pondering is off by default here, so the engine does not think on the user's time; the
        // test of a pondered move switches it on for itself.
        wrapper.permanentBrain = false;
        link.GetEngineManager()->AddEngine(&wrapper);
        kernel->AttachEngine(true);
    }
    // The options section of the engine's description.
    virtual std::string EngineOptions() const { return "Threads=1\n"; }
    // The search is stopped and the kernel detached while wrapper and engine still exist. The
    // wrapper then drops its engine pointer before engines.reset() destroys the manager the engine
    // came from; with the reset first, the wrapper would hold a dangling pointer.
    void TearDown() override {
        if (engines) {
            kernel->StopEngine();
            kernel->DetachEngine();
            link.GetEngineManager()->RemoveEngine(&wrapper);
            wrapper.SetEngine(nullptr);
            engines.reset();
        }
        // The generator is a member and dies with the fixture, so the global pointer to it has to
        // be cleared in each case, also when no engine was loaded.
        RandomGenerator::SetGlobal(nullptr);
        QuarnKernelTest::TearDown();
    }
    // A random legal move of the position.
    Move RandomMove() {
        // The caller owns the new list, hence the unique_ptr. The position must have at least one
        // legal move, since the draw below is made over the list's count; PlayWholeGame ensures
        // this by calling only while the game has no result.
        const std::unique_ptr<MoveList> moves(
            kernel->GetCursor().position->NewMoveList(true, true));
        const CompactMove& move = moves->At(
            static_cast<int>(random.GetRandom(static_cast<std::uint32_t>(moves->GetCount()))));
        // The entry is a reference into the list, which is freed on return, so a Move of its own
        // is handed back.
        return Move(move);
    }
    // Waits until the engine moved past the ply or the game ended.
    bool WaitForEngine(int ply) {
        // The ply passed in is the count before the engine's move. After the user's first move the
        // count is 1, and WaitForEngine(1) succeeds once it reaches 2. A game that ends without
        // another ply also ends the wait; false means the time ran out.
        return searchtest::PumpUntil(
            [&] {
                return kernel->GetCurrentPly() > ply ||
                       kernel->GetResult() != PlayQuarnGameKernel::kNoResult;
            },
            kMoveWaitMs);
    }
    // The user plays random moves, the engine answers, until the game ends or the user resigns.
    void PlayWholeGame() {
        // A failed assertion in this helper returns only from the helper, not from the test. The
        // caller therefore has to check afterwards that there is a result, which is still missing
        // after such an early return.
        while (kernel->GetResult() == PlayQuarnGameKernel::kNoResult) {
            const int ply = kernel->GetCurrentPly();
            // The limit is checked once per round, and a round normally adds two plies: from ply
            // 118 the user moves, the engine answers, and at 120 the user resigns. This bounds the
            // length of a random game and still gives it a result.
            if (ply >= kResignPly) {
                kernel->UserResigns();
                break;
            }
            // While the colour is open nobody waits for the engine, so the user makes the first
            // move of a new game. Only with a settled colour and the engine to move does the loop
            // wait, then start over to look at the result and ply again.
            if (!kernel->IsColourOpen() && !kernel->IsUserToMove()) {
                ASSERT_TRUE(WaitForEngine(ply)) << "the engine did not move at ply " << ply;
                continue;
            }
            const Move move = RandomMove();
            kernel->PlayMove(move, GameCursor::kModeOverwrite);
            // A refused move leaves the ply count as it was. Checking it here reports the refusal
            // itself and not a later timeout of the engine.
            ASSERT_EQ(kernel->GetCurrentPly(), ply + 1) << "the user's move was refused";
            // The user's move may have ended the game, for instance by mate, and then no answer is
            // due.
            if (kernel->GetResult() == PlayQuarnGameKernel::kNoResult)
                ASSERT_TRUE(WaitForEngine(ply + 1)) << "the engine did not answer at " << ply;
        }
    }
    // Every move of the main line is legal from the start.
    void ExpectLegalLine() {
        RZGame& game = kernel->GetGame();
        // A cursor of its own replays the game, so the kernel's cursor stays where it is.
        GameCursor replay(&game);
        replay.GotoStart();
        const int plies = replay.GetLineLength();
        for (int ply = 0; ply < plies; ++ply) {
            const MoveNode& node = replay.GetMove(ply);
            // The move at index ply is tested in the position before it, so the step forward comes
            // after the check: move 0 against the start position, move 1 after GotoPly(1).
            ASSERT_TRUE(replay.position->IsLegal(node)) << "ply " << ply;
            replay.GotoPly(ply + 1);
        }
    }

    // The fixed seed repeats the draws from run to run; which moves they pick still depends on the
    // engine's replies.
    RandomGenerator random{2026};
    // Null until SetUp has found stockfish, which TearDown relies on.
    std::unique_ptr<LoadedEngineManager> engines;
    ChessEngine64::EngineWrapper wrapper;
};

// The name becomes part of the test's name, so it has to be unique within its suite and made of
// letters and digits only. The function puts the level on the kernel before NewGame is called.
struct LevelKind {
    const char* name;
    std::function<void(PlayQuarnGameKernel&)> set;
};
// GoogleTest finds this overload by the argument's namespace and prints the name where it would
// otherwise print the bytes of the struct.
void PrintTo(const LevelKind& c, std::ostream* os) {
    *os << c.name;
}

class WholeGame : public QuarnStockfishTest, public ::testing::WithParamInterface<LevelKind> {};

TEST_P(WholeGame, EndsWithLegalMovesAResultInTheHeaderAndASavedGame) {
    GetParam().set(*kernel);
    kernel->NewGame();
    PlayWholeGame();
    ASSERT_NE(kernel->GetResult(), PlayQuarnGameKernel::kNoResult);
    EXPECT_EQ(kernel->GetGameHeader().GetResult(), kernel->GetResult());
    // Guards against a game that got its result without the engine taking part.
    EXPECT_GT(kernel->GetMoveRecorder().GetEngineMoves(), 0);
    ExpectLegalLine();
    // Length and result are read now because the next call replaces the finished game with a new
    // one, and the saved game is compared with these values.
    const int plies = kernel->GetCursor().GetLineLength();
    const int result = kernel->GetResult();
    ASSERT_TRUE(kernel->NewGameAskVariant(false));
    RzgDatabase database(SString(manager->path.c_str()), false, false);
    ASSERT_EQ(database.GetGameCount(), 1);
    RZGame saved;
    // LoadGame returns 0 on success; game 1 is the single one just counted.
    ASSERT_EQ(database.LoadGame(1, &saved, 0), 0);
    EXPECT_EQ(saved.body.mainLine.GetCount(), plies);
    EXPECT_EQ(saved.header.GetResult(), result);
}

// The scripted answer accepts and leaves its third argument, the one passed by reference, at the
// value the kernel offered.
void Friend(PlayQuarnGameKernel& kernel) {
    quarntest::ScriptLevelQuestions(kernel).askFriend = [](std::int32_t, std::int32_t,
                                                           std::int32_t&) { return true; };
    kernel.SetLevelFriend(false);
}

// The script changes two fields of the record in place and accepts; the other fields keep what the
// kernel filled in.
void Personality(PlayQuarnGameKernel& kernel) {
    quarntest::ScriptLevelQuestions(kernel).askHandicap = [](PlayerPersonality& record) {
        record.targetRating = 1600;
        record.kingAttack = 80;
        return true;
    };
    kernel.SetLevelHandicap(false);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WholeGame,
    ::testing::Values(LevelKind{"TimeControl",
                                [](PlayQuarnGameKernel& k) {
                                    k.GetQuarnLevel().UseTimeControl();
                                    k.ApplyLevel(true, true);
                                }},
                      LevelKind{"SecondsPerMove",
                                [](PlayQuarnGameKernel& k) {
                                    k.SetLevelFixedTime(1);
                                    // Written after the call and straight into the level, so that
                                    // 10 is the value standing when the game starts.
                                    k.GetQuarnLevel().PerMovePeriod.time = 10;
                                }},
                      LevelKind{"FixedDepth",
                                [](PlayQuarnGameKernel& k) {
                                    // Answers the depth question with 4, without looking at the
                                    // bounds passed along.
                                    quarntest::ScriptLevelQuestions(k).askNumber =
                                        [](std::int32_t& value, std::int32_t, std::int32_t, int) {
                                            value = 4;
                                            return true;
                                        };
                                    k.SetLevelFixedDepth();
                                }},
                      LevelKind{"Nodes",
                                [](PlayQuarnGameKernel& k) {
                                    // Limit and kind are set by hand here, so both have to be in
                                    // place before ApplyLevel.
                                    k.GetQuarnLevel().NodeLimit = 2000;
                                    k.GetQuarnLevel().Kind = ChessEngine64::kLevelNodes;
                                    k.ApplyLevel(true, true);
                                }},
                      LevelKind{"Friend", Friend}, LevelKind{"Personality", Personality},
                      LevelKind{"Sparring",
                                [](PlayQuarnGameKernel& k) {
                                    quarntest::ScriptLevelQuestions(k).askSparring = [] {
                                        return true;
                                    };
                                    k.SetLevelSparring(false);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnStockfishTest, AFirstEngineMoveGivesTheUserTheOtherColour) {
    kernel->GetQuarnLevel().SetPlies(2);
    kernel->ApplyLevel(true, true);
    kernel->NewGame();
    // The search starts while no colour is settled. The engine makes ply 1 as White, which leaves
    // Black to the user.
    kernel->StartEngineSearch();
    ASSERT_TRUE(WaitForEngine(0));
    EXPECT_EQ(kernel->GetUserColour(), PlayQuarnGameKernel::kUserBlack);
    EXPECT_TRUE(kernel->IsUserToMove());
}

TEST_F(QuarnStockfishTest, WithTheEngineSwitchedOffTheEngineNeverMovesAndTheAnalysisRestarts) {
    kernel->NewGame();
    kernel->SetEngineOff(true);
    ASSERT_TRUE(kernel->GetPlayInterfaces().GetCurrent()->IsAnalysis());
    ClockTimer& restart = kernel->GetPlayInterfaces().GetAnalysis().GetTimer();
    // The user moves for both sides, so the colour stays open and each round adds exactly one ply.
    for (int ply = 0; ply < 12; ++ply) {
        kernel->PlayMove(RandomMove(), GameCursor::kModeOverwrite);
        ASSERT_EQ(kernel->GetCurrentPly(), ply + 1);
        EXPECT_TRUE(restart.IsActive()) << "the analysis restarts after the user's move";
        // Fires the timer by hand, so the test need not wait for its delay to pass.
        restart.Fire();
        ASSERT_TRUE(searchtest::PumpUntil([&] { return wrapper.IsSearching(); }, kMoveWaitMs))
            << "the analysis did not restart at ply " << ply + 1;
    }
    // The analysis searches without end until it is stopped; once the stopped one has ended, its
    // answer and those of the earlier analyses have come back, and none of them became a move.
    kernel->StopEngine();
    ASSERT_TRUE(searchtest::PumpUntil([&] { return !wrapper.IsSearching(); }, kMoveWaitMs))
        << "the stopped analysis did not end";
    EXPECT_EQ(kernel->GetCurrentPly(), 12);
    EXPECT_EQ(kernel->GetMoveRecorder().GetEngineMoves(), 0);
    EXPECT_EQ(kernel->GetUserColour(), PlayQuarnGameKernel::kColourOpen);
}

TEST_F(QuarnStockfishTest, AnOperationUnloadsTheEngineAndTheReturnLoadsItAgain) {
    kernel->LeaveForOperation();
    EXPECT_EQ(wrapper.GetEngine(), nullptr);
    kernel->ReturnToPlay();
    ASSERT_NE(wrapper.GetEngine(), nullptr);
    // A short search of two plies shows that the reloaded engine really plays, beyond the pointer
    // being set.
    kernel->GetQuarnLevel().SetPlies(2);
    kernel->ApplyLevel(true, true);
    kernel->NewGame();
    kernel->StartEngineSearch();
    EXPECT_TRUE(WaitForEngine(0));
}

// Stockfish counting the time of its clock searches in nodes searched (nodestime): it reaches
// the same depth, and names a move to ponder on, however loaded the machine. Its searches
// without end would end too, so only the clock tests use it.
class QuarnStockfishNodesTest : public QuarnStockfishTest {
protected:
    // This text replaces the base's whole section, so the thread count is repeated. The override
    // takes effect because SetUp asks for the options, when the object is fully constructed.
    std::string EngineOptions() const override { return "Threads=1\nnodestime=10\n"; }
};

TEST_F(QuarnStockfishNodesTest, APonderedUserMoveOnlyStartsTheClock) {
    wrapper.permanentBrain = true;
    TournamentOutput& tournament = kernel->GetTournament();
    tournament.version = true;
    tournament.log = true;
    tournament.logFile = DirEntry(SString(dir.Path("Tournament.log").c_str()));
    kernel->GetQuarnLevel().UseTimeControl();
    kernel->ApplyLevel(true, true);
    kernel->NewGame();
    kernel->StartEngineSearch();
    ASSERT_TRUE(WaitForEngine(0));
    const Move expected = kernel->GetMoveRecorder().GetExpectedMove();
    // Equal from and to squares mean that no move was named, and then there would be nothing to
    // ponder on.
    ASSERT_NE(expected.from, expected.to) << "the engine names the move it ponders on";
    // The engine has to be pondering before the user moves, otherwise the move could not count as
    // a hit.
    ASSERT_TRUE(searchtest::PumpUntil([&] { return wrapper.IsPondering(); }, kMoveWaitMs));
    kernel->PlayMove(expected, GameCursor::kModeOverwrite);
    // The engine's first move made ply 1 and the expected move ply 2, so its answer is ply 3.
    ASSERT_TRUE(WaitForEngine(2));
    std::ifstream log(dir.Path("Tournament.log"));
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(" - PB start"), std::string::npos) << text;
    EXPECT_NE(text.find(" - PB hit"), std::string::npos) << text;
    // The text is searched only from the hit onwards, since searches logged earlier are
    // legitimate. If the hit is missing, the start is npos and nothing is found; the check above
    // reports that case.
    EXPECT_EQ(text.find("Search start", text.find("PB hit")), std::string::npos)
        << "no new search after the hit";
}

// A beginner's first friend level (-700), set directly and through the level refresh: the
// engine answers each of the user's first moves.
class FriendLevelAnswers : public QuarnStockfishTest,
                           public ::testing::WithParamInterface<LevelKind> {};

TEST_P(FriendLevelAnswers, TheEngineAnswersTheUsersFirstMoves) {
    GetParam().set(*kernel);
    kernel->NewGame();
    // Each round is a user move and an answer, so the rounds start at plies 0, 2 and 4. The first
    // check in the loop also shows that the engine answered with exactly one ply.
    for (int ply = 0; ply < 6 && kernel->GetResult() == PlayQuarnGameKernel::kNoResult; ply += 2) {
        ASSERT_EQ(kernel->GetCurrentPly(), ply);
        kernel->PlayMove(RandomMove(), GameCursor::kModeOverwrite);
        ASSERT_EQ(kernel->GetCurrentPly(), ply + 1);
        ASSERT_TRUE(WaitForEngine(ply + 1)) << "the engine did not answer at ply " << ply + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FriendLevelAnswers,
                         ::testing::Values(LevelKind{"SetFriendLevel",
                                                     [](PlayQuarnGameKernel& k) {
                                                         k.SetFriendLevel(700);
                                                     }},
                                           LevelKind{"ApplyLevel",
                                                     [](PlayQuarnGameKernel& k) {
                                                         // The level object takes the level with its sign,
                                                         // -700, where SetFriendLevel is given 700;
                                                         // ApplyLevel then passes the change on to the
                                                         // kernel.
                                                         k.GetQuarnLevel().SetHandicapLevel(-700);
                                                         k.ApplyLevel(true, true);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarntest

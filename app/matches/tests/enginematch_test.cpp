// A real engine match: stockfish against fairy-stockfish at a small fixed depth on the play
// kernel, every game stored in a native match database with its header and result; and the
// pure rules of the runner and the match (move-limit results, critical positions, start games,
// rounds, book-exit comments, the score).
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/dates/packeddate.h"
#include "app/core/events/pumpingwait.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/engines/enginegamestatistics.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchclock.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/uciengine64.h"
#include "app/game/clock/chessclock.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginematch.h"
#include "app/matches/enginerunlistener.h"
#include "app/pgn/pgnwriter.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "app/settings/rzconfig.h"
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ChessEngine64::EngineWrapper;

EvalScore Score(int kind, int value) {
    EvalScore score;
    score.kind = kind;
    score.value = static_cast<std::int16_t>(value);
    return score;
}

struct LimitCase {
    const char* name;
    int kind;
    int value;
    int result;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class MoveLimitResultTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MoveLimitResultTest, ThreePlusFourTimesTheClass) {
    const LimitCase& c = GetParam();
    EXPECT_EQ(EngineGameRunner::MoveLimitResult(Score(c.kind, c.value)), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, MoveLimitResultTest,
    ::testing::Values(LimitCase{"NoEvaluation", -1, 0, 3}, LimitCase{"Equal", 0, 0, 19},
                      LimitCase{"Mate", 1, 3, 23}, LimitCase{"WhiteWinning", 0, 141, 7},
                      LimitCase{"WhiteClearlyBetter", 0, 140, 11},
                      LimitCase{"WhiteBetter", 0, 26, 15}, LimitCase{"BlackBetter", 0, -26, 27},
                      LimitCase{"BlackClearlyBetter", 0, -71, 31},
                      LimitCase{"BlackWinning", 0, -141, 35}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST(CriticalPositionTest, MarkGoesTwoPliesBeforeTheLargestSwing) {
    CriticalPositionTracker tracker;
    tracker.Reset();
    EXPECT_EQ(tracker.Feed(5, Score(0, 10), 8), -1);
    EXPECT_EQ(tracker.Feed(6, Score(0, 60), 8), -1); // swing 50 at ply 6
    EXPECT_EQ(tracker.GetCriticalPly(), 6);
    // A larger swing less than 15 plies later replaces it without a mark.
    EXPECT_EQ(tracker.Feed(10, Score(0, -30), 8), -1);
    EXPECT_EQ(tracker.GetCriticalPly(), 10);
    // A shallow search is not critical.
    EXPECT_EQ(tracker.Feed(11, Score(0, 200), 1), -1);
    EXPECT_EQ(tracker.GetCriticalPly(), 10);
    // A larger swing 15 or more plies later marks the earlier one.
    EXPECT_EQ(tracker.Feed(30, Score(0, -110), 8), 8);
    EXPECT_EQ(tracker.GetCriticalPly(), 30);
    EXPECT_EQ(tracker.FinalMark(), 28);
}

// Only a larger swing moves the critical position: an equal one, later, leaves the first.
TEST(CriticalPositionTest, AnEqualSwingLaterKeepsTheFirst) {
    CriticalPositionTracker tracker;
    tracker.Reset();
    tracker.Feed(5, Score(0, 10), 8);
    tracker.Feed(6, Score(0, 60), 8); // swing 50 at ply 6
    tracker.Feed(7, Score(0, 10), 8); // swing 50 again
    EXPECT_EQ(tracker.GetCriticalPly(), 6);
    tracker.Feed(8, Score(0, 61), 8); // swing 51
    EXPECT_EQ(tracker.GetCriticalPly(), 8);
}

// A larger swing marks the earlier critical position from 15 plies after it on, not at 14.
TEST(CriticalPositionTest, TheEarlierSwingIsMarkedFromFifteenPliesOn) {
    for (const int later : {14, 15}) {
        CriticalPositionTracker tracker;
        tracker.Reset();
        tracker.Feed(5, Score(0, 10), 8);
        tracker.Feed(6, Score(0, 60), 8); // swing 50 at ply 6
        tracker.Feed(6 + later - 1, Score(0, 60), 8);
        EXPECT_EQ(tracker.Feed(6 + later, Score(0, -30), 8), later == 15 ? 4 : -1) << later;
        EXPECT_EQ(tracker.GetCriticalPly(), 6 + later);
    }
}

TEST(CriticalPositionTest, DecidedPositionsAreNotCritical) {
    CriticalPositionTracker tracker;
    tracker.Reset();
    tracker.Feed(1, Score(0, 300), 8);
    tracker.Feed(2, Score(0, 900), 8);
    EXPECT_EQ(tracker.GetCriticalPly(), -1);
    EXPECT_EQ(tracker.FinalMark(), -1);
}

TEST(StartGameTest, NextStartGameWrapsAndSkipsDeletedGames) {
    const auto none = [](int) { return false; };
    EXPECT_EQ(EngineGameRunner::NextStartGame(0, 3, none), 1);
    EXPECT_EQ(EngineGameRunner::NextStartGame(2, 3, none), 3);
    EXPECT_EQ(EngineGameRunner::NextStartGame(3, 3, none), 1);
    EXPECT_EQ(EngineGameRunner::NextStartGame(0, 3, [](int n) { return n < 3; }), 3);
}

TEST(MatchRulesTest, RoundsOfLongMatches) {
    EXPECT_EQ(EngineMatch::GameRound(0), std::make_pair(1, 0));
    EXPECT_EQ(EngineMatch::GameRound(254), std::make_pair(255, 0));
    EXPECT_EQ(EngineMatch::GameRound(255), std::make_pair(2, 2));
}

TEST(MatchRulesTest, BookExitComments) {
    const auto one = EngineMatch::BookExitComments(20, 21, false);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].ply, 21);
    const auto two = EngineMatch::BookExitComments(20, 30, false);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].ply, 20);
    EXPECT_EQ(two[1].ply, 30);
    EXPECT_EQ(EngineMatch::BookExitComments(20, 30, true).size(), 1u);
}

TEST(MatchRulesTest, ScoreCountsForEngineAInBothColours) {
    MatchScore score;
    score.Add(2, false); // A wins with White
    score.Add(2, true);  // A loses with Black
    score.Add(1, true);
    score.Add(19, false); // the move limit counts nothing
    EXPECT_EQ(score.wins, 1);
    EXPECT_EQ(score.draws, 1);
    EXPECT_EQ(score.losses, 1);
    EXPECT_STREQ(score.GetText(), "3 games, +1 =1 -1");
}

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr const char* kFairyStockfish = "/usr/games/fairy-stockfish";

class EngineMatchTest : public playtest::PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        ASSERT_TRUE(fs::exists(kStockfish)) << "install the package stockfish";
        ASSERT_TRUE(fs::exists(kFairyStockfish)) << "install the package fairy-stockfish";
        scratch = std::make_unique<enginetest::ScratchEngineFolders>(dir.Path("engines"));
        root = scratch->root.string();
        engines = &scratch->Make(scratch->OneFolder(), 60000);
        Load(wrapperA, "Stockfish", kStockfish);
        Load(wrapperB, "Fairy", kFairyStockfish);
    }
    void TearDown() override {
        for (EngineWrapper* wrapper : {&wrapperA, &wrapperB}) {
            wrapper->Stop();
            wrapper->SetEngine(nullptr);
        }
        engines = nullptr;
        scratch.reset();
        PlayKernelTest::TearDown();
    }
    void Load(EngineWrapper& wrapper, const std::string& name, const char* program) {
        std::int32_t status = -1;
        const int index =
            enginetest::LoadUciDescriptor(*engines, root, name, program, "Threads=1\n", status);
        ASSERT_GE(index, 0) << status;
        wrapper.SetEngine(engines->GetEngine(index));
    }

    std::unique_ptr<enginetest::ScratchEngineFolders> scratch;
    std::string root;
    LoadedEngineManager* engines = nullptr;
    EngineWrapper wrapperA;
    EngineWrapper wrapperB;
};

TEST_F(EngineMatchTest, TwoEnginesPlayAMatchIntoTheMatchDatabase) {
    EngineGameRunner runner(*kernel);
    EngineMatch match(*kernel, runner, wrapperA, wrapperB);
    match.SetPlayers(SString("Stockfish"), 2900, SString("Fairy"), 2800);
    match.SetTitle(SString("Engine match"), SString("Home"));
    match.SetGameCount(2);
    match.SetMaximumMoves(40);
    // Fixed depths: a negative depth searches one ply.
    match.fixedDepth = true;
    match.depth[0] = 2;
    match.depth[1] = -1;
    RzgDatabase database(dir.SPath("EngMatch.rzh"), true, false);
    ASSERT_TRUE(match.PlayGames(database));
    ASSERT_EQ(database.GetGameCount(), 2);
    EXPECT_EQ(match.GetUnsavedGames(), 0);
    int expectedReplies = 0;
    for (int n = 1; n <= 2; ++n) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
        const GameHeader& header = game.header;
        // Colours change: A has White in the first game and Black in the second.
        EXPECT_STREQ(header.whitePlayer.GetDisplayName(), n == 1 ? "Stockfish" : "Fairy");
        EXPECT_STREQ(header.blackPlayer.GetDisplayName(), n == 1 ? "Fairy" : "Stockfish");
        EXPECT_EQ(header.GetWhiteElo(), n == 1 ? 2900 : 2800);
        EXPECT_EQ(header.GetRound(), n);
        EXPECT_STREQ(header.tournament.Title, "Engine match");
        EXPECT_GT(game.body.mainLine.GetCount(), 0);
        const std::string notation(game.body.ToNotationText(0, 9999, true).GetStr());
        expectedReplies += notation.find("{(") != std::string::npos ? 1 : 0;
    }
    // Out of the books, a move the opponent did not expect carries the expected one.
    EXPECT_GT(expectedReplies, 0);
    // Decided games count in the score; games ended by the move limit do not.
    EXPECT_LE(match.GetScore().Games(), 2);
    // In the last game B (depth -1) had White.
    EXPECT_DOUBLE_EQ(runner.GetAverageDepth(0), 1.0);
    EXPECT_DOUBLE_EQ(runner.GetAverageDepth(1), 2.0);
}

} // namespace

namespace {

TEST_F(EngineMatchTest, MatchSettingsSurviveTheMatchFile) {
    EngineGameRunner runner(*kernel);
    EngineMatch written(*kernel, runner, wrapperA, wrapperB);
    EXPECT_EQ(written.depth[0], 7);
    EXPECT_EQ(written.nodes[1], 1000000);
    written.fixedDepth = true;
    written.depth[0] = -1;
    written.timeIncrease[0] = 50;
    written.nodes[1] = 5000000000LL;
    written.title = SString("CompComp");
    const DirEntry file(dir.SPath("CompComp.rzmatch"));
    {
        RZConfig config(file);
        written.Save(config);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(file);
    EngineMatch read(*kernel, runner, wrapperA, wrapperB);
    read.Load(config);
    EXPECT_STREQ(read.title, "CompComp");
    EXPECT_TRUE(read.fixedDepth);
    EXPECT_FALSE(read.fixedNodes);
    EXPECT_TRUE(read.flipBoard);
    EXPECT_EQ(read.depth[0], -1);
    EXPECT_EQ(read.depth[1], 7);
    EXPECT_EQ(read.timeIncrease[0], 50);
    EXPECT_EQ(read.nodes[1], 5000000000LL);
}

// After an upgrade only the older text file of the match may hold the match's and the engines'
// groups: their sections are read; with neither file the match keeps what it had.
TEST_F(EngineMatchTest, TheOlderTextFileAnswersWhileTheBinaryFileHasNoGroups) {
    EngineGameRunner runner(*kernel);
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        bool fixedDepth;
        int depth;
        const char* engineB;
    } cases[] = {
        {"Sections", "[Match]\nFixDepth=2\nDepth1=5\n[Engines]\nName1=Old B\n", true, 5, "Old B"},
        {"OtherSections", "[Other]\nFixDepth=2\nDepth1=5\nName1=Old B\n", false, 7, "Kept"},
        {"NoFile", nullptr, false, 7, "Kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = dir.Path("CompComp.match");
        std::remove(text.c_str());
        if (c.text)
            std::ofstream(text) << c.text;
        EngineMatch read(*kernel, runner, wrapperA, wrapperB);
        read.GetEngineSpec(1).Name = SString("Kept");
        RZConfig config{DirEntry(dir.SPath("CompComp.match"))};
        read.Load(config);
        EXPECT_EQ(read.fixedDepth, c.fixedDepth);
        EXPECT_EQ(read.depth[0], c.depth);
        EXPECT_STREQ(read.GetEngineSpec(1).Name, c.engineB);
    }
}

} // namespace

namespace {

// The lines the wrapper's UCI engine was sent that start with the text.
int SentLinesStartingWith(const EngineWrapper& wrapper, const std::string& start) {
    auto* uci = dynamic_cast<ChessEngineUCI::UCIEngine64*>(wrapper.GetEngine());
    if (uci == nullptr)
        return 0;
    const auto lines = uci->Driver()->SentLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(start, 0) == 0;
    }));
}

// A shoot-out: one engine handle plays both sides; its finished link is given back once.
TEST_F(EngineMatchTest, OneHandleForBothSidesPlaysUpToTheMoveLimit) {
    ChessEngine64::SearchSettings level;
    level.SetPlies(1);
    wrapperA.SetSearchSettings(&level);
    wrapperA.permanentBrain = true;
    const int pondersBefore = SentLinesStartingWith(wrapperA, "go ponder");
    EngineGameRunner runner(*kernel);
    runner.SetMoveLimit(5);
    runner.SetPonder(true);
    const int result = runner.PlayEngineGame(&wrapperA, &wrapperA);
    EXPECT_EQ(SentLinesStartingWith(wrapperA, "go ponder"), pondersBefore)
        << "an engine playing itself never ponders";
    EXPECT_EQ(result % 4, 3) << "the move limit gives 3 + 4 x the evaluation class";
    EXPECT_GT(result, 3);
    EXPECT_EQ(kernel->GetCurrentPly(), 11) << "five moves after White's first";
    EXPECT_GT(runner.GetAverageDepth(0), 0.0);
    EXPECT_GT(runner.GetAverageDepth(1), 0.0);
    wrapperA.SetSearchSettings(&kernel->GetLevel());
}

// A book that plays a fixed line from the start position: 1.e4 e5 2.Nf3 Nc6.
class LineBook : public ChessEngine64::OpeningsBook {
public:
    Move ChooseMoveForGame(const GameCursor& game) override {
        const int ply = game.GetPly();
        return ply >= 0 && ply < static_cast<int>(line.size()) ? line[std::size_t(ply)] : Move();
    }
    std::int32_t GetMaxBookMoves() const override { return 10; }
    // Squares counted file × 8 + rank, from a1 = 0.
    const std::vector<Move> line = {Move(4 * 8 + 1, 4 * 8 + 3, 0), Move(4 * 8 + 6, 4 * 8 + 4, 0),
                                    Move(6 * 8 + 0, 5 * 8 + 2, 0), Move(1 * 8 + 7, 2 * 8 + 5, 0)};
};

// The move limit counts the moves after the book: four book plies and a limit of three moves
// (six plies) end the game at ply 10, not at ply 4.
TEST_F(EngineMatchTest, TheMoveLimitCountsFromTheLastBookMove) {
    ChessEngine64::SearchSettings level;
    level.SetPlies(1);
    wrapperA.SetSearchSettings(&level);
    LineBook book;
    wrapperA.SetBook(&book);
    EngineGameRunner runner(*kernel);
    runner.SetMoveLimit(3);
    const int result = runner.PlayEngineGame(&wrapperA, &wrapperA);
    wrapperA.SetBook(nullptr);
    EXPECT_EQ(result % 4, 3) << "the move limit ended the game";
    EXPECT_EQ(kernel->GetCurrentPly(), 10);
    MoveLine& line = kernel->GetGame().body.mainLine;
    ASSERT_GE(line.count, 4);
    for (int ply = 0; ply < 4; ++ply)
        EXPECT_EQ(Move(line.At(ply).from, line.At(ply).to, 0), book.line[std::size_t(ply)])
            << "book move " << ply + 1;
    wrapperA.SetSearchSettings(&kernel->GetLevel());
}

// The text key of a move's comment in its annotations.
constexpr int kCommentKey = 7;

// A move that differs from the reply its opponent's line expected carries the expected one as
// its comment once it comes more than two plies after each side's last book move, the move
// itself counted: a book move is never commented. The game's fixed moves come from a scripted
// engine on both sides, whose searches at the plies given report depth 0, as book moves do;
// each side in turn leaves its book later: a move two plies after it goes uncommented, one
// three plies after it has its comment.
TEST_F(EngineMatchTest, TheExpectedReplyIsCommentedFromTheThirdPlyAfterBothBooks) {
    struct Case {
        const char* name;
        const char* bookPlies;
        std::set<int> commented;
    };
    // The comment of each move: the reply its opponent's line expected instead, its piece as
    // the figurine letter of the notation (\xA4 a knight, \xA5 a bishop).
    const char* const expected[] = {"",
                                    "(d5)",
                                    "(d4)",
                                    "(\xA4"
                                    "f6)",
                                    "(d4)",
                                    "(\xA4"
                                    "f6)",
                                    "(\xA5xc6)",
                                    "(b5)",
                                    "(d3)",
                                    "(\xA4xe4)",
                                    "(d4)",
                                    "(0-0)",
                                    "(c3)",
                                    "(0-0)"};
    int cases = 0;
    for (const Case& c :
         {Case{"no book", "", {3, 4, 5, 6, 7, 8, 9}},
          Case{"White's book to its third move", "1,3,5", {7, 8, 9, 10, 11, 12}},
          Case{"Black's book to its third move", "2,4,6", {8, 9, 10, 11, 12, 13}}}) {
        SCOPED_TRACE(c.name);
        // A program of its own for each case: a loaded program is kept by its path.
        const std::string program = root + "/scripted" + std::to_string(++cases) + ".sh";
        std::ofstream(program) << "#!/bin/sh\nexec python3 '" << ARDENIX_TEST_DATA
                               << "/scriptedgameengine.py' '" << c.bookPlies << "'\n";
        fs::permissions(program, fs::perms::owner_all);
        Load(wrapperA, "ScriptedWhite" + std::to_string(cases), program.c_str());
        Load(wrapperB, "ScriptedBlack" + std::to_string(cases), program.c_str());
        kernel->NewGame();
        EngineGameRunner runner(*kernel);
        runner.SetMoveLimit(4);
        runner.PlayEngineGame(&wrapperA, &wrapperB);
        MoveLine& line = kernel->GetGame().body.mainLine;
        ASSERT_GE(line.count, *c.commented.rbegin()) << "the game reaches the last ply read";
        for (int ply = 1; ply <= *c.commented.rbegin(); ++ply) {
            const MoveAnnoBlock* notes = line.At(ply - 1).annotations;
            const std::string comment = notes ? notes->GetText(kCommentKey).GetStr() : "";
            EXPECT_EQ(comment, c.commented.count(ply) ? expected[ply - 1] : "") << "ply " << ply;
        }
    }
}

// A play window's link whose engine manager shows the output of the handles it holds.
class ManagedEnginesLink : public GameKernelWinLink {
public:
    LocalEngineManager* GetEngineManager() override { return &engines; }
    LocalEngineManager engines;
};

// The evaluation feed follows the game: one reset, the position of every move before its
// search, and the scores of both searching engines.
TEST_F(EngineMatchTest, TheEvaluationFeedFollowsBothEnginesMoveByMove) {
    ManagedEnginesLink managed;
    managed.engines.AddEngine(&wrapperA);
    managed.engines.AddEngine(&wrapperB);
    GameDocument::PlayGameKernel own(new RZGame, true, &managed, ticks);
    ChessEngine64::SearchSettings level;
    level.SetPlies(4);
    wrapperA.SetSearchSettings(&level);
    wrapperB.SetSearchSettings(&level);
    int resets = 0;
    std::vector<int> plies;
    int scoresA = 0;
    int scoresB = 0;
    EvaluationFeedLinks links;
    links.resetForNewGame = [&] { ++resets; };
    links.startPly = [&](const GameCursor& cursor) { plies.push_back(cursor.GetPly()); };
    links.feedScore = [&](EngineWrapper& engine, const EvalScore&) {
        ++(&engine == &wrapperA ? scoresA : scoresB);
    };
    EngineGameRunner runner(own);
    runner.SetEvaluationFeed(std::move(links));
    runner.SetMoveLimit(3);
    runner.PlayEngineGame(&wrapperA, &wrapperB);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(plies, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}))
        << "each move's position before its search";
    EXPECT_GT(scoresA, 0) << "White's scores";
    EXPECT_GT(scoresB, 0) << "Black's scores";
    for (EngineWrapper* wrapper : {&wrapperA, &wrapperB})
        wrapper->SetSearchSettings(&kernel->GetLevel());
}

// A game aborted while its engine searches returns only once the engine has answered the stop:
// no end of that search is left on its way for whatever comes after the game (a closing
// window waits for it, and the next game's search would take it as its own).
TEST_F(EngineMatchTest, AnAbortedGameReturnsOnceTheEngineHasAnsweredItsStop) {
    ManagedEnginesLink managed;
    managed.engines.AddEngine(&wrapperA);
    GameDocument::PlayGameKernel own(new RZGame, true, &managed, ticks);
    // A search far deeper than the test lasts: only the abort ends it.
    ChessEngine64::SearchSettings level;
    level.SetPlies(60);
    wrapperA.SetSearchSettings(&level);
    EngineGameRunner runner(own);
    bool aborted = false;
    EvaluationFeedLinks links;
    links.feedScore = [&](EngineWrapper&, const EvalScore&) {
        if (!aborted) {
            aborted = true;
            runner.Abort();
            // The wait for the move sees the abort at once, not after its current step.
            WakeWaitingLoop();
        }
    };
    runner.SetEvaluationFeed(std::move(links));
    const int result = runner.PlayEngineGame(&wrapperA, &wrapperA);
    EXPECT_TRUE(aborted) << "the engine reported its search";
    EXPECT_EQ(result, EngineGameRunner::kNoResult);
    EXPECT_EQ(own.GetCurrentPly(), 0) << "the abort came before the first move";
    EXPECT_FALSE(wrapperA.AwaitsEngineAnswer()) << "the stopped search's end is still to come";
    EXPECT_NE(wrapperA.GetEngine(), nullptr) << "an engine that answered its stop stays loaded";
    wrapperA.SetSearchSettings(&kernel->GetLevel());
}

// The runner's listener hears each game begin and end, in the order they happen.
class HeardGames : public EngineRunListener {
public:
    void OnGamesStarting(EngineGameRunner&) override { heard.push_back("games"); }
    void OnGamesEnded(EngineGameRunner&) override { heard.push_back("games end"); }
    void OnGameStarted(EngineGameRunner&) override { heard.push_back("game"); }
    void OnGameEnded(EngineGameRunner&) override { heard.push_back("game end"); }
    void OnRunAborted(EngineGameRunner&) override { heard.push_back("stopped"); }
    std::vector<std::string> heard;
};

// The user judges the running game: only while it runs (between the games the next game would
// start over the result), the result chosen ends it with "adjud." on its last move; the
// listener hears the game begin and end once each.
TEST_F(EngineMatchTest, TheUserAdjudicatesOnlyTheGameThatRuns) {
    ManagedEnginesLink managed;
    managed.engines.AddEngine(&wrapperA);
    GameDocument::PlayGameKernel own(new RZGame, true, &managed, ticks);
    // A search far deeper than the test lasts: only the adjudication ends the game.
    ChessEngine64::SearchSettings level;
    level.SetPlies(60);
    wrapperA.SetSearchSettings(&level);
    EngineGameRunner runner(own);
    HeardGames listener;
    runner.SetRunListener(&listener);
    int asked = 0;
    own.SetView(&playView);
    playView.askAdjudication = [&asked](int, int& chosen) {
        ++asked;
        chosen = 2;
        return true;
    };
    EXPECT_FALSE(runner.OnAdjudicate()) << "no game runs";
    EXPECT_EQ(asked, 0) << "and nobody is asked";

    bool judged = false;
    EvaluationFeedLinks links;
    links.feedScore = [&](EngineWrapper&, const EvalScore&) {
        if (!judged) {
            judged = true;
            EXPECT_TRUE(runner.OnAdjudicate());
            WakeWaitingLoop();
        }
    };
    runner.SetEvaluationFeed(std::move(links));
    const int result = runner.PlayEngineGame(&wrapperA, &wrapperA);
    EXPECT_TRUE(judged) << "the engine reported its search";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(result, 2) << "White wins, as judged";
    EXPECT_EQ(own.GetResult(), 2);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"game", "game end"}));
    EXPECT_FALSE(runner.OnAdjudicate()) << "the game is over";
    EXPECT_EQ(asked, 1);
    wrapperA.SetSearchSettings(&kernel->GetLevel());
}

// Counts the calls of the links a test hands the runner's engines before a game.
class OwnLinks : public ChessEngine64::EngineSearchListener,
                 public ChessEngine64::EngineOfferListener {
public:
    void SearchFinished(ChessEngine64::EngineWrapper&) override { ++calls; }
    bool OnEngineResignOffer(ChessEngine64::EngineWrapper*) override { return ++calls, false; }
    bool OnEngineDrawOffer(ChessEngine64::EngineWrapper*) override { return ++calls, false; }
    int calls = 0;
};

TEST_F(EngineMatchTest, TwoEnginesPonderAndTheirOwnLinksComeBackAfterTheGame) {
    ChessEngine64::SearchSettings levelA;
    ChessEngine64::SearchSettings levelB;
    levelA.SetPlies(3);
    levelB.SetPlies(3);
    wrapperA.SetSearchSettings(&levelA);
    wrapperB.SetSearchSettings(&levelB);
    wrapperA.permanentBrain = wrapperB.permanentBrain = true;
    OwnLinks own;
    wrapperA.SetGameContext(&own);
    wrapperA.judge.resignListener = &own;
    wrapperB.judge.drawOfferListener = &own;
    const int pondersBefore =
        SentLinesStartingWith(wrapperA, "go ponder") + SentLinesStartingWith(wrapperB, "go ponder");

    EngineGameRunner runner(*kernel);
    runner.SetPonder(true);
    runner.SetMoveLimit(6);
    const int result = runner.PlayEngineGame(&wrapperA, &wrapperB);
    EXPECT_NE(result, EngineGameRunner::kNoResult);
    EXPECT_GE(kernel->GetCurrentPly(), 7);
    EXPECT_GT(SentLinesStartingWith(wrapperA, "go ponder") +
                  SentLinesStartingWith(wrapperB, "go ponder"),
              pondersBefore)
        << "each engine thinks on its opponent's time";
    EXPECT_FALSE(wrapperA.IsSearching());
    EXPECT_FALSE(wrapperB.IsSearching());

    // Each engine has its own links back, and an engine that had none has none.
    wrapperA.GetFinishedLink()->SearchFinished(wrapperA);
    EXPECT_EQ(own.calls, 1);
    EXPECT_EQ(wrapperA.judge.resignListener, &own);
    EXPECT_EQ(wrapperB.judge.drawOfferListener, &own);
    EXPECT_EQ(wrapperB.GetFinishedLink(), nullptr);
    EXPECT_EQ(wrapperA.judge.drawOfferListener, nullptr);
    EXPECT_FALSE(kernel->GetClock().TimeoutLink.IsSet());
    wrapperA.SetGameContext(nullptr);
    wrapperA.judge.resignListener = nullptr;
    wrapperB.judge.drawOfferListener = nullptr;
    wrapperA.SetSearchSettings(&kernel->GetLevel());
    wrapperB.SetSearchSettings(&kernel->GetLevel());
}

TEST_F(EngineMatchTest, AnEngineFarBehindResignsAndTheSideToMoveLoses) {
    // White's lone king in the centre against queen and rook: lost, but no mate in sight of a
    // shallow search, and Black searching one ply mates slowly.
    SetupPosition setup(SString("r3k3/8/8/8/3K4/8/8/q7 w - - 0 1"), kFenPieceLetters);
    kernel->StartFromSetupPosition(setup);
    setup.Free();
    ChessEngine64::SearchSettings levelA;
    ChessEngine64::SearchSettings levelB;
    levelA.SetPlies(2);
    levelB.SetPlies(1);
    wrapperA.SetSearchSettings(&levelA);
    wrapperB.SetSearchSettings(&levelB);
    wrapperA.NewGame();
    EngineGameRunner runner(*kernel);
    runner.SetMoveLimit(40);
    const int result = runner.PlayEngineGame(&wrapperA, &wrapperB);
    EXPECT_EQ(result, 0) << "Black wins";
    // The lost side gave up before it was mated.
    const Position& final = *kernel->GetCursor().position;
    EXPECT_FALSE(final.IsBlackToMove()) << "White resigned on its move";
    std::unique_ptr<MoveList> legal(final.NewMoveList(true, true));
    EXPECT_GT(legal->GetCount(), 0) << "mated after " << kernel->GetCurrentPly() << " plies";
    wrapperA.SetSearchSettings(&kernel->GetLevel());
    wrapperB.SetSearchSettings(&kernel->GetLevel());
}

struct AdjudicationCase {
    const char* name;
    int kind;
    int value;
    int proposal;
};

class AdjudicationTest : public ::testing::TestWithParam<AdjudicationCase> {};

TEST_P(AdjudicationTest, TheProposalFollowsTheLastEvaluation) {
    const AdjudicationCase& c = GetParam();
    EXPECT_EQ(EngineGameRunner::ProposeAdjudication(Score(c.kind, c.value)), c.proposal);
}

INSTANTIATE_TEST_SUITE_P(Evaluations, AdjudicationTest,
                         ::testing::Values(AdjudicationCase{"None", -1, 0, 1},
                                           AdjudicationCase{"Equal", 0, 80, 1},
                                           AdjudicationCase{"WhiteAhead", 0, 81, 2},
                                           AdjudicationCase{"BlackAhead", 0, -81, 0},
                                           AdjudicationCase{"BlackWithin", 0, -80, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineMatchTest, AStoppedMatchStoresNoGame) {
    EngineGameRunner runner(*kernel);
    EngineMatch match(*kernel, runner, wrapperA, wrapperB);
    match.SetGameCount(4);
    match.StopMatch();
    RzgDatabase database(dir.SPath("EngMatch.rzh"), true, false);
    EXPECT_TRUE(match.PlayGames(database));
    EXPECT_EQ(database.GetGameCount(), 0);
    EXPECT_EQ(match.GetScore().Games(), 0);
}

} // namespace

namespace {

// Start games from an openings database: each is played twice with colours reversed, then the
// next one is taken.
TEST_F(EngineMatchTest, OpeningsAreReplayedWithColoursReversed) {
    RzgDatabase openings(dir.SPath("Openings.rzh"), true, false);
    RZGame first = rzgtest::GameOfMoves({"e2e4", "c7c5"});
    RZGame second = rzgtest::GameOfMoves({"d2d4", "d7d5", "c2c4"});
    ASSERT_EQ(openings.AppendGame(&first), 0);
    ASSERT_EQ(openings.AppendGame(&second), 0);
    EngineGameRunner runner(*kernel);
    EngineMatch match(*kernel, runner, wrapperA, wrapperB);
    match.SetPlayers(SString("Stockfish"), 0, SString("Fairy"), 0);
    match.SetGameCount(3);
    match.SetMaximumMoves(6);
    match.fixedDepth = true;
    match.depth[0] = match.depth[1] = 1;
    match.SetOpeningsDatabase(&openings);
    RzgDatabase database(dir.SPath("EngMatch.rzh"), true, false);
    ASSERT_TRUE(match.PlayGames(database));
    ASSERT_EQ(database.GetGameCount(), 3);
    const int starts[] = {2, 2, 3};
    const char* whites[] = {"Stockfish", "Fairy", "Stockfish"};
    for (int n = 1; n <= 3; ++n) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
        RZGame& start = n < 3 ? first : second;
        ASSERT_GT(game.body.mainLine.GetCount(), starts[n - 1]) << "game " << n;
        for (int ply = 0; ply < starts[n - 1]; ++ply) {
            EXPECT_EQ(game.body.mainLine.At(ply).from, start.body.mainLine.At(ply).from)
                << "game " << n << " ply " << ply;
            EXPECT_EQ(game.body.mainLine.At(ply).to, start.body.mainLine.At(ply).to);
        }
        EXPECT_STREQ(game.header.whitePlayer.GetDisplayName(), whites[n - 1]);
        // The first game of each pair says once where the opening ended: at its last ply but
        // one (game 1: e2-e4; game 3: d7-d5); the replay with colours reversed says nothing.
        const int commented = n == 1 ? 0 : n == 3 ? 1 : -1;
        for (int ply = 0; ply < game.body.mainLine.GetCount(); ++ply) {
            const std::string text =
                game.body.mainLine.At(ply).GetAnnotations()->GetText(7).GetStr();
            if (ply == commented)
                EXPECT_EQ(text, Message(93)) << "game " << n;
            else
                EXPECT_EQ(text.find(Message(93)), std::string::npos)
                    << "game " << n << " ply " << ply;
        }
    }
}

} // namespace

namespace {

// A fixed-depth match plays without a time limit: the kernel's level is B's depth, and its
// clock runs counting each side's used time up from 0:00:00 (a blitz match counts its time
// down); after the match the kernel has its own level back and the clock is free.
TEST_F(EngineMatchTest, AFixedDepthMatchsClockCountsTheUsedTimeUp) {
    for (const bool fixedDepth : {false, true}) {
        SCOPED_TRACE(fixedDepth ? "fixed depth" : "blitz");
        ManagedEnginesLink managed;
        managed.engines.AddEngine(&wrapperA);
        managed.engines.AddEngine(&wrapperB);
        GameDocument::PlayGameKernel own(new RZGame, true, &managed, ticks);
        EngineGameRunner runner(own);
        int running = 0;
        int searches = 0;
        int countingUp = 0;
        int untimedLevels = 0;
        EvaluationFeedLinks links;
        links.feedScore = [&](EngineWrapper&, const EvalScore&) {
            ++searches;
            running += own.GetClock().IsStopped() ? 0 : 1;
            countingUp += own.GetClock().countUp ? 1 : 0;
            untimedLevels += own.GetLevel().HasNoTimeLimit() ? 1 : 0;
        };
        runner.SetEvaluationFeed(std::move(links));
        EngineMatch match(own, runner, wrapperA, wrapperB);
        match.blitz[0] = TimeControlRecord{300, 0, 1000, 3};
        match.SetPlayers(SString("Stockfish"), 0, SString("Fairy"), 0);
        match.SetGameCount(1);
        match.SetMaximumMoves(2);
        match.fixedDepth = fixedDepth;
        match.depth[0] = match.depth[1] = 3;
        RzgDatabase database(dir.SPath(fixedDepth ? "Depth.rzh" : "Blitz.rzh"), true, false);
        ASSERT_TRUE(match.PlayGames(database));
        ASSERT_GT(searches, 0);
        EXPECT_GT(running, 0) << "the clock stood through the searches";
        EXPECT_EQ(countingUp, fixedDepth ? searches : 0) << "the clock's direction";
        EXPECT_EQ(untimedLevels, fixedDepth ? searches : 0) << "the kernel's level";
        EXPECT_FALSE(own.GetClock().IsHeld()) << "the clock stays held after the match";
        EXPECT_EQ(own.GetLevel().Kind, ChessEngine64::kLevelTimeControl)
            << "the kernel's level after the match";
        EXPECT_FALSE(own.GetClock().countUp) << "the clock after the match";
        for (EngineWrapper* wrapper : {&wrapperA, &wrapperB})
            wrapper->SetSearchSettings(&kernel->GetLevel());
    }
}

// "Factor1" 50: engine A has half as much time again in both colours; equal increases or a
// fixed depth change nothing.
TEST_F(EngineMatchTest, TimeIncreaseFollowsEngineAInBothColours) {
    EngineGameRunner runner(*kernel);
    EngineMatch match(*kernel, runner, wrapperA, wrapperB);
    match.timeIncrease[0] = 50;
    ChessClock& clock = kernel->GetClock();
    match.ResetClock(false);
    EXPECT_EQ(clock.PercentWhite(), 50);
    EXPECT_EQ(clock.PercentBlack(), 0);
    match.ResetClock(true);
    EXPECT_EQ(clock.PercentWhite(), 0);
    EXPECT_EQ(clock.PercentBlack(), 50);
    match.fixedDepth = true;
    match.ResetClock(false);
    EXPECT_EQ(clock.PercentWhite(), 0);
    EXPECT_EQ(clock.PercentBlack(), 0);
    // A fixed node count counts no time either.
    match.fixedDepth = false;
    match.fixedNodes = true;
    match.ResetClock(true);
    EXPECT_EQ(clock.PercentWhite(), 0);
    EXPECT_EQ(clock.PercentBlack(), 0);
}

} // namespace

namespace {

// Without a fixed depth or node count the engines search on the kernel's level, which takes
// the match's blitz control, and the kernel's clock runs it.
TEST_F(EngineMatchTest, ABlitzMatchPlaysOnTheKernelsTimeControl) {
    EngineGameRunner runner(*kernel);
    EngineMatch match(*kernel, runner, wrapperA, wrapperB);
    match.blitz[0] = TimeControlRecord{300, 0, 1000, 3};
    match.SetPlayers(SString("Stockfish"), 0, SString("Fairy"), 0);
    match.SetGameCount(1);
    match.SetMaximumMoves(6);
    RzgDatabase database(dir.SPath("EngMatch.rzh"), true, false);
    ASSERT_TRUE(match.PlayGames(database));
    EXPECT_GE(kernel->GetCurrentPly(), 6);
    EXPECT_EQ(kernel->GetLevel().Kind, ChessEngine64::kLevelTimeControl);
    TimeControl first;
    kernel->GetClock().GetPeriod(first, 0);
    EXPECT_EQ(first.time, 300);
    ASSERT_EQ(match.GetResults().size(), 1u);
    EXPECT_STREQ(match.GetResults()[0].white, "Stockfish");
    // The stored game carries the information comment; the board's game no longer does.
    ASSERT_EQ(database.GetGameCount(), 1);
    RZGame stored;
    ASSERT_EQ(database.LoadGame(1, &stored, 0), 0);
    const std::string info = stored.body.GetGameAnnotations().GetText(7).GetStr();
    EXPECT_NE(info.find("W="), std::string::npos) << info;
    EXPECT_NE(info.find(" plies; "), std::string::npos) << info;
    EXPECT_NE(info.find("\r\nB="), std::string::npos) << info;
    EXPECT_NE(stored.header.annotator.GetDisplayName().Len(), 0u) << "the first evaluations";
    EXPECT_EQ(kernel->GetGame().body.GetGameAnnotations().GetText(7).Len(), 0u);
}

// The "go" lines an engine was sent, from the log its relay wrote.
std::vector<std::string> SearchLines(const std::string& log) {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("go", 0) == 0)
            lines.push_back(line);
    return lines;
}

// In a blitz match each engine sizes its searches on the game's clock: its first search is
// told both sides' whole allowance and increment, not the short fixed time of a game without
// a clock.
TEST_F(EngineMatchTest, EachEngineSearchesOnTheMatchsClock) {
    const std::string log = root + "/fairy-input.log";
    const std::string relay = root + "/fairy-relay.sh";
    std::ofstream(relay) << "#!/bin/sh\ntee -a '" << log << "' | exec " << kFairyStockfish << '\n';
    fs::permissions(relay, fs::perms::owner_all);
    Load(wrapperB, "Relayed", relay.c_str());
    EngineGameRunner runner(*kernel);
    EngineMatch match(*kernel, runner, wrapperA, wrapperB);
    match.GetEngineSpec(1).Name = SString("Relayed");
    match.GetEngineSpec(1).Path = SString((root + "/Relayed.uci").c_str());
    // Ten seconds a game and a tenth of a second a move for each side.
    match.blitz[0] = TimeControlRecord{1000, 10, 1000, 3};
    match.SetPlayers(SString("Stockfish"), 0, SString("Relayed"), 0);
    match.SetGameCount(1);
    match.SetMaximumMoves(2);
    RzgDatabase database(dir.SPath("EngMatch.rzh"), true, false);
    ASSERT_TRUE(match.PlayGames(database));
    const std::vector<std::string> searches = SearchLines(log);
    ASSERT_FALSE(searches.empty());
    // The relayed engine has Black: its first search comes after White's first move, with its
    // whole ten seconds on its clock and both increments.
    const std::string& first = searches.front();
    EXPECT_NE(first.find(" btime 10000"), std::string::npos) << first;
    EXPECT_NE(first.find(" binc 100"), std::string::npos) << first;
    EXPECT_NE(first.find(" winc 100"), std::string::npos) << first;
    EXPECT_EQ(first.find("movestogo"), std::string::npos) << first;
}

} // namespace

namespace {

// The moves pgn-extract reads from a PGN file, one line a game.
std::vector<std::string> PeerGames(const std::string& path) {
    const std::string command = "/usr/games/pgn-extract -s -Wsan -w 100000 --nomovenumbers "
                                "--notags --nocomments --novars --noresults '" +
                                path + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> games;
    char buffer[8192];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            games.push_back(line);
    }
    return games;
}

// The stored games of a match, exported as PGN, are read back whole by pgn-extract.
TEST_F(EngineMatchTest, StoredGamesAreReadBackByPgnExtract) {
    ASSERT_TRUE(fs::exists("/usr/games/pgn-extract")) << "install the package pgn-extract";
    EngineGameRunner runner(*kernel);
    EngineMatch match(*kernel, runner, wrapperA, wrapperB);
    match.SetPlayers(SString("Stockfish"), 2900, SString("Fairy"), 2800);
    match.SetGameCount(2);
    match.fixedDepth = true;
    match.depth[0] = match.depth[1] = 1;
    RzgDatabase database(dir.SPath("EngMatch.rzh"), true, false);
    ASSERT_TRUE(match.PlayGames(database));
    ASSERT_GT(database.GetGameCount(), 0) << "decided games are stored";
    const std::string path = dir.Path("EngMatch.pgn");
    std::vector<int> plies;
    {
        std::ofstream out(path);
        for (int n = 1; n <= database.GetGameCount(); ++n) {
            RZGame game;
            ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
            plies.push_back(game.body.mainLine.GetCount());
            PgnWriter writer;
            out << writer.WriteGame(game) << "\n";
        }
    }
    const std::vector<std::string> games = PeerGames(path);
    ASSERT_EQ(games.size(), plies.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto moves = std::count(games[i].begin(), games[i].end(), ' ') + 1;
        EXPECT_EQ(moves, plies[i]) << games[i];
    }
}

} // namespace

namespace {

TEST(GameInfoTest, TheCommentNamesTheProcessorAndBothSides) {
    ChessEngine64::EngineGameStatistics statistics[2];
    statistics[0].Nodes = 200000;
    statistics[0].Time = 100;
    statistics[0].DepthSum = 24;
    statistics[0].Count = 2;
    statistics[0].TablebaseAccesses = 5;
    statistics[1].Count = 0;
    const SString books[2] = {SString(), SString("Main.rtg")};
    EXPECT_STREQ(EngineEngine::GameInfoText(SString("Test CPU 3000 MHz"), statistics, books),
                 ("Test CPU 3000 MHz\r\nW=" + std::string(statistics[0].GetDepthText().GetStr()) +
                  "; " + statistics[0].GetSpeedText().GetStr() + "; 5 TBAs\r\nB=; ; Main.rtg\r\n")
                     .c_str());
    EXPECT_EQ(std::string(EngineEngine::GameInfoText(SString(), statistics, books).GetStr())
                  .rfind("W=", 0),
              0u)
        << "without a processor name the comment starts with White's line";
}

} // namespace

namespace {

// An engine that plays its first two searches well and then misbehaves, and how a match
// runner reports the game it loses for it.
struct MisbehaviourCase {
    const char* behaviour;
    const char* reason; // how the result comment goes on after "White " or "Black "
};

// How long the driver waits for a silent engine's "readyok".
constexpr int kSilentReadyMs = 3000;

// The system's search clock, except that its pumping waits pass this many times as fast. Only
// an engine's detaching waits so, for the records of searches a hung engine still owes (up to
// 20 s each time the silent engine is let go of); the tick count jumps on by the time a wait
// skips, so that the detach's bound is reached as early.
class FastDetachClock : public ChessEngine64::SearchClock {
public:
    static constexpr std::uint32_t kSpeed = 10;

    FastDetachClock() : system(ChessEngine64::GetSearchClock()) {
        ChessEngine64::SetSearchClock(this);
    }
    ~FastDetachClock() override { ChessEngine64::SetSearchClock(nullptr); }
    FastDetachClock(const FastDetachClock&) = delete;
    FastDetachClock& operator=(const FastDetachClock&) = delete;

    std::uint32_t GetTickCount() override { return system.GetTickCount() + skipped; }
    std::uint32_t PreciseMilliseconds() override { return system.PreciseMilliseconds() + skipped; }
    std::uint64_t StartTimer(std::uint32_t ms, std::function<void()> fire) override {
        return system.StartTimer(ms, std::move(fire));
    }
    void StopTimer(std::uint64_t id) override { system.StopTimer(id); }
    void WaitPumping(std::uint32_t ms) override {
        system.WaitPumping(ms);
        skipped += (kSpeed - 1) * ms;
    }

private:
    ChessEngine64::SearchClock& system;
    std::uint32_t skipped = 0;
};

class MisbehavingEngineTest : public EngineMatchTest,
                              public ::testing::WithParamInterface<MisbehaviourCase> {
protected:
    // Installed before the engines load and removed after the fixture has let go of them.
    FastDetachClock clock;

    // A descriptor of the misbehaving engine, which relays to stockfish; its path.
    std::string DescribeMisbehavingEngine() {
        const std::string program = root + "/misbehaving.sh";
        std::ofstream(program) << "#!/bin/sh\nexec python3 '" << ARDENIX_TEST_DATA
                               << "/misbehavingengine.py' " << kStockfish << ' '
                               << GetParam().behaviour << '\n';
        fs::permissions(program, fs::perms::owner_all);
        // A silent engine answers no "isready" either: the driver gives up on it soon.
        engines->uciTimeouts.ready = kSilentReadyMs;
        Load(wrapperB, "Misbehaving", program.c_str());
        return root + "/Misbehaving.uci";
    }
};

// Each misbehaviour loses the game for the engine, with the reason in the game and the match
// table; the match goes on (a lost engine loaded again) and stores both games.
TEST_P(MisbehavingEngineTest, TheMisbehavingEngineLosesEveryGameWithTheReason) {
    const std::string descriptor = DescribeMisbehavingEngine();
    EngineGameRunner runner(*kernel);
    // The match's own time control ends a silent engine's game; the runner's longest wait for
    // a move only bounds the test.
    runner.SetTimeouts(60000, 2000);
    EngineMatch match(*kernel, runner, wrapperA, wrapperB);
    match.GetEngineSpec(1).Name = SString("Misbehaving");
    match.GetEngineSpec(1).Path = SString(descriptor.c_str());
    // Five seconds a game for each side.
    match.blitz[0] = TimeControlRecord{500, 0, 500, 3};
    match.SetPlayers(SString("Stockfish"), 0, SString("Misbehaving"), 0);
    match.SetGameCount(2);
    match.SetMaximumMoves(40);
    RzgDatabase database(dir.SPath("EngMatch.rzh"), true, false);
    EXPECT_TRUE(match.PlayGames(database));
    ASSERT_EQ(database.GetGameCount(), 2);
    ASSERT_EQ(match.GetResults().size(), 2u);
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const MatchGameResult& played = match.GetResults()[static_cast<std::size_t>(n - 1)];
        // Stockfish has White in the first game and Black in the second, and wins both.
        const bool misbehavingIsBlack = n == 1;
        EXPECT_EQ(played.result, misbehavingIsBlack ? 2 : 0);
        const std::string reason =
            std::string(misbehavingIsBlack ? "Black " : "White ") + GetParam().reason;
        EXPECT_EQ(std::string(played.reason.GetStr()).rfind(reason, 0), 0u)
            << played.reason.GetStr();
        RZGame game;
        ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
        EXPECT_EQ(game.header.GetResult(), misbehavingIsBlack ? 2 : 0);
        if (std::string(GetParam().behaviour) != "silent") {
            const std::string notation(game.body.ToNotationText(0, 9999, true).GetStr());
            EXPECT_NE(notation.find(reason), std::string::npos) << notation;
        }
    }
    EXPECT_EQ(match.GetScore().wins, 2);
}

INSTANTIATE_TEST_SUITE_P(Behaviours, MisbehavingEngineTest,
                         ::testing::Values(MisbehaviourCase{"crash", "disconnects"},
                                           MisbehaviourCase{"silent", "loses on time"},
                                           MisbehaviourCase{"illegal", "makes an illegal move"},
                                           MisbehaviourCase{"garbage", "makes an illegal move"}),
                         [](const auto& info) { return std::string(info.param.behaviour); });

} // namespace

namespace {

// A play window's link that notes the players its kernel's header names whenever the title is
// refreshed.
class TitledLink : public GameKernelWinLink {
public:
    LocalEngineManager* GetEngineManager() override { return &engines; }
    void UpdateTitle() override {
        if (kernel != nullptr) {
            const GameHeader& header = kernel->GetGameHeader();
            titles.push_back(std::string(header.whitePlayer.GetDisplayName().GetStr()) + " - " +
                             header.blackPlayer.GetDisplayName().GetStr());
        }
    }
    LocalEngineManager engines;
    GameDocument::PlayGameKernel* kernel = nullptr;
    std::vector<std::string> titles;
};

// Each game of a match is dated today, in an event of today's year, and the window's title is
// refreshed with the two engines of the game before they play it: White - Black, colours
// changing from game to game.
// A run loads both engines from their configurations and names each player by its title, or
// by its name when it has no title.
TEST_F(EngineMatchTest, ARunNamesEachPlayerByItsTitleElseByItsName) {
    struct Names {
        const char* titleA;
        const char* titleB;
        const char* white;
        const char* black;
    };
    for (const Names& names :
         {Names{"", "", "Stockfish", "Fairy"}, Names{"Alpha", "Beta", "Alpha", "Beta"}}) {
        SCOPED_TRACE(names.white);
        EngineGameRunner runner(*kernel);
        EngineMatch match(*kernel, runner, wrapperA, wrapperB);
        const std::pair<const char*, const char*> engines[] = {{"Stockfish", kStockfish},
                                                               {"Fairy", kFairyStockfish}};
        for (int k = 0; k < 2; ++k) {
            ChessEngine64::EngineSpec& spec = match.GetEngineSpec(k);
            spec.Name = SString(engines[k].first);
            spec.Title = SString(k == 0 ? names.titleA : names.titleB);
            spec.Path = SString(engines[k].second);
            spec.Ini = SString((root + "/" + engines[k].first + ".uci").c_str());
            spec.WithBook = false;
        }
        match.SetGameCount(1);
        match.SetMaximumMoves(1);
        match.fixedDepth = true;
        match.depth[0] = match.depth[1] = 1;
        RzgDatabase database(dir.SPath(std::string(names.white) + ".rzh"), true, false);
        ASSERT_TRUE(match.Run(database));
        ASSERT_EQ(database.GetGameCount(), 1);
        RZGame game;
        ASSERT_EQ(database.LoadGame(1, &game, 0), 0);
        EXPECT_STREQ(game.header.whitePlayer.GetDisplayName(), names.white);
        EXPECT_STREQ(game.header.blackPlayer.GetDisplayName(), names.black);
    }
}

TEST_F(EngineMatchTest, EachGameIsDatedAndTitledWithItsTwoEngines) {
    TitledLink titled;
    titled.engines.AddEngine(&wrapperA);
    titled.engines.AddEngine(&wrapperB);
    GameDocument::PlayGameKernel own(new RZGame, true, &titled, ticks);
    titled.kernel = &own;
    EngineGameRunner runner(own);
    std::vector<std::string> titlesAtStart;
    EvaluationFeedLinks links;
    links.resetForNewGame = [&] {
        titlesAtStart.push_back(titled.titles.empty() ? std::string() : titled.titles.back());
    };
    runner.SetEvaluationFeed(std::move(links));
    EngineMatch match(own, runner, wrapperA, wrapperB);
    match.SetPlayers(SString("Stockfish"), 0, SString("Fairy"), 0);
    match.SetTitle(SString("Engine match"), SString());
    match.SetGameCount(2);
    match.SetMaximumMoves(2);
    match.fixedDepth = true;
    match.depth[0] = match.depth[1] = 1;
    const std::uint32_t before = PackedDate().GetWord();
    RzgDatabase database(dir.SPath("EngMatch.rzh"), true, false);
    ASSERT_TRUE(match.PlayGames(database));
    const std::uint32_t after = PackedDate().GetWord();
    EXPECT_EQ(titlesAtStart, (std::vector<std::string>{"Stockfish - Fairy", "Fairy - Stockfish"}));
    ASSERT_EQ(database.GetGameCount(), 2);
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        RZGame game;
        ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
        const auto date = static_cast<std::uint32_t>(game.header.GetDate());
        EXPECT_TRUE(date == before || date == after) << date;
        EXPECT_EQ(PackedDate(date).GetYear(), PackedDate(after).GetYear());
        EXPECT_GT(PackedDate(date).GetYear(), 2000u);
        EXPECT_EQ(PackedDate(game.header.tournament.Date).GetYear(), PackedDate(date).GetYear());
        const std::string event(game.header.tournament.GetDisplayNameWithYear().GetStr());
        EXPECT_NE(event.find(" " + std::to_string(PackedDate(date).GetYear())), std::string::npos)
            << event;
    }
    for (EngineWrapper* wrapper : {&wrapperA, &wrapperB})
        wrapper->SetSearchSettings(&kernel->GetLevel());
}

} // namespace

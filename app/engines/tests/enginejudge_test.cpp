#include "app/engines/enginejudge.h"

#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/core/events/pumpingwait.h"
#include "app/engines/thinkresult64.h"
#include "app/engines/uciengine64.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace ChessEngine64;

namespace {

std::unique_ptr<Position> JudgePosition(const char* fen) {
    SetupPosition setup(SString(fen), kFenPieceLetters);
    std::unique_ptr<Position> position(setup.position->Clone());
    setup.Free();
    return position;
}

// Counts the offers the judge made and takes each up.
class JudgeLinks : public EngineOfferListener {
public:
    bool OnEngineDrawOffer(EngineWrapper*) override { return ++draws, true; }
    bool OnEngineDoublingOffer(EngineWrapper*) override { return ++doublings, true; }
    bool OnEngineResignOffer(EngineWrapper*) override { return ++resignations, true; }
    void WireTo(EngineJudge& judge) {
        judge.drawOfferListener = this;
        judge.doublingOfferListener = this;
        judge.resignListener = this;
    }
    int draws = 0;
    int doublings = 0;
    int resignations = 0;
};

// A judge of a new game whose random numbers are scripted (1 when the script is used up).
class EngineJudgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        judge.NewGame();
        judge.random = [this](std::uint32_t n) {
            randomRanges.push_back(n);
            if (next < script.size())
                return script[next++];
            return n > 1 ? 1u : 0u;
        };
    }
    // The engine's moves at the plies with the scores; the answers in order.
    std::vector<bool> Play(const std::vector<std::pair<int, int>>& moves) {
        std::vector<bool> answers;
        for (const auto& [ply, score] : moves)
            answers.push_back(
                judge.AfterMoveDecided(static_cast<std::int16_t>(ply), score, true, false, 0));
        return answers;
    }

    EngineJudge judge;
    JudgeLinks links;
    std::vector<std::uint32_t> script;
    std::size_t next = 0;
    std::vector<std::uint32_t> randomRanges;
};

TEST_F(EngineJudgeTest, ResignsAfterFourLostMovesFollowingABookMove) {
    links.WireTo(judge);
    judge.settings.Resign = 1;
    judge.AfterMoveDecided(10, 0, false, true, 0);
    EXPECT_EQ(Play({{12, -700}, {14, -700}, {16, -700}}), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(links.resignations, 0);
    EXPECT_EQ(Play({{18, -700}}), std::vector<bool>{true});
    EXPECT_EQ(links.resignations, 1);
    EXPECT_EQ(judge.lostCount, 4);
}

TEST_F(EngineJudgeTest, MatesAgainstTheEngineNeverResign) {
    links.WireTo(judge);
    judge.AfterMoveDecided(10, 0, false, true, 0);
    Play({{12, -29990}, {14, -29990}, {16, -28000}, {18, -29995}, {20, -29999}});
    EXPECT_EQ(links.resignations, 0);
    EXPECT_GT(judge.lostCount, 3);
}

TEST_F(EngineJudgeTest, TheFirstMoveAfterANewGameIsOnlyRecorded) {
    links.WireTo(judge);
    EXPECT_EQ(Play({{31, 0}}), std::vector<bool>{false});
    EXPECT_EQ(judge.deadDrawCount, 0);
    EXPECT_EQ(judge.lastJudgedPly, 31);
    Play({{33, 0}});
    EXPECT_EQ(judge.deadDrawCount, 10) << "the next one is judged";
}

TEST_F(EngineJudgeTest, AZeroScoreAddsTenAndSkipsTheResignation) {
    links.WireTo(judge);
    judge.AfterMoveDecided(10, 0, false, true, 0);
    Play({{12, -700}, {14, -700}, {16, -700}, {18, -700}, {20, 0}});
    EXPECT_EQ(links.resignations, 1) << "at ply 18";
    const int lost = judge.lostCount;
    Play({{22, 0}});
    EXPECT_EQ(judge.deadDrawCount, 20);
    EXPECT_EQ(judge.lostCount, lost) << "no resignation step ran";
    EXPECT_EQ(links.resignations, 1);
}

TEST_F(EngineJudgeTest, DrawishEndgamesGrowTheDeadDrawCountAfterPlySixty) {
    struct Case {
        const char* name;
        const char* fen;
        int ply;
        int score;
        int expected;
    };
    const Case cases[] = {
        {"RookEndingAfterPly60", "8/8/3k4/3r4/8/3R4/3K4/8 w - - 0 40", 61, 30, 12},
        {"RookEndingBeforePly60", "8/8/3k4/3r4/8/3R4/3K4/8 w - - 0 40", 57, 30, 0},
        {"RookEndingScoreTooHigh", "8/8/3k4/3r4/8/3R4/3K4/8 w - - 0 40", 61, 41, 0},
        {"OppositeBishops", "8/4kb2/4p3/4P3/8/8/3BK3/8 w - - 0 40", 61, 20, 6},
        {"SameColouredBishops", "8/4k3/4pb2/4P3/8/8/3BK3/8 w - - 0 40", 61, 20, 0},
    };
    for (const Case& c : cases) {
        const auto position = JudgePosition(c.fen);
        judge.NewGame();
        judge.position = position.get();
        judge.AfterMoveDecided(static_cast<std::int16_t>(c.ply - 2), 0, false, true, 0);
        Play({{c.ply, c.score}});
        EXPECT_EQ(judge.deadDrawCount, c.expected) << c.name;
    }
}

TEST_F(EngineJudgeTest, OffersADrawOnceWhenTheDeadDrawCountIsHigh) {
    links.WireTo(judge);
    judge.AfterMoveDecided(10, 0, false, true, 0);
    for (int ply = 12; ply <= 24; ply += 2)
        Play({{ply, 0}});
    EXPECT_EQ(judge.deadDrawCount, 70);
    EXPECT_EQ(links.draws, 1) << "once past 53, then disarmed";
    EXPECT_TRUE(judge.WouldAcceptDraw());
    EXPECT_TRUE(judge.drawOfferArmed);
}

TEST_F(EngineJudgeTest, WouldAcceptDrawWheneverTheEngineIsLost) {
    for (const int draw : {0, 1, 2, 3}) {
        judge.NewGame();
        judge.settings.Draw = draw;
        EXPECT_FALSE(judge.WouldAcceptDraw()) << draw;
        judge.lostCount = 1;
        EXPECT_TRUE(judge.WouldAcceptDraw()) << draw;
    }
    judge.NewGame();
    judge.settings.Draw = 2;
    judge.drawAcceptance = 10;
    EXPECT_TRUE(judge.WouldAcceptDraw());
}

TEST_F(EngineJudgeTest, NoDoublingInTheFirstTwentyPliesNearTheBook) {
    script = {0, 0, 0, 0};
    judge.lastBookPly = 8;
    EXPECT_FALSE(judge.ShouldOfferDoubling(18, 400));
    EXPECT_TRUE(randomRanges.empty()) << "no random number was drawn";
    EXPECT_TRUE(judge.ShouldOfferDoubling(19, 400)) << "more than 10 plies after the book";
    EXPECT_FALSE(judge.doublingOfferArmed);
    EXPECT_FALSE(judge.ShouldOfferDoubling(40, 400)) << "disarmed until answered";
    EXPECT_TRUE(judge.AcceptsDoubling());
    EXPECT_TRUE(judge.ShouldOfferDoubling(40, 400));
}

TEST_F(EngineJudgeTest, DoublingIsDeclinedByALosingStreak) {
    judge.lossStreak = 2;
    script = {1, 3};
    EXPECT_FALSE(judge.AcceptsDoubling()) << "2 >= 1";
    EXPECT_TRUE(judge.AcceptsDoubling()) << "2 < 3";
    judge.lossStreak = 0;
    EXPECT_TRUE(judge.AcceptsDoubling());
}

TEST_F(EngineJudgeTest, GiveawayCountsQuietPieceMovesAsDrawish) {
    links.WireTo(judge);
    Move quiet(1 * 8, 2 * 8 + 2, 0);
    quiet.piece = Piece::kKnight;
    bool haveMove = true;
    judge.bestMove = [&](Move& move) {
        move = quiet;
        return haveMove;
    };
    judge.AfterMoveDecided(10, 0, false, true, 1);
    judge.AfterMoveDecided(12, 300, true, false, 1);
    EXPECT_EQ(judge.deadDrawCount, 6);
    quiet.special = MoveFlag::kCapture;
    judge.AfterMoveDecided(14, 300, true, false, 1);
    EXPECT_EQ(judge.deadDrawCount, 0);
}

// Collects the engine's main lines into a result and counts finished searches.
class ScriptedSearches : public LinkHdl {
public:
    long OnMainlineEx(void* record) {
        result.TakeMainlineEx(static_cast<const EngMainlineInfoEx*>(record));
        return 0;
    }
    long OnFinished(void*) {
        ++finished;
        return 0;
    }
    // One search of a node; the score of its main line (the engine plays White).
    int Search(ChessEngineUCI::UCIEngine64& engine) {
        result.Clear();
        const int before = finished;
        EngineAnalyse request;
        request.options.mode = kSearchNodes;
        request.options.nodes = 1;
        engine.PostSearchRecord(request);
        const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (finished == before && std::chrono::steady_clock::now() < end)
            WaitPumpingMessages(10, false);
        EvalScore score;
        result.GetScore(score);
        return score.ToScore();
    }
    ThinkResult64 result;
    int finished = 0;
};

TEST_F(EngineJudgeTest, ResignsOnTheScoresAnEngineReports) {
    struct Case {
        const char* name;
        const char* scores;
        int resignations;
        int lostCount;
    };
    const Case cases[] = {
        {"FourLostMoves", "-700,-700,-700,-700", 1, 4},
        {"MatedEveryMove", "m-3,m-3,m-2,m-1", 0, 4},
        {"ThreeLostMovesThenBetter", "-700,-700,-700,-100", 0, 0},
    };
    const std::filesystem::path descriptor = std::filesystem::temp_directory_path() /
                                             ("ardenix-judge-" + std::to_string(getpid()) + ".uci");
    ChessEngineUCI::UCITimeouts handshake;
    handshake.uciOk = ardenix_testing::kGenerousWaitMs;
    for (const Case& c : cases) {
        std::ofstream(descriptor) << "[ENGINE]\nName=Scripted\nFilename=" << ARDENIX_FAKE_UCI_ENGINE
                                  << "\nParameter=scores " << c.scores << "\n";
        ChessEngineUCI::UCIEngine64 engine(SString(), SString(descriptor.c_str()), handshake);
        ASSERT_TRUE(engine.IsLoaded()) << c.name;
        engine.Start(1024, 0);
        ASSERT_TRUE(engine.WaitUntilReady(ardenix_testing::kGenerousWaitMs)) << c.name;
        ScriptedSearches searches;
        engine.onMainlineEx =
            Link(&searches, static_cast<Link::Function>(&ScriptedSearches::OnMainlineEx));
        engine.onSearchFinished =
            Link(&searches, static_cast<Link::Function>(&ScriptedSearches::OnFinished));
        engine.InstallCallbacks();

        JudgeLinks counted;
        judge.NewGame();
        judge.resignListener = &counted;
        judge.AfterMoveDecided(10, 0, false, true, 0);
        for (int ply = 12; ply <= 18; ply += 2)
            judge.AfterMoveDecided(static_cast<std::int16_t>(ply), searches.Search(engine), true,
                                   false, 0);
        EXPECT_EQ(searches.finished, 4) << c.name;
        EXPECT_EQ(counted.resignations, c.resignations) << c.name;
        EXPECT_EQ(judge.lostCount, c.lostCount) << c.name;
    }
    std::filesystem::remove(descriptor);
}

} // namespace

// The background threat search: the threat of a position found on the worker and handed back
// on the starting thread, the positions it does not search, a stopped search, a running search
// replaced by a position it does not search, and a search started after every move of a game,
// each waiting for the one before (run under ThreadSanitizer as well).
#include "app/chess/move.h"
#include "app/chess/position.h"
#include "app/core/tests/pumping.h"
#include "app/play/threatsearch.h"
#include "app/tactics/tests/tacticstesthelpers.h"
#include "platform/system/messagequeue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using chesstest::Square;
using tacticstest::FromFen;

// Counts what the listener hears and the thread it came on.
class Listener : public ThreatSearchListener {
public:
    void ThreatFound(ThreatSearch& search) override {
        ++results;
        onStartingThread = onStartingThread && plat::GetCurrentThreadId() == thread;
        Move move;
        if (search.GetThreatMove(move))
            threats.push_back(move);
    }
    void ThreatSearchFinished(ThreatSearch&) override {
        ++finished;
        onStartingThread = onStartingThread && plat::GetCurrentThreadId() == thread;
    }

    plat::DWORD thread = plat::GetCurrentThreadId();
    bool onStartingThread = true;
    int results = 0;
    int finished = 0;
    std::vector<Move> threats;
};

TEST(ThreatSearch, FindsTheOpponentsMateThreatAndReportsItOnTheStartingThread) {
    // White to move; were White to pass, Black would mate on the back rank.
    const auto position = FromFen("r5k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1");
    ThreatSearch search;
    Listener listener;
    search.Start(*position, listener);
    ASSERT_TRUE(coretest::PumpUntil([&] { return listener.finished == 1; }));
    EXPECT_TRUE(listener.onStartingThread);
    ASSERT_EQ(listener.results, 1);
    ASSERT_EQ(listener.threats.size(), 1u);
    EXPECT_EQ(listener.threats[0].from, Square("a8"));
    EXPECT_EQ(listener.threats[0].to, Square("a1"));
    EXPECT_NE(listener.threats[0].piece, 0) << "completed against the searched copy";
    ASSERT_NE(search.GetSearchedPosition(), nullptr);
    EXPECT_EQ(search.GetSearchedPosition()->GetSideToMove(), 1) << "the null move was played";
    EXPECT_EQ(position->GetSideToMove(), 0) << "the caller's position is untouched";
    EXPECT_FALSE(search.IsRunning());
}

TEST(ThreatSearch, PositionsItDoesNotSearchFinishAtOnceWithoutAThreat) {
    struct Case {
        const char* name;
        std::unique_ptr<ChessPosition> position;
    };
    std::vector<Case> cases;
    cases.push_back({"side to move in check", FromFen("4k3/8/8/8/8/8/8/r3K3 w - - 0 1")});
    std::unique_ptr<ChessPosition> giveaway(
        static_cast<ChessPosition*>(CreatePosition(Variant::kGiveaway)));
    cases.push_back({"giveaway chess", std::move(giveaway)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreatSearch search;
        Listener listener;
        search.Start(*c.position, listener);
        EXPECT_EQ(listener.finished, 1) << "called before Start returns";
        EXPECT_FALSE(search.IsRunning());
        coretest::PumpFor(20);
        EXPECT_EQ(listener.results, 0);
        Move move;
        EXPECT_FALSE(search.GetThreatMove(move));
        EXPECT_EQ(move.from, 0);
        EXPECT_EQ(move.to, 0);
    }
}

TEST(ThreatSearch, AStoppedSearchLeavesOutItsResultButStillFinishes) {
    const auto position = FromFen("r5k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1");
    ThreatSearch search;
    Listener listener;
    search.Start(*position, listener);
    search.RequestStop();
    ASSERT_TRUE(coretest::PumpUntil([&] { return listener.finished == 1; }));
    EXPECT_EQ(listener.results, 0);
}

// The worker has searched and its completion waits in the queue when the result stops being
// wanted: the listener hears only that the search ended.
TEST(ThreatSearch, AResultStoppedWhileItWaitsForTheStartingThreadIsLeftOut) {
    const auto position = FromFen("r5k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1");
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
    ThreatSearch search;
    Listener listener;
    search.Start(*position, listener);
    ASSERT_EQ(plat::MsgWaitForMultipleObjects(0, nullptr, 0, ardenix_testing::kGenerousWaitMs,
                                              plat::QS_ALLINPUT),
              plat::WAIT_OBJECT_0)
        << "the worker's completion is queued";
    search.RequestStop();
    ASSERT_TRUE(coretest::PumpUntil([&] { return listener.finished == 1; }));
    EXPECT_EQ(listener.results, 0);
}

TEST(ThreatSearch, DestroyingARunningSearchWaitsForItsWorkerAndCallsNothing) {
    const auto position = FromFen("r5k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1");
    Listener listener;
    {
        ThreatSearch search;
        search.Start(*position, listener);
    }
    coretest::PumpFor(50);
    EXPECT_EQ(listener.results + listener.finished, 0);
}

// A running search replaced by a position that is not searched: its worker is waited for and
// dropped with its result, only the second listener hears, once, that the search ended, and
// there is no threat to show.
TEST(ThreatSearch, ASearchReplacedByAnUnsearchedPositionLeavesNothingRunning) {
    const auto threatened = FromFen("r5k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1");
    const auto inCheck = FromFen("4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
    ThreatSearch search;
    Listener first;
    Listener second;
    search.Start(*threatened, first);
    search.Start(*inCheck, second);
    EXPECT_EQ(second.finished, 1);
    EXPECT_FALSE(search.IsRunning()) << "the first worker is gone";
    coretest::PumpFor(50);
    EXPECT_EQ(first.results + first.finished, 0);
    EXPECT_EQ(second.finished, 1);
    EXPECT_EQ(second.results, 0);
    Move move;
    EXPECT_FALSE(search.GetThreatMove(move)) << "the first search's lines are cleared";
    EXPECT_TRUE(move.IsNull());
}

// The moves of a short game in coordinates.
const char* const kGame[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "f3g5",
                             "d7d5", "e4d5", "f6d5", "g5f7", "e8f7", "d1f3", "f7e6",
                             "b1c3", "c6b4", "f3e4", "c7c6", "a2a3", "b4a6"};

TEST(ThreatSearchThreads, ASearchStartedAfterEveryMoveOfAGameReportsOnlyTheLastPosition) {
    std::unique_ptr<ChessPosition> position(static_cast<ChessPosition*>(CreatePosition(0)));
    ThreatSearch search;
    Listener listener;
    int started = 0;
    for (const char* text : kGame) {
        const std::string move(text);
        position->MakeMove(Square(move.substr(0, 2)), Square(move.substr(2, 2)), 0);
        // Every earlier search is replaced: stopped, its worker waited for, its listener not told.
        search.RequestStop();
        search.Start(*position, listener);
        ++started;
        if (started % 4 == 0)
            coretest::PumpFor(1); // now and then the starting thread takes its messages
    }
    ASSERT_TRUE(coretest::PumpUntil([&] { return !search.IsRunning(); }));
    coretest::PumpFor(20);
    EXPECT_TRUE(listener.onStartingThread);
    EXPECT_GE(listener.finished, 1);
    EXPECT_LE(listener.finished, started);
    EXPECT_GE(listener.results, 1) << "the last search was not stopped";
    ASSERT_NE(search.GetSearchedPosition(), nullptr);
    std::unique_ptr<ChessPosition> passed(position->CloneChess());
    passed->DoNullMove();
    EXPECT_TRUE(search.GetSearchedPosition()->board.Equals(passed->board));
    EXPECT_EQ(search.GetSearchedPosition()->GetSideToMove(), passed->GetSideToMove());
}

} // namespace

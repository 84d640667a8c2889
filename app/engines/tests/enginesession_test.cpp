// The engine session's typed notices: the changed move statistics of a reporting search reach
// the history listener with the owning wrapper, a quiet search's do not, and clearing the links
// forgets the listener. The progress of a runner engine's search reaches the listeners set on its
// wrapper, each notice only its own listener, with the search's values readable at that moment; a
// borrower of the lines listener hears the lines until it gives the listener back. A move is
// appended only to a prepared search, a stopped search awaits the engine's answer until it comes,
// a chosen line of the finished search gives the best move, and without an engine nothing is
// chosen and the move statistics read as zeros.
#include "app/engines/enginesession.h"

#include "app/engines/enginehistorylistener.h"
#include "app/engines/engineprogresslistener.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchcontroller.h"
#include "app/engines/searchreplyrecord.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/recordingengine32.h"
#include "app/engines/tests/searchtesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace ChessEngine64;
using enginetest::RecordingEngine32;

namespace {

class HistoryLog : public EngineHistoryListener {
public:
    void HistoryPieceMovesChanged(EngineWrapper& wrapper) override { told.push_back(&wrapper); }
    std::vector<const EngineWrapper*> told;
};

struct HistoryCase {
    const char* name;
    bool report;
    bool cleared;
    bool told;
};

class SessionHistoryNotice : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(SessionHistoryNotice, ReachesTheListenerOnlyForAReportingSearch) {
    const HistoryCase& c = GetParam();
    searchtest::ManualSearchClock clock;
    EngineWrapper wrapper;
    RecordingEngine32 runner{SString("runner"), SString(), 16384};
    EngineSession session(wrapper);
    session.ResetEngines(&runner);
    DeepEngine* controller = session.GetController(0);
    ASSERT_NE(controller, nullptr);
    HistoryLog log;
    session.SetHistoryListener(&log);
    if (c.cleared)
        session.ClearLinks();
    controller->Report = c.report;
    session.OnHistoryPieceMovesChanged(controller);
    session.OnHistoryPieceMovesChanged(nullptr);
    EXPECT_EQ(log.told, c.told ? std::vector<const EngineWrapper*>{&wrapper}
                               : std::vector<const EngineWrapper*>{});
    session.ResetEngines(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionHistoryNotice,
                         ::testing::Values(HistoryCase{"Reporting", true, false, true},
                                           HistoryCase{"Quiet", false, false, false},
                                           HistoryCase{"Cleared", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes down every progress notice it hears: its name, the wrapper's depth or node count when
// told them, and whether the notice came from the expected wrapper.
class ProgressLog : public EngineProgressListener {
public:
    explicit ProgressLog(const EngineWrapper* expected = nullptr) : expected(expected) {}
    void ResultReset(EngineWrapper& wrapper) override { Heard(wrapper, "reset"); }
    void LinesChanged(EngineWrapper& wrapper) override { Heard(wrapper, "lines"); }
    void SampleChanged(EngineWrapper& wrapper) override { Heard(wrapper, "sample"); }
    void RefutationChanged(EngineWrapper& wrapper) override { Heard(wrapper, "refutation"); }
    void DepthChanged(EngineWrapper& wrapper) override {
        Heard(wrapper, "depth " + std::to_string(wrapper.GetSearchDepth()));
    }
    void NodesChanged(EngineWrapper& wrapper) override {
        Heard(wrapper, "nodes " + std::to_string(wrapper.GetNodes()));
    }
    void PonderStarted(EngineWrapper& wrapper, const Move& pondered) override {
        Heard(wrapper,
              "ponder " + std::to_string(pondered.from) + "-" + std::to_string(pondered.to));
    }
    void HistoryPieceToChanged(EngineWrapper& wrapper) override { Heard(wrapper, "history"); }

    std::vector<std::string> heard;

private:
    void Heard(const EngineWrapper& wrapper, const std::string& notice) {
        heard.push_back(&wrapper == expected || !expected ? notice : notice + " (other wrapper)");
    }
    const EngineWrapper* expected;
};

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A runner engine in a wrapper whose analysis of the start position the engine has confirmed.
class RunnerProgress : public ::testing::Test {
protected:
    RunnerProgress() {
        wrapper.SetSearchSettings(&settings);
        runner.ready = true;
        wrapper.SetEngine(&runner);
    }
    ~RunnerProgress() override { wrapper.SetEngine(nullptr); }

    void Analyse() {
        searchtest::FenPosition position(kStartFen);
        ASSERT_TRUE(wrapper.AnalysePosition(position.Get(), 1, 0));
        runner.Reply(341, {});
    }
    // The runner's depth (344) and node (343) records: a 32-byte record, the value at 20.
    void ReplyDepth(std::int32_t depth) {
        std::vector<std::uint8_t> record(32, 0);
        Put16(record, 20, depth);
        runner.Reply(344, record);
    }
    void ReplyNodes(std::int32_t nodes) {
        std::vector<std::uint8_t> record(32, 0);
        Put16(record, 20, nodes);
        runner.Reply(343, record);
    }
    // Every progress notice of the session, as a reporting controller gives them.
    void FireEveryNotice() {
        EngineSession& session = *wrapper.GetSession();
        DeepEngine* controller = session.GetController(0);
        ASSERT_NE(controller, nullptr);
        controller->Report = true;
        session.OnResultReset(controller);
        session.OnLinesChanged(controller);
        session.OnSampleChanged(controller);
        session.OnRefutationChanged(controller);
        session.OnDepthChanged(controller);
        session.OnNodesChanged(controller);
        session.OnPonderStarted(controller, Move(52, 36, 0));
        session.OnHistoryPieceToChanged(controller);
    }

    static constexpr const char* kStartFen =
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    searchtest::ManualSearchClock clock;
    SearchSettings settings;
    RecordingEngine32 runner{SString("runner"), SString(), 16384};
    EngineWrapper wrapper;
};

TEST_F(RunnerProgress, TheEnginesDepthAndNodesReachTheListenerWithTheirValues) {
    ProgressLog log(&wrapper);
    wrapper.SetDepthLink(&log);
    wrapper.SetNodesLink(&log);
    Analyse();
    ReplyDepth(9);
    ReplyNodes(4711);
    ReplyDepth(10);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"depth 9", "nodes 4711", "depth 10"}));

    // Cleared, the wrapper tells nobody.
    wrapper.ClearLinks();
    ReplyDepth(11);
    EXPECT_EQ(log.heard.size(), 3u);
}

struct SlotCase {
    const char* name;
    void (EngineWrapper::*set)(EngineProgressListener*);
    const char* heard;
};

class ProgressSlots : public RunnerProgress, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(ProgressSlots, EachNoticeReachesOnlyTheListenerSetForIt) {
    const SlotCase& c = GetParam();
    ProgressLog log(&wrapper);
    Analyse();
    (wrapper.*c.set)(&log);
    FireEveryNotice();
    EXPECT_EQ(log.heard, std::vector<std::string>{c.heard});

    // A quiet controller's notices, and any after the slot is emptied, reach nobody.
    log.heard.clear();
    wrapper.GetSession()->GetController(0)->Report = false;
    wrapper.GetSession()->OnLinesChanged(wrapper.GetSession()->GetController(0));
    (wrapper.*c.set)(nullptr);
    FireEveryNotice();
    EXPECT_TRUE(log.heard.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Notices, ProgressSlots,
    ::testing::Values(SlotCase{"ResultReset", &EngineWrapper::SetResultResetLink, "reset"},
                      SlotCase{"Lines", &EngineWrapper::SetLinesLink, "lines"},
                      SlotCase{"Sample", &EngineWrapper::SetSampleLink, "sample"},
                      SlotCase{"Refutation", &EngineWrapper::SetRefutationLink, "refutation"},
                      SlotCase{"Depth", &EngineWrapper::SetDepthLink, "depth 0"},
                      SlotCase{"Nodes", &EngineWrapper::SetNodesLink, "nodes 0"},
                      SlotCase{"PonderStarted", &EngineWrapper::SetPonderStartedLink,
                               "ponder 52-36"},
                      SlotCase{"HistoryPieceTo", &EngineWrapper::SetHistoryPieceToLink, "history"}),
    [](const auto& info) { return std::string(info.param.name); });

// A quiet controller keeps the engine's progress to itself; speaking again, it tells the depth
// reached in the meantime of a search that still runs, and nothing of a cancelled one.
TEST_F(RunnerProgress, AQuietControllerCatchesUpOnALiveSearchWhenItSpeaksAgain) {
    ProgressLog log(&wrapper);
    wrapper.SetDepthLink(&log);
    Analyse();
    ReplyDepth(9);
    DeepEngine* controller = wrapper.GetSession()->GetController(0);
    ASSERT_NE(controller, nullptr);
    controller->SetQuiet(true);
    ReplyDepth(10);
    EXPECT_EQ(log.heard, std::vector<std::string>{"depth 9"});
    controller->SetQuiet(false);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"depth 9", "depth 10"}));

    controller->SetQuiet(true);
    controller->Cancel();
    controller->SetQuiet(false);
    EXPECT_EQ(log.heard.size(), 2u) << "a cancelled search has nothing to tell";
}

TEST_F(RunnerProgress, ABorrowerHearsTheLinesUntilItGivesTheSavedListenerBack) {
    ProgressLog own(&wrapper);
    ProgressLog borrower(&wrapper);
    wrapper.SetLinesLink(&own);
    wrapper.SetDepthLink(&own);
    Analyse();

    // The borrower keeps the lines listener aside and puts its own in; the depth stays.
    EngineProgressListener* saved = wrapper.GetLinesLink();
    wrapper.GetLinesLink() = &borrower;
    FireEveryNotice();
    EXPECT_EQ(borrower.heard, std::vector<std::string>{"lines"});
    EXPECT_EQ(own.heard, std::vector<std::string>{"depth 0"});

    wrapper.GetLinesLink() = saved;
    own.heard.clear();
    FireEveryNotice();
    EXPECT_EQ(own.heard, (std::vector<std::string>{"lines", "depth 0"}));
    EXPECT_EQ(borrower.heard.size(), 1u) << "the borrower hears nothing after the restore";
}

// A square by its name, counted file by file as the engines count them (a1 0, a2 1, b1 8).
std::uint8_t SquareOf(const char* name) {
    return static_cast<std::uint8_t>((name[0] - 'a') * 8 + (name[1] - '1'));
}

Move MoveOf(const char* from, const char* to) {
    return Move(SquareOf(from), SquareOf(to), 0);
}

TEST_F(RunnerProgress, AMoveIsAppendedOnlyToAPreparedSearchAndMovesItsRoot) {
    EngineSession& session = *wrapper.GetSession();
    EXPECT_FALSE(session.AppendMove(MoveOf("e2", "e4"))) << "no search is prepared";

    searchtest::FenPosition start(kStartFen);
    session.PreparePositionSearch(start.Get());
    ASSERT_TRUE(session.AppendMove(MoveOf("e2", "e4")));
    ASSERT_NE(session.GetPosition(), nullptr);
    EXPECT_EQ(session.GetPosition()->GetPieceAt(SquareOf("e4")),
              start.Get().GetPieceAt(SquareOf("e2")));
    EXPECT_EQ(session.GetPosition()->GetPieceAt(SquareOf("e2")), 0);
    EXPECT_EQ(session.GetPosition()->GetSideToMove(), 1 - start.Get().GetSideToMove());
}

TEST_F(RunnerProgress, AStoppedSearchAwaitsTheEnginesAnswerUntilItComes) {
    EXPECT_FALSE(wrapper.AwaitsEngineAnswer()) << "nothing was asked";
    Analyse();
    EXPECT_TRUE(wrapper.AwaitsEngineAnswer());
    wrapper.GetSession()->StopSearch();
    EXPECT_EQ(wrapper.GetSession()->GetCurrent(), nullptr);
    EXPECT_TRUE(wrapper.AwaitsEngineAnswer()) << "the released controller still waits";
    runner.Reply(347, {});
    EXPECT_FALSE(wrapper.AwaitsEngineAnswer());
}

TEST_F(RunnerProgress, AChosenLineOfTheFinishedSearchGivesTheBestMove) {
    Analyse();
    SearchReplyRecord reply;
    reply.flags = SearchReplyRecord::kLines;
    const char* const firstMoves[][2] = {{"e2", "e4"}, {"d2", "d4"}, {"c2", "c4"}};
    for (std::int16_t i = 0; i < 3; ++i) {
        reply.lineLengths[static_cast<std::size_t>(i)] = 1;
        reply.lines[static_cast<std::size_t>(i)][0] =
            EngineMove{SquareOf(firstMoves[i][0]), SquareOf(firstMoves[i][1]), 0, 0};
        reply.lineScores[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(30 - 10 * i);
        reply.lineTypes[static_cast<std::size_t>(i)] = SearchReplyRecord::kScoreCentipawns;
    }
    reply.lineCount = 3;
    runner.Reply(340, reply.Write());
    runner.Reply(347, {});
    clock.Advance(0);
    EngineSession& session = *wrapper.GetSession();
    ASSERT_TRUE(session.ShowFinal());
    Move best;
    ASSERT_TRUE(session.GetBestMove(best));
    EXPECT_EQ(best, MoveOf("e2", "e4"));

    EXPECT_EQ(session.SelectLine(2), 1);
    ASSERT_TRUE(session.GetBestMove(best));
    EXPECT_EQ(best, MoveOf("c2", "c4"));
}

TEST(EngineSessionTest, WithoutAnEngineNoLineIsChosenAndTheMoveStatisticsAreZeros) {
    EngineWrapper wrapper;
    EngineSession session(wrapper);
    EXPECT_EQ(session.SelectLine(0), 0);
    HistoryPieceMovesTable table(3, 7);
    EXPECT_FALSE(session.GetHistoryPieceMoves(table));
    EXPECT_EQ(table.size(), EngineSession::kHistoryPieceMovesBytes / 2);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](std::int16_t v) { return v == 0; }));
}

} // namespace

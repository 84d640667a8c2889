// The runner engines' search controller on record bytes: the search goes to the engine as
// the exact search record, and the engine's reply and progress records, fed back through the
// recording runner engine, update the result (scores for White, counts clamped, records of a
// cancelled search and short records ignored) and send their notices, none for a cancelled
// search or the search for the expected reply.
#include "app/engines/searchcontroller32.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/engines/engineprogresslistener.h"
#include "app/engines/enginesession.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchreplyrecord.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/recordingengine32.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/engines/thinkdata.h"
#include "app/engines/thinkresult32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace ChessEngine64;
using enginetest::RecordingEngine32;
using searchtest::FenPosition;

namespace {

constexpr const char* kRunnerStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kBlackToMoveFen =
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A small progress record of the runner: a 32-byte record with the fields at 20-31.
std::vector<std::uint8_t> ProgressRecord() {
    return std::vector<std::uint8_t>(32, 0);
}

class RunnerSearchControllerTest : public ::testing::Test {
protected:
    RunnerSearchControllerTest() {
        wrapper.searchSettings = &settings;
        engine.ready = true;
        controller.SetEngine(&engine);
        controller.AttachEngine(&engine);
    }
    // Starts an analysis of the position and confirms it as the engine does.
    void Analyse(const char* fen, std::int32_t lines = 1, std::int32_t depth = 0) {
        FenPosition position(fen);
        ASSERT_TRUE(controller.AnalysePosition(position.Get(), lines, depth));
        engine.Reply(341, {});
    }
    const SearchReplyRecord& Record() const {
        return static_cast<const ThinkResult32&>(*controller.GetResult()).Record();
    }

    searchtest::ManualSearchClock clock;
    EngineWrapper wrapper;
    SearchSettings settings;
    RecordingEngine32 engine{SString("runner"), SString(), 16384};
    DeepEngine32 controller{nullptr, wrapper};
};

TEST_F(RunnerSearchControllerTest, ASearchGoesToTheEngineAsTheExactSearchRecord) {
    Analyse(kRunnerStartFen, 3, 12);
    ASSERT_EQ(engine.sentRecords.size(), 1u);
    const auto& request = static_cast<const ThinkData32&>(*controller.GetRequest());
    const std::vector<std::uint8_t>& sent = engine.sentRecords[0];
    ASSERT_EQ(sent.size(), ThinkData32::kRecordSize);
    EXPECT_TRUE(std::equal(sent.begin(), sent.end(), request.Record().begin()));
    EXPECT_EQ(sent[0] | sent[1] << 8, 2192);
    EXPECT_EQ(request.Get16(ThinkData32::kLines), 3);
    EXPECT_EQ(request.Get16(ThinkData32::kDepth), 12);
    EXPECT_EQ(controller.GetKind(), 1);
}

// The next best move is searched only while a one-line search runs on an engine that offers it.
TEST_F(RunnerSearchControllerTest, TheNextBestMoveIsSearchedOnlyInAOneLineSearch) {
    engine.SetInfoFlags(engine.GetInfoFlags() | Engine32::kInfoNextBest);
    EXPECT_FALSE(controller.CanSearchNextBest()) << "no search runs";
    Analyse(kRunnerStartFen, 1);
    EXPECT_TRUE(controller.CanSearchNextBest());
    Analyse(kRunnerStartFen, 2);
    EXPECT_FALSE(controller.CanSearchNextBest()) << "two lines";
    engine.SetInfoFlags(engine.GetInfoFlags() & ~Engine32::kInfoNextBest);
    Analyse(kRunnerStartFen, 1);
    EXPECT_FALSE(controller.CanSearchNextBest()) << "the engine offers no next best move";
}

struct PonderHitCase {
    const char* name;
    bool confirmed;  // the engine reported that the ponder search runs
    bool progressed; // and reported progress of it
    bool passedOn;   // the hit goes to the engine at once
};

void PrintTo(const PonderHitCase& c, std::ostream* out) {
    *out << c.name;
}

// The runner engine's search from the start answers e2-e4 with e7-e5 expected; e2-e4 is played
// and the engine ponders e7-e5.
class RunnerPondering : public RunnerSearchControllerTest {
protected:
    void PonderAfterE4() {
        controller.SetGame(cursor);
        ASSERT_TRUE(controller.StartSearch());
        engine.Reply(341, {});
        SearchReplyRecord reply;
        reply.flags = SearchReplyRecord::kMainLine | SearchReplyRecord::kDepth;
        reply.mainLength = 2;
        reply.mainLine[0] = EngineMove{kE2, kE4, 0, 0};
        reply.mainLine[1] = EngineMove{kE7, kE5, 0, 0};
        reply.depth = 5;
        engine.Reply(340, reply.Write());
        engine.Reply(347, {}); // the search ends
        ASSERT_TRUE(controller.IsRingEmpty());
        ASSERT_EQ(cursor.AddMove(kE2, kE4, 0, GameCursor::kModeOverwrite), 0);
        controller.PonderFrom(*controller.GetResult(), cursor);
        ASSERT_EQ(controller.GetResult()->bestMove, Move(kE7, kE5, 0)) << "the pondered move";
    }
    long PonderHits() const {
        return std::count(engine.commands.begin(), engine.commands.end(), "ponderhit");
    }
    // Squares counted file by file.
    static constexpr int kE2 = 33, kE4 = 35, kE7 = 38, kE5 = 36, kD7 = 30, kD5 = 28, kG1 = 48,
                         kF3 = 42;
    RZGame game;
    GameCursor cursor{&game};
};

class RunnerPonderHit : public RunnerPondering,
                        public ::testing::WithParamInterface<PonderHitCase> {};

// The opponent plays the pondered move. The hit goes to the engine at once only when its
// ponder search is confirmed and has progress; otherwise it waits for both.
TEST_P(RunnerPonderHit, TheHitWaitsForAConfirmedSearchWithProgress) {
    const PonderHitCase& c = GetParam();
    PonderAfterE4();
    if (c.confirmed)
        engine.Reply(341, {});
    if (c.progressed) {
        std::vector<std::uint8_t> depth = ProgressRecord();
        Put16(depth, 20, 3);
        engine.Reply(344, depth);
    }
    ASSERT_EQ(PonderHits(), 0);
    EXPECT_TRUE(controller.OnOpponentMove(Move(kE7, kE5, 0)));
    EXPECT_EQ(PonderHits(), c.passedOn ? 1 : 0);
    // A waiting hit goes on with the confirmed search's first progress, once.
    if (!c.confirmed)
        engine.Reply(341, {});
    SearchReplyRecord progress;
    progress.flags = SearchReplyRecord::kDepth;
    progress.depth = 4;
    engine.Reply(340, progress.Write());
    EXPECT_EQ(PonderHits(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerPonderHit,
    ::testing::Values(PonderHitCase{"Unconfirmed", false, false, false},
                      PonderHitCase{"ConfirmedWithoutProgress", true, false, false},
                      PonderHitCase{"ConfirmedWithProgress", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A ponder search that ended before the opponent's move hands its move over when the pondered
// move comes, and is dropped for any other.
class RunnerFinishedPonder : public RunnerPondering, public ::testing::WithParamInterface<bool> {};

TEST_P(RunnerFinishedPonder, PlaysOnlyAfterThePonderedMove) {
    const bool pondered = GetParam();
    PonderAfterE4();
    engine.Reply(341, {});
    SearchReplyRecord reply;
    reply.flags = SearchReplyRecord::kMainLine | SearchReplyRecord::kDepth;
    reply.mainLength = 1;
    reply.mainLine[0] = EngineMove{kG1, kF3, 0, 0};
    reply.depth = 6;
    engine.Reply(340, reply.Write());
    engine.Reply(347, {}); // the ponder search ends on its own
    wrapper.lastJudgedPly = EngineWrapper::kNoBookPly;
    EXPECT_EQ(controller.OnOpponentMove(pondered ? Move(kE7, kE5, 0) : Move(kD7, kD5, 0)),
              pondered);
    EXPECT_EQ(wrapper.lastJudgedPly != EngineWrapper::kNoBookPly, pondered) << "handed over";
    EXPECT_EQ(PonderHits(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, RunnerFinishedPonder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pondered" : "Other"; });

TEST_F(RunnerSearchControllerTest, ProgressRecordsUpdateTheResult) {
    Analyse(kRunnerStartFen);

    std::vector<std::uint8_t> move = ProgressRecord();
    Put16(move, 20, 3);
    Put16(move, 22, 20);
    move[24] = 12; // e2
    move[25] = 28; // e4
    EXPECT_EQ(engine.Reply(342, move), 1);
    EXPECT_EQ(Record().currentMove.from, 12);
    EXPECT_EQ(Record().currentMove.to, 28);
    EXPECT_EQ(Record().moveNumber, 3);
    EXPECT_EQ(Record().moveCount, 20);

    std::vector<std::uint8_t> depth = ProgressRecord();
    Put16(depth, 20, 9);
    Put16(depth, 22, 17);
    engine.Reply(344, depth);
    Put16(depth, 20, 10);
    Put16(depth, 22, 0); // keeps the selective depth
    engine.Reply(344, depth);
    EXPECT_EQ(Record().depth, 10);
    EXPECT_EQ(Record().selectiveDepth, 17);
    EXPECT_NE(Record().flags & SearchReplyRecord::kSelectiveDepth, 0u);

    std::vector<std::uint8_t> nodes = ProgressRecord();
    Put32(nodes, 20, 0x00000005u);
    Put32(nodes, 24, 0x00000002u); // high half: 2 * 2^32 + 5
    Put32(nodes, 28, 7);
    engine.Reply(343, nodes);
    EXPECT_EQ(Record().nodes, (std::int64_t{2} << 32) + 5);
    EXPECT_EQ(Record().tablebaseHits, 7);
    engine.Reply(343, ProgressRecord()); // a zero count is ignored
    EXPECT_EQ(Record().nodes, (std::int64_t{2} << 32) + 5);

    std::vector<std::uint8_t> hash = ProgressRecord();
    Put32(hash, 24, 640);
    engine.Reply(345, hash);
    EXPECT_EQ(Record().hashUsage, 640);
    EXPECT_NE(Record().flags & SearchReplyRecord::kHashUsage, 0u);

    // A record too short for its fields changes nothing.
    EXPECT_EQ(engine.Reply(344, std::vector<std::uint8_t>(21, 0xFF)), 0);
    EXPECT_EQ(Record().depth, 10);
}

// A progress record is taken when it holds its last field to the byte and refused, changing
// nothing, one byte short: the current move (fields up to byte 27), the depth (up to 23) and
// the node count (up to 31).
TEST_F(RunnerSearchControllerTest, ProgressRecordsEndingAtTheirLastFieldAreTakenAndShorterOnesNot) {
    Analyse(kRunnerStartFen);
    const struct {
        const char* name;
        std::int32_t code;
        std::size_t length;
    } cases[] = {{"CurrentMove", 342, 28}, {"Depth", 344, 24}, {"Nodes", 343, 32}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> record = ProgressRecord();
        Put16(record, 20, 4);
        Put16(record, 22, 6);
        record[24] = 12;
        record[25] = 28;
        Put32(record, 28, 9);
        record.resize(c.length - 1);
        EXPECT_EQ(engine.Reply(c.code, record), 0) << c.name;
        EXPECT_EQ(Record().moveNumber, 0) << c.name;
        EXPECT_EQ(Record().depth, 0) << c.name;
        EXPECT_EQ(Record().nodes, 0) << c.name;
    }
    for (const auto& c : cases) {
        std::vector<std::uint8_t> record = ProgressRecord();
        Put16(record, 20, 4);
        Put16(record, 22, 6);
        record[24] = 12;
        record[25] = 28;
        Put32(record, 28, 9);
        record.resize(c.length);
        EXPECT_EQ(engine.Reply(c.code, record), 1) << c.name;
    }
    EXPECT_EQ(Record().moveNumber, 4);
    EXPECT_EQ(Record().moveCount, 6);
    EXPECT_EQ(Record().depth, 4);
    EXPECT_EQ(Record().selectiveDepth, 6);
    // Nodes: the low half 6 << 16 | 4 at byte 20, the high half 28 << 8 | 12 at byte 24.
    EXPECT_EQ(Record().nodes, (std::int64_t{0x1C0C} << 32) + 0x00060004);
    EXPECT_EQ(Record().tablebaseHits, 9);
}

// A node count is taken when either half is not zero.
TEST_F(RunnerSearchControllerTest, ANodeCountWithEitherHalfIsTaken) {
    Analyse(kRunnerStartFen);
    std::vector<std::uint8_t> low = ProgressRecord();
    Put32(low, 20, 5);
    engine.Reply(343, low);
    EXPECT_EQ(Record().nodes, 5);
    std::vector<std::uint8_t> high = ProgressRecord();
    Put32(high, 24, 1);
    engine.Reply(343, high);
    EXPECT_EQ(Record().nodes, std::int64_t{1} << 32);
}

TEST_F(RunnerSearchControllerTest, AReplyRecordIsMergedWithScoresForWhiteAndCountsClamped) {
    Analyse(kBlackToMoveFen);
    SearchReplyRecord reply;
    reply.flags = SearchReplyRecord::kMainLine | SearchReplyRecord::kMainScore |
                  SearchReplyRecord::kLines | SearchReplyRecord::kDepth;
    reply.mainLength = 1;
    reply.mainLine[0] = EngineMove{52, 36, 0, 0}; // e7-e5
    reply.mainScore = 35;
    reply.mainType = SearchReplyRecord::kScoreCentipawns;
    reply.depth = 8;
    reply.lineCount = 1;
    reply.lineLengths[0] = 1;
    reply.lines[0][0] = EngineMove{52, 36, 0, 0};
    reply.lineScores[0] = 35;
    reply.lineTypes[0] = SearchReplyRecord::kScoreCentipawns;
    std::vector<std::uint8_t> bytes = reply.Write();
    ASSERT_EQ(bytes.size(), SearchReplyRecord::kSize);
    EXPECT_EQ(engine.Reply(340, bytes), 1);
    EXPECT_EQ(Record().mainScore, -35); // Black's +35 is White's -35
    EXPECT_EQ(Record().lineScores[0], -35);
    EXPECT_EQ(Record().depth, 8);
    EXPECT_EQ(Record().mainLength, 1);

    // Counts and lengths beyond the record's room are clamped, never trusted.
    Put16(bytes, 90, 500);   // main-line length
    Put16(bytes, 226, 900);  // line count
    Put16(bytes, 228, 1000); // first line's length
    engine.Reply(340, bytes);
    EXPECT_LE(Record().mainLength, SearchReplyRecord::kMaxLineMoves);
    EXPECT_LE(Record().lineCount, SearchReplyRecord::kMaxLines);
    EXPECT_LE(Record().lineLengths[0], SearchReplyRecord::kMaxLineMoves);

    // With the keep-score flag the score stays.
    reply.flags = SearchReplyRecord::kMainScore | SearchReplyRecord::kKeepMainScore;
    reply.mainScore = 300;
    engine.Reply(340, reply.Write());
    EXPECT_EQ(Record().mainScore, -35);
}

// A search goes only to the controller's engine while it is loaded, and only the controller's
// own engine gets its links.
TEST_F(RunnerSearchControllerTest, OnlyTheControllersLoadedEngineIsSearchedAndLinked) {
    RecordingEngine32 other{SString("other"), SString(), 16384};
    controller.AttachEngine(&other);
    EXPECT_FALSE(other.onSearchState.IsSet());
    EXPECT_FALSE(other.onDepth.IsSet());

    engine.state = kEngineLoadFailed;
    const FenPosition position(kRunnerStartFen);
    EXPECT_FALSE(controller.AnalysePosition(position.Get(), 1, 0));
    EXPECT_TRUE(engine.sentRecords.empty());
    engine.state = kEngineLoaded;
}

// A reply marked as a new search starts the result afresh; one without the mark adds to it.
TEST_F(RunnerSearchControllerTest, OnlyAReplyOfANewSearchStartsTheResultAfresh) {
    Analyse(kRunnerStartFen);
    SearchReplyRecord depth;
    depth.flags = SearchReplyRecord::kDepth;
    depth.depth = 5;
    engine.Reply(340, depth.Write());
    SearchReplyRecord nodes;
    nodes.flags = SearchReplyRecord::kNodes;
    nodes.nodes = 7;
    engine.Reply(340, nodes.Write());
    EXPECT_EQ(Record().depth, 5);
    EXPECT_EQ(Record().nodes, 7);
    SearchReplyRecord fresh;
    fresh.flags = SearchReplyRecord::kNewSearch | SearchReplyRecord::kNodes;
    fresh.nodes = 9;
    engine.Reply(340, fresh.Write());
    EXPECT_EQ(Record().depth, 0);
    EXPECT_EQ(Record().nodes, 9);
}

TEST_F(RunnerSearchControllerTest, RecordsOfACancelledSearchChangeNothing) {
    Analyse(kRunnerStartFen);
    controller.Cancel();
    EXPECT_EQ(engine.commands.back(), "abort");
    std::vector<std::uint8_t> depth = ProgressRecord();
    Put16(depth, 20, 14);
    engine.Reply(344, depth);
    SearchReplyRecord reply;
    reply.flags = SearchReplyRecord::kDepth;
    reply.depth = 15;
    engine.Reply(340, reply.Write());
    EXPECT_EQ(Record().depth, 0);
    EXPECT_EQ(Record().flags & SearchReplyRecord::kDepth, 0u);
}

TEST(RunnerEngineSession, ARunnerEngineGetsTheRunnerControllerAndResults) {
    searchtest::ManualSearchClock clock;
    EngineWrapper wrapper;
    RecordingEngine32 runner{SString("runner"), SString(), 16384};
    EngineSession session(wrapper);
    session.ResetEngines(&runner);
    ASSERT_NE(session.GetController(0), nullptr);
    EXPECT_EQ(session.GetController(0)->GetKind(), 1);
    ASSERT_NE(session.GetFinalResult(), nullptr);
    EXPECT_EQ(session.GetFinalResult()->GetKind(), 1);
    session.ResetEngines(nullptr);
}

int Square(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

EngineMove EngineMoveNamed(const char* from, const char* to) {
    return EngineMove{static_cast<std::uint8_t>(Square(from)),
                      static_cast<std::uint8_t>(Square(to)), 0, 0};
}

// White to move: Na4 loses the knight for a pawn (b5xa4, Qxa4), Qd4 the queen (e5xd4), Qd3
// loses nothing.
constexpr const char* kTieBreakFen = "4k3/8/8/1p2p3/8/2N5/8/3QK3 w - - 0 1";

struct ListEntry {
    const char* from;
    const char* to;
    std::int16_t score;
    std::int16_t type;
};

SearchReplyRecord MoveListReply(const std::vector<ListEntry>& entries) {
    SearchReplyRecord reply;
    reply.flags = SearchReplyRecord::kMoveList;
    reply.listCount = static_cast<std::int16_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        reply.listMoves[i] = EngineMoveNamed(entries[i].from, entries[i].to);
        reply.listScores[i] = entries[i].score;
        reply.listTypes[i] = entries[i].type;
    }
    return reply;
}

std::vector<std::string> ListOrder(const SearchReplyRecord& record) {
    std::vector<std::string> order;
    for (int i = 0; i < record.listCount; ++i) {
        const EngineMove& move = record.listMoves[static_cast<std::size_t>(i)];
        order.push_back(std::string{char('a' + move.from / 8), char('1' + move.from % 8),
                                    char('a' + move.to / 8), char('1' + move.to % 8)});
    }
    return order;
}

TEST_F(RunnerSearchControllerTest, EquallyRatedMovesAreReorderedByTheTacticalTieBreak) {
    Analyse(kTieBreakFen);
    constexpr std::int16_t kCp = SearchReplyRecord::kScoreCentipawns;
    SearchReplyRecord reply = MoveListReply({{"c3", "a4", 20, kCp},
                                             {"d1", "d4", 20, kCp},
                                             {"d1", "d3", 20, kCp},
                                             {"e1", "e2", -5, kCp}});
    // A line table in front of the list, with a ponder move.
    reply.flags |= SearchReplyRecord::kLines;
    reply.lineCount = 1;
    reply.lineLengths[0] = 2;
    reply.lines[0][0] = EngineMoveNamed("c3", "a4");
    reply.lines[0][1] = EngineMoveNamed("b5", "a4");
    engine.Reply(340, reply.Write());
    controller.GetResult()->PreparePonderMove();
    ASSERT_TRUE(controller.GetResult()->ponderMove.IsValid());

    engine.Reply(347, {});

    // Each better-rated move changes places with the first one: Qd4 is worse than Na4 and
    // stays; Qd3 is better and swaps with Na4. The differently rated Ke2 keeps its place.
    EXPECT_EQ(ListOrder(Record()), (std::vector<std::string>{"d1d3", "d1d4", "c3a4", "e1e2"}));
    EXPECT_EQ(Record().mainLength, 1);
    EXPECT_EQ(Record().mainLine[0], EngineMoveNamed("d1", "d3"));
    EXPECT_EQ(Record().mainScore, 20);
    EXPECT_EQ(Record().mainType, kCp);
    EXPECT_EQ(Record().lineCount, 0);
    EXPECT_FALSE(controller.GetResult()->ponderMove.IsValid());
    Move best;
    ASSERT_TRUE(controller.GetResult()->GetBestMove(best));
    EXPECT_EQ(best.from, Square("d1"));
    EXPECT_EQ(best.to, Square("d3"));
}

TEST_F(RunnerSearchControllerTest, MovesRatedDifferentlyAreLeftAsTheEngineOrderedThem) {
    constexpr std::int16_t kCp = SearchReplyRecord::kScoreCentipawns;
    constexpr std::int16_t kMate = SearchReplyRecord::kScoreMate;
    const struct {
        const char* name;
        std::vector<ListEntry> list;
    } cases[] = {
        {"scores differ", {{"c3", "a4", 30, kCp}, {"d1", "d4", 20, kCp}, {"d1", "d3", 10, kCp}}},
        {"same value, other type", {{"c3", "a4", 20, kCp}, {"d1", "d3", 20, kMate}}},
        {"one move", {{"d1", "d4", 20, kCp}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Analyse(kTieBreakFen);
        engine.Reply(340, MoveListReply(c.list).Write());
        const std::vector<std::string> before = ListOrder(Record());
        engine.Reply(347, {});
        EXPECT_EQ(ListOrder(Record()), before);
        EXPECT_EQ(Record().flags & SearchReplyRecord::kMainLine, 0u);
    }
}

} // namespace

namespace {

// Counts the progress notices a session passes on.
class NoticeCounter : public EngineProgressListener {
public:
    void ResultReset(EngineWrapper&) override { ++resets; }
    void LinesChanged(EngineWrapper&) override { ++lines; }
    void DepthChanged(EngineWrapper&) override { ++depths; }
    void NodesChanged(EngineWrapper&) override { ++nodes; }
    int resets = 0;
    int lines = 0;
    int depths = 0;
    int nodes = 0;
};

// The runner controller of a session that passes its notices on to the counter.
class RunnerNotices : public ::testing::Test {
protected:
    RunnerNotices() {
        wrapper.searchSettings = &settings;
        engine.ready = true;
        controller.SetEngine(&engine);
        controller.AttachEngine(&engine);
        controller.Report = true;
        for (const auto notice :
             {EngineSession::kNoticeResultReset, EngineSession::kNoticeLinesChanged,
              EngineSession::kNoticeDepthChanged, EngineSession::kNoticeNodesChanged})
            session.GetProgressListener(notice) = &counter;
    }
    // A score, a depth and a node count in one reply record.
    void ReportProgress() {
        SearchReplyRecord reply;
        reply.flags =
            SearchReplyRecord::kMainScore | SearchReplyRecord::kDepth | SearchReplyRecord::kNodes;
        reply.mainScore = 40;
        reply.mainType = SearchReplyRecord::kScoreCentipawns;
        reply.depth = 7;
        reply.nodes = 900;
        engine.Reply(340, reply.Write());
    }
    int AllNotices() const {
        return counter.resets + counter.lines + counter.depths + counter.nodes;
    }

    searchtest::ManualSearchClock clock;
    EngineWrapper wrapper;
    SearchSettings settings;
    RecordingEngine32 engine{SString("runner"), SString(), 16384};
    NoticeCounter counter;
    EngineSession session{wrapper};
    DeepEngine32 controller{&session, wrapper};
};

struct NoticeCase {
    const char* name;
    std::uint32_t flags;
    int lines;
    int depths;
    int nodes;
};

void PrintTo(const NoticeCase& c, std::ostream* out) {
    *out << c.name;
}

class RunnerRecordNotices : public RunnerNotices,
                            public ::testing::WithParamInterface<NoticeCase> {};

} // namespace

// Each part of a reply record sends its own notice: a score taken over, a line or the move
// list the lines' notice, a depth or current move the depth's, a node count the nodes'. A score
// the engine marks as kept changes no line.
TEST_P(RunnerRecordNotices, EachPartOfAReplySendsItsNotice) {
    const NoticeCase& c = GetParam();
    const FenPosition position(kRunnerStartFen);
    ASSERT_TRUE(controller.AnalysePosition(position.Get(), 1, 0));
    engine.Reply(341, {});
    counter = NoticeCounter();
    SearchReplyRecord reply;
    reply.flags = c.flags;
    reply.mainScore = 40;
    reply.mainType = SearchReplyRecord::kScoreCentipawns;
    reply.mainLength = 1;
    reply.mainLine[0] = EngineMove{33, 35, 0, 0}; // e2-e4, squares counted file by file
    reply.lineCount = 1;
    reply.lineLengths[0] = 1;
    reply.lines[0][0] = EngineMove{33, 35, 0, 0};
    reply.listCount = 1;
    reply.listMoves[0] = EngineMove{33, 35, 0, 0};
    reply.currentMove = EngineMove{33, 35, 0, 0};
    reply.depth = 7;
    reply.nodes = 900;
    engine.Reply(340, reply.Write());
    EXPECT_EQ(counter.lines, c.lines);
    EXPECT_EQ(counter.depths, c.depths);
    EXPECT_EQ(counter.nodes, c.nodes);
    EXPECT_EQ(counter.resets, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, RunnerRecordNotices,
    ::testing::Values(NoticeCase{"Score", SearchReplyRecord::kMainScore, 1, 0, 0},
                      NoticeCase{"KeptScore",
                                 SearchReplyRecord::kMainScore | SearchReplyRecord::kKeepMainScore,
                                 0, 0, 0},
                      NoticeCase{"KeptScoreWithALine",
                                 SearchReplyRecord::kMainScore | SearchReplyRecord::kKeepMainScore |
                                     SearchReplyRecord::kMainLine,
                                 1, 0, 0},
                      NoticeCase{"MainLine", SearchReplyRecord::kMainLine, 1, 0, 0},
                      NoticeCase{"Lines", SearchReplyRecord::kLines, 1, 0, 0},
                      NoticeCase{"MoveList", SearchReplyRecord::kMoveList, 1, 0, 0},
                      NoticeCase{"Depth", SearchReplyRecord::kDepth, 0, 1, 0},
                      NoticeCase{"CurrentMove", SearchReplyRecord::kCurrentMove, 0, 1, 0},
                      NoticeCase{"Nodes", SearchReplyRecord::kNodes, 0, 0, 1},
                      NoticeCase{"ScoreDepthAndNodes",
                                 SearchReplyRecord::kMainScore | SearchReplyRecord::kDepth |
                                     SearchReplyRecord::kNodes,
                                 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// An analysis tells its progress; a cancelled one and the short search for the opponent's
// expected reply (a finished search whose line has no reply) tell nothing.
TEST_F(RunnerNotices, OnlyALiveSearchForTheEnginesOwnMoveTellsItsProgress) {
    const FenPosition position(kRunnerStartFen);
    ASSERT_TRUE(controller.AnalysePosition(position.Get(), 1, 0));
    engine.Reply(341, {});
    ReportProgress();
    EXPECT_EQ(counter.lines, 1);
    EXPECT_EQ(counter.depths, 1);
    EXPECT_EQ(counter.nodes, 1);

    controller.Cancel();
    counter = NoticeCounter();
    ReportProgress();
    EXPECT_EQ(AllNotices(), 0) << "cancelled";
    engine.Reply(347, {});
    ASSERT_TRUE(controller.IsRingEmpty());

    RZGame game;
    GameCursor cursor{&game};
    controller.SetGame(cursor);
    ASSERT_TRUE(controller.StartSearch());
    engine.Reply(341, {});
    SearchReplyRecord reply;
    reply.flags = SearchReplyRecord::kMainLine | SearchReplyRecord::kDepth;
    reply.mainLength = 1;
    reply.mainLine[0] = EngineMove{33, 35, 0, 0}; // e2-e4 and no expected reply
    reply.depth = 5;
    engine.Reply(340, reply.Write());
    engine.Reply(347, {});
    ASSERT_TRUE(controller.IsRingEmpty());
    ASSERT_EQ(cursor.AddMove(33, 35, 0, GameCursor::kModeOverwrite), 0);
    const std::size_t searches = engine.sentRecords.size();
    controller.PonderFrom(*controller.GetResult(), cursor);
    ASSERT_EQ(engine.sentRecords.size(), searches + 1) << "the reply search is sent";
    ASSERT_TRUE(controller.IsCurrentLive(kRequestReplyPrediction));
    engine.Reply(341, {});
    counter = NoticeCounter();
    ReportProgress();
    EXPECT_EQ(AllNotices(), 0) << "the expected reply's search";
}

// The board's and the searches' edge cases as one table of what each reports, then hand-checked
// selfmates and helpmates, and stopping.
#include "mateplugin/matesearch.h"
#include "mateplugin/tests/matetesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace matetest {
namespace {

using mate::MateOptions;
using mate::MateSearch;

enum class Kind { Direct, Self, Help };

// Runs one search on the position and answers what it reported.
RecordingReporter Search(const std::string& fen, Kind kind, int limit,
                         const MateOptions& options = {}) {
    static MateBoard board;
    RecordingReporter reporter;
    std::atomic<bool> stop{false};
    SetUpFen(board, fen);
    board.SetCaptureOrdering(kind == Kind::Direct);
    MateSearch search(board, reporter, stop);
    search.SetOptions(options);
    if (kind == Kind::Direct) {
        search.RunDirectMate(limit);
    } else if (kind == Kind::Self) {
        search.RunSelfmate(limit);
    } else {
        search.RunHelpmate(limit);
    }
    return reporter;
}

std::string Join(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += (joined.empty() ? "" : ", ") + text;
    }
    return joined;
}

// The moves the piece on the square generates.
std::string PieceMoves(const std::string& fen, const std::string& square) {
    MateBoard board;
    SetUpFen(board, fen);
    const int begin = board.ListTop();
    board.GeneratePieceMoves(SquareOf(square));
    std::vector<std::string> texts;
    for (int index = begin; index < board.ListTop(); ++index) {
        texts.push_back(MoveText(board.MoveAt(index)));
    }
    return Join(texts);
}

std::string Events(const RecordingReporter& reporter) {
    return Join(reporter.events);
}

// Whether a search reported anything after its depth and move reports.
std::string Solutions(const RecordingReporter& reporter) {
    return reporter.solutions.empty() ? "none" : Join(reporter.solutions);
}

struct EdgeCase {
    const char* name;
    std::string (*run)();
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const EdgeCase& c) {
    return out << c.name;
}

const EdgeCase kEdgeCases[] = {
    {"KnightOnA1HasTwoSteps", [] { return PieceMoves("7k/8/8/8/8/8/8/N6K w - - 0 1", "a1"); },
     "a1c2, a1b3"},
    {"KnightOnH8HasTwoSteps", [] { return PieceMoves("7N/8/8/8/8/8/8/k6K w - - 0 1", "h8"); },
     "h8f7, h8g6"},
    {"PawnDoubleStepBeforeSingleStep",
     [] { return PieceMoves("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2"); }, "e2e4, e2e3"},
    {"PromotionsQueenRookBishopKnightStraightThenCapturing",
     [] { return PieceMoves("1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7"); },
     "a7a8q, a7a8r, a7a8b, a7a8n, a7b8q, a7b8r, a7b8b, a7b8n"},
    // Nor the step along the checking rook's file.
    {"NoCastlingWhileTheKingIsAttacked",
     [] { return PieceMoves("4k3/4r3/8/8/8/8/8/R3K2R w KQ - 0 1", "e1"); },
     "e1d1, e1d2, e1f1, e1f2"},
    {"ShortCastlingBeforeLong", [] { return PieceMoves("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1"); },
     "e1d1, e1d2, e1e2, e1f1, e1f2, e1g1, e1c1"},
    {"KnightsShuffledBackAndForthRepeat",
     [] {
         MateBoard board;
         SetUpFen(board, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
         for (const char* text : {"g1f3", "g8f6", "f3g1", "f6g8"}) {
             board.MakeOutsideMove(QuietMove(text));
         }
         return std::string(board.IsRepetition() ? "repeated" : "not repeated");
     },
     "repeated"},
    // Ra8 and Rb8 both mate: each solution follows a depth and a current-move report, and
    // the search ends after the first iteration. The two checks are the first moves tried.
    {"MateInOneWithTwoMatingMoves",
     [] { return Events(Search("7k/6pp/8/8/8/8/8/RR4K1 w - - 0 1", Kind::Direct, 8)); },
     "depth 1, move a1a8 1/23, solution a1a8 2:1, depth 1, move b1b8 2/23, solution b1b8 2:1"},
    {"DepthOneSearchesMateInOneOnly",
     [] { return Solutions(Search("7k/8/5K2/8/8/8/8/6R1 w - - 0 1", Kind::Direct, 2)); }, "none"},
    // Qg6 stalemates; Qh4, Qh6, Qh5, Qg7 and Qg8 mate (after Qd8+ the king goes to h7).
    {"StalemateIsNeverASolution",
     [] { return Solutions(Search("7k/5K2/8/6Q1/8/8/8/8 w - - 0 1", Kind::Direct, 2)); },
     "g5h4, g5h6, g5h5, g5g7, g5g8"},
    {"HelpmateInOneReportsLinesOfTwoMoves",
     [] { return Join(Search("7k/8/6K1/8/8/8/8/R7 b - - 0 1", Kind::Help, 2).lines); },
     "h8g8 a1a8"},
    {"HelpmateWithKingAndBishopAgainstKingFindsNothing",
     [] { return Join(Search("7k/8/6K1/8/8/8/8/B7 b - - 0 1", Kind::Help, 6).lines); }, ""},
    // The side to move is mated by the other side whichever colour it is: here Black mates.
    {"HelpmateWithWhiteToMoveIsMatedByBlack",
     [] { return Join(Search("r7/8/8/8/8/6k1/8/7K w - - 0 1", Kind::Help, 2).lines); },
     "h1g1 a8a1"},
    // Qf3+ leaves Black only Nxf3, which uncovers the rook a1 onto the boxed king h1.
    {"SelfmateInOneScoresMinusOne",
     [] { return Join(Search("8/8/6p1/6Pk/5P2/6P1/6PP/r3nQ1K w - - 0 1", Kind::Self, 2).events); },
     "depth 2, move f1f3 9/14, solution f1f3 2:-1"},
};

class MateEdgeCases : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(MateEdgeCases, Report) {
    EXPECT_EQ(GetParam().run(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MateEdgeCases, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kEvansMateInThree =
    "r3k2r/ppp2Npp/1b5n/4p2b/2B1P2q/BQP2P2/P5PP/RN5K w kq - 1 0";
constexpr const char* kPaulsenMateInTwo = "1rb4r/pkPp3p/1b1P3n/1Q6/N3Pp2/8/P1P3PP/7K w - - 1 0";

TEST(MateSearch, AMateInThreeReportsDepthFiveThenEveryRootMoveAsItBegins) {
    const RecordingReporter reporter = Search(kEvansMateInThree, Kind::Direct, 6);
    const auto& events = reporter.events;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "depth 5");
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1].substr(0, 5), "move ");
    EXPECT_NE(events[1].find(" 1/"), std::string::npos);
    EXPECT_EQ(std::count(events.begin(), events.end(), "depth 3"), 0);
    EXPECT_EQ(Join(reporter.solutions), "c4b5");
    EXPECT_NE(std::find(events.begin(), events.end(), "solution c4b5 2:3"), events.end());
}

// White has no check; 1.Nf6 threatens 2.Qxh7#, and with no check to try before it, the key of
// the mate in 3 is the first root move a search for mate in 4 tries, ahead of the captures
// and the other quiet moves. (A search for mate in 3 at most does not look for the threats.)
TEST(MateSearch, AQuietKeyThatThreatensMateIsTheFirstRootMoveWhereNoMoveChecks) {
    const std::string fen = "2q1rb1k/prp3pp/1pn1p3/5p1N/2PP3Q/6R1/PP3PPP/R5K1 w - - 1 0";
    const RecordingReporter reporter = Search(fen, Kind::Direct, 8);
    const auto& events = reporter.events;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "depth 5");
    EXPECT_EQ(events[1], "move h5f6 1/38");
    EXPECT_EQ(Join(reporter.solutions), "h5f6");
    EXPECT_EQ(Search(fen, Kind::Direct, 6).events[1], "move g3g7 1/38");
}

// From a game: Black mates in 5 with 1...b1=Q, which gives no check and threatens no mate at
// once. A queen promotion ranks with the captures, so the search tries it right after the four
// checks (among them 1...b1=N+), ahead of the quiet moves that leave White fewer replies
// (1...Rg3); the same with the colours swapped.
struct PromotionCase {
    const char* name;
    const char* fen;
    const char* fifthMove;
    const char* key;
};

std::ostream& operator<<(std::ostream& out, const PromotionCase& c) {
    return out << c.name;
}

const PromotionCase kPromotionCases[] = {
    {"Black", "8/4kp2/8/2p5/3b4/2r5/1p1K2R1/8 b - - 3 58", "move b2b1q 5/31", "b2b1q"},
    {"White", "8/1P1k2r1/2R5/3B4/2P5/8/4KP2/8 w - - 3 58", "move b7b8q 5/31", "b7b8q"},
};

class QueenPromotionAtTheRoot : public ::testing::TestWithParam<PromotionCase> {};

TEST_P(QueenPromotionAtTheRoot, ComesRightAfterTheChecksAndIsTheKey) {
    const PromotionCase& c = GetParam();
    const RecordingReporter shallow = Search(c.fen, Kind::Direct, 6);
    ASSERT_GE(shallow.events.size(), 6u);
    EXPECT_EQ(shallow.events[0], "depth 5");
    EXPECT_EQ(shallow.events[5], c.fifthMove);
    EXPECT_EQ(Join(Search(c.fen, Kind::Direct, 10).solutions), c.key);
}

INSTANTIATE_TEST_SUITE_P(Cases, QueenPromotionAtTheRoot, ::testing::ValuesIn(kPromotionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The root move that the last iteration of a search for mate in 4 reports first, and the
// solutions. From a game: after 1...Rxh4, which gives no check, Black mates with checks only
// (2.Rf1 Nf2+ 3.Rxf2 Ra1+ 4.Rf1 Rxf1#), so the last iteration tries it before the checks that
// lead the order (1...Nf2+ would come first); the same with the colours swapped. Where no root
// move leads to a mate by checks only, the order stays: 1.Nc8+ first, though 1.Rc8 and 1.Rc7
// are the keys. From another game: 1...Qh6 gives no check and no mate by checks follows it,
// but the search for mate in 3 found five of White's replies to it mated before one escaped,
// and no reply after any other root move, so the last iteration tries it first (in the order
// of the iterations before it is the 21st of 44); the same with the colours swapped, where
// three replies are mated first. Two replies mated are enough: in an endgame, 1...Qb5 lost two
// and comes first (1...Qb2 would); one is not: 1...Qg3, a key, lost one and stays third,
// behind the checks 1...Rh8+ and 1...Rf7+; each also with the colours swapped.
struct LastIterationCase {
    const char* name;
    const char* fen;
    const char* firstMove;
    const char* solutions;
};

std::ostream& operator<<(std::ostream& out, const LastIterationCase& c) {
    return out << c.name;
}

const LastIterationCase kLastIterationCases[] = {
    {"BlackKeyMatesWithChecksAfterIt", "7r/1bpp4/kP2P3/5P2/2P4R/r2n4/6Pp/4R2K b - - 2 48",
     "move h8h4 1/40", "h8h4"},
    {"WhiteKeyMatesWithChecksAfterIt", "4r2k/6pP/R2N4/2p4r/5p2/Kp2p3/1BPP4/7R w - - 0 1",
     "move h1h5 1/40", "h1h5"},
    {"QuietMovesAfterTheKeyKeepTheOrder", "8/kp3p1n/pN1p2p1/P2B3p/1p5b/1K2P3/5r2/2R5 w - - 2 36",
     "move b6c8 1/32", "c1c8, c1c7"},
    {"BlackKeyWhoseRepliesLostBeforeComesFirst",
     "k3r3/p1p4p/1p1pq3/1P6/2p1n1P1/5p1P/P2b1P2/B2R1RK1 b - - 1 33", "move e6h6 1/44", "e6h6"},
    {"WhiteKeyWhoseRepliesLostBeforeComesFirst",
     "b2r1rk1/p2B1p2/5P1p/2P1N1p1/1p6/1P1PQ3/P1P4P/K3R3 w - - 1 33", "move e3h3 1/44", "e3h3"},
    {"BlackKeyWithTwoRepliesLostBeforeComesFirst", "8/8/8/7p/3b2k1/1Kp5/4q3/8 b - - 3 78",
     "move e2b5 1/40", "e2b5, c3c2, e2d3"},
    {"WhiteKeyWithTwoRepliesLostBeforeComesFirst", "8/4Q3/1kP5/3B2K1/7P/8/8/8 w - - 3 78",
     "move e7b4 1/40", "e7b4, c6c7, e7d6"},
    {"BlackKeyWithOneReplyLostBeforeKeepsItsPlace",
     "4kr2/2p4K/2b1p1p1/4P3/p4P2/2q3PP/8/8 b - - 0 32", "move f8h8 1/39", "c3g3, e8f7, c3f3"},
    {"WhiteKeyWithOneReplyLostBeforeKeepsItsPlace",
     "8/8/2Q3pp/P4p2/4p3/2B1P1P1/2P4k/4KR2 w - - 0 32", "move f1h1 1/39", "c6g6, e1f2, c6f6"},
};

class LastIteration : public ::testing::TestWithParam<LastIterationCase> {};

TEST_P(LastIteration, FirstRootMoveAndSolutions) {
    const LastIterationCase& c = GetParam();
    const RecordingReporter reporter = Search(c.fen, Kind::Direct, 8);
    const auto& events = reporter.events;
    const auto lastDepth = std::find(events.begin(), events.end(), "depth 7");
    ASSERT_NE(lastDepth, events.end());
    ASSERT_NE(lastDepth + 1, events.end());
    EXPECT_EQ(*(lastDepth + 1), c.firstMove);
    EXPECT_EQ(Join(reporter.solutions), c.solutions);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastIteration, ::testing::ValuesIn(kLastIterationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MateSearch, HeuristicSearchWithoutTheFlightTestFindsWhatThePlainOneFinds) {
    MateOptions heuristic;
    heuristic.heuristic = true;
    heuristic.kingSquares = 8;
    EXPECT_EQ(Solutions(Search(kPaulsenMateInTwo, Kind::Direct, 4, heuristic)),
              Solutions(Search(kPaulsenMateInTwo, Kind::Direct, 4)));
}

// After 1.Qd5+ the king on b7 keeps the flight square a6: with no free flight allowed, the
// heuristic search gives that defence up and misses the mate; with one allowed it finds it.
TEST(MateSearch, HeuristicSearchWithNoFreeFlightSquareAllowedCutsAKingThatHasOne) {
    MateOptions heuristic;
    heuristic.heuristic = true;
    heuristic.kingSquares = 0;
    heuristic.threatDepth = 0;
    EXPECT_EQ(Solutions(Search(kPaulsenMateInTwo, Kind::Direct, 4)), "b5d5");
    EXPECT_EQ(Solutions(Search(kPaulsenMateInTwo, Kind::Direct, 4, heuristic)), "none");
    heuristic.kingSquares = 1;
    EXPECT_EQ(Solutions(Search(kPaulsenMateInTwo, Kind::Direct, 4, heuristic)), "b5d5");
}

// With its default options (two free flight squares, threats of two moves) the heuristic
// search finds the key of the mate in 3.
TEST(MateSearch, HeuristicSearchWithItsDefaultsFindsTheMateInThree) {
    MateOptions heuristic;
    heuristic.heuristic = true;
    EXPECT_EQ(Solutions(Search(kEvansMateInThree, Kind::Direct, 6, heuristic)), "c4b5");
}

// 1...Kg8 2.Ra1 Kf8 3.Ra8# and 1...Kh7 2.Kf7 Kh8 3.Rh1#, among others; every line is a mate
// in exactly four plies.
TEST(MateSearch, HelpmateInTwoReportsEveryMatingLine) {
    const std::vector<std::string> lines =
        Search("7k/8/5K2/8/8/8/8/1R6 b - - 0 1", Kind::Help, 4).lines;
    EXPECT_EQ(lines.size(), 22u);
    for (const char* line : {"h8g8 b1a1 g8f8 a1a8", "h8h7 f6f7 h7h8 b1h1"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    for (const std::string& line : lines) {
        EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 3) << line;
    }
}

// A reporter that sets the stop flag when the second root move begins.
class StoppingReporter : public RecordingReporter {
public:
    explicit StoppingReporter(std::atomic<bool>& stop) : stop(stop) {}
    void ReportRootMove(const MateMove& move, int number, int count) override {
        RecordingReporter::ReportRootMove(move, number, count);
        if (number == 2) {
            stop.store(true);
        }
    }

private:
    std::atomic<bool>& stop;
};

TEST(MateSearch, StoppingAHelpmateEndsItWithinTheCurrentRootMove) {
    MateBoard board;
    std::atomic<bool> stop{false};
    StoppingReporter reporter(stop);
    SetUpFen(board, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1");
    MateSearch search(board, reporter, stop);
    EXPECT_EQ(search.RunHelpmate(64), 0);
    EXPECT_EQ(Join(reporter.events), "depth 2, move a7a5 1/20, move a7a6 2/20");
    EXPECT_TRUE(reporter.lines.empty());
    EXPECT_EQ(board.Ply(), 0);
}

// Stopped while its root moves are searched for a mate in 3, the direct mate reports no
// solution; what it had proved when it stopped does not mislead the next search of the same
// problem, which finds the key.
TEST(MateSearch, AStoppedDirectMateReportsNothingAndTheNextSearchSolves) {
    MateBoard board;
    std::atomic<bool> stop{false};
    StoppingReporter reporter(stop);
    SetUpFen(board, kEvansMateInThree);
    board.SetCaptureOrdering(true);
    MateSearch search(board, reporter, stop);
    EXPECT_EQ(search.RunDirectMate(6), 0);
    EXPECT_TRUE(reporter.solutions.empty());
    EXPECT_EQ(board.Ply(), 0);
    stop.store(false);
    RecordingReporter again;
    MateSearch next(board, again, stop);
    SetUpFen(board, kEvansMateInThree);
    next.RunDirectMate(6);
    EXPECT_EQ(Join(again.solutions), "c4b5");
}

TEST(MateSearch, APositionWhoseSideNotToMoveIsInCheckIsNotSearched) {
    MateBoard board;
    std::atomic<bool> stop{false};
    RecordingReporter reporter;
    SetUpFen(board, "R3k3/8/8/8/8/8/8/4K3 w - - 0 1");
    MateSearch search(board, reporter, stop);
    EXPECT_EQ(search.RunDirectMate(8), 1);
    EXPECT_EQ(search.RunSelfmate(8), 1);
    EXPECT_EQ(search.RunHelpmate(8), 1);
    EXPECT_TRUE(reporter.events.empty());
}

} // namespace
} // namespace matetest

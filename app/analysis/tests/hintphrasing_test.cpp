// Hint phrasing: which of the four hints a suggested move gets, the move counts behind the
// choice, and the square test of the coach's explanations.
#include "app/analysis/hintphrasing.h"

#include "app/chess/position.h"
#include "app/chess/setupposition.h"

#include "app/analysis/tests/analysistesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using analysistest::FromFen;

int Sq(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Records what was said.
class RecordingSpeaker : public HintSpeaker {
public:
    void Speak(int s, int p, int q) override {
        situation = s;
        piece = p;
        square = q;
        ++calls;
    }
    int situation = 0, piece = -1, square = -1, calls = 0;
};

TEST(HintPhrasing, CountsMovesByKindAndTarget) {
    HintPhrasing phrasing(*FromFen(kStart));
    EXPECT_EQ(phrasing.CountMovesOfPieceKind(3), 4);
    EXPECT_EQ(phrasing.CountMovesOfPieceKind(6), 16);
    EXPECT_EQ(phrasing.CountMovesOfPieceKind(2), 0);
    EXPECT_EQ(phrasing.CountMovesToSquare(Sq("f3")), 2);
    EXPECT_EQ(phrasing.CountMovesToSquare(Sq("e4")), 1);
}

struct HintCase {
    const char* name;
    const char* fen;
    const char* from;
    const char* to;
    int situation;
    int piece;
    const char* square; // said and answered; null for none (255)
};

void PrintTo(const HintCase& c, std::ostream* out) {
    *out << c.name;
}

class SpeakHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(SpeakHintTest, SaysTheHintThatGivesLeastAway) {
    const HintCase& c = GetParam();
    HintPhrasing phrasing(*FromFen(c.fen));
    RecordingSpeaker speaker;
    const int marked = phrasing.SpeakHint(Move(Sq(c.from), Sq(c.to), 0), speaker);
    const int square = c.square ? Sq(c.square) : 255;
    EXPECT_EQ(speaker.calls, 1);
    EXPECT_EQ(speaker.situation, c.situation);
    EXPECT_EQ(speaker.piece, c.piece);
    EXPECT_EQ(speaker.square, square);
    EXPECT_EQ(marked, square);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SpeakHintTest,
    ::testing::Values(
        // Four knight moves: the knight is named, not its square.
        HintCase{"FewMovesOfTheKind", kStart, "g1", "f3", 17, 3, nullptr},
        // Sixteen pawn moves and one move to e4: the pawn and its square.
        HintCase{"OnlyMoveToTheSquare", kStart, "e2", "e4", 18, 6, "e4"},
        // Two moves reach f3: the square alone.
        HintCase{"SquareReachedTwice", kStart, "f2", "f3", 16, 0, "f3"},
        HintCase{"CaptureNamesTheTakenKind",
                 "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", "e4", "d5", 15, 6,
                 nullptr},
        HintCase{"EnPassantTakesAPawn", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "e5", "d6", 15, 6,
                 nullptr},
        // From two to five moves of the kind the piece is named; with one
        // or six its square is said as well (knights in the corners).
        HintCase{"OneMoveOfTheKind", "4k3/8/8/8/8/8/2P5/N3K3 w - - 0 1", "a1", "b3", 18, 3, "b3"},
        HintCase{"TwoMovesOfTheKind", "4k3/8/8/8/8/8/8/N3K3 w - - 0 1", "a1", "b3", 17, 3, nullptr},
        HintCase{"FiveMovesOfTheKind", "4k3/8/8/8/8/8/N7/N3K3 w - - 0 1", "a1", "b3", 17, 3,
                 nullptr},
        HintCase{"SixMovesOfTheKind", "4k3/8/8/8/8/6P1/N7/N3K2N w - - 0 1", "a1", "b3", 18, 3,
                 "b3"},
        HintCase{"BlacksOneMoveOfTheKind", "n3k3/2p5/8/8/8/8/8/4K3 b - - 0 1", "a8", "b6", 18, 11,
                 "b6"},
        HintCase{"BlacksTwoMovesOfTheKind", "n3k3/8/8/8/8/8/8/4K3 b - - 0 1", "a8", "b6", 17, 11,
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct OffLineCase {
    const char* name;
    const char* first;
    const char* second;
    bool offLine;
};

void PrintTo(const OffLineCase& c, std::ostream* out) {
    *out << c.name;
}

class SquaresOffLineTest : public ::testing::TestWithParam<OffLineCase> {};

TEST_P(SquaresOffLineTest, IsTrueOnlyWithoutSharedRankOrFile) {
    EXPECT_EQ(SquaresOffLine(Sq(GetParam().first), Sq(GetParam().second)), GetParam().offLine);
}

INSTANTIATE_TEST_SUITE_P(Squares, SquaresOffLineTest,
                         ::testing::Values(OffLineCase{"SameFile", "e2", "e7", false},
                                           OffLineCase{"SameRank", "a1", "h1", false},
                                           OffLineCase{"SameSquare", "d4", "d4", false},
                                           OffLineCase{"KnightMove", "g1", "f3", true},
                                           OffLineCase{"Diagonal", "a1", "h8", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

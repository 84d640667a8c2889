// The tactical training's targets: the detectors of the three modes on real positions, the
// score of a position's counts, and the search for the next position over real games: set-up
// games are never used, the game number wraps to 1, a database without usable games finds
// nothing.
#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/pgn/pgndatabase.h"
#include "app/play/tacticalpositionfinder.h"
#include "app/play/tacticaltargets.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The squares of a set by name ("e4"), in square order.
std::vector<std::string> Names(const SquareSet& set) {
    std::vector<std::string> names;
    for (int square = 0; square < 64; ++square)
        if (set.Test(square))
            names.push_back(
                {static_cast<char>('a' + square / 8), static_cast<char>('1' + square % 8)});
    return names;
}

struct DetectCase {
    const char* name;
    const char* fen;
    int mode;
    int white;
    int black;
    std::vector<std::string> squares;
    // A variant other than classical chess takes its captures and checks from the moves.
    int variant = Variant::kClassical;
};

std::ostream& operator<<(std::ostream& out, const DetectCase& c) {
    return out << c.name;
}

class Detect : public testing::TestWithParam<DetectCase> {};

TEST_P(Detect, MarksTheSquaresOfBothColours) {
    const DetectCase& c = GetParam();
    const std::unique_ptr<Position> position =
        c.variant == Variant::kClassical
            ? chesstest::SetupFromFen(c.fen)
            : chesstest::PositionFromFen(c.variant, c.fen, kFenPieceLetters,
                                         chesstest::ChessRights);
    ASSERT_EQ(position->GetVariant(), c.variant);
    const TacticalTargets::Found found = TacticalTargets::Detect(c.mode, *position);
    EXPECT_EQ(found.white, c.white);
    EXPECT_EQ(found.black, c.black);
    EXPECT_EQ(Names(found.squares), c.squares);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Detect,
    testing::Values(
        // White's knight takes on e5, Black's pawn on d5 takes e4.
        DetectCase{"AttackBothColours",
                   "4k3/8/8/3pp3/4P3/5N2/8/4K3 w - - 0 1",
                   1,
                   2,
                   1,
                   {"d5", "e4", "e5"}},
        DetectCase{"AttackLeavesEnPassantOut", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 1, 0, 0, {}},
        // The knight on e3 is pinned and may not take on d5; the rook takes the knight.
        DetectCase{
            "AttackPinnedPieceTakesNothing", "4r2k/8/8/3p4/8/4N3/8/4K3 w - - 0 1", 1, 0, 1, {"e3"}},
        // The king may not take the knight that the pawn on c3 defends.
        DetectCase{
            "AttackKingLeavesADefendedPiece", "7k/8/8/8/8/2p5/3n4/4K3 w - - 0 1", 1, 0, 0, {}},
        // The knight checks from b6 and, leaving the a-file, uncovers the rook's check.
        DetectCase{"CheckByDiscovery", "k7/8/8/8/N7/8/8/R3K3 w - - 0 1", 2, 1, 0, {"a4"}},
        // The rook on a1 checks from a8 and the knight from d6; no castling rights.
        DetectCase{"CheckOrigins", "4k3/8/8/8/8/8/8/R3K1N1 w - - 0 1", 2, 1, 0, {"a1"}},
        DetectCase{"CheckSkipsCastlingPositions", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", 2, 0, 0, {}},
        DetectCase{
            "CheckSkipsEnPassantPositions", "4k3/8/8/3pP3/8/8/8/R3K3 w - d6 0 1", 2, 0, 0, {}},
        // The rook on d2 guards d1, so White may not castle: the rooks check from a8, and from
        // e2 or d1.
        DetectCase{"CheckCountsWhenTheCastlingPassageIsGuarded",
                   "4k3/8/8/8/8/8/3r4/R3K3 w Q - 0 1",
                   2,
                   1,
                   1,
                   {"a1", "d2"}},
        // The knight on b2 would check from a4 or d3, but the queen on h8 pins it; the queen
        // checks from a8, h1 or b2.
        DetectCase{
            "CheckLeavesAPinnedPieceOut", "7q/8/8/2k5/8/8/1N6/K7 w - - 0 1", 2, 0, 1, {"h8"}},
        // Every pawn of a colour one step from its last rank, and a rook of that colour that
        // would check from the fourth or the fifth rank: a promotion rules the position out.
        DetectCase{"CheckSkipsPromotionPositionsWhite",
                   "8/PPPPPPPP/8/k7/8/8/7R/7K w - - 0 1",
                   2,
                   0,
                   0,
                   {}},
        DetectCase{"CheckSkipsPromotionPositionsBlack",
                   "7k/7r/8/8/K7/8/pppppppp/8 b - - 0 1",
                   2,
                   0,
                   0,
                   {}},
        // The bishop on c8 (c1) would uncover the rook's check along the back rank, but its
        // knights hem it in: it has no move, and nobody checks.
        DetectCase{"CheckLeavesAHemmedInDiscovererOutWhite",
                   "R1B4k/1N1N4/8/8/8/8/8/K7 w - - 0 1",
                   2,
                   0,
                   0,
                   {}},
        DetectCase{"CheckLeavesAHemmedInDiscovererOutBlack",
                   "k7/8/8/8/8/8/1n1n4/r1b4K b - - 0 1",
                   2,
                   0,
                   0,
                   {}},
        // A bishop alone between the king and its rook on the h-file (a-file) would uncover
        // check, but its own pawns hem it in: nobody checks. On the b-file (g-file) its moves
        // to the a-file (h-file) uncover the check.
        DetectCase{"CheckLeavesADiscovererHemmedInOnTheHFileOutWhite",
                   "7k/8/8/6P1/7B/6P1/8/K6R w - - 0 1",
                   2,
                   0,
                   0,
                   {}},
        DetectCase{"CheckLeavesADiscovererHemmedInOnTheAFileOutBlack",
                   "r6k/8/1p6/b7/1p6/8/8/K7 b - - 0 1",
                   2,
                   0,
                   0,
                   {}},
        DetectCase{"CheckByADiscovererLeavingToTheAFileWhite",
                   "1k6/8/8/2P5/1B6/2P5/8/1R5K w - - 0 1",
                   2,
                   1,
                   0,
                   {"b4"}},
        DetectCase{"CheckByADiscovererLeavingToTheHFileBlack",
                   "k5r1/8/5p2/6b1/5p2/8/8/6K1 b - - 0 1",
                   2,
                   0,
                   1,
                   {"g5"}},
        // Chess960 takes its captures from the moves: the same captures as in classical chess,
        // en passant left out for both colours.
        DetectCase{"AttackInChess960BothColours",
                   "4k3/8/8/3pp3/4P3/5N2/8/4K3 w - - 0 1",
                   1,
                   2,
                   1,
                   {"d5", "e4", "e5"},
                   Variant::kChess960},
        DetectCase{"AttackInChess960LeavesEnPassantOutWhite",
                   "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
                   1,
                   0,
                   0,
                   {},
                   Variant::kChess960},
        DetectCase{"AttackInChess960LeavesEnPassantOutBlack",
                   "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1",
                   1,
                   0,
                   0,
                   {},
                   Variant::kChess960},
        // A Chess960 castling with the king on b1 (b8) rules the position out, though the rooks
        // would check.
        DetectCase{"CheckSkipsChess960CastlingPositionsWhite",
                   "4k3/8/8/8/8/8/7R/RK6 w Q - 0 1",
                   2,
                   0,
                   0,
                   {},
                   Variant::kChess960},
        DetectCase{"CheckSkipsChess960CastlingPositionsBlack",
                   "rk6/7r/8/8/8/8/8/4K3 b q - 0 1",
                   2,
                   0,
                   0,
                   {},
                   Variant::kChess960},
        // The a2 pawn and the h7 pawn stand alone; the kings never count.
        DetectCase{
            "DefenceUndefendedPieces", "4k3/7p/8/8/8/8/P7/4K3 w - - 0 1", 3, 1, 1, {"a2", "h7"}}),
    [](const testing::TestParamInfo<DetectCase>& info) { return std::string(info.param.name); });

TEST(TacticalTargets, ScoreFavoursTargetsOfBothColours) {
    EXPECT_EQ(TacticalTargets::Score(3, 1), 10);
    EXPECT_EQ(TacticalTargets::Score(1, 3), 10);
    EXPECT_EQ(TacticalTargets::Score(2, 0), 4);
    EXPECT_EQ(TacticalTargets::Score(0, 0), 0);
}

TEST(TacticalTargets, SquareSetCountsTogglesAndIntersects) {
    SquareSet set;
    set.Set(0);
    set.Set(63);
    set.Toggle(9);
    set.Toggle(9);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.Bits(), (std::uint64_t{1} << 63) | 1u);
    EXPECT_TRUE(SquareSet::FromBits(set.Bits()) == set);
    EXPECT_EQ(set.Intersect(SquareSet::FromBits(1)).Count(), 1);
}

// The real games of the repository's file, opened from a copy in a folder of their own (the
// reader keeps an index beside the file); the folder goes with them.
class RealGames {
public:
    explicit RealGames(const char* name) {
        const std::filesystem::path copy = folder.path / name;
        std::filesystem::copy_file(std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/" + name, copy);
        games = std::make_unique<PgnDatabase>(SString(copy.string().c_str()), false, false);
    }
    // The games of a PGN text, written to a file of the folder.
    static RealGames FromText(const std::string& text) { return RealGames(text, 0); }
    PgnDatabase& operator*() const { return *games; }
    PgnDatabase* operator->() const { return games.get(); }

private:
    RealGames(const std::string& text, int) {
        const std::filesystem::path file = folder.path / "Exercises.pgn";
        std::ofstream(file) << text;
        games = std::make_unique<PgnDatabase>(SString(file.string().c_str()), false, false);
    }

    // Declared first, so that the database closes its files before the folder goes.
    ScratchFolder folder{"ardenix-tactics-"};
    std::unique_ptr<PgnDatabase> games;
};

TEST(TacticalPositionFinder, FindsPositionsInGamesAndWrapsToTheFirstGame) {
    auto games = RealGames("pgn-extract_test_fischer.pgn");
    const int count = games->GetGameCount();
    ASSERT_GT(count, 2);
    RandomGenerator random(12345);
    TacticalPositionFinder finder(*games, &random);
    for (int mode :
         {TacticalTargets::kAttack, TacticalTargets::kCheck, TacticalTargets::kDefence}) {
        int next = count; // the last game, then round to game 1
        TacticalPositionFinder::Result found;
        ASSERT_TRUE(finder.FindNextPosition(mode, next, found)) << mode;
        EXPECT_GT(found.ply, 0);
        EXPECT_TRUE(found.target == TacticalTargets::Detect(mode, *found.position).squares);
        EXPECT_FALSE(found.target.IsEmpty());
        EXPECT_EQ(next, found.game == count ? 1 : found.game + 1);
    }
    int outside = count + 5;
    TacticalPositionFinder::Result found;
    ASSERT_TRUE(finder.FindNextPosition(TacticalTargets::kAttack, outside, found));
    EXPECT_EQ(found.game, 1) << "a number outside the database starts at game 1";
}

// Three problems without the random part of the score: in the first, the two lone pawns stay
// alone for all four king moves, so every position scores the same and the set-up position, the
// earliest, is the exercise; in the second only White can capture, in the third only Black, and
// the one position of each counts.
TEST(TacticalPositionFinder, TheEarliestOfEqualPositionsAndOneColoursTargetsAreTaken) {
    auto problems = RealGames::FromText(
        "[Event \"Lone pawns\"]\n[SetUp \"1\"]\n"
        "[FEN \"4k3/7p/8/8/8/8/P7/4K3 w - - 0 1\"]\n\n1. Kd2 Kd8 2. Ke1 Ke8 *\n\n"
        "[Event \"One capture\"]\n[SetUp \"1\"]\n"
        "[FEN \"4k3/8/8/4p3/8/5N2/8/4K3 w - - 0 1\"]\n\n*\n\n"
        "[Event \"One capture\"]\n[SetUp \"1\"]\n"
        "[FEN \"4k3/8/5n2/8/4P3/8/8/4K3 w - - 0 1\"]\n\n*\n");
    ASSERT_EQ(problems->GetGameCount(), 3);
    RandomGenerator* const programGenerator = RandomGenerator::GetGlobal();
    RandomGenerator::SetGlobal(nullptr);
    TacticalPositionFinder finder(*problems);
    int next = 1;
    TacticalPositionFinder::Result found;
    const bool lonePawns = finder.FindNextPosition(TacticalTargets::kDefence, next, found);
    EXPECT_TRUE(lonePawns);
    EXPECT_EQ(found.game, 1);
    EXPECT_EQ(found.ply, 0) << "the first of five equal positions";
    EXPECT_EQ(Names(found.target), (std::vector<std::string>{"a2", "h7"}));
    next = 2;
    const bool oneCapture = finder.FindNextPosition(TacticalTargets::kAttack, next, found);
    EXPECT_TRUE(oneCapture);
    EXPECT_EQ(found.game, 2);
    EXPECT_EQ(found.ply, 0);
    EXPECT_EQ(Names(found.target), (std::vector<std::string>{"e5"}));
    EXPECT_EQ(next, 3);
    const bool oneBlackCapture = finder.FindNextPosition(TacticalTargets::kAttack, next, found);
    EXPECT_TRUE(oneBlackCapture);
    EXPECT_EQ(found.game, 3);
    EXPECT_EQ(Names(found.target), (std::vector<std::string>{"e4"}));
    EXPECT_EQ(next, 1);
    RandomGenerator::SetGlobal(programGenerator);
}

// The targets of the attack and check modes worked out the long way, from each colour's legal
// moves: the squares its captures land on (en passant left out), and the origins of its moves
// after which the other king stands in check (none at all when either colour could castle,
// take en passant or promote).
struct Reference {
    std::uint64_t attack = 0;
    std::uint64_t check = 0;
};

Reference FromLegalMoves(const Position& position) {
    Reference reference;
    bool special = false;
    for (int colour = 0; colour < 2; ++colour) {
        std::unique_ptr<Position> mover(position.Clone());
        mover->SetSideToMove(colour);
        const std::unique_ptr<MoveList> moves(mover->NewMoveList(true, true));
        for (int i = 0; i < moves->GetCount(); ++i) {
            const CompactMove move = moves->At(i);
            if ((move.special & 0x5F) != 0)
                special = true;
            if ((move.special & MoveFlag::kCapture) != 0 &&
                (move.special & MoveFlag::kEnPassant) == 0)
                reference.attack |= std::uint64_t{1} << move.to;
            std::unique_ptr<Position> after(mover->Clone());
            after->DoMove(move);
            const ChessPosition* chess = after->AsChessPosition();
            if (chess != nullptr && chess->IsInCheck())
                reference.check |= std::uint64_t{1} << move.from;
        }
    }
    if (special)
        reference.check = 0;
    return reference;
}

class LegalMovesCrossCheck : public testing::TestWithParam<const char*> {};

TEST_P(LegalMovesCrossCheck, AttackAndCheckAgreeWithTheLegalMovesInEveryPosition) {
    auto games = RealGames(GetParam());
    // Enough games of a large file to meet every kind of position, quickly.
    constexpr int kMostGames = 600;
    int positions = 0;
    for (int n = 1; n <= std::min(games->GetGameCount(), kMostGames); ++n) {
        RZGame game;
        if (games->LoadGame(n, &game, 0) != 0)
            continue;
        GameCursor cursor(&game);
        for (;;) {
            const ChessPosition* chess = cursor.position->AsChessPosition();
            // The finder never asks about a side to move in check.
            if (chess != nullptr && !chess->IsInCheck()) {
                const Reference reference = FromLegalMoves(*cursor.position);
                const auto attack =
                    TacticalTargets::Detect(TacticalTargets::kAttack, *cursor.position);
                const auto check =
                    TacticalTargets::Detect(TacticalTargets::kCheck, *cursor.position);
                ASSERT_EQ(attack.squares.Bits(), reference.attack)
                    << "game " << n << " ply " << cursor.GetPly();
                ASSERT_EQ(check.squares.Bits(), reference.check)
                    << "game " << n << " ply " << cursor.GetPly();
                ++positions;
            }
            if (cursor.GetPly() >= cursor.GetLineLength())
                break;
            cursor.Forward();
        }
    }
    EXPECT_GT(positions, 300);
}

// Opening book lines, master games, and mate puzzles set up from positions full of pins,
// checks and promotions.
INSTANTIATE_TEST_SUITE_P(Games, LegalMovesCrossCheck,
                         testing::Values("gnuchess-book_book_1.02_first5000.pgn",
                                         "pgn-extract_test_fischer.pgn",
                                         "pgn-extract_test_petrosian.pgn", "pychess_mate_in_2.pgn",
                                         "pychess_mate_in_3.pgn"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// A database of problems (set-up positions, no opening) is a training database too: the
// mate problems of the repository's files give exercises of every mode.
TEST(TacticalPositionFinder, ProblemsFromSetUpPositionsAreExercises) {
    for (const char* file : {"pychess_mate_in_2.pgn", "pychess_mate_in_4.pgn"}) {
        auto puzzles = RealGames(file);
        const int count = puzzles->GetGameCount();
        ASSERT_GT(count, 1) << file;
        RandomGenerator random(12345);
        TacticalPositionFinder finder(*puzzles, &random);
        for (int mode :
             {TacticalTargets::kAttack, TacticalTargets::kCheck, TacticalTargets::kDefence}) {
            int next = 1;
            TacticalPositionFinder::Result found;
            ASSERT_TRUE(finder.FindNextPosition(mode, next, found)) << file << " " << mode;
            EXPECT_GE(found.ply, 0);
            EXPECT_FALSE(found.target.IsEmpty());
            EXPECT_TRUE(found.target == TacticalTargets::Detect(mode, *found.position).squares);
            EXPECT_EQ(next, found.game == count ? 1 : found.game + 1);
        }
    }
}

} // namespace

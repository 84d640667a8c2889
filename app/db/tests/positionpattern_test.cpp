/*
 * Checks the matching of board patterns against the positions of recorded games. A pattern holds
 * sets of squares by colour, condition and piece type: group 0 is what the user asks for, and
 * BuildMirrors derives groups 1 to 3 from it for swapped colours, mirrored files and both.
 * MatchPly judges one position, while MatchGame walks the move range and returns the ply where the
 * match starts. Ply 0 is the start position and ply n the position after n half-moves. The
 * switches, range, side to move, run length and sacrifice condition narrow or widen what matches,
 * and a change of group 0 or of a switch needs a new BuildMirrors call.
 */
#include "app/db/search/positionpattern.h"

#include <gtest/gtest.h>

#include "app/chess/position.h"
#include "app/db/tests/recordedgame.h"

namespace {

using criteriatest::kStart;
using criteriatest::RecordedGame;

// The value expected from MatchGame when no ply in the range matches; it is far above any ply
// these games reach.
constexpr std::int32_t kPatternNoMatch = 0x1FFFFFFF;

// The bit of a square given as text ("e4").
Bitboard Bit(const char* square) {
    // The one is a Bitboard because square numbers go up to 63, too far to shift a plain int.
    // Squares run up each file in turn, so e4 is file 4, rank 3 and becomes bit 4 * 8 + 3 = 35.
    return Bitboard{1} << MakeSquare(square[0] - 'a', square[1] - '1');
}

// A pattern with group 0 empty and the whole game as its range.
PositionPattern EmptyPattern() {
    PositionPattern pattern;
    pattern.firstMove = 1;
    // A new pattern stops at move 40, so the range is widened here by hand.
    pattern.lastMove = 300;
    return pattern;
}

using P = PositionPattern;

// 4.O-O leads to ply 7 and puts the king on g1, where it stays at ply 8; at ply 6 it is still on
// e1. Men the pattern doesn't mention have no influence.
TEST(PositionPattern, LookForKingMatchesWhateverElseStands) {
    RecordedGame game(kStart, "1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.O-O Nf6");
    PositionPattern pattern = EmptyPattern();
    pattern.groups[0][P::WhiteLookFor][Piece::kKing] = Bit("g1");
    EXPECT_EQ(pattern.MatchGame(game.buffer), 7);
    EXPECT_TRUE(pattern.MatchPly(game.buffer, 8));
    EXPECT_FALSE(pattern.MatchPly(game.buffer, 6));
}

TEST(PositionPattern, AnyPieceNotSetRejectsOwnMenOnly) {
    PositionPattern pattern = EmptyPattern();
    pattern.groups[0][P::WhiteNot][P::kAnyPiece] = Bit("e4");
    const struct {
        const char* fen;
        bool hit;
    } cases[] = {
        {"4k3/8/8/8/4p3/8/8/4K3 w - - 0 1", true},  // a black pawn may stand there
        {"4k3/8/8/8/4N3/8/8/4K3 w - - 0 1", false}, // a white knight may not
        {"4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", false}, // nor a white pawn
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
    };
    for (const auto& c : cases) {
        RecordedGame game(c.fen, "");
        EXPECT_EQ(pattern.MatchPly(game.buffer, 0), c.hit) << c.fen;
    }
}

TEST(PositionPattern, LookForAndNotOfOneSquareRequireThePiece) {
    PositionPattern pattern = EmptyPattern();
    pattern.groups[0][P::BlackLookFor][Piece::kRook] = Bit("a8");
    // The square a8 is in both sets. The look-for set wins there, so the rook on a8 is demanded,
    // not forbidden, and the not set acts on h8 only.
    pattern.groups[0][P::BlackNot][Piece::kRook] = Bit("a8") | Bit("h8");
    RecordedGame both("r3k2r/8/8/8/8/8/8/4K3 w - - 0 1", "");
    RecordedGame one("r3k3/8/8/8/8/8/8/4K3 w - - 0 1", "");
    RecordedGame moved("4k2r/8/8/8/8/8/8/r3K3 w - - 0 1", "");
    EXPECT_FALSE(pattern.MatchPly(both.buffer, 0)) << "a rook on a not square";
    EXPECT_TRUE(pattern.MatchPly(one.buffer, 0));
    EXPECT_FALSE(pattern.MatchPly(moved.buffer, 0));
}

// For pawns, the marked squares of each file form a choice of their own: d4 and e4 lie on two
// files, so both pawns must be there. For a knight all marked squares form one choice, and a
// single knight on d4 is enough. A black knight on d4 does not help the white set.
TEST(PositionPattern, PawnOrSquaresAreRequiredPerFileOtherOrSquaresOnce) {
    PositionPattern pawns = EmptyPattern();
    pawns.groups[0][P::WhiteOr][Piece::kPawn] = Bit("e4") | Bit("d4");
    PositionPattern knights = EmptyPattern();
    knights.groups[0][P::WhiteOr][Piece::kKnight] = Bit("e4") | Bit("d4");
    const struct {
        const char* fen;
        bool pawnHit;
        bool knightHit;
    } cases[] = {
        {"4k3/8/8/8/3PP3/8/8/4K3 w - - 0 1", true, false},
        {"4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", false, false},
        {"4k3/8/8/8/3N4/8/8/4K3 w - - 0 1", false, true},
        {"4k3/8/8/8/3NN3/8/8/4K3 w - - 0 1", false, true},
        {"4k3/8/8/8/3nP3/8/8/4K3 w - - 0 1", false, false},
    };
    for (const auto& c : cases) {
        RecordedGame game(c.fen, "");
        EXPECT_EQ(pawns.MatchPly(game.buffer, 0), c.pawnHit) << c.fen;
        EXPECT_EQ(knights.MatchPly(game.buffer, 0), c.knightHit) << c.fen;
    }
}

// Ply 8 has a black knight on c6, ply 9 none (5.Bxc6+), from ply 10 on a black pawn.
constexpr const char* kC6Game =
    "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.d3 d6 5.Bxc6+ bxc6 6.O-O Nf6 7.h3 Be7 8.Re1 O-O";

TEST(PositionPattern, SideToMoveAndLengthCountOnlyTheWantedPlies) {
    RecordedGame game(kStart, kC6Game);
    PositionPattern pattern = EmptyPattern();
    pattern.groups[0][P::BlackLookFor][P::kAnyPiece] = Bit("c6");
    // Move 5 starts at ply (5 - 1) * 2 = 8, so the walk skips the earlier matches from ply 4 on.
    pattern.firstMove = 5;
    pattern.lastMove = 40;
    // Three wanted plies in a row must match, and the result is the first of them. With a side
    // set, plies where the other side is to move are passed over and neither count nor break the
    // run.
    pattern.length = 3;
    const struct {
        int side;
        std::int32_t hit;
    } cases[] = {
        {0, 8},  // plies 8, 10, 12: the failing ply 9 has Black to move
        {2, 10}, // ply 9 breaks the run
        {1, 11}, // plies 11, 13, 15
    };
    for (const auto& c : cases) {
        pattern.sideToMove = static_cast<std::uint8_t>(c.side);
        EXPECT_EQ(pattern.MatchGame(game.buffer), c.hit) << "side " << c.side;
    }
}

// A range from move a to move b covers plies 2 * (a - 1) to 2 * b - 1. Moves 1 to 2 are plies 0 to
// 3 and just miss the knight that reaches c6 at ply 4. The game ends at ply 16, which belongs to
// move 9, so a range starting with move 10 (ply 18) finds nothing.
TEST(PositionPattern, MoveRangeBoundsTheWalk) {
    RecordedGame game(kStart, kC6Game);
    PositionPattern pattern = EmptyPattern();
    pattern.groups[0][P::BlackLookFor][P::kAnyPiece] = Bit("c6");
    const struct {
        int first;
        int last;
        std::int32_t hit;
    } cases[] = {
        {1, 40, 4},               // 2...Nc6
        {1, 2, kPatternNoMatch},  // plies 0 to 3 only
        {1, 3, 4},                // plies 0 to 5
        {6, 40, 10},              // from ply 10 on
        {9, 40, 16},              // the last position of the game
        {10, 40, kPatternNoMatch} // range after the game
    };
    for (const auto& c : cases) {
        pattern.firstMove = static_cast<std::int16_t>(c.first);
        pattern.lastMove = static_cast<std::int16_t>(c.last);
        EXPECT_EQ(pattern.MatchGame(game.buffer), c.hit) << c.first << "-" << c.last;
    }
}

TEST(PositionPattern, MirrorsAndColourSwapFollowTheSwitches) {
    PositionPattern pattern = EmptyPattern();
    pattern.groups[0][P::WhiteLookFor][Piece::kKing] = Bit("g1");
    pattern.groups[0][P::WhiteLookFor][Piece::kRook] = Bit("f1");
    const struct {
        const char* fen;
        bool plain, swapped, mirrored, both;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/5RK1 w - - 0 1", true, true, true, true},
        {"5rk1/8/8/8/8/8/8/4K3 w - - 0 1", false, true, false, true},
        {"4k3/8/8/8/8/8/8/1KR5 w - - 0 1", false, false, true, true},
        {"1kr5/8/8/8/8/8/8/4K3 w - - 0 1", false, false, false, true},
    };
    for (const auto& c : cases) {
        RecordedGame game(c.fen, "");
        // The index is the switch value of the loop below: bit 0 swaps the colours, bit 1 mirrors
        // the files, so 3 means both.
        const bool expected[4] = {c.plain, c.swapped, c.mirrored, c.both};
        for (int switches = 0; switches < 4; ++switches) {
            pattern.coloursSwapped = switches & 1;
            pattern.filesMirrored = (switches >> 1) & 1;
            // From the second position on, switches 0 starts with derived groups still filled by
            // the round before. The plain result shows that matching goes by the switches and not
            // by what the groups hold.
            pattern.BuildMirrors();
            EXPECT_EQ(pattern.MatchPly(game.buffer, 0), expected[switches])
                << c.fen << " switches " << switches;
        }
    }
}

// A colour swap exchanges White's and Black's sets and flips the ranks, so a white king on g1
// becomes a black king on g8. The file mirror keeps the colour and turns g1 into b1. Both together
// give a black king on b8.
TEST(PositionPattern, BuildMirrorsTransformsEverySet) {
    PositionPattern pattern;
    pattern.groups[0][P::WhiteLookFor][Piece::kKing] = Bit("g1");
    pattern.groups[0][P::BlackNot][Piece::kPawn] = Bit("a7");
    pattern.groups[0][P::WhiteOr][P::kAnyPiece] = Bit("c3");
    pattern.coloursSwapped = 1;
    pattern.filesMirrored = 1;
    pattern.BuildMirrors();
    const P::Group& swapped = pattern.groups[1];
    EXPECT_EQ(swapped[P::BlackLookFor][Piece::kKing], Bit("g8"));
    EXPECT_EQ(swapped[P::WhiteNot][Piece::kPawn], Bit("a2"));
    EXPECT_EQ(swapped[P::BlackOr][P::kAnyPiece], Bit("c6"));
    // The swapped group replaces the sets and does not add to them: White's king set must end up
    // empty.
    EXPECT_EQ(swapped[P::WhiteLookFor][Piece::kKing], 0u);
    const P::Group& mirrored = pattern.groups[2];
    EXPECT_EQ(mirrored[P::WhiteLookFor][Piece::kKing], Bit("b1"));
    EXPECT_EQ(mirrored[P::BlackNot][Piece::kPawn], Bit("h7"));
    EXPECT_EQ(mirrored[P::WhiteOr][P::kAnyPiece], Bit("f3"));
    const P::Group& both = pattern.groups[3];
    EXPECT_EQ(both[P::BlackLookFor][Piece::kKing], Bit("b8"));
    EXPECT_EQ(both[P::WhiteNot][Piece::kPawn], Bit("h2"));
    EXPECT_EQ(both[P::BlackOr][P::kAnyPiece], Bit("f6"));
}

TEST(PositionPattern, BuildMirrorsLeavesGroupsOfClearSwitches) {
    PositionPattern pattern;
    pattern.groups[0][P::WhiteLookFor][Piece::kKing] = Bit("g1");
    // This marker is not the mirror of g1, which would be b1, so it reveals whether group 2 was
    // touched while its switch is clear. Group 3 needs both switches and stays empty as well.
    pattern.groups[2][P::WhiteLookFor][Piece::kKing] = Bit("a1");
    pattern.coloursSwapped = 1;
    pattern.BuildMirrors();
    EXPECT_EQ(pattern.groups[1][P::BlackLookFor][Piece::kKing], Bit("g8"));
    EXPECT_EQ(pattern.groups[2][P::WhiteLookFor][Piece::kKing], Bit("a1"));
    EXPECT_EQ(pattern.groups[3][P::BlackLookFor][Piece::kKing], 0u);
}

// 1...a6 2.Qg8+ gives the queen for the smothered mate 2...Rxg8 3.Nf7#; no other move of the
// game gives up material.
constexpr const char* kSmotheredStart = "r6k/p5pp/7N/3Q4/8/8/6PP/6K1 b - - 0 1";
constexpr const char* kQueenSacrifice = "a6 Qg8+ Rxg8 Nf7#";
// 3.Qxf7+ gives the queen for a pawn and gets nothing for it: no sacrifice.
constexpr const char* kQueenLost = "1.e4 e5 2.Qh5 Nc6 3.Qxf7+ Kxf7 4.Nf3 d6";

// Black moves first in this position, so a6 leads to ply 1 and Qg8+ to ply 2, the only sacrifice.
// Ply 0 has no move before it, and 5 and 600 lie behind the four half-moves; such plies give
// false. In the second game 3.Qxf7+ leads to ply 5.
TEST(PositionPattern, IsSacrificeAtJudgesTheMoveLeadingToThePly) {
    RecordedGame game(kSmotheredStart, kQueenSacrifice);
    PositionPattern pattern;
    EXPECT_TRUE(pattern.IsSacrificeAt(game.buffer, 2));
    for (int ply : {0, 1, 3, 4, 5, 600})
        EXPECT_FALSE(pattern.IsSacrificeAt(game.buffer, ply)) << ply;
    RecordedGame lost(kStart, kQueenLost);
    EXPECT_FALSE(pattern.IsSacrificeAt(lost.buffer, 5));
}

// IsSacrificeAt creates the finder when it is first needed. Copy construction and assignment leave
// the target without one, so two patterns never share a finder, and the target makes its own on
// demand. Clear keeps it, DeleteFinder drops it, and the next call simply makes another.
TEST(PositionPattern, FinderIsMadeOnFirstUseAndNeverCopied) {
    RecordedGame game(kSmotheredStart, kQueenSacrifice);
    PositionPattern pattern;
    EXPECT_EQ(pattern.finder, nullptr);
    EXPECT_TRUE(pattern.IsSacrificeAt(game.buffer, 2));
    ASSERT_NE(pattern.finder, nullptr);
    const PositionPattern copy(pattern);
    EXPECT_EQ(copy.finder, nullptr);
    PositionPattern assigned;
    assigned = pattern;
    EXPECT_EQ(assigned.finder, nullptr);
    pattern.Clear();
    EXPECT_NE(pattern.finder, nullptr) << "Clear keeps the finder";
    pattern.DeleteFinder();
    EXPECT_EQ(pattern.finder, nullptr);
    EXPECT_TRUE(pattern.IsSacrificeAt(game.buffer, 2));
}

// The match is the position from which the sacrifice is played, one ply before the one
// IsSacrificeAt names: ply 1 here, with Qg8+ to come. At ply 2 the next move is Rxg8, which is no
// sacrifice. The switch alone, with empty groups, already counts as a pattern.
TEST(PositionPattern, SacrificeOnlyNeedsASacrificeFromTheMatchingPosition) {
    RecordedGame game(kSmotheredStart, kQueenSacrifice);
    PositionPattern pattern = EmptyPattern();
    pattern.sacrificeOnly = 1;
    EXPECT_TRUE(pattern.HasPattern());
    EXPECT_EQ(pattern.MatchGame(game.buffer), 1);
    EXPECT_FALSE(pattern.MatchPly(game.buffer, 2));
}

// Without the switch the king on f7 is found at ply 6, the last position. With it there is no
// match, as no move follows that could be the sacrifice.
TEST(PositionPattern, SacrificeOnlyNeverMatchesTheFinalPosition) {
    RecordedGame game(kStart, "1.e4 e5 2.Qh5 Nc6 3.Qxf7+ Kxf7");
    PositionPattern pattern = EmptyPattern();
    pattern.groups[0][P::BlackLookFor][Piece::kKing] = Bit("f7");
    EXPECT_EQ(pattern.MatchGame(game.buffer), 6);
    pattern.sacrificeOnly = 1;
    EXPECT_EQ(pattern.MatchGame(game.buffer), kPatternNoMatch);
}

TEST(PositionPattern, SetFromBoardMatchesExactlyThatPosition) {
    RecordedGame game(kStart, "1.e4 e5 2.Nf3 Nc6 3.Bc4");
    const Board board = game.buffer.ReplayTo(4)->GetBoard();
    PositionPattern pattern;
    pattern.Clear();
    // The arguments are the board, its ply in the game and the side to move, where 2 accepts
    // either side.
    pattern.SetFromBoard(board, 4, 2);
    EXPECT_EQ(pattern.firstMove, 1);
    EXPECT_EQ(pattern.lastMove, 4);
    EXPECT_TRUE(pattern.board.Equals(board));
    EXPECT_EQ(pattern.MatchGame(game.buffer), 4);

    // Another move order reaches the same position after four half-moves, so the pattern depends
    // on the men and their squares, not on the moves played.
    RecordedGame transposed(kStart, "1.Nf3 Nc6 2.e4 e5");
    EXPECT_EQ(pattern.MatchGame(transposed.buffer), 4);
    RecordedGame other(kStart, "1.e4 e5 2.Nf3 Nf6 3.Nc3 Nc6");
    EXPECT_EQ(pattern.MatchGame(other.buffer), kPatternNoMatch) << "same men, other squares";
    RecordedGame extra(kStart, "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Bxc6 dxc6");
    EXPECT_EQ(pattern.MatchGame(extra.buffer), 4);
    // The position arises at the even ply 4 with White to move, so asking for Black to move (1)
    // rules it out.
    pattern.sideToMove = 1;
    EXPECT_EQ(pattern.MatchGame(extra.buffer), kPatternNoMatch) << "White is to move there";
}

// The range reaches from one below half the ply to two above it, and not below move 1: ply 20
// gives 10 - 1 = 9 to 10 + 2 = 12, ply 5 gives 2 - 1 = 1 to 2 + 2 = 4. Ply -1 stands for no known
// place in the game and opens the range to moves 1 to 300.
TEST(PositionPattern, SetFromBoardMoveRange) {
    const struct {
        int ply;
        int first;
        int last;
    } cases[] = {{20, 9, 12}, {1, 1, 2}, {0, 1, 2}, {5, 1, 4}, {-1, 1, 300}};
    Board board;
    board.SetStart(0);
    for (const auto& c : cases) {
        PositionPattern pattern;
        pattern.Clear();
        pattern.SetFromBoard(board, c.ply, 0);
        EXPECT_EQ(pattern.firstMove, c.first) << c.ply;
        EXPECT_EQ(pattern.lastMove, c.last) << c.ply;
        EXPECT_EQ(pattern.length, 1);
        // The side is taken from the argument and not worked out from the ply: it stays 0 for the
        // odd plies 1 and 5 too.
        EXPECT_EQ(pattern.sideToMove, 0);
    }
}

TEST(PositionPattern, SetFromBoardFillsLookForAndEmptySquares) {
    Board board;
    board.SetStart(0);
    PositionPattern pattern;
    pattern.SetFromBoard(board, -1, 2);
    const P::Group& group = pattern.groups[0];
    // One byte holds one file with rank 1 in its lowest bit, so 0x02 in each byte is the second
    // rank and 0x3C, used below, is ranks 3 to 6.
    EXPECT_EQ(group[P::WhiteLookFor][Piece::kPawn], 0x0202020202020202u);
    EXPECT_EQ(group[P::BlackLookFor][Piece::kKing], Bit("e8"));
    // An empty square is expressed by forbidding any man of either colour on it, which takes both
    // not sets.
    EXPECT_EQ(group[P::WhiteNot][P::kAnyPiece], 0x3C3C3C3C3C3C3C3Cu);
    EXPECT_EQ(group[P::BlackNot][P::kAnyPiece], 0x3C3C3C3C3C3C3C3Cu);
    EXPECT_EQ(group[P::WhiteOr][P::kAnyPiece], 0u);
}

TEST(PositionPattern, BoardBitboardSelectsOneCode) {
    Board board;
    board.SetStart(0);
    EXPECT_EQ(BoardBitboard(board, Piece::kPawn), 0x0202020202020202u);
    // A black man's code is its type plus kBlack, and code 0 selects the empty squares.
    EXPECT_EQ(BoardBitboard(board, Piece::kKnight + Piece::kBlack), Bit("b8") | Bit("g8"));
    EXPECT_EQ(BoardBitboard(board, 0), 0x3C3C3C3C3C3C3C3Cu);
}

// The first two sets are filled and still don't count, so a caller that fills them alone has no
// pattern to search for.
TEST(PositionPattern, HasPatternLooksAtGroupZeroTypesOneToSeven) {
    PositionPattern pattern;
    EXPECT_FALSE(pattern.HasPattern());
    pattern.groups[0][P::WhiteLookFor][0] = Bit("a1");
    pattern.groups[1][P::WhiteLookFor][Piece::kKing] = Bit("a1");
    EXPECT_FALSE(pattern.HasPattern()) << "type 0 and derived groups do not count";
    pattern.groups[0][P::BlackOr][P::kAnyPiece] = Bit("a1");
    EXPECT_TRUE(pattern.HasPattern());
}

TEST(PositionPattern, ConstructionClearAndCopy) {
    PositionPattern pattern;
    EXPECT_EQ(pattern.firstMove, 1);
    EXPECT_EQ(pattern.lastMove, 40);
    EXPECT_EQ(pattern.sideToMove, 2);
    pattern.board.SetStart(0);
    pattern.groups[0][P::WhiteLookFor][Piece::kKing] = Bit("g1");
    pattern.coloursSwapped = 1;
    pattern.sacrificeOnly = 1;
    pattern.sideToMove = 0;
    pattern.length = 4;

    PositionPattern copy;
    copy = pattern;
    EXPECT_EQ(copy.groups, pattern.groups);
    EXPECT_TRUE(copy.board.Equals(pattern.board));
    EXPECT_EQ(copy.length, 4);

    pattern.Clear();
    EXPECT_FALSE(pattern.HasPattern());
    // Clear does not restore the state after construction: the first move becomes 5, where a new
    // pattern has 1.
    EXPECT_EQ(pattern.firstMove, 5);
    EXPECT_EQ(pattern.lastMove, 40);
    EXPECT_EQ(pattern.length, 1);
    EXPECT_EQ(pattern.coloursSwapped, 0);
    EXPECT_EQ(pattern.sideToMove, 2);
    EXPECT_EQ(pattern.board[MakeSquare(4, 0)], Piece::kKing) << "the board is kept";
}

// A freed buffer has no position to offer, so both calls report no match, even for ply 0.
TEST(PositionPattern, FreedBufferNeverMatches) {
    RecordedGame game(kStart, "1.e4 e5");
    PositionPattern pattern = EmptyPattern();
    game.buffer.Free();
    EXPECT_FALSE(pattern.MatchPly(game.buffer, 0));
    EXPECT_EQ(pattern.MatchGame(game.buffer), kPatternNoMatch);
}

} // namespace

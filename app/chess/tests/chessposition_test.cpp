/*
 * Builds chess positions from FEN text or from a variant number, acts on them through the position
 * interface and compares the resulting board, rights, king squares and move records with values
 * worked out by hand. Moves go through a fixed sequence: a from/to pair is completed against the
 * position, which fills in the flags and the undo data, then played, then taken back with the same
 * record. Several cases write to the board or other public fields directly to reach states that
 * the FEN reader or the setup methods would correct. The tests share square constants and three
 * small builders but no mutable state, so they can run in any order.
 */
#include "app/chess/position.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/chess/classicalposition.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/retractlist.h"
#include "app/chess/setupposition.h"
#include "app/core/data/databuffer.h"

namespace chesspositiontest {

// A square is file * 8 + rank, both counted from 0, so neighbours on a file differ by 1 and
// neighbours on a rank by 8: e4 is 4 * 8 + 3 = 35. Bare numbers further down follow this too, such
// as 42 for f3.
constexpr int a1 = 0, b1 = 8, c1 = 16, d1 = 24, e1 = 32, f1 = 40, g1 = 48, h1 = 56;
constexpr int a8 = 7, e8 = 39, g8 = 55, h8 = 63;
constexpr int e2 = 33, e4 = 35, d4 = 27, e3 = 34, d5 = 28, e5 = 36, d6 = 29;

// A classical position read from FEN; owned by the caller.
std::unique_ptr<ChessPosition> FromFen(const char* fen) {
    // The pointer in setup.position passes to the returned unique_ptr, so setup.Free() must not be
    // called here as well. If the reader built something other than a ChessPosition, the cast
    // would yield null.
    SetupPosition setup{SString(fen), kFenPieceLetters};
    return std::unique_ptr<ChessPosition>(dynamic_cast<ChessPosition*>(setup.position));
}

// Variant number 0 gives the classical starting position, as the first test relies on for its
// fallback.
std::unique_ptr<ChessPosition> Start() {
    return std::unique_ptr<ChessPosition>(dynamic_cast<ChessPosition*>(CreatePosition(0)));
}

// A node completed against the position.
MoveNode Completed(const Position& position, int from, int to, int promotion = 0) {
    // CompleteMove reads the board as it stands, so the node has to be built before the move is
    // played, and again for each new position. It can also change what the caller passed in: a
    // king-takes-rook target becomes the king's castling square, and a missing promotion piece
    // becomes a queen.
    MoveNode node;
    node.from = static_cast<std::uint8_t>(from);
    node.to = static_cast<std::uint8_t>(to);
    node.promotion = static_cast<std::uint8_t>(promotion);
    Position::CompleteMove(position, node);
    return node;
}

// Two kinds of fallback are told apart: number 7 gives a full classical position, while number 5
// gives an object with an empty board and White to move, so callers get a usable pointer in both
// cases.
TEST(ChessPosition, CreatePositionTreatsUnknownVariantsAsClassical) {
    std::unique_ptr<Position> seven(CreatePosition(7));
    EXPECT_EQ(seven->GetVariant(), Variant::kClassical);
    EXPECT_EQ(seven->GetBoard()[e1], Piece::kKing);
    std::unique_ptr<Position> illegal(CreatePosition(5));
    EXPECT_EQ(illegal->GetSideToMove(), 0);
    for (int square = 0; square < 64; ++square)
        EXPECT_EQ(illegal->GetBoard()[square], 0);
}

TEST(ChessPosition, GetPieceAtReadsTheBoardByTheLowSixBitsOfTheSquare) {
    auto position = Start();
    // The lookups below reduce the square to its low six bits: 64 + 32 = 96 leaves 32, which is
    // e1, and 128 + 7 = 135 leaves 7, which is a8.
    EXPECT_EQ(position->GetPieceAt(e1), Piece::kKing);
    EXPECT_EQ(position->GetPieceAt(e8), Piece::kKing + Piece::kBlack);
    EXPECT_EQ(position->GetPieceAt(e4), 0);
    // Square numbers beyond the board wrap to it rather than read past it.
    EXPECT_EQ(position->GetPieceAt(64 + e1), Piece::kKing);
    EXPECT_EQ(position->GetPieceAt(128 + a8), Piece::kRook + Piece::kBlack);
}

// SetBoard receives only squares, so it has to derive the side to move. A king under attack must
// belong to the side about to move, since the opponent could otherwise capture it; when both kings
// are attacked the rule gives no answer and White is taken.
TEST(ChessPosition, SetBoardGivesTheMoveToTheSideInCheck) {
    auto position = Start();
    Board board;
    board[e1] = Piece::kKing;
    board[e8] = Piece::kKing + Piece::kBlack;
    board[MakeSquare(4, 3)] = Piece::kRook; // e4 attacks the black king
    position->SetBoard(board.squares);
    EXPECT_EQ(position->sideToMove, 1);
    board[MakeSquare(4, 3)] = 0;
    board[a1] = Piece::kRook + Piece::kBlack; // checks the white king along rank 1...
    board[h8] = Piece::kRook;                 // ...and this one the black king along rank 8
    position->SetBoard(board.squares);
    EXPECT_EQ(position->sideToMove, 0) << "both kings attacked: white stays to move";
}

// Rights are four bits, 1 and 2 for White's long and short castling, 4 and 8 for Black's. Asking
// for all 15 with h1 empty leaves 13, because White's short castling has no rook. The second call
// shows that rights are intersected with the request rather than derived from the board alone.
TEST(ChessPosition, SetUpKeepsOnlyTheRightsTheBoardSupports) {
    auto position = Start();
    Board board;
    board.SetStart(0);
    board[h1] = 0;
    position->SetUp(board.squares, 0, 15, 0);
    EXPECT_EQ(position->castlingRights,
              Castling::kWhiteLong | Castling::kBlackLong | Castling::kBlackShort);
    position->SetUp(board.squares, 0, Castling::kBlackShort, 0);
    EXPECT_EQ(position->castlingRights, Castling::kBlackShort);
}

// The en-passant file counts from 1, with 0 for none, so 5 is the e-file. It is kept only while an
// enemy pawn stands beside the pawn that has just advanced two squares: here the black pawn on d4
// next to e4.
TEST(ChessPosition, EnPassantFileWithoutCapturerIsCleared) {
    auto kept = FromFen("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3");
    EXPECT_EQ(kept->enPassantFile, 5);
    EXPECT_EQ(kept->GetEnPassantTarget(), e3);
    auto position = Start();
    // Writing the fields directly leaves a file of 5 with no black pawn on d4 or f4.
    // GetEnPassantTarget already answers 255, its value for no square, before ValidateEnPassant
    // resets the stored file to 0.
    position->board[e4] = Piece::kPawn;
    position->board[e2] = 0;
    position->sideToMove = 1;
    position->enPassantFile = 5;
    EXPECT_EQ(position->GetEnPassantTarget(), 255);
    position->ValidateEnPassant();
    EXPECT_EQ(position->enPassantFile, 0);
}

TEST(ChessPosition, MirrorColoursTwiceRestores) {
    auto position = FromFen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w Kq - 0 1");
    // Set by hand, and before the clone is taken, so that the copy carries the same file and the
    // final comparison covers it.
    position->enPassantFile = 3;
    auto copy = std::unique_ptr<ChessPosition>(position->CloneChess());
    // The board is flipped top to bottom and each man changes colour, while files stay where they
    // are. Hence each right changes owner but not wing: White's short right becomes Black's short
    // right, and Black's long right becomes White's long right.
    position->MirrorColours();
    EXPECT_EQ(position->sideToMove, 1);
    EXPECT_EQ(position->castlingRights, Castling::kWhiteLong | Castling::kBlackShort);
    EXPECT_EQ(position->board[e8], Piece::kKing + Piece::kBlack);
    EXPECT_EQ(position->blackKingSquare, e8);
    position->MirrorColours();
    EXPECT_TRUE(position->IsEqual(*copy));
    EXPECT_EQ(position->enPassantFile, 3);
}

// Normalize returns the transformations it applied as a sum of flags: 1 for swapping colours, 2
// for mirroring files, 4 for turning ranks over and 8 for a transposition. A caller can use the
// flags to map moves between the two forms of the position.
TEST(ChessPosition, NormalizeTransposesPawnlessEndings) {
    auto position = FromFen("k7/8/8/8/8/8/1R5K/8 w - - 0 1");
    // The transposition alone reflects in the diagonal from a8 to h1: file f and rank r become 7 -
    // r and 7 - f. The king on h2 (7, 1) goes to (6, 0), which is g1, the rook on b2 goes to g7,
    // and a8 lies on the diagonal and stays.
    EXPECT_EQ(position->Normalize(), 8);
    EXPECT_EQ(position->board[g1], Piece::kKing);
    EXPECT_EQ(position->whiteKingSquare, g1);
    EXPECT_EQ(position->board[MakeSquare(6, 6)], Piece::kRook);
    EXPECT_EQ(position->board[a8], Piece::kKing + Piece::kBlack);
    auto files = FromFen("4k3/8/8/3pP3/8/8/8/2K5 w - d6 0 1");
    // The white king on c1 stands on the queen's side, so files are mirrored: c1 becomes f1, the
    // pawns on d5 and e5 change places, and en-passant file 4 becomes 9 - 4 = 5. Pawns rule out
    // turning the ranks or transposing.
    EXPECT_EQ(files->Normalize(), 2);
    EXPECT_EQ(files->whiteKingSquare, f1);
    EXPECT_EQ(files->board[d5], Piece::kPawn);
    EXPECT_EQ(files->board[e5], Piece::kPawn + Piece::kBlack);
    EXPECT_EQ(files->enPassantFile, 5) << "the en-passant file is mirrored with the files";
    auto withRights = Start();
    EXPECT_EQ(withRights->Normalize(), 0);
    // Black to move alone sets flag 1, after which the position is seen from White's side. The
    // castling rights still present in the start position do not hinder this.
    withRights->sideToMove = 1;
    EXPECT_EQ(withRights->Normalize(), 1);
}

// What Normalize gives a position: its flags and the squares of both kings and of the first
// man that is no king, with the en-passant file.
std::string NormalizedText(const char* fen) {
    auto position = FromFen(fen);
    const int flags = position->Normalize();
    std::string text = std::to_string(flags) + " K" + std::to_string(position->whiteKingSquare) +
                       " k" + std::to_string(position->blackKingSquare);
    // Squares are scanned in number order, so the man reported is the one lowest by file and then
    // by rank. With pawns on d5 (28) and e5 (36), for instance, the d-pawn would be named.
    for (int square = 0; square < 64; ++square)
        if (position->board[square] != 0 &&
            Piece::KindOf(position->board[square]) != Piece::kKing) {
            text += " m" + std::to_string(square);
            break;
        }
    return text + " ep" + std::to_string(position->enPassantFile);
}

TEST(ChessPosition, NormalizeEdges) {
    // Each pair holds a FEN and the expected text. In the second row the king on d1 (24) moves to
    // e1 (32), the black king from e8 (39) to d8 (31) and the pawn from d2 (25) to e2 (33), all by
    // the same file mirror, flag 2.
    const std::pair<const char*, const char*> cases[] = {
        // A king on the e-file stays, one on the d-file is mirrored onto it.
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "0 K32 k39 m33 ep0"},
        {"4k3/8/8/8/8/8/3P4/3K4 w - - 0 1", "2 K32 k31 m33 ep0"},
        // Without pawns a king on the fourth rank stays, one on the fifth is turned down; a king on
        // the diagonal lets the other king decide the transposition.
        {"4k3/8/8/8/4K3/8/8/R7 w - - 0 1", "8 K35 k3 m63 ep0"},
        {"4k3/8/8/4K3/8/8/8/R7 w - - 0 1", "4 K35 k32 m7 ep0"},
        {"8/8/8/8/3K4/8/R7/7k w - - 0 1", "2 K35 k0 m57 ep0"},
        {"k7/8/8/8/3K4/8/8/1R6 w - - 0 1", "10 K28 k63 m6 ep0"},
        // The en-passant file is mirrored only with the files.
        {"4k3/8/8/2pP4/8/8/8/2K5 w - c6 0 1", "2 K40 k31 m36 ep6"},
        {"4k3/8/8/4pP2/8/8/8/4K3 w - e6 0 1", "0 K32 k39 m36 ep5"},
    };
    for (const auto& [fen, expected] : cases)
        EXPECT_EQ(NormalizedText(fen), expected) << fen;
}

// One row of the setup table. The name doubles as the suffix of the generated test's name, so it
// has to be unique and limited to letters, digits and underscores.
struct SetupCase {
    const char* name;
    const char* fen;
    bool valid;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter; without it a failing row would be shown as raw bytes.
void PrintTo(const SetupCase& c, std::ostream* out) {
    *out << c.name;
}

class ChessPositionSetup : public ::testing::TestWithParam<SetupCase> {};

// Only the board and the side to move come from the text. The remaining fields, castling rights
// included, stay those of the start position.
TEST_P(ChessPositionSetup, IsValidSetup) {
    auto position = Start();
    SetupPosition setup{SString(GetParam().fen), kFenPieceLetters};
    auto* read = dynamic_cast<ChessPosition*>(setup.position);
    // Bypass the reader's own corrections of the side to move: keep the text's side.
    position->board = read->board;
    // The search finds the side field as a space followed by b. An en-passant square on the b-file
    // would match as well, so rows in this table leave that field as a dash.
    position->sideToMove = std::string(GetParam().fen).find(" b") != std::string::npos ? 1 : 0;
    EXPECT_EQ(position->IsValidSetup(), GetParam().valid);
    // The board was copied by value above, so the reader's position can be released here; read
    // dangles from this point on.
    setup.Free();
}

// Men beyond the starting set must come from promoted pawns, so pawns plus promoted men cannot
// exceed eight. PromotionBudget has seven pawns, a second queen and a third rook, 7 + 2 = 9, and
// fails; SevenPawnsTwoQueens has 7 + 1 = 8 and passes. Bishops are counted per square colour: b1
// and f1 are both light, so one of them uses up a pawn. As for checks, the side to move may stand
// in check, but its opponent may not.
const SetupCase kSetupCases[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true},
    {"PawnOnEighthRank", "P3k3/8/8/8/8/8/8/4K3 w - - 0 1", false},
    {"NineWhitePawns", "4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1", false},
    {"TwoWhiteKings", "4k3/8/8/8/8/8/8/3KK3 w - - 0 1", false},
    {"PromotionBudget", "4k3/8/8/8/8/1P6/PPPPPP2/QQRRRK2 w - - 0 1", false},
    {"SevenPawnsTwoQueens", "4k3/8/8/8/8/8/PPPPPPP1/QQRR1K2 w - - 0 1", true},
    {"SideToMoveInCheck", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1", true},
    {"SideNotToMoveInCheck", "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1", false},
    {"BothKingsInCheck", "4k2R/8/8/8/8/8/8/r3K3 w - - 0 1", false},
    {"NoWhiteKing", "4k3/8/8/8/8/8/8/8 w - - 0 1", false},
    {"NoBlackKing", "8/8/8/8/8/8/8/4K3 w - - 0 1", false},
    {"TwoBlackKings", "3kk3/8/8/8/8/8/8/4K3 w - - 0 1", false},
    // The second bishop of one square colour is a promoted pawn: with eight pawns left there
    // can be none.
    {"EightPawnsTwoDarkBishops", "4k3/8/8/8/8/8/PPPPPPPP/2B1KB1B w - - 0 1", false},
    {"SevenPawnsTwoDarkBishops", "4k3/8/8/8/8/8/PPPPPPP1/2B1K2B w - - 0 1", true},
    {"EightPawnsTwoLightBishops", "4k3/8/8/8/8/8/PPPPPPPP/1B2KB2 w - - 0 1", false},
    {"SevenPawnsTwoLightBishops", "4k3/8/8/8/8/8/1PPPPPPP/1B2KB2 w - - 0 1", true},
};

INSTANTIATE_TEST_SUITE_P(Boards, ChessPositionSetup, ::testing::ValuesIn(kSetupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Codes that stand for no man (7, 8 and 15, and any beyond 15) make a board no game reaches.
TEST(ChessPosition, CodesOfNoManAreNoValidSetup) {
    for (const std::uint8_t code : {7, 8, 15, 16, 200}) {
        auto position = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
        // Establishes that the two bare kings are accepted, so that the code put on d4 next is the
        // sole reason for the refusal.
        ASSERT_TRUE(position->IsValidSetup());
        position->board[d4] = code;
        EXPECT_FALSE(position->IsValidSetup()) << int(code);
    }
}

// Positions that differ in one thing only are unequal and ordered one way round; the ply
// count alone makes no difference.
TEST(ChessPosition, EqualityAndOrderLookAtEveryField) {
    const auto base = FromFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 2");
    using Change = void (*)(ChessPosition&);
    // The lambdas capture nothing and so convert to plain function pointers. Each one alters a
    // single field to a value that differs from the base, for example h8 from a black rook to a
    // white queen.
    const std::pair<const char*, Change> changes[] = {
        {"a man", [](ChessPosition& p) { p.board[a1] = 0; }},
        {"the last square", [](ChessPosition& p) { p.board[h8] = Piece::kQueen; }},
        {"the side to move", [](ChessPosition& p) { p.sideToMove = 1; }},
        {"the en-passant file", [](ChessPosition& p) { p.enPassantFile = 0; }},
        {"the castling rights", [](ChessPosition& p) { p.castlingRights = Castling::kWhiteLong; }},
    };
    for (const auto& [what, change] : changes) {
        auto other = std::unique_ptr<ChessPosition>(base->CloneChess());
        change(*other);
        EXPECT_FALSE(base->IsEqual(*other)) << what;
        EXPECT_FALSE(other->IsEqual(*base)) << what;
        EXPECT_TRUE(base->IsDifferent(*other)) << what;
        // For unequal positions exactly one of the two must be less; if both or neither were,
        // sorting and ordered containers would break.
        EXPECT_NE(base->IsLess(*other), other->IsLess(*base)) << what;
    }
    auto same = std::unique_ptr<ChessPosition>(base->CloneChess());
    same->plyCount = 40;
    EXPECT_TRUE(base->IsEqual(*same));
    EXPECT_FALSE(base->IsDifferent(*same));
    EXPECT_FALSE(base->IsLess(*same));
    EXPECT_FALSE(same->IsLess(*base));
    // The order of the men's codes decides first, square by square from a1.
    auto fewer = std::unique_ptr<ChessPosition>(base->CloneChess());
    // Square a1 holds 0 here against 5 for the rook in the base, which already makes this position
    // the smaller one. The side to move is set to 1 against 0 to pull the other way, so the result
    // shows that it is looked at later.
    fewer->board[a1] = 0;
    fewer->sideToMove = 1;
    EXPECT_TRUE(fewer->IsLess(*base)) << "an empty a1 before the rook, whatever follows";
    // Standard chess and Chess960 from the same squares are different positions.
    std::unique_ptr<Position> chess960(CreatePosition(Variant::kChess960));
    std::unique_ptr<Position> classical(CreatePosition(Variant::kClassical));
    // Copying the board through the reference leaves the variant as the distinguishing feature
    // under test, and the order must still rank one of the two before the other.
    chess960->GetBoard() = classical->GetBoard();
    EXPECT_FALSE(classical->IsEqual(*chess960));
    EXPECT_NE(classical->IsLess(*chess960), chess960->IsLess(*classical));
}

// A mask keeps the rights that survive when a move touches the square. From 15, the rook square a1
// drops bit 1 and leaves 14, and the king square e1 drops both of White's bits and leaves 12.
// Other squares, and numbers off the board such as -1 or 64, keep all 15 and so change nothing.
TEST(ChessPosition, CastlingMasksOfTheRookAndKingSquaresOnly) {
    const std::pair<int, int> masks[] = {{a1, 14}, {a8, 11}, {e1, 12}, {e8, 3},  {h1, 13},
                                         {h8, 7},  {d4, 15}, {-1, 15}, {64, 15}, {200, 15}};
    for (const auto& [square, mask] : masks)
        EXPECT_EQ(ChessPosition::CastlingMaskOf(square), mask) << square;
}

// A list of the position's variant is reused (and filled when asked), one of another variant
// or none is replaced by a new one of the position's variant.
TEST(ChessPosition, MoveAndRetractListsAreReusedOnlyWhenOfTheVariant) {
    auto position = Start();
    std::unique_ptr<Position> giveaway(CreatePosition(Variant::kGiveaway));
    MoveList* holder = giveaway->NewMoveList(false, false);
    EXPECT_FALSE(position->IsOwnList(holder));
    // The holder is taken by reference: the giveaway list it pointed to is replaced, and the
    // caller later deletes just the list the holder ends up with. The second argument asks for the
    // list to be filled, here with the 20 opening moves.
    MoveList* replaced = position->GetMoveList(holder, true, true);
    ASSERT_EQ(replaced, holder);
    EXPECT_TRUE(position->IsOwnList(holder));
    EXPECT_EQ(holder->GetCount(), 20);
    // Taking the e-pawn off the board directly keeps White to move. It removes two pawn moves but
    // opens e2, giving the bishop 5 moves, the queen 4, the king 1 and the g1 knight a third: 14 +
    // 5 + 5 + 4 + 1 = 29.
    position->board[e2] = 0;
    MoveList* reused = position->GetMoveList(holder, true, true);
    EXPECT_EQ(reused, replaced) << "the same list";
    EXPECT_EQ(reused->GetCount(), 29) << "filled anew";
    position->GetMoveList(holder, false, true);
    EXPECT_EQ(holder->GetCount(), 29) << "left as it was when not asked to fill";
    delete holder;
    const MoveList* none = nullptr;
    EXPECT_FALSE(position->IsOwnList(none));

    RetractList* retracts = giveaway->NewRetractList(false, 0);
    // The variable is updated by reference here too, so afterwards retracts and own are the same
    // list and the single delete at the end frees it.
    RetractList* own = position->GetRetractList(retracts, false, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(position->IsOwnList(own));
    EXPECT_EQ(position->GetRetractList(retracts, true, 0), own);
    delete retracts;
}

TEST(ChessPosition, KindTablesAndTheirEdges) {
    auto position = Start();
    // The range runs past both ends of the real kinds, 1 for the king to 6 for the pawn, so that
    // the empty code 0 and the unused 7 and 8 are seen to belong to no group.
    for (int kind = 0; kind <= 8; ++kind) {
        EXPECT_EQ(position->IsCapturableKind(kind), kind >= Piece::kQueen && kind <= Piece::kPawn)
            << kind;
        EXPECT_EQ(position->IsPromotionKind(kind), kind >= Piece::kQueen && kind <= Piece::kRook)
            << kind;
        const bool sliding =
            kind == Piece::kQueen || kind == Piece::kBishop || kind == Piece::kRook;
        EXPECT_EQ(position->IsSlidingKind(kind), sliding) << kind;
        EXPECT_EQ(position->IsSlidingKind(kind + Piece::kBlack), sliding) << kind << " black";
    }
    EXPECT_FALSE(position->AllowsSeveralKings());
    // A pawn reaching the first or the last rank promotes; squares off the board do not.
    auto pawns = FromFen("4k3/P7/8/8/8/8/p7/4K3 w - - 0 1");
    // The piece on the from square decides, not the side to move: White is to move, yet the black
    // pawn's step from a2 to a1 counts as a promotion as well.
    EXPECT_TRUE(pawns->IsPromotion(MakeSquare(0, 6), a8));
    EXPECT_TRUE(pawns->IsPromotion(MakeSquare(0, 1), a1));
    EXPECT_FALSE(pawns->IsPromotion(MakeSquare(0, 6), MakeSquare(0, 5)));
    EXPECT_FALSE(pawns->IsPromotion(e1, MakeSquare(4, 0)));
    for (const auto& [from, to] :
         {std::pair{-1, a8}, std::pair{64, a8}, std::pair{MakeSquare(0, 6), 64},
          std::pair{MakeSquare(0, 6), -8}})
        EXPECT_FALSE(pawns->IsPromotion(from, to)) << from << " " << to;
}

// A holder of the source's variant is reused; one of another variant, or none, is replaced.
TEST(ChessPosition, AssignPositionReusesAHolderOfTheVariant) {
    auto source = FromFen("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    ChessPosition* holder = Start()->CloneChess();
    ChessPosition* const kept = holder;
    EXPECT_EQ(AssignPosition(holder, *source), kept);
    EXPECT_TRUE(holder->IsEqual(*source));
    delete holder;
    holder = dynamic_cast<ChessPosition*>(CreatePosition(Variant::kGiveaway));
    // (The new position may well take the freed one's address.)
    ChessPosition* const assigned = AssignPosition(holder, *source);
    EXPECT_EQ(assigned->GetVariant(), Variant::kClassical);
    EXPECT_TRUE(assigned->IsEqual(*source));
    delete holder;

    Position* plain = CreatePosition(Variant::kClassical);
    Position* const plainKept = plain;
    // The cast makes the source a plain Position, so this half goes through the base type and
    // shows that the same rules hold there.
    EXPECT_EQ(AssignPosition(plain, static_cast<const Position&>(*source)), plainKept);
    EXPECT_TRUE(plain->IsEqual(*source));
    delete plain;
    plain = CreatePosition(Variant::kChess960);
    AssignPosition(plain, static_cast<const Position&>(*source));
    EXPECT_EQ(plain->GetVariant(), Variant::kClassical);
    delete plain;
}

// Checkers of the king of the side to move are counted. In the second position the rook on e8,
// down the open file, and the knight on f3 both attack e1; in the first there is just the rook on
// a1.
TEST(ChessPosition, DoubleCheckNeedsTwoAttackers) {
    EXPECT_FALSE(FromFen("4k3/8/8/8/8/8/8/r3K3 w - - 0 1")->IsDoubleCheck());
    EXPECT_TRUE(FromFen("4r1k1/8/8/8/8/5n2/8/4K3 w - - 0 1")->IsDoubleCheck());
    EXPECT_FALSE(Start()->IsDoubleCheck());
}

TEST(ChessPosition, WriteAndReadRoundTrip) {
    auto position = FromFen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b Kq - 0 1");
    DataBuffer buffer;
    position->Write(buffer);
    // The length is 64 bytes of board, 4 for the side to move, and one each for the en-passant
    // file and the castling rights.
    EXPECT_EQ(buffer.GetDataLength(), 70);
    auto read = Start();
    // Writing leaves the buffer's cursor behind the last byte, so it has to go back to the start
    // before anything can be read.
    buffer.Rewind();
    ASSERT_TRUE(read->Read(buffer));
    EXPECT_TRUE(read->IsEqual(*position));
    // The king squares are not among the stored bytes, so they have to agree with the board that
    // was read.
    EXPECT_EQ(read->whiteKingSquare, e1);
    EXPECT_EQ(read->blackKingSquare, e8);
}

// The stored form: the 64 squares a1, a2 .. h8 as piece codes, the side to move as a 32-bit
// little-endian integer, the en-passant file and the castling rights.
TEST(ChessPosition, TheStoredFormByteByByte) {
    auto position = FromFen("4k3/8/8/8/3pP3/8/8/R3K3 b Q e3 0 2");
    ASSERT_EQ(position->enPassantFile, 5) << "the e-file";
    DataBuffer buffer;
    position->Write(buffer);
    ASSERT_EQ(buffer.GetDataLength(), 70);
    // Starting from zeros, the entries below name just the bytes that are not zero. Board bytes
    // are indexed by square number, so d4 is byte 27 and holds 14, a black pawn.
    std::vector<std::uint8_t> expected(70, 0);
    expected[a1] = 5;     // white rook
    expected[e1] = 1;     // white king
    expected[d4] = 6 + 8; // black pawn
    expected[e4] = 6;     // white pawn
    expected[e8] = 1 + 8; // black king
    expected[64] = 1;     // black to move, then three more bytes of the integer
    expected[68] = 5;     // the en-passant file
    expected[69] = 1;     // the long castling right of White
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.GetData(), buffer.GetData() + 70), expected);
}

TEST(ChessPosition, ReadOfShortOrDamagedFormFails) {
    auto position = Start();
    DataBuffer buffer;
    position->Write(buffer);
    // Sixty bytes end within the board, before the side to move, so the read runs out of input.
    DataBuffer shortInput(buffer.GetData(), 60);
    shortInput.Rewind();
    auto read = Start();
    EXPECT_FALSE(read->Read(shortInput));
    std::vector<std::uint8_t> bytes(buffer.GetData(), buffer.GetData() + 70);
    bytes[64] = 7; // side to move 7
    DataBuffer badSide(bytes.data(), 70);
    badSide.Rewind();
    EXPECT_FALSE(read->Read(badSide));
    // Two failed reads have gone before this, and the board still holds its men, so a refused form
    // must not leave a half-loaded position.
    EXPECT_EQ(read->board[e1], Piece::kKing) << "a damaged form leaves the start position";
    // The side is repaired first, so that the bad piece code 15 on e4 is the one remaining defect.
    bytes[64] = 0;
    bytes[e4] = 15;
    DataBuffer badCode(bytes.data(), 70);
    badCode.Rewind();
    EXPECT_FALSE(read->Read(badCode));
}

TEST(ChessPosition, EqualityIgnoresThePlyCount) {
    auto position = Start();
    auto start = Start();
    // Both king's knights go out and come back, g1-f3, g8-f6, f3-g1, f6-g8. No king or rook moves,
    // so all rights survive and the ply count of 4 is the sole difference from the start. Each
    // node is completed just before it is played, because the board changes in between.
    for (auto [from, to] : {std::pair{g1, 42}, std::pair{MakeSquare(6, 7), MakeSquare(5, 5)},
                            std::pair{42, g1}, std::pair{MakeSquare(5, 5), MakeSquare(6, 7)}}) {
        MoveNode node = Completed(*position, from, to);
        position->DoMove(node);
    }
    EXPECT_EQ(position->plyCount, 4);
    EXPECT_TRUE(position->IsEqual(*start));
    EXPECT_FALSE(position->IsLess(*start));
    EXPECT_FALSE(start->IsLess(*position));
}

// Besides the flags, CompleteMove stores what the position itself cannot recover afterwards, such
// as the previous castling rights, here 15, which undoing the move needs.
TEST(ChessPosition, CompleteMoveFillsFlagsAndPieces) {
    auto position = Start();
    MoveNode pawn = Completed(*position, e2, e4);
    EXPECT_EQ(pawn.special, MoveFlag::kDoubleStep);
    EXPECT_EQ(pawn.piece, Piece::kPawn);
    EXPECT_TRUE(position->IsLegal(pawn));
    MoveNode knight = Completed(*position, g1, 42);
    EXPECT_EQ(knight.special, 0);
    EXPECT_EQ(knight.piece, Piece::kKnight);
    EXPECT_EQ(knight.oldCastling, 15);
}

TEST(ChessPosition, KingTakesRookBecomesCastling) {
    auto position = FromFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    Move move(e1, h1, 0);
    // A king move onto its own rook is rewritten to the castling target g1, but only while the
    // right exists. CompleteMove then marks the move with the castling constant itself as its
    // special value.
    position->NormalizeCastling(move);
    EXPECT_EQ(move.to, g1);
    ChessPosition::CompleteMove(*position, move);
    EXPECT_EQ(move.special, Castling::kWhiteShort);
    EXPECT_TRUE(position->IsLegal(move));

    auto noRight = FromFen("r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1");
    Move kept(e1, h1, 0);
    noRight->NormalizeCastling(kept);
    EXPECT_EQ(kept.to, h1);
    EXPECT_FALSE(noRight->IsLegal(kept)) << "own piece on the target";
    // CompleteMove rewrites the move without looking at the rights, unlike NormalizeCastling just
    // above. A completed castling move is therefore no proof that castling is allowed; IsLegal has
    // to be asked.
    MoveNode completed = Completed(*noRight, e1, h1);
    EXPECT_EQ(completed.to, g1);
    EXPECT_EQ(completed.special, Castling::kWhiteShort);
    EXPECT_FALSE(noRight->IsLegal(completed)) << "CanCastle decides: the right is gone";
}

TEST(ChessPosition, CastlingOnlyThroughSquaresNotAttacked) {
    struct Case {
        const char* fen;
        int kind;
        bool allowed;
    };
    // Castling needs the right, empty squares between king and rook, and no attack on the king's
    // square, the one it crosses or the one it reaches. For White's long castling that means b1,
    // c1 and d1 empty but only e1, d1 and c1 free from attack, which is why a rook on b8 does not
    // prevent it while one on c8 does.
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kWhiteShort, true},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kWhiteLong, true},
        {"4k3/8/8/8/8/8/8/Rr2K2R w KQ - 0 1", Castling::kWhiteLong, false},   // b1 occupied
        {"1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kWhiteLong, true},   // b1 attacked only
        {"2r1k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kWhiteLong, false},  // c1 attacked
        {"3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kWhiteLong, false},   // d1 attacked
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kBlackShort, false},   // no right
        {"4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kWhiteShort, false}, // g1 attacked
        {"4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kWhiteShort, false},  // f1 attacked
        {"4k3/8/8/8/8/8/8/R3K1NR w KQ - 0 1", Castling::kWhiteShort, false},  // g1 occupied
        {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", Castling::kBlackLong, true},
        {"r3k2r/8/8/8/8/8/8/4K1R1 b kq - 0 1", Castling::kBlackShort, false}, // g8 attacked
        {"r3k2r/8/8/8/8/8/8/3RK3 b kq - 0 1", Castling::kBlackLong, false},   // d8 attacked
        {"r3k2r/8/8/8/8/8/8/1R2K3 b kq - 0 1", Castling::kBlackLong, true},   // b8 attacked only
        // Out of check: the king's own square counts as one it passes.
        {"4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kWhiteShort, false},
        {"4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kWhiteLong, false},
        {"4k3/8/8/8/1b6/8/8/R3K2R w KQ - 0 1", Castling::kWhiteLong, false},  // bishop b4
        {"4k3/8/8/8/8/8/3p4/R3K2R w KQ - 0 1", Castling::kWhiteShort, false}, // pawn d2
        {"r3k2r/8/8/8/8/8/8/4RK2 b kq - 0 1", Castling::kBlackShort, false},
        {"r3k2r/8/8/8/8/8/8/4RK2 b kq - 0 1", Castling::kBlackLong, false},
        {"r3k2r/2N5/8/8/8/8/8/5K2 b kq - 0 1", Castling::kBlackLong, false}, // knight c7
        // The rook's square may be attacked: only the king's path counts.
        {"4k2r/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kWhiteShort, true},
        {"r3k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Castling::kWhiteLong, true},
    };
    for (const Case& c : cases) {
        auto position = FromFen(c.fen);
        EXPECT_EQ(position->CanCastle(c.kind), c.allowed) << c.fen << " kind " << c.kind;
    }
}

TEST(ChessPosition, EnPassantPlayedAndTakenBack) {
    auto position = FromFen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2");
    auto before = std::unique_ptr<ChessPosition>(position->CloneChess());
    // The target d6 is empty, so the captured pawn has to be taken from d5 instead. The node
    // records that pawn and the old file 4, the d-file, and UndoMove restores both from it.
    MoveNode node = Completed(*position, e5, d6);
    EXPECT_EQ(node.special, MoveFlag::kEnPassant);
    EXPECT_EQ(node.captured, Piece::kPawn + Piece::kBlack);
    EXPECT_EQ(node.oldEnPassant, 4);
    position->DoMove(node);
    EXPECT_EQ(position->board[d5], 0);
    EXPECT_EQ(position->board[d6], Piece::kPawn);
    position->UndoMove(node);
    EXPECT_EQ(position->board[d5], Piece::kPawn + Piece::kBlack);
    EXPECT_EQ(position->board[d6], 0);
    EXPECT_TRUE(position->IsEqual(*before));
    EXPECT_EQ(position->plyCount, before->plyCount);
}

TEST(ChessPosition, EnPassantThatOpensALineToTheKingIsIllegal) {
    // The rook on h5 is screened from the king on a5 by both pawns. Capturing removes the pair
    // from the fifth rank at once, so a check that looked only at the moving pawn would miss the
    // attack.
    auto position = FromFen("8/8/8/K2pP2r/8/8/8/7k w - d6 0 2");
    MoveNode node = Completed(*position, e5, d6);
    EXPECT_FALSE(position->IsKingSafeAfter(node.from, node.to, node.special));
    EXPECT_FALSE(position->IsLegal(node));
    EXPECT_FALSE(position->IsKingSafeAfter(MakeSquare(0, 4), h1, 0)) << "onto a king's square";
}

TEST(ChessPosition, PromotionGetsTheDefaultKind) {
    auto position = FromFen("1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    // A promotion argument of 0 stands for no choice and turns into a queen, whereas a given kind
    // is kept. The capture onto b8 combines two flag bits in the special value.
    MoveNode plain = Completed(*position, MakeSquare(0, 6), MakeSquare(0, 7));
    EXPECT_EQ(plain.special, MoveFlag::kPromotion);
    EXPECT_EQ(plain.promotion, Piece::kQueen);
    MoveNode capture = Completed(*position, MakeSquare(0, 6), MakeSquare(1, 7), Piece::kKnight);
    EXPECT_EQ(capture.special, MoveFlag::kPromotion | MoveFlag::kCapture);
    EXPECT_EQ(capture.promotion, Piece::kKnight);
    position->DoMove(capture);
    EXPECT_EQ(position->board[MakeSquare(1, 7)], Piece::kKnight);
    // The man to put back on a7 is a pawn, not the knight that now stands on b8, and the black
    // knight returns to b8 from the node's captured field.
    position->UndoMove(capture);
    EXPECT_EQ(position->board[MakeSquare(0, 6)], Piece::kPawn);
    EXPECT_EQ(position->board[MakeSquare(1, 7)], Piece::kKnight + Piece::kBlack);
}

TEST(ChessPosition, DoAndUndoRestoreEverything) {
    auto position = FromFen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    auto before = std::unique_ptr<ChessPosition>(position->CloneChess());
    MoveNode castle = Completed(*position, e1, g1);
    ASSERT_EQ(castle.special, Castling::kWhiteShort);
    position->DoMove(castle);
    EXPECT_EQ(position->board[f1], Piece::kRook);
    EXPECT_EQ(position->whiteKingSquare, g1);
    // Castling uses up both of White's rights, and UndoMove brings them back from the value saved
    // in the node.
    EXPECT_EQ(position->castlingRights, Castling::kBlackLong | Castling::kBlackShort);
    position->UndoMove(castle);
    EXPECT_TRUE(position->IsEqual(*before));
    EXPECT_EQ(position->whiteKingSquare, e1);
    // Checked separately, because IsEqual does not look at the ply count.
    EXPECT_EQ(position->plyCount, 0);

    position->enPassantFile = 0;
    position->DoNullMove();
    EXPECT_EQ(position->sideToMove, 1);
    position->UndoNullMove();
    EXPECT_TRUE(position->IsEqual(*before));
}

TEST(ChessPosition, MakeMoveRecognisesCastlingAndEnPassant) {
    auto position = FromFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1");
    // MakeMove takes bare squares and works out the special move itself, so no completed node is
    // needed. The pawn on d5 disappears although the move ends on d6.
    position->MakeMove(e5, d6, 0);
    EXPECT_EQ(position->board[d5], 0);
    // The king's two-square step from e8 to c8 is taken as long castling, which brings the a8 rook
    // to d8 and clears both of Black's rights.
    position->MakeMove(e8, MakeSquare(2, 7), 0);
    EXPECT_EQ(position->board[MakeSquare(3, 7)], Piece::kRook + Piece::kBlack);
    EXPECT_EQ(position->board[a8], 0);
    EXPECT_EQ(position->blackKingSquare, MakeSquare(2, 7));
    EXPECT_EQ(position->castlingRights, Castling::kWhiteLong | Castling::kWhiteShort);
    EXPECT_EQ(position->plyCount, 2);
}

TEST(ChessPosition, CheckMateAndStalemate) {
    auto mate = FromFen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    EXPECT_TRUE(mate->IsInCheck());
    EXPECT_TRUE(mate->IsMate());
    EXPECT_FALSE(mate->IsStalemate());
    // Passing while in check would leave the king open to capture, so the null move is refused
    // here.
    EXPECT_FALSE(mate->IsNullMoveAllowed());
    auto stalemate = FromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    EXPECT_FALSE(stalemate->IsInCheck());
    EXPECT_TRUE(stalemate->IsStalemate());
    EXPECT_FALSE(stalemate->IsMate());
    // The knight on f6 and the rook on e1 both give check, so no capture or block can answer them
    // and only the king can move. It has d8, which neither attacks, so this is not mate.
    auto doubleCheck = FromFen("4k3/8/5N2/8/8/8/8/4R1K1 b - - 0 1");
    EXPECT_TRUE(doubleCheck->IsDoubleCheck());
    EXPECT_FALSE(doubleCheck->IsMate());
    EXPECT_TRUE(Start()->HasLegalMove());
}

TEST(ChessPosition, MoveActionsOfACaptureAndOfCastling) {
    auto position = FromFen("4k2r/8/8/8/8/5p2/8/4K1N1 w k - 0 1");
    Move capture(g1, MakeSquare(5, 2), 0);
    ChessPosition::CompleteMove(*position, capture);
    // The actions describe changes without carrying them out: the position is still unplayed when
    // the undo list is requested below. The entry for the captured black pawn comes before the one
    // for the mover, and the two directions use different action kinds, 3 and 1 forward, 0 and 2
    // back.
    MoveActionList apply;
    position->GetMoveActions(capture, apply);
    ASSERT_EQ(apply.size(), 2u);
    EXPECT_EQ(apply[0]->GetKind(), 3);
    EXPECT_EQ(apply[0]->kind, Piece::kPawn);
    EXPECT_EQ(apply[0]->colour, 8);
    EXPECT_EQ(apply[1]->GetKind(), 1);
    MoveActionList undo;
    position->GetUndoActions(capture, undo);
    ASSERT_EQ(undo.size(), 2u);
    EXPECT_EQ(undo[0]->GetKind(), 0);
    EXPECT_EQ(undo[1]->GetKind(), 2);

    // The capture was completed but not played, so the turn has to be passed to Black by hand
    // before his castling can be completed.
    position->sideToMove = 1;
    Move castle(e8, g8, 0);
    ChessPosition::CompleteMove(*position, castle);
    ASSERT_EQ(castle.special, Castling::kBlackShort);
    MoveActionList castling;
    position->GetMoveActions(castle, castling);
    ASSERT_EQ(castling.size(), 2u);
    // In castling entries kind holds the full piece code, 1 + 8 = 9 for the black king and 5 + 8 =
    // 13 for the black rook, whereas the capture entry above held the bare pawn kind with the
    // colour beside it.
    EXPECT_EQ(castling[0]->kind, 9);
    EXPECT_EQ(castling[0]->colour, 8);
    EXPECT_EQ(castling[1]->kind, 13);
    EXPECT_EQ(castling[1]->square, MakeSquare(5, 7));
    // The cast is unchecked and relies on the second castling entry being a ChangeSlot, the type
    // that also carries the square the rook leaves.
    EXPECT_EQ(static_cast<ChangeSlot&>(*castling[1]).fromSquare, h8);
    Move rook;
    position->GetCastlingRookMove(castle, rook);
    EXPECT_EQ(rook.from, h8);
    EXPECT_EQ(rook.to, MakeSquare(5, 7));
}

TEST(ChessPosition, AssignPositionClonesOnlyAcrossVariants) {
    std::unique_ptr<Position> source(CreatePosition(0));
    Position* holder = nullptr;
    // A null holder receives a fresh clone, distinct from the source, and the caller becomes its
    // owner.
    Position* held = AssignPosition(holder, *source);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, source.get());
    source->plyCount = 9;
    EXPECT_EQ(AssignPosition(holder, *source), held) << "same variant: copied in place";
    // The ply count is copied even though equality ignores it, so it needs its own check.
    EXPECT_EQ(held->plyCount, 9);
    std::unique_ptr<Position> other(CreatePosition(1));
    // Replacing frees the object that held points to, so held must not be used after this line;
    // the final delete goes through the holder.
    Position* replaced = AssignPosition(holder, *other);
    EXPECT_EQ(replaced->GetVariant(), 1);
    delete holder;
}

TEST(ChessPosition, MaterialAndSquareSets) {
    auto position = FromFen("4k3/pp6/8/8/8/8/8/R3K3 w - - 0 1");
    // The balance is seen from the side to move: White's rook at 500 against two pawns at 100 each
    // gives 300, and the kings cancel out. With Black to move the same board gives -300.
    EXPECT_EQ(MaterialBalance(*position), 500 - 200);
    // The last argument says whether pawns are counted. The king alone contributes 15000.
    EXPECT_EQ(CountMaterial(*position, 1, true), 15000 + 200);
    EXPECT_EQ(CountMaterial(*position, 1, false), 15000);
    // Square sets use one bit per square number, so the pawns on a7 and b7 are bits 6 and 14.
    EXPECT_EQ(position->GetPieceSquares(Piece::kPawn, 1), (Bitboard{1} << 6) | (Bitboard{1} << 14));
    EXPECT_EQ(position->GetColourSquares(0), (Bitboard{1} << a1) | (Bitboard{1} << e1));
    position->sideToMove = 1;
    EXPECT_EQ(MaterialBalance(*position), -300);
}

} // namespace chesspositiontest

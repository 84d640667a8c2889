/*
 * Keeps a chess position as 64 piece codes with side to move, en passant file, castling rights and
 * king squares, and plays, takes back, judges, compares and stores it. Squares run up the files
 * (a1 = 0, a8 = 7, h1 = 56), so 1 is a step of one rank and 8 of one file. A move node is filled
 * by CompleteMove from the position before the move, then played by DoMove and restored by
 * UndoMove. Legality runs from IsPseudoLegal to CanCastle or IsKingSafeAfter. Position supplies
 * fallbacks for positions that are not chess.
 */
#include "app/chess/position.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/chess/attacktests.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/retractlist.h"
#include "app/core/data/databuffer.h"

namespace {

// These equal what Piece::ColourOf yields, so a man's colour compares directly with sideToMove.
// Inside a piece code Black is the bit Piece::kBlack (8) instead, which is why both forms appear
// below.
constexpr int kWhite = 0;
constexpr int kBlack = 1;

// Indexed by piece kind: 1 king, 2 queen, 3 knight, 4 bishop, 5 rook, 6 pawn. Kinds 0 and 7 are no
// men and count 0, so an index masked with 7 stays inside the table.
constexpr int kPositionPieceValues[8] = {0, 15000, 900, 325, 325, 500, 100, 0};

// The square on the to-square's file and the from-square's rank: where a pawn taken en
// passant stands.
constexpr int EnPassantVictimSquare(int from, int to) {
    // A white pawn going from e5 (36) to f6 (45) takes the pawn on (45 & 56) | (36 & 7) = 40 | 4 =
    // 44, which is f5.
    return (to & 56) | (from & 7);
}

bool IsDarkSquare(int square) {
    // a1 has file 0 and rank 0, an even sum, and is dark.
    return ((FileOfSquare(square) + RankOfSquare(square)) & 1) == 0;
}

// Transposes a square (file and rank swapped).
constexpr int Transpose(int square) {
    // h2 (57: file 7, rank 1) becomes b8 (15: file 1, rank 7). Applying it twice gives the square
    // back.
    return ((square & 7) << 3) | (square >> 3);
}

// The king and rook squares of one of the four standard castlings.
struct CastlingSquares {
    int kingFrom;
    int kingTo;
    int rookFrom;
    int rookTo;
};

// The standard castling of a kind, or null for a value that is not one castling kind.
const CastlingSquares* StandardCastling(int kind) {
    // 32 is e1 and 39 is e8. White's short castling takes the king from 32 to 48 (g1) and the rook
    // from 56 (h1) to 40 (f1); Black's squares are the same plus 7.
    static constexpr CastlingSquares kWhiteLong = {32, 16, 0, 24};
    static constexpr CastlingSquares kWhiteShort = {32, 48, 56, 40};
    static constexpr CastlingSquares kBlackLong = {39, 23, 7, 31};
    static constexpr CastlingSquares kBlackShort = {39, 55, 63, 47};
    switch (kind) {
    case Castling::kWhiteLong:
        return &kWhiteLong;
    case Castling::kWhiteShort:
        return &kWhiteShort;
    case Castling::kBlackLong:
        return &kBlackLong;
    case Castling::kBlackShort:
        return &kBlackShort;
    default:
        return nullptr;
    }
}

// Completes the move bytes of a record from the position before the move.
template <typename Record> void CompleteRecord(const ChessPosition& position, Record& move);

// The castling rights that stay after a move from or to each square: every move takes it twice,
// so a table rather than a switch.
constexpr std::array<std::uint8_t, 64> kCastlingMasks = [] {
    // The rights are bits: 1 White long, 2 White short, 4 Black long, 8 Black short. Each corner
    // clears its own bit (h1 keeps 13 = 15 - 2) and each king square clears both bits of its
    // colour.
    std::array<std::uint8_t, 64> masks{};
    masks.fill(15);
    masks[0] = 14;
    masks[7] = 11;
    masks[32] = 12;
    masks[39] = 3;
    masks[56] = 13;
    masks[63] = 7;
    return masks;
}();

} // namespace

std::uint8_t ChessPosition::CastlingMaskOf(int square) {
    // Squares off the board keep all rights, so callers may pass unchecked values without indexing
    // outside the table.
    return square >= 0 && square < 64 ? kCastlingMasks[static_cast<std::size_t>(square)] : 15;
}

// ---------------------------------------------------------------------------------------------
// Position

MoveList* Position::GetMoveList(MoveList*& holder, bool fill, bool legalOnly) const {
    // The holder owns its list and is reused as long as the variant matches; a list of another
    // variant is deleted first, so pointers to it taken earlier go stale. When a matching list is
    // reused without fill, its old contents stay.
    if (holder != nullptr && !IsOwnList(holder)) {
        delete holder;
        holder = nullptr;
    }
    if (holder == nullptr) {
        holder = NewMoveList(fill, legalOnly);
    } else if (fill) {
        holder->Generate(*this, legalOnly);
    }
    return holder;
}

RetractList* Position::GetRetractList(RetractList*& holder, bool fill, int option) const {
    // Follows the reuse rule of GetMoveList: replaced on a change of variant, regenerated just
    // when fill is set, otherwise handed back as it stands.
    if (holder != nullptr && !IsOwnList(holder)) {
        delete holder;
        holder = nullptr;
    }
    if (holder == nullptr) {
        holder = NewRetractList(fill, option);
    } else if (fill) {
        holder->Generate(*this, option);
    }
    return holder;
}

bool Position::IsOwnList(const RetractList* list) const {
    return list != nullptr && list->GetVariant() == GetVariant();
}

bool Position::IsOwnList(const MoveList* list) const {
    return list != nullptr && list->GetVariant() == GetVariant();
}

Position& Position::Assign(const Position& other) {
    plyCount = other.plyCount;
    return *this;
}

bool Position::IsLess(const Position& other) const {
    return GetVariant() < other.GetVariant();
}

bool Position::IsEqual(const Position& other) const {
    return GetVariant() == other.GetVariant();
}

bool Position::IsDifferent(const Position& other) const {
    return GetVariant() != other.GetVariant();
}

void Position::SetStartPosition() {
    plyCount = 0;
}

bool Position::HasMoveRules() const {
    return false;
}

void Position::CompleteMove(const Position& position, MoveNode& node) {
    // Without a chess board there is nothing to derive the node's bytes from, so they stay as they
    // are and just the check state is reset.
    if (const ChessPosition* chess = position.AsChessPosition())
        ChessPosition::CompleteMove(*chess, node);
    else
        node.SetCheckState(MoveNode::CheckState::kUnknown);
}

// ---------------------------------------------------------------------------------------------
// ChessPosition: Position operations

Position& ChessPosition::Assign(const Position& other) {
    if (const auto* chess = other.AsChessPosition())
        return AssignChess(*chess);
    // The other position has no chess board to copy, so this one takes over its ply count and
    // keeps its own board, side and rights.
    return Position::Assign(other);
}

bool ChessPosition::IsLess(const Position& other) const {
    // Two chess positions are ordered by content; against any other position the variant number
    // alone decides. IsEqual and IsDifferent split the same way.
    if (const auto* chess = other.AsChessPosition())
        return IsLessChess(*chess);
    return Position::IsLess(other);
}

bool ChessPosition::IsEqual(const Position& other) const {
    if (const auto* chess = other.AsChessPosition())
        return IsEqualChess(*chess);
    return Position::IsEqual(other);
}

bool ChessPosition::IsDifferent(const Position& other) const {
    if (const auto* chess = other.AsChessPosition())
        return IsDifferentChess(*chess);
    return Position::IsDifferent(other);
}

Bitboard ChessPosition::GetPieceSquares(int kind, int colour) const {
    // A board byte is the kind plus 8 for Black, so one comparison tests kind and colour together.
    const int code = kind + (colour == kBlack ? Piece::kBlack : 0);
    Bitboard set = 0;
    for (int square = 0; square < 64; ++square) {
        if (board[square] == code)
            set |= Bitboard{1} << square;
    }
    return set;
}

Bitboard ChessPosition::GetColourSquares(int colour) const {
    Bitboard set = 0;
    for (int square = 0; square < 64; ++square) {
        const int code = board[square];
        if (code != 0 && Piece::ColourOf(code) == (colour == kBlack ? 1 : 0))
            set |= Bitboard{1} << square;
    }
    return set;
}

bool ChessPosition::HasLegalMove() const {
    // The list is created empty and asked directly, so no full move list is generated here. It is
    // a temporary, freed on return; if none can be created the answer is false.
    const std::unique_ptr<MoveList> list(NewMoveList(false, false));
    return list != nullptr && list->HasLegalMove(*this);
}

bool ChessPosition::IsLegal(const CompactMove& move) const {
    return IsLegalMove(move.from, move.to, move.special);
}

bool ChessPosition::IsLegal(const MoveNode& node) const {
    return IsLegalMove(node.from, node.to, node.special);
}

bool ChessPosition::IsLegal(const Move& move) const {
    return IsLegalMove(move.from, move.to, move.special);
}

// Tests whether the men could have come from a normal game as far as counts, bishop colours, pawn
// ranks and checks tell. It does not look at castling rights or the en passant file, which
// ValidateEnPassant and the castling methods handle.
bool ChessPosition::IsValidSetup() const {
    int counts[16] = {};
    int bishopsOnDark[2] = {};
    for (int square = 0; square < 64; ++square) {
        const int code = board[square];
        // This must come before the count, since the code indexes an array of 16.
        if (code > 15)
            return false;
        ++counts[code];
        if (Piece::KindOf(code) == Piece::kPawn &&
            (RankOfSquare(square) == 0 || RankOfSquare(square) == 7))
            return false;
        if (Piece::KindOf(code) == Piece::kBishop && IsDarkSquare(square))
            ++bishopsOnDark[Piece::ColourOf(code)];
    }
    // At least 32 empty squares means at most 32 men. Codes 1 and 9 are the kings, exactly one of
    // each; 7, 8 and 15 name no man. The king search below relies on this to find both squares.
    if (counts[0] < 32 || counts[1] != 1 || counts[9] != 1 || counts[7] || counts[8] || counts[15])
        return false;
    for (int colour = 0; colour < 2; ++colour) {
        // Black's counts lie 8 entries further on, so c is indexed by kind for either colour.
        const int* c = counts + colour * 8;
        const int queens = c[2], knights = c[3], bishops = c[4], rooks = c[5], pawns = c[6];
        const int darkBishops = bishopsOnDark[colour];
        const int lightBishops = bishops - darkBishops;
        // Any man beyond the initial set must be a promoted pawn, so pawns plus queens cannot
        // exceed 8 + 1, and pawns plus knights 8 + 2. Bishops are also limited per square colour,
        // as each side starts with one on each.
        if (pawns > 8 || pawns + queens > 9 || pawns + knights > 10 || pawns + bishops > 10 ||
            pawns + rooks > 10 || pawns + darkBishops > 9 || pawns + lightBishops > 9 ||
            pawns + queens + knights + bishops + rooks > 15)
            return false;
        // The pair limits miss extras spread over several kinds. With 7 pawns, 3 knights, 3
        // bishops, 2 rooks and no queen each limit above can hold, yet 7 + 1 + 1 = 9 pawns would
        // have been needed.
        const int budget = (queens < 2 ? pawns : pawns + queens - 1) + std::max(0, knights - 2) +
                           std::max(0, bishops - 2) + std::max(0, rooks - 2);
        if (budget > 8)
            return false;
    }
    int kings[2] = {-1, -1};
    for (int square = 0; square < 64; ++square) {
        if (board[square] == 1)
            kings[kWhite] = square;
        if (board[square] == 9)
            kings[kBlack] = square;
    }
    // The last argument says whose square it is: true asks for attacks by Black on a white king.
    const bool whiteAttacked = IsSquareAttacked(board, kings[kWhite], true);
    const bool blackAttacked = IsSquareAttacked(board, kings[kBlack], false);
    if (whiteAttacked && blackAttacked)
        return false;
    // The side that has just moved cannot have left its own king attacked, so the side to move may
    // be in check but its opponent may not.
    return sideToMove == kWhite ? !blackAttacked : !whiteAttacked;
}

// Plays a node as it was completed: piece, special and promotion are read from the node, so
// CompleteMove must have run on this same position first. Keep its effects in step with UndoMove,
// which reverses them one by one.
void ChessPosition::DoMove(const MoveNode& node) {
    // Cleared first, as the right to take en passant lasts one move; a double step below sets it
    // again.
    enPassantFile = 0;
    // A node that is no real move still passes the turn and counts a ply, but leaves board and
    // castling rights alone.
    if (node.IsRealMove(board.squares)) {
        const int from = node.from;
        const int to = node.to;
        board[to] = board[from];
        board[from] = 0;
        const int moved = node.piece;
        switch (Piece::KindOf(moved)) {
        case Piece::kPawn:
            if (node.special & MoveFlag::kEnPassant)
                board[EnPassantVictimSquare(from, to)] = 0;
            if (node.special & MoveFlag::kDoubleStep)
                enPassantFile = static_cast<std::uint8_t>(FileOfSquare(from) + 1);
            // The pawn was already moved to the target, so this overwrites it with the new man in
            // the mover's colour.
            if (node.special & MoveFlag::kPromotion)
                board[to] = static_cast<std::uint8_t>(node.promotion | (moved & Piece::kBlack));
            break;
        case Piece::kKing:
            // The king has already been moved; what remains is its rook. A king move without a
            // castling flag gives null here and moves no rook.
            if (const CastlingSquares* castling =
                    StandardCastling(node.special & MoveFlag::kCastlingMask)) {
                board[castling->rookFrom] = 0;
                board[castling->rookTo] =
                    static_cast<std::uint8_t>(Piece::kRook | (moved & Piece::kBlack));
            }
            (sideToMove == kWhite ? whiteKingSquare : blackKingSquare) =
                static_cast<std::uint8_t>(to);
            break;
        default:
            break;
        }
        // Both squares count: a rook leaving h1 (56) for h8 (63) gives 13 & 7 = 5, which drops
        // White's short right and, because the corner was captured on, Black's too.
        castlingRights &= kCastlingMasks[static_cast<std::size_t>(to)] &
                          kCastlingMasks[static_cast<std::size_t>(from)];
    }
    ToggleSideToMove();
    ++plyCount;
}

// Moves without a node's undo data go through MakeMove, which works out castling, en passant and
// double steps from the squares and ignores the special byte.
void ChessPosition::DoMove(const Move& move) {
    MakeMove(move.from, move.to, move.promotion);
}

void ChessPosition::DoMove(const CompactMove& move) {
    MakeMove(move.from, move.to, move.promotion);
}

// Needs the node last played with DoMove, with the old rights and en passant file that
// CompleteMove stored in it. Until the turn is toggled at the end, sideToMove is still the
// opponent of the mover, which is why the king squares are chosen the other way round than in
// DoMove.
void ChessPosition::UndoMove(const MoveNode& node) {
    const int from = node.from;
    const int to = node.to;
    if (from != to && from < 64 && to < 64) {
        board[from] = board[to];
        board[to] = node.captured;
        switch (Piece::KindOf(node.piece)) {
        case Piece::kPawn:
            if (node.special & MoveFlag::kEnPassant) {
                // For en passant the node's captured pawn was just put on the target square; it
                // belongs beside the mover's origin, so it is moved there and the target emptied.
                board[EnPassantVictimSquare(from, to)] = board[to];
                board[to] = 0;
            }
            // The man that came back is the promoted one, so it is turned into a pawn of its own
            // colour.
            if (node.special & MoveFlag::kPromotion)
                board[from] =
                    static_cast<std::uint8_t>(Piece::kPawn | (board[from] & Piece::kBlack));
            break;
        case Piece::kKing:
            if (const CastlingSquares* castling =
                    StandardCastling(node.special & MoveFlag::kCastlingMask)) {
                board[castling->rookTo] = 0;
                board[castling->rookFrom] =
                    static_cast<std::uint8_t>(Piece::kRook | (node.piece & Piece::kBlack));
            }
            (sideToMove == kWhite ? blackKingSquare : whiteKingSquare) =
                static_cast<std::uint8_t>(from);
            break;
        default:
            break;
        }
    }
    // Lost rights cannot be recomputed from the board, so both values come from the node, also for
    // a node that moved no man.
    castlingRights = node.oldCastling;
    enPassantFile = node.oldEnPassant;
    ToggleSideToMove();
    --plyCount;
}

// Passes the turn without a move. The cleared en passant file is not stored, and UndoNullMove does
// not bring it back, so a caller that needs it keeps its own copy.
void ChessPosition::DoNullMove() {
    enPassantFile = 0;
    ToggleSideToMove();
    ++plyCount;
}

void ChessPosition::UndoNullMove() {
    ToggleSideToMove();
    --plyCount;
}

bool ChessPosition::IsNullMoveAllowed() const {
    // Passing while in check would leave the king to be taken.
    return !IsInCheck();
}

void ChessPosition::SetStartPosition() {
    plyCount = 0;
    board.SetStart(GetVariant());
    sideToMove = kWhite;
    enPassantFile = 0;
    castlingRights = Castling::kAll;
    // The king squares are cached beside the board and must agree with it, as the check tests look
    // there and do not search: 32 is e1, 39 is e8.
    whiteKingSquare = 32;
    blackKingSquare = 39;
}

// The array needs 64 entries. Squares without the piece are left untouched, so calls for several
// pieces can add up in one array.
void ChessPosition::MarkPieceSquares(std::uint8_t* out, int piece) const {
    for (int square = 0; square < 64; ++square) {
        if (board[square] == piece)
            out[square] = static_cast<std::uint8_t>(piece);
    }
}

bool ChessPosition::HasMoveRules() const {
    return true;
}

namespace {

// The standard king-takes-rook rewrite of one colour: the castling (king from, king to) when
// the squares name the king start and one of its rooks with the right held, else false.
bool CastlingByRookSquares(int from, int to, std::uint8_t rights, int king, int shortRook,
                           int longRook, std::uint8_t shortRight, std::uint8_t longRight,
                           int& outFrom, int& outTo) {
    // With both rights of this colour gone, neither rook can match, and the outputs stay unset;
    // callers read them just after true.
    if (!(rights & (shortRight | longRight)))
        return false;
    int other;
    // The two squares may come in either order: 32 to 56 and 56 to 32 both give 56 as the other
    // square, and with the short right held both become 32 to 48.
    if (from == king) {
        other = to;
    } else if (to == king) {
        other = from;
    } else {
        return false;
    }
    if (other == shortRook && (rights & shortRight)) {
        outFrom = king;
        outTo = king + 16;
        return true;
    }
    if (other == longRook && (rights & longRight)) {
        outFrom = king;
        outTo = king - 16;
        return true;
    }
    return false;
}

// The standard rewrite for either colour.
bool StandardNormalizedCastling(const ChessPosition& position, int from, int to, int& outFrom,
                                int& outTo) {
    const std::uint8_t rights = position.castlingRights;
    if (rights == 0)
        return false;
    std::uint8_t king, shortRook, longRook;
    position.GetWhiteKingStart(king);
    position.GetWhiteShortRookStart(shortRook);
    position.GetWhiteLongRookStart(longRook);
    if (CastlingByRookSquares(from, to, rights, king, shortRook, longRook, Castling::kWhiteShort,
                              Castling::kWhiteLong, outFrom, outTo)) {
        outFrom = 32;
        outTo = outTo > outFrom ? 48 : 16;
        return true;
    }
    position.GetBlackKingStart(king);
    position.GetBlackShortRookStart(shortRook);
    position.GetBlackLongRookStart(longRook);
    if (CastlingByRookSquares(from, to, rights, king, shortRook, longRook, Castling::kBlackShort,
                              Castling::kBlackLong, outFrom, outTo)) {
        outFrom = 39;
        outTo = outTo > outFrom ? 55 : 23;
        return true;
    }
    return false;
}

} // namespace

// A match replaces the whole move with one that carries just its new squares, so a flag or
// promotion set before is gone. Any other move stays as it is.
void ChessPosition::NormalizeCastling(CompactMove& move) const {
    int from, to;
    if (StandardNormalizedCastling(*this, move.from, move.to, from, to))
        move = CompactMove(from, to, 0, 0);
}

void ChessPosition::NormalizeCastling(Move& move) const {
    int from, to;
    if (StandardNormalizedCastling(*this, move.from, move.to, from, to))
        move = Move(from, to, 0);
}

void ChessPosition::NormalizeCastling(MoveNode& node) const {
    int from, to;
    if (!StandardNormalizedCastling(*this, node.from, node.to, from, to))
        return;
    // The node is overwritten with a new one holding the two squares, so its special, piece and
    // captured bytes have to come from CompleteMove afterwards.
    MoveNode fresh;
    fresh.from = static_cast<std::uint8_t>(from);
    fresh.to = static_cast<std::uint8_t>(to);
    node = fresh;
}

// ---------------------------------------------------------------------------------------------
// ChessPosition: copying, comparing, setting up

ClassicalPosition* ChessPosition::ToClassical() const {
    return nullptr;
}

ChessPosition& ChessPosition::AssignChess(const ChessPosition& other) {
    plyCount = other.plyCount;
    board = other.board;
    sideToMove = other.sideToMove;
    enPassantFile = other.enPassantFile;
    castlingRights = other.castlingRights;
    whiteKingSquare = other.whiteKingSquare;
    blackKingSquare = other.blackKingSquare;
    return *this;
}

bool ChessPosition::IsLessChess(const ChessPosition& other) const {
    // The first differing square decides, then side, en passant file, rights and variant. Ply
    // count and king squares take no part, in line with IsEqualChess, so positions that compare
    // equal are not ordered before one another.
    for (int square = 0; square < 64; ++square) {
        if (board[square] != other.board[square])
            return board[square] < other.board[square];
    }
    if (sideToMove != other.sideToMove)
        return sideToMove < other.sideToMove;
    if (enPassantFile != other.enPassantFile)
        return enPassantFile < other.enPassantFile;
    if (castlingRights != other.castlingRights)
        return castlingRights < other.castlingRights;
    return GetVariant() < other.GetVariant();
}

bool ChessPosition::IsDifferentChess(const ChessPosition& other) const {
    return !IsEqualChess(other);
}

bool ChessPosition::IsEqualChess(const ChessPosition& other) const {
    // The ply count is left out, so the same position reached after different numbers of moves is
    // equal. The cheap fields are tested before the board.
    return GetVariant() == other.GetVariant() && sideToMove == other.sideToMove &&
           enPassantFile == other.enPassantFile && castlingRights == other.castlingRights &&
           board.Equals(other.board);
}

void ChessPosition::SetUp(const std::uint8_t* squares, int side, std::uint8_t castlingMask,
                          std::uint8_t enPassant) {
    // Reads exactly 64 bytes from the caller. The steps below depend on each other: kings before
    // the check tests, rights from the board before the mask, and the side before the en passant
    // test. The ply count is not touched.
    std::copy(squares, squares + 64, board.squares);
    sideToMove = side == kBlack ? kBlack : kWhite;
    // Fallback squares for a board without a king: FindKings changes them just when it finds one,
    // and the check tests still get a valid index.
    whiteKingSquare = 63;
    blackKingSquare = 0;
    FindKings();
    SetCastlingFromBoard();
    // The mask can take rights away but never add one the king and rook squares do not support.
    castlingRights &= castlingMask;
    enPassantFile = enPassant;
    ValidateEnPassant();
    // If the side not to move is in check and the mover is not, the given side cannot be right, so
    // the turn passes to the other. With both in check it stays.
    if (IsOpponentInCheck() && !IsInCheck())
        ToggleSideToMove();
}

void ChessPosition::SetBoard(const std::uint8_t* squares) {
    // No side is given, so White is assumed and Black gets the move when Black's king alone is
    // attacked. The rights are the widest the board supports, and no en passant is possible.
    std::copy(squares, squares + 64, board.squares);
    sideToMove = kWhite;
    SetCastlingFromBoard();
    enPassantFile = 0;
    whiteKingSquare = 63;
    blackKingSquare = 0;
    FindKings();
    if (IsOpponentInCheck() && !IsInCheck())
        sideToMove = kBlack;
}

int ChessPosition::ToggleSideToMove() {
    sideToMove = 1 - sideToMove;
    return sideToMove;
}

std::uint8_t& ChessPosition::GetWhiteKingStart(std::uint8_t& out) const {
    // Returning the written reference lets a call stand inside a board index, as
    // SetCastlingFromBoard does.
    return out = 32;
}
std::uint8_t& ChessPosition::GetBlackKingStart(std::uint8_t& out) const {
    return out = 39;
}
std::uint8_t& ChessPosition::GetWhiteShortRookStart(std::uint8_t& out) const {
    return out = 56;
}
std::uint8_t& ChessPosition::GetWhiteLongRookStart(std::uint8_t& out) const {
    return out = 0;
}
std::uint8_t& ChessPosition::GetBlackShortRookStart(std::uint8_t& out) const {
    return out = 63;
}
std::uint8_t& ChessPosition::GetBlackLongRookStart(std::uint8_t& out) const {
    return out = 7;
}
// The start squares are fixed in this class, so all six setters drop their argument and the
// getters keep giving the standard squares.
void ChessPosition::SetWhiteKingStart(std::uint8_t) {}
void ChessPosition::SetBlackKingStart(std::uint8_t) {}
void ChessPosition::SetWhiteShortRookStart(std::uint8_t) {}
void ChessPosition::SetWhiteLongRookStart(std::uint8_t) {}
void ChessPosition::SetBlackShortRookStart(std::uint8_t) {}
void ChessPosition::SetBlackLongRookStart(std::uint8_t) {}

// ---------------------------------------------------------------------------------------------
// ChessPosition: check states and kind tables

bool ChessPosition::IsMate() const {
    // The check test comes first because it is cheaper and usually settles the answer before a
    // move list is created.
    return IsInCheck() && !HasLegalMove();
}

bool ChessPosition::IsStalemate() const {
    return !IsInCheck() && !HasLegalMove();
}

bool ChessPosition::IsInCheck() const {
    const int king = sideToMove == kWhite ? whiteKingSquare : blackKingSquare;
    return IsSquareAttacked(board, king, sideToMove == kWhite);
}

bool ChessPosition::IsDoubleCheck() const {
    const int king = sideToMove == kWhite ? whiteKingSquare : blackKingSquare;
    return CountAttackers(board, king, sideToMove == kWhite) > 1;
}

bool ChessPosition::IsOpponentInCheck() const {
    const int king = sideToMove == kWhite ? blackKingSquare : whiteKingSquare;
    return IsSquareAttacked(board, king, sideToMove != kWhite);
}

bool ChessPosition::IsCapturableKind(int kind) const {
    // Queen to pawn; a king (1) cannot be captured.
    return kind >= 2 && kind <= 6;
}

bool ChessPosition::IsPromotion(int from, int to) const {
    if (from < 0 || from > 63 || to < 0 || to > 63)
        return false;
    // Looks at the pawn and the target rank alone, not at whether the pawn can get there.
    return Piece::KindOf(board[from]) == Piece::kPawn &&
           (RankOfSquare(to) == 0 || RankOfSquare(to) == 7);
}

bool ChessPosition::IsPromotionKind(int kind) const {
    return kind >= 2 && kind <= 5;
}

int ChessPosition::GetPromotionKinds() const {
    // One bit per kind: 4 + 8 + 16 + 32 = 60 stands for kinds 2 to 5, the same range as
    // IsPromotionKind accepts.
    return 60;
}

std::uint8_t ChessPosition::GetForcedPromotionKind() const {
    return 0;
}

std::uint8_t ChessPosition::GetDefaultPromotionKind() const {
    return Piece::kQueen;
}

bool ChessPosition::AllowsSeveralKings() const {
    return false;
}

bool ChessPosition::IsSlidingKind(int piece) const {
    const int kind = Piece::KindOf(piece);
    return kind == Piece::kQueen || kind == Piece::kBishop || kind == Piece::kRook;
}

// ---------------------------------------------------------------------------------------------
// ChessPosition: kings, orientation, castling rights

void ChessPosition::FindKings() {
    // A colour without a king keeps its old square, so callers that replace the board preset both.
    // With several kings of one colour the one on the highest square is kept.
    for (int square = 0; square < 64; ++square) {
        if (board[square] == Piece::kKing)
            whiteKingSquare = static_cast<std::uint8_t>(square);
        if (board[square] == Piece::kKing + Piece::kBlack)
            blackKingSquare = static_cast<std::uint8_t>(square);
    }
}

// Turns the board upside down and swaps the colours, so the same game situation is seen from the
// other side. Files do not change, and so the en passant file stays valid.
void ChessPosition::MirrorColours() {
    sideToMove = 1 - sideToMove;
    // White's rights are the low two bits and Black's the high two, so they trade places: White
    // long (1) becomes Black long (4), and 8 becomes 2.
    castlingRights =
        static_cast<std::uint8_t>(((castlingRights << 2) & 15) | ((castlingRights >> 2) & 3));
    const Board old = board;
    for (int square = 0; square < 64; ++square) {
        const int code = old[square ^ 7];
        // XOR with 7 flips the rank. Empty squares need their own case, since flipping the colour
        // bit of 0 would give 8, which is no man.
        board[square] = static_cast<std::uint8_t>(code == 0 ? 0 : code ^ Piece::kBlack);
    }
    const std::uint8_t whiteKing = whiteKingSquare;
    whiteKingSquare = blackKingSquare ^ 7;
    blackKingSquare = whiteKing ^ 7;
}

int ChessPosition::Normalize() {
    // The result tells what was done: 1 colours mirrored, 2 files flipped, 4 ranks flipped, 8
    // transposed. The mask t gathers the flips so that the board is rewritten once.
    int flags = 0;
    int t = 0;
    if (sideToMove == kBlack) {
        MirrorColours();
        flags |= 1;
    }
    ValidateEnPassant();
    // Castling rights tie the king and rooks to fixed squares, so the board may not be flipped
    // while one is held; at most bit 1 is reported then.
    if (castlingRights != 0)
        return flags;
    bool hasPawn = false;
    for (int square = 0; square < 64; ++square) {
        if (Piece::KindOf(board[square]) == Piece::kPawn)
            hasPawn = true;
    }
    const int king = whiteKingSquare;
    // The file sits in bits 3 to 5, so values below 32 are files a to d; XOR with 56 takes the
    // a-file to the h-file.
    if ((king & 56) < 32) {
        flags |= 2;
        t = 56;
    }
    // Pawns give the board a direction, so flipping ranks or transposing is allowed just without
    // them.
    if (!hasPawn) {
        if ((king & 7) > 3) {
            flags |= 4;
            t ^= 7;
        }
        // Transpose when the king (then the black king) lies above the a8-h1 diagonal.
        const auto aboveDiagonal = [&t](int square) {
            // The square is looked at as it will lie after the flips so far. For h2 the result is
            // 7 - (7 - 1) = 1, above the diagonal; for g2 it is 0, on it, and then the black king
            // decides.
            const int m = square ^ t;
            return FileOfSquare(m) - (7 - RankOfSquare(m));
        };
        const int whiteSide = aboveDiagonal(king);
        if (whiteSide > 0 || (whiteSide == 0 && aboveDiagonal(blackKingSquare) > 0)) {
            flags |= 8;
            t ^= 63;
        }
    }
    if (flags & (2 | 4 | 8)) {
        const Board old = board;
        if (flags & 8) {
            // Reading from Transpose(t ^ j) puts the man of square s on Transpose(s) ^ t, the
            // formula used for the kings, so the cached squares still match the board.
            for (int j = 0; j < 64; ++j)
                board[j] = old[Transpose(t ^ j)];
            whiteKingSquare = static_cast<std::uint8_t>(Transpose(whiteKingSquare) ^ t);
            blackKingSquare = static_cast<std::uint8_t>(Transpose(blackKingSquare) ^ t);
        } else {
            for (int j = 0; j < 64; ++j)
                board[j] = old[j ^ t];
            whiteKingSquare = static_cast<std::uint8_t>(whiteKingSquare ^ t);
            blackKingSquare = static_cast<std::uint8_t>(blackKingSquare ^ t);
        }
        // The file number runs from 1 to 8, so flipping gives 9 - file: the a-file (1) becomes 8.
        // Rank flips and transposing do not matter here, as a valid en passant file means that
        // there are pawns.
        if ((flags & 2) && enPassantFile != 0)
            enPassantFile = static_cast<std::uint8_t>(9 - enPassantFile);
    }
    return flags;
}

void ChessPosition::SetCastlingFromBoard() {
    // Gives every right the board allows: king and rook of the colour on their start squares.
    // Whether they have moved before cannot be seen, so SetUp narrows the result with a mask.
    castlingRights = 0;
    std::uint8_t king, shortRook, longRook;
    if (board[GetWhiteKingStart(king)] == Piece::kKing) {
        if (board[GetWhiteShortRookStart(shortRook)] == Piece::kRook)
            castlingRights |= Castling::kWhiteShort;
        if (board[GetWhiteLongRookStart(longRook)] == Piece::kRook)
            castlingRights |= Castling::kWhiteLong;
    }
    if (board[GetBlackKingStart(king)] == Piece::kKing + Piece::kBlack) {
        if (board[GetBlackShortRookStart(shortRook)] == Piece::kRook + Piece::kBlack)
            castlingRights |= Castling::kBlackShort;
        if (board[GetBlackLongRookStart(longRook)] == Piece::kRook + Piece::kBlack)
            castlingRights |= Castling::kBlackLong;
    }
}

void ChessPosition::DropImpossibleCastling() {
    std::uint8_t king, shortRook, longRook;
    // Works the other way from SetCastlingFromBoard: it takes away rights whose king or rook is
    // not at its start and never grants one.
    if (board[GetWhiteKingStart(king)] != Piece::kKing)
        castlingRights &= ~(Castling::kWhiteShort | Castling::kWhiteLong);
    if (board[GetWhiteShortRookStart(shortRook)] != Piece::kRook)
        castlingRights &= ~Castling::kWhiteShort;
    if (board[GetWhiteLongRookStart(longRook)] != Piece::kRook)
        castlingRights &= ~Castling::kWhiteLong;
    if (board[GetBlackKingStart(king)] != Piece::kKing + Piece::kBlack)
        castlingRights &= ~(Castling::kBlackShort | Castling::kBlackLong);
    if (board[GetBlackShortRookStart(shortRook)] != Piece::kRook + Piece::kBlack)
        castlingRights &= ~Castling::kBlackShort;
    if (board[GetBlackLongRookStart(longRook)] != Piece::kRook + Piece::kBlack)
        castlingRights &= ~Castling::kBlackLong;
}

// ---------------------------------------------------------------------------------------------
// ChessPosition: playing by squares, values, stored form

void ChessPosition::MakeMove(int from, int to, int promotion) {
    // Plays a move from its squares alone and keeps no undo data. It does not test legality; the
    // special moves are recognised by the distance between the square numbers.
    enPassantFile = 0;
    if (from != to && from >= 0 && from < 64 && to >= 0 && to < 64) {
        const std::uint8_t piece = board[from];
        // Read before the target is overwritten, since the en passant test below depends on it.
        const bool targetWasEmpty = board[to] == 0;
        board[to] = piece;
        board[from] = 0;
        const int distance = from > to ? from - to : to - from;
        switch (Piece::KindOf(piece)) {
        case Piece::kPawn:
            // Along a file the square number changes by 1 for each step, so 2 is a double step.
            // Captures change it by 7 or 9, so a larger distance onto an empty square must be en
            // passant.
            if (distance == 2) {
                enPassantFile = static_cast<std::uint8_t>(FileOfSquare(from) + 1);
            } else if (distance > 2 && targetWasEmpty) {
                board[EnPassantVictimSquare(from, to)] = 0;
            } else if (RankOfSquare(to) == 0 || RankOfSquare(to) == 7) {
                // A missing or disallowed kind would leave no piece: the variant's default stands
                // in.
                const int kind = IsPromotionKind(promotion) ? promotion : GetDefaultPromotionKind();
                board[to] = static_cast<std::uint8_t>(kind | (piece & Piece::kBlack));
            }
            break;
        case Piece::kKing:
            // Two files are 16 squares apart, a step a king makes just by castling. On the g-file
            // the rook comes from to + 8 and lands on to - 8 (56 to 40 for White); on the c-file
            // it goes from to - 16 to to + 8 (0 to 24).
            if (distance == 16) {
                if (FileOfSquare(to) == 6) {
                    board[to - 8] = board[to + 8];
                    board[to + 8] = 0;
                } else if (FileOfSquare(to) == 2) {
                    board[to + 8] = board[to - 16];
                    board[to - 16] = 0;
                }
            }
            (Piece::ColourOf(piece) == kWhite ? whiteKingSquare : blackKingSquare) =
                static_cast<std::uint8_t>(to);
            break;
        default:
            break;
        }
        // Masks with both squares, as in DoMove, so capturing a rook in its corner also ends that
        // right.
        castlingRights &= CastlingMaskOf(from) & CastlingMaskOf(to);
    }
    sideToMove = OtherSideValue(sideToMove);
    ++plyCount;
}

int ChessPosition::GetPieceValue(int kind) const {
    return kPositionPieceValues[kind & 7];
}

int ChessPosition::GetSignedValue(int piece) const {
    const int value = GetPieceValue(Piece::KindOf(piece));
    return Piece::ColourOf(piece) ? -value : value;
}

void ChessPosition::Write(DataBuffer& buffer) const {
    // Read takes the fields back in this same order, so the two must change together. King squares
    // are left out because Read finds them again, and the ply count is not stored.
    board.Write(buffer);
    buffer.WriteInt(sideToMove);
    buffer.WriteByte(enPassantFile);
    buffer.WriteByte(castlingRights);
}

bool ChessPosition::Read(DataBuffer& buffer) {
    // If the board cannot be read, the method stops here with the other fields as they were; the
    // failures further down set up the start position instead.
    if (!board.Read(buffer))
        return false;
    const std::int32_t side = buffer.ReadInt();
    enPassantFile = buffer.ReadByte();
    castlingRights = buffer.ReadByte();
    whiteKingSquare = 63;
    blackKingSquare = 0;
    FindKings();
    // Only 0 and 1 name a side; anything else is a damaged record.
    if (side != kWhite && side != kBlack) {
        SetStartPosition();
        return false;
    }
    // The side must be set before ValidateEnPassant and IsValidSetup, as both depend on who is to
    // move. A stale en passant file is cleared and does not make the record fail.
    sideToMove = side;
    ValidateEnPassant();
    if (!IsValidSetup()) {
        SetStartPosition();
        return false;
    }
    return true;
}

std::int16_t ChessPosition::GetChess960Number() const {
    return -1;
}

void ChessPosition::SetChess960Number(std::int16_t) {}

// ---------------------------------------------------------------------------------------------
// ChessPosition: castling rook, move actions

namespace {

// The rook start square and the colour bit of a castling kind of the position.
bool RookStartOf(const ChessPosition& position, int kind, std::uint8_t& rook, int& colourBit) {
    switch (kind) {
    case Castling::kWhiteLong:
        position.GetWhiteLongRookStart(rook);
        colourBit = 0;
        return true;
    case Castling::kWhiteShort:
        position.GetWhiteShortRookStart(rook);
        colourBit = 0;
        return true;
    case Castling::kBlackLong:
        position.GetBlackLongRookStart(rook);
        colourBit = 8;
        return true;
    case Castling::kBlackShort:
        position.GetBlackShortRookStart(rook);
        colourBit = 8;
        return true;
    default:
        return false;
    }
}

bool IsLongCastling(int kind) {
    return kind == Castling::kWhiteLong || kind == Castling::kBlackLong;
}

// The king's origin of a castling move: its from-square, or the king start when coded from = to.
int CastlingKingFrom(const ChessPosition& position, const Move& move, int colourBit) {
    if (move.from != move.to)
        return move.from;
    std::uint8_t king;
    return colourBit == 0 ? position.GetWhiteKingStart(king) : position.GetBlackKingStart(king);
}

// The king's and the rook's slot changes of a castling, each onto a free square: a man whose
// start square is the other's destination moves first (Chess960 lets the king land on the
// rook's start square); when each lands on the other's start square, the rook is taken off
// and put back around the king's move. Otherwise the rook goes first when asked to.
void AddCastlingSlots(MoveActionList& actions, int colourBit, int kingFrom, int kingTo,
                      int rookFrom, int rookTo, bool rookFirst) {
    const int king = Piece::kKing | colourBit;
    const int rook = Piece::kRook | colourBit;
    // If a king on f1 (40) castles to g1 (48) with a rook going from g1 to f1, both conditions
    // hold and neither man can move first.
    const bool kingFreesRookSquare = rookTo == kingFrom && kingFrom != kingTo;
    const bool rookFreesKingSquare = kingTo == rookFrom && rookFrom != rookTo;
    if (kingFreesRookSquare && rookFreesKingSquare) {
        actions.push_back(std::make_shared<RemovePiece>(rook, colourBit, rookFrom));
        actions.push_back(std::make_shared<ChangeSlot>(king, colourBit, kingTo, kingFrom));
        actions.push_back(std::make_shared<InsertPiece>(rook, colourBit, rookTo));
        return;
    }
    // A forced order outweighs the caller's wish: with the king going from e1 (32) to g1 (48) and
    // the rook from g1 to f1 (40), the rook has to clear g1 first.
    if (rookFreesKingSquare)
        rookFirst = true;
    else if (kingFreesRookSquare)
        rookFirst = false;
    const auto kingSlot = std::make_shared<ChangeSlot>(king, colourBit, kingTo, kingFrom);
    const auto rookSlot = std::make_shared<ChangeSlot>(rook, colourBit, rookTo, rookFrom);
    actions.push_back(rookFirst ? rookSlot : kingSlot);
    actions.push_back(rookFirst ? kingSlot : rookSlot);
}

} // namespace

void ChessPosition::GetCastlingRookMove(Move& kingMove, Move& rookMove) const {
    const int kind = kingMove.special & MoveFlag::kCastlingMask;
    std::uint8_t rook;
    int colourBit;
    // Without exactly one castling kind both moves stay unchanged.
    if (!RookStartOf(*this, kind, rook, colourBit))
        return;
    kingMove.from = static_cast<std::uint8_t>(CastlingKingFrom(*this, kingMove, colourBit));
    rookMove.from = rook;
    // The rook ends beside the king on its inner side: a king on c1 (16) puts it on d1 (24), one
    // on g1 (48) on f1 (40).
    rookMove.to =
        static_cast<std::uint8_t>(IsLongCastling(kind) ? kingMove.to + 8 : kingMove.to - 8);
}

// Appends the steps that show a completed move, in playing order: the captured man goes, the mover
// moves, then the promotion changes it. Piece and captured are taken from the move and not from
// the board, so CompleteMove must have filled them.
void ChessPosition::GetMoveActions(const Move& move, MoveActionList& actions) const {
    const int from = move.from;
    const int to = move.to;
    if (const int kind = move.special & MoveFlag::kCastlingMask) {
        std::uint8_t rook;
        int colourBit;
        if (!RookStartOf(*this, kind, rook, colourBit))
            return;
        const int rookTo = IsLongCastling(kind) ? to + 8 : to - 8;
        AddCastlingSlots(actions, colourBit, CastlingKingFrom(*this, move, colourBit), to, rook,
                         rookTo, false);
        return;
    }
    const int kind = Piece::KindOf(move.piece);
    const int colourBit = move.piece & Piece::kBlack;
    if (move.special & MoveFlag::kEnPassant) {
        // A pawn taking en passant from rank index 4 is White's, so the victim is black; from rank
        // index 3 it is the other way round.
        const int victimColour = RankOfSquare(from) == 4 ? Piece::kBlack : 0;
        actions.push_back(std::make_shared<RemovePiece>(Piece::kPawn, victimColour,
                                                        EnPassantVictimSquare(from, to)));
    } else if (move.special & MoveFlag::kCapture) {
        actions.push_back(std::make_shared<RemovePiece>(Piece::KindOf(move.captured),
                                                        move.captured & Piece::kBlack, to));
    }
    if (kind == Piece::kKnight) {
        actions.push_back(std::make_shared<JumpChangeSlot>(kind, colourBit, to, from));
    } else {
        actions.push_back(std::make_shared<ChangeSlot>(kind, colourBit, to, from));
    }
    if (move.special & MoveFlag::kPromotion)
        actions.push_back(
            std::make_shared<Transfiguration>(move.promotion, colourBit, to, kind, colourBit));
}

// Appends the steps of GetMoveActions in reverse: promotion undone, mover back, captured man
// restored. The man must leave the target square before the captured one returns to it.
void ChessPosition::GetUndoActions(const Move& move, MoveActionList& actions) const {
    const int from = move.from;
    const int to = move.to;
    if (const int kind = move.special & MoveFlag::kCastlingMask) {
        std::uint8_t rook;
        int colourBit;
        if (!RookStartOf(*this, kind, rook, colourBit))
            return;
        const int rookTo = IsLongCastling(kind) ? to + 8 : to - 8;
        // Origins and targets trade places, and the rook is asked to go first because it went last
        // when the move was played.
        AddCastlingSlots(actions, colourBit, to, CastlingKingFrom(*this, move, colourBit), rookTo,
                         rook, true);
        return;
    }
    const int kind = Piece::KindOf(move.piece);
    const int colourBit = move.piece & Piece::kBlack;
    if (move.special & MoveFlag::kPromotion)
        actions.push_back(
            std::make_shared<Transfiguration>(kind, colourBit, to, move.promotion, colourBit));
    actions.push_back(std::make_shared<ChangeSlot>(kind, colourBit, from, to));
    if (move.special & MoveFlag::kEnPassant) {
        const int victimColour = RankOfSquare(from) == 4 ? Piece::kBlack : 0;
        actions.push_back(std::make_shared<InsertPiece>(Piece::kPawn, victimColour,
                                                        EnPassantVictimSquare(from, to)));
    } else if (move.special & MoveFlag::kCapture) {
        actions.push_back(std::make_shared<InsertPiece>(Piece::KindOf(move.captured),
                                                        move.captured & Piece::kBlack, to));
    }
}

// ---------------------------------------------------------------------------------------------
// ChessPosition: legality

bool ChessPosition::IsPseudoLegal(int from, int to, int special) const {
    if (from < 0 || from > 63 || to < 0 || to > 63)
        return false;
    const int piece = board[from];
    // The man must belong to the side to move, so a legality question about the other side's move
    // is answered with false.
    if (piece == 0 || Piece::ColourOf(piece) != sideToMove)
        return false;
    const int target = board[to];
    if (target != 0 && Piece::ColourOf(target) == sideToMove)
        return false;
    // A castling king travels two files, a step no piece table holds: it passes here when it
    // goes from the king's start square to the castling square of its kind; CanCastle decides.
    if (const CastlingSquares* castling = StandardCastling(special & MoveFlag::kCastlingMask))
        return Piece::KindOf(piece) == Piece::kKing && from == castling->kingFrom &&
               to == castling->kingTo;
    // Cambodian chess has men of its own; its move list alone decides their paths.
    if (GetVariant() == Variant::kOukChatrang)
        return CanReachInVariant(Variant::kOukChatrang, from, to, piece);
    if (Piece::KindOf(piece) == Piece::kPawn)
        return IsPawnStep(from, to);
    // The other men go their own way and no man may stand between.
    return PieceReachesSquare(board, from, to);
}

bool ChessPosition::IsPawnStep(int from, int to) const {
    // Ranks are the low bits of a square, so from + forward is the square straight ahead for
    // either colour.
    const int forward = sideToMove == kWhite ? 1 : -1;
    const int startRank = sideToMove == kWhite ? 1 : 6;
    const int files = FileOfSquare(to) - FileOfSquare(from);
    const int ranks = RankOfSquare(to) - RankOfSquare(from);
    if (files == 0) {
        // Straight ahead only onto empty squares: one step, or two from the start rank.
        if (board[to] != 0)
            return false;
        return ranks == forward || (ranks == 2 * forward && RankOfSquare(from) == startRank &&
                                    board[from + forward] == 0);
    }
    // Diagonally one step forward only to take: a man there, or a pawn en passant.
    return (files == 1 || files == -1) && ranks == forward &&
           (board[to] != 0 || to == GetEnPassantTarget());
}

// Assumes a pseudo-legal move and asks about the board as it would be afterwards, without changing
// this one.
bool ChessPosition::IsKingSafeAfter(int from, int to, int special) const {
    if (from == to)
        return true;
    if (Piece::KindOf(board[to]) == Piece::kKing)
        return false;
    int king = sideToMove == kWhite ? whiteKingSquare : blackKingSquare;
    // A moving king is tested on its target square, since its cached square is the one it leaves.
    if (Piece::KindOf(board[from]) == Piece::kKing)
        king = to;
    // The victim is not on the target square and must be named separately, or it would still block
    // a line to the king. It depends on the flag, so special has to be complete when legality is
    // asked.
    const int victim = (special & MoveFlag::kEnPassant) ? EnPassantVictimSquare(from, to) : -1;
    return !IsSquareAttackedAfterMove(board, king, sideToMove == kWhite, from, to, victim);
}

bool ChessPosition::CanCastle(int kind) const {
    const CastlingSquares* castling = StandardCastling(kind);
    // A kind is also the bit of its right, so the same value serves as lookup key and mask.
    if (castling == nullptr || !(castlingRights & kind))
        return false;
    const bool white = kind == Castling::kWhiteLong || kind == Castling::kWhiteShort;
    const int colourBit = white ? 0 : Piece::kBlack;
    if (board[castling->kingFrom] != (Piece::kKing | colourBit) ||
        board[castling->rookFrom] != (Piece::kRook | colourBit))
        return false;
    // The squares the king crosses and lands on are empty; neither they nor the king's square
    // may be attacked (one look at the attackers serves all of them).
    const int step = castling->kingTo > castling->kingFrom ? 8 : -8;
    // For White's short castling the loop gathers 32, 40 and 48. It starts beyond the king's own
    // square, which is occupied, and so that one is entered here.
    Bitboard kingSquares = Bitboard{1} << castling->kingFrom;
    for (int square = castling->kingFrom + step;; square += step) {
        if (board[square] != 0)
            return false;
        kingSquares |= Bitboard{1} << square;
        if (square == castling->kingTo)
            break;
    }
    // Long castling: the b-file square next to the rook must be empty too.
    if (castling->rookFrom < castling->kingFrom && board[castling->rookFrom + 8] != 0)
        return false;
    return !IsAnySquareAttacked(board, kingSquares, white);
}

bool ChessPosition::IsLegalMove(int from, int to, int special) const {
    if (from < 0 || from > 63 || to < 0 || to > 63)
        return false;
    if (!IsPseudoLegal(from, to, special))
        return false;
    // Castling is decided by CanCastle alone, which covers the attacked squares itself. A mask
    // with more than one kind set finds no castling there and is refused.
    if (special & MoveFlag::kCastlingMask)
        return CanCastle(special & MoveFlag::kCastlingMask);
    return IsKingSafeAfter(from, to, special);
}

// The square a pawn would capture onto, or 255 when the file is unset, the double-stepped pawn is
// not there, or no enemy pawn stands beside it. Whether the capture would expose the king is not
// asked here.
std::uint8_t ChessPosition::GetEnPassantTarget() const {
    if (enPassantFile == 0 || enPassantFile > 8)
        return 255;
    // After e2-e4 the file is 5 and base 32: the white pawn must stand on 35 (e4), a black pawn on
    // 27 or 43, and the target is 34 (e3).
    const int base = (enPassantFile - 1) * 8;
    const bool blackToMove = sideToMove == kBlack;
    const int pawnSquare = base + (blackToMove ? 3 : 4);
    const std::uint8_t pawn = blackToMove ? Piece::kPawn : Piece::kPawn + Piece::kBlack;
    const std::uint8_t capturer = blackToMove ? Piece::kPawn + Piece::kBlack : Piece::kPawn;
    if (board[pawnSquare] != pawn)
        return 255;
    // The limits keep the neighbour on the board: the a-file has none at pawnSquare - 8, the
    // h-file none at pawnSquare + 8.
    const bool left = pawnSquare >= 8 && board[pawnSquare - 8] == capturer;
    const bool right = pawnSquare < 56 && board[pawnSquare + 8] == capturer;
    if (!left && !right)
        return 255;
    return static_cast<std::uint8_t>(base + (blackToMove ? 2 : 5));
}

void ChessPosition::ValidateEnPassant() {
    // Needs board and side to move in place. Dropping a file that allows no capture lets positions
    // that differ just in it compare equal.
    if (GetEnPassantTarget() == 255)
        enPassantFile = 0;
}

namespace {

// Completes the move bytes of a record (a Move or a MoveNode: both name them alike) from the
// position before the move.
template <typename Record> void CompleteRecord(const ChessPosition& position, Record& move) {
    const int from = move.from;
    int to = move.to;
    std::uint8_t special = 0;
    std::uint8_t piece = 0;
    std::uint8_t captured = 0;
    if (from != to && from < 64 && to < 64) {
        piece = position.board[from];
        const int colourBit = piece & Piece::kBlack;
        switch (Piece::KindOf(piece)) {
        case Piece::kKing: {
            // The variant is asked for king moves only: no other piece's move depends on it.
            const int variant = position.GetVariant();
            // Castling is told by the files: e to g is short and d to b is long. The flags 1, 2, 4
            // and 8 are the castling kinds for White long, White short, Black long and Black
            // short.
            if (variant == Variant::kTwinChess) {
                if (FileOfSquare(from) == 4 && FileOfSquare(to) == 6)
                    special = colourBit ? 8 : 2;
                if (FileOfSquare(from) == 3 && FileOfSquare(to) == 1)
                    special = colourBit ? 4 : 1;
            } else if (variant != Variant::kChess960 && variant != Variant::kOukChatrang) {
                // King takes own rook: the castling square of that side.
                if (FileOfSquare(from) == 4 && FileOfSquare(to) == 7)
                    to = MakeSquare(6, RankOfSquare(to));
                if (FileOfSquare(from) == 4 && FileOfSquare(to) == 0)
                    to = MakeSquare(2, RankOfSquare(to));
                if (FileOfSquare(from) == 4 && FileOfSquare(to) == 6)
                    special = colourBit ? 8 : 2;
                if (FileOfSquare(from) == 4 && FileOfSquare(to) == 2)
                    special = colourBit ? 4 : 1;
            }
            break;
        }
        case Piece::kPawn:
            if (position.IsPromotion(from, to)) {
                // A promotion needs a kind, so a missing or disallowed one is replaced by the
                // default, and DoMove can use the byte unchecked.
                if (!position.IsPromotionKind(move.promotion))
                    move.promotion = position.GetDefaultPromotionKind();
                special = MoveFlag::kPromotion;
            } else if (FileOfSquare(from) != FileOfSquare(to)) {
                // A pawn changing files onto an empty square can just be taking en passant.
                if (position.board[to] == 0)
                    special = MoveFlag::kEnPassant;
            } else if ((RankOfSquare(from) == 1 && RankOfSquare(to) == 3) ||
                       (RankOfSquare(from) == 6 && RankOfSquare(to) == 4)) {
                special = MoveFlag::kDoubleStep;
            }
            break;
        default:
            break;
        }
        // Castling keeps captured at 0, so UndoMove leaves the king's target square empty. The
        // corrected target is not read for a capture either.
        if (!(special & MoveFlag::kCastlingMask)) {
            captured = position.board[to];
            if (captured != 0) {
                special |= MoveFlag::kCapture;
            } else if (special & MoveFlag::kEnPassant) {
                // The target is empty, so the victim is derived: flipping the colour bit of the
                // moving pawn gives the pawn UndoMove has to restore. The kCapture flag is not set
                // in this case.
                captured = piece ^ Piece::kBlack;
            }
        }
    } else if (from == to && from != 0 && from < 64 &&
               position.GetVariant() == Variant::kChess960) {
        // In Chess960 equal squares name the king's castling target: 16 is c1, 48 g1, 23 c8 and 55
        // g8. The king may start elsewhere, so the piece is set from the target and not read from
        // the board.
        switch (to) {
        case 16:
            special = Castling::kWhiteLong;
            piece = Piece::kKing;
            break;
        case 48:
            special = Castling::kWhiteShort;
            piece = Piece::kKing;
            break;
        case 23:
            special = Castling::kBlackLong;
            piece = Piece::kKing + Piece::kBlack;
            break;
        case 55:
            special = Castling::kBlackShort;
            piece = Piece::kKing + Piece::kBlack;
            break;
        default:
            break;
        }
    }
    // Clears a leftover promotion kind, so a move that does not promote has the same bytes
    // whatever its caller put there.
    if (!(special & MoveFlag::kPromotion))
        move.promotion = 0;
    move.to = static_cast<std::uint8_t>(to);
    move.special = special;
    move.piece = piece;
    move.captured = captured;
}

} // namespace

void ChessPosition::CompleteMove(const ChessPosition& position, Move& move) {
    CompleteRecord(position, move);
    move.completed = 1;
}

void ChessPosition::CompleteMove(const ChessPosition& position, MoveNode& node) {
    CompleteRecord(position, node);
    // UndoMove copies these two back, so the node must be completed before it is played and
    // against the very position it is played on.
    node.oldEnPassant = position.enPassantFile;
    node.oldCastling = position.castlingRights;
    // Completed against this position, the node may not be the move whose check was known.
    node.SetCheckState(MoveNode::CheckState::kUnknown);
}

// ---------------------------------------------------------------------------------------------
// Free functions

Position* CreatePosition(int variant) {
    // An unknown variant number ends in the default branch and gives a classical position, not
    // null.
    switch (variant) {
    case Variant::kGiveaway:
        return NewGiveawayPosition();
    case Variant::kChess960:
        return NewChess960Position();
    case Variant::kOukChatrang:
        return NewOukChatrangPosition();
    case Variant::kTwinChess:
        return NewTwinChessPosition();
    case Variant::kIllegal:
        return NewIllegalChessPosition();
    default:
        return NewClassicalPosition();
    }
}

ChessPosition* AssignPosition(ChessPosition*& holder, const ChessPosition& source) {
    // Reuses the held object when the variants match, which avoids an allocation. A source that is
    // the held object itself takes this path too and so is never deleted below.
    if (holder != nullptr && holder->GetVariant() == source.GetVariant()) {
        holder->AssignChess(source);
        return holder;
    }
    // The holder owns its position, so pointers to the old one end here; deleting null does
    // nothing. The caller's holder is updated in place, and the result is the same pointer.
    delete holder;
    holder = source.CloneChess();
    return holder;
}

Position* AssignPosition(Position*& holder, const Position& source) {
    // Follows the same reuse and ownership rule as the chess form, but copies through Assign and
    // Clone, so it also serves positions that are not chess.
    if (holder != nullptr && holder->GetVariant() == source.GetVariant()) {
        holder->Assign(source);
        return holder;
    }
    delete holder;
    holder = source.Clone();
    return holder;
}

int MaterialBalance(const ChessPosition& position) {
    int balance = 0;
    for (int square = 0; square < 64; ++square) {
        if (position.board[square] != 0)
            balance += position.GetSignedValue(position.board[square]);
    }
    // The sum counts White's men as positive, so it is negated for Black to give the view of the
    // side to move: a rook ahead is 500 when that side moves and -500 when the other does.
    return position.sideToMove == kBlack ? -balance : balance;
}

int CountMaterial(const ChessPosition& position, int colour, bool withPawns) {
    int material = 0;
    for (int square = 0; square < 64; ++square) {
        const int code = position.board[square];
        if (code == 0 || Piece::ColourOf(code) != colour)
            continue;
        if (!withPawns && Piece::KindOf(code) == Piece::kPawn)
            continue;
        // The king's value counts too: with the values of kPositionPieceValues a full set gives
        // 15000 + 900 + 1300 + 1000 + 800 = 19000, or 18200 without pawns.
        material += position.GetPieceValue(Piece::KindOf(code));
    }
    return material;
}

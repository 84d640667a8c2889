/*
 * Plays, takes back and tests moves of Cambodian chess on a board whose square index is file * 8 +
 * rank. DoMove and MakeMove both move the piece through PlayPiece, which keeps the stored king
 * squares and the first-move rights in step with the board, while UndoMove puts the old rights
 * back from the node. The check tests read the stored king squares instead of searching the board,
 * so code that changes the board must keep them right. IsKingSafeAfter joins the attack test with
 * CanCastle, which guards the special first moves.
 */
#include "app/chess/oukchatrangposition.h"

#include <new>

#include "app/chess/attacktests.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/retractlist.h"

namespace {

// Bit 8 marks a black piece and the low three bits give the kind, so the black Met is 2 | 8 = 10.
constexpr std::uint8_t kWhiteKing = 1, kWhiteMet = 2, kBlackKing = 9, kBlackMet = 10;
constexpr int kD1 = 24, kE1 = 32, kD8 = 31, kE8 = 39;

bool IsLeapTarget(int target, const int (&squares)[4]) {
    for (int square : squares) {
        if (square == target)
            return true;
    }
    return false;
}

} // namespace

OukChatrangPosition::OukChatrangPosition() {
    board.SetStart(Variant::kOukChatrang);
    whiteKingSquare = kD1;
    blackKingSquare = kE8;
}

// Answers null when the memory cannot be had; the stacks that keep copies test for this.
Position* OukChatrangPosition::Clone() const {
    return new (std::nothrow) OukChatrangPosition(*this);
}

ChessPosition* OukChatrangPosition::CloneChess() const {
    return new (std::nothrow) OukChatrangPosition(*this);
}

MoveList* OukChatrangPosition::NewMoveList(bool fill, bool legalOnly) const {
    auto* list = new OukChatrangMoveList;
    if (fill)
        list->Generate(*this, legalOnly);
    return list;
}

RetractList* OukChatrangPosition::NewRetractList(bool fill, int option) const {
    auto* list = new OukChatrangRetractList;
    if (fill)
        list->Generate(*this, option);
    return list;
}

bool OukChatrangPosition::IsValidSetup() const {
    int counts[16] = {};
    // File and rank loops rather than one square loop with `square & 7`: Debian's clang 14
    // at -O2 compiles that rank test of a loop that may leave early as if the square itself
    // were the rank, and refused the start position.
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank) {
            const int code = board[MakeSquare(file, rank)];
            if (code > 15)
                return false;
            ++counts[code];
            // A white pawn on rank 6 or beyond would already have become a Met; the next test is
            // its mirror image for Black on ranks 3 to 1.
            if (code == 6 && rank >= 5)
                return false;
            if (code == 14 && rank <= 2)
                return false;
        }
    }
    // At most 32 pieces means at least 32 empty squares; codes 7, 8 and 15 stand for no piece
    // here.
    if (counts[0] < 32 || counts[1] != 1 || counts[9] != 1 || counts[7] || counts[8] || counts[15])
        return false;
    for (int colour = 0; colour < 2; ++colour) {
        const int* c = counts + colour * 8;
        const int queens = c[2], knights = c[3], bishops = c[4], rooks = c[5], pawns = c[6];
        // Each promotion turns a pawn into a Met, so pawns and Mets together cannot exceed the 8 +
        // 1 of the start. The last sum leaves out the king, hence 15 and not 16.
        if (knights > 2 || bishops > 2 || rooks > 2 || pawns > 8 || pawns + queens > 9 ||
            pawns + queens + rooks + bishops + knights > 15)
            return false;
    }
    // The kings are looked up on the board, so the result does not depend on the stored king
    // squares.
    int kings[2] = {0, 0};
    for (int square = 0; square < 64; ++square) {
        if (board[square] == kWhiteKing)
            kings[0] = square;
        if (board[square] == kBlackKing)
            kings[1] = square;
    }
    // The side that has just moved may not have left its king attacked; the side to move may be in
    // check.
    const int other = 1 - sideToMove;
    return !IsSquareAttackedOuk(board, kings[other], other == 0, castlingRights);
}

void OukChatrangPosition::PlayPiece(int from, int to, int promotion) {
    const std::uint8_t piece = board[from];
    board[to] = piece;
    board[from] = 0;
    if ((piece & 7) == 6 && promotion != 0)
        board[to] = static_cast<std::uint8_t>(promotion | (piece & 8));
    if ((piece & 7) == 1)
        ((piece & 8) ? blackKingSquare : whiteKingSquare) = static_cast<std::uint8_t>(to);
    // Both squares count: leaving a start square ends the right of the piece there, and so does a
    // capture on it. A rook taking on e1 applies mask 11, which clears bit 4, the white Met's
    // double step.
    castlingRights &= FirstMoveMaskOf(from) & FirstMoveMaskOf(to);
}

// A pawn reaching rank 3 or 6 always becomes a Met.
void OukChatrangPosition::MakeMove(int from, int to, int) {
    enPassantFile = 0;
    if (from != to && from < 64 && to < 64) {
        // The promotion is decided before PlayPiece runs, because IsPromotion reads the pawn from
        // its old square.
        const bool promotes = (board[from] & 7) == 6 && IsPromotion(from, to);
        PlayPiece(from, to, promotes ? GetForcedPromotionKind() : 0);
    }
    // A null move skips the board change but still passes the turn and counts as a ply.
    ToggleSideToMove();
    ++plyCount;
}

void OukChatrangPosition::DoMove(const MoveNode& node) {
    enPassantFile = 0;
    if (node.IsRealMove(board.squares))
        PlayPiece(node.from, node.to, (node.special & MoveFlag::kPromotion) ? node.promotion : 0);
    ToggleSideToMove();
    ++plyCount;
}

// The captured piece, old rights and old en passant file come from the node. DoMove stores none of
// them, so the node must already hold the values from before the move.
void OukChatrangPosition::UndoMove(const MoveNode& node) {
    const int from = node.from;
    const int to = node.to;
    if (from != to && from < 64 && to < 64) {
        std::uint8_t piece = board[to];
        // The piece on the target square is the promoted one, so the pawn is rebuilt with its
        // colour: a black Met, 10, gives 6 | 8 = 14.
        if (node.special & MoveFlag::kPromotion)
            piece = static_cast<std::uint8_t>(6 | (piece & 8));
        board[from] = piece;
        board[to] = node.captured;
        if ((piece & 7) == 1)
            ((piece & 8) ? blackKingSquare : whiteKingSquare) = static_cast<std::uint8_t>(from);
    }
    castlingRights = node.oldCastling;
    enPassantFile = node.oldEnPassant;
    ToggleSideToMove();
    --plyCount;
}

void OukChatrangPosition::SetStartPosition() {
    ChessPosition::SetStartPosition();
    whiteKingSquare = kD1;
    blackKingSquare = kE8;
}

ClassicalPosition* OukChatrangPosition::ToClassical() const {
    return nullptr;
}

bool OukChatrangPosition::IsInCheck() const {
    const int king = sideToMove == 0 ? whiteKingSquare : blackKingSquare;
    return IsSquareAttackedOuk(board, king, sideToMove == 0, castlingRights);
}

bool OukChatrangPosition::IsDoubleCheck() const {
    const int king = sideToMove == 0 ? whiteKingSquare : blackKingSquare;
    return CountAttackersOuk(board, king, sideToMove == 0, castlingRights) > 1;
}

// Asked after a move, this tells whether the mover left its own king attacked, since the turn has
// already passed.
bool OukChatrangPosition::IsOpponentInCheck() const {
    const int king = sideToMove == 0 ? blackKingSquare : whiteKingSquare;
    return IsSquareAttackedOuk(board, king, sideToMove == 1, castlingRights);
}

bool OukChatrangPosition::IsPromotion(int from, int to) const {
    if (from >= 64 || to >= 64 || (board[from] & 7) != 6)
        return false;
    // The low three bits are the rank counted from 0, so e3 = 34 gives 2. The colour of the pawn
    // is not looked at.
    const int rank = to & 7;
    return rank == 2 || rank == 5;
}

bool OukChatrangPosition::IsPromotionKind(int kind) const {
    return kind == 2;
}

int OukChatrangPosition::GetPromotionKinds() const {
    return 4;
}

std::uint8_t OukChatrangPosition::GetForcedPromotionKind() const {
    return 2;
}

bool OukChatrangPosition::IsSlidingKind(int piece) const {
    return (piece & 7) == 5;
}

void OukChatrangPosition::MirrorColours() {
    ToggleSideToMove();
    // Each right passes to the other colour: bits 1 and 4 move up to 2 and 8, and bits 2 and 8
    // move down to 1 and 4.
    castlingRights =
        static_cast<std::uint8_t>(((castlingRights & 5) << 1) | ((castlingRights >> 1) & 5));
    const Board old = board;
    for (int s = 0; s < 64; ++s) {
        // Reading from 63 - s turns the board by 180 degrees, so d1 (24) and e8 (39) change
        // places, and ^ 8 changes the colour. Empty squares are left out, or they would become
        // code 8.
        const std::uint8_t piece = old[63 - s];
        board[s] = piece == 0 ? 0 : static_cast<std::uint8_t>(piece ^ 8);
    }
    const std::uint8_t white = whiteKingSquare;
    whiteKingSquare = static_cast<std::uint8_t>(blackKingSquare ^ 63);
    blackKingSquare = static_cast<std::uint8_t>(white ^ 63);
}

int OukChatrangPosition::Normalize() {
    int flags = 0;
    // The position is turned so that White is to move before the base class continues.
    if (sideToMove == 1) {
        MirrorColours();
        flags = 17;
    }
    return flags | ChessPosition::Normalize();
}

void OukChatrangPosition::SetCastlingFromBoard() {
    castlingRights = 0;
    if (board[kD1] == kWhiteKing)
        castlingRights |= 1;
    if (board[kE8] == kBlackKing)
        castlingRights |= 2;
    if (board[kE1] == kWhiteMet)
        castlingRights |= 4;
    if (board[kD8] == kBlackMet)
        castlingRights |= 8;
}

// Unlike SetCastlingFromBoard this grants nothing: a right that was lost stays lost even when the
// piece stands on its start square again.
void OukChatrangPosition::DropImpossibleCastling() {
    if (board[kD1] != kWhiteKing)
        castlingRights &= ~1;
    if (board[kE8] != kBlackKing)
        castlingRights &= ~2;
    if (board[kE1] != kWhiteMet)
        castlingRights &= ~4;
    if (board[kD8] != kBlackMet)
        castlingRights &= ~8;
}

int OukChatrangPosition::GetPieceValue(int kind) const {
    static constexpr int kValues[8] = {0, 15000, 175, 300, 225, 500, 100, 0};
    // The mask drops the colour bit, so a black rook, 13, is looked up as 5 and gives 500.
    return kValues[kind & 7];
}

void OukChatrangPosition::GetCastlingRookMove(Move&, Move&) const {}

// Tries the move on a copy of the board, so the position itself stays unchanged. It does not test
// whether the piece can move that way, except that the special first moves need their right.
bool OukChatrangPosition::IsKingSafeAfter(int from, int to, int) const {
    if (from == to)
        return true;
    if ((board[to] & 7) == 1)
        return false;
    Board after = board;
    const std::uint8_t piece = after[from];
    after[to] = piece;
    after[from] = 0;
    int king = sideToMove == 0 ? whiteKingSquare : blackKingSquare;
    // The stored square is where the king came from, so a king move must be tested on its target.
    if ((piece & 7) == 1)
        king = to;
    if (IsSquareAttackedOuk(after, king, sideToMove == 0, castlingRights))
        return false;
    static constexpr int kWhiteLeaps[4] = {9, 18, 34, 41};  // b2, c3, e3, f2
    static constexpr int kBlackLeaps[4] = {22, 29, 45, 54}; // c7, d6, f6, g7
    // These targets lie beyond a king's single step, so reaching them from the start square can
    // only be the first-move leap.
    if (piece == kWhiteKing && from == kD1 && IsLeapTarget(to, kWhiteLeaps))
        return CanCastle(1);
    if (piece == kBlackKing && from == kE8 && IsLeapTarget(to, kBlackLeaps))
        return CanCastle(2);
    if (piece == kWhiteMet && from == kE1 && to == 34)
        return CanCastle(4);
    if (piece == kBlackMet && from == kD8 && to == 29)
        return CanCastle(8);
    return true;
}

// Expects a single right bit; a combination such as 3 ends in the default case and answers false.
bool OukChatrangPosition::CanCastle(int kind) const {
    if ((castlingRights & kind) == 0)
        return false;
    switch (kind) {
    case 1:
        // The king may not leap out of check, while the Mets below need only stand on their start
        // squares.
        return board[kD1] == kWhiteKing && !IsSquareAttackedOuk(board, kD1, true, castlingRights);
    case 2:
        return board[kE8] == kBlackKing && !IsSquareAttackedOuk(board, kE8, false, castlingRights);
    case 4:
        return board[kE1] == kWhiteMet;
    case 8:
        return board[kD8] == kBlackMet;
    default:
        return false;
    }
}

// Each mask is 15 without the bit of the piece that starts there, for example 15 - 1 = 14 for d1.
std::uint8_t OukChatrangPosition::FirstMoveMaskOf(int square) {
    switch (square) {
    case kD1:
        return 14;
    case kE8:
        return 13;
    case kE1:
        return 11;
    case kD8:
        return 7;
    default:
        return 15;
    }
}

Position* NewOukChatrangPosition() {
    return new OukChatrangPosition;
}

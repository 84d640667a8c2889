/*
 * Answers attack questions in two directions: from a piece out to the squares it reaches, and from
 * a square back to the pieces that reach it. DirectAttacksPtr picks the table for the variant and
 * splits piece codes into colour and kind; the table then walks step lists over its cloned board.
 * Squares are numbered file by file, so a1 is 0, a8 is 7 and e1 is 32, and bit n of a Bitboard
 * stands for square n. Pins are not considered except in MoveTargets, which goes by legal moves.
 */
#include "app/chess/directattacks.h"

#include <memory>

#include "app/chess/attacktests.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"

namespace {

// The low three bits of a piece code; bit 8 marks black, so a black rook is 13.
constexpr int kKing = 1, kQueen = 2, kKnight = 3, kBishop = 4, kRook = 5, kPawn = 6;

constexpr Bitboard Bit(int square) {
    return Bitboard{1} << square;
}

Bitboard StepSquares(int square, const BoardStep* steps, int count) {
    Bitboard set = 0;
    for (int i = 0; i < count; ++i) {
        // The test has to come before the delta is added, because the resulting number cannot
        // reveal a wrap: one step up from a8 (7) would give 8, which is b1.
        if (StepStaysOnBoard(square, steps[i]))
            set |= Bit(square + steps[i].delta);
    }
    return set;
}

} // namespace

DirectAttacksImpl::DirectAttacksImpl(const Position& source) : position(source.Clone()) {}

// Defined here because destroying the unique_ptr needs the complete Position class, which the
// header only declares.
DirectAttacksImpl::~DirectAttacksImpl() = default;

std::uint8_t DirectAttacksImpl::PieceAt(int square) const {
    return position->GetBoard()[square];
}

Bitboard DirectAttacksImpl::Slide(int square, const BoardStep* steps, int count) const {
    Bitboard set = 0;
    for (int i = 0; i < count; ++i) {
        for (int s = square; StepStaysOnBoard(s, steps[i]);) {
            s += steps[i].delta;
            // Set before the occupancy test, so the blocker's square is included whatever its
            // colour. The start square is never tested, so the sliding piece does not block
            // itself.
            set |= Bit(s);
            if (PieceAt(s) != 0)
                break;
        }
    }
    return set;
}

Bitboard DirectAttacksImpl::FirstPieces(int square, const BoardStep* steps, int count, int codeA,
                                        int codeB) const {
    Bitboard set = 0;
    for (int i = 0; i < count; ++i) {
        for (int s = square; StepStaysOnBoard(s, steps[i]);) {
            s += steps[i].delta;
            const std::uint8_t piece = PieceAt(s);
            // The step is already taken, so continue looks at the next square of the same line.
            // The first piece met ends the line whether or not it matches.
            if (piece == 0)
                continue;
            if (piece == codeA || piece == codeB)
                set |= Bit(s);
            break;
        }
    }
    return set;
}

Bitboard DirectAttacksImpl::StepPieces(int square, const BoardStep* steps, int count,
                                       int code) const {
    Bitboard set = 0;
    for (int i = 0; i < count; ++i) {
        if (StepStaysOnBoard(square, steps[i]) && PieceAt(square + steps[i].delta) == code)
            set |= Bit(square + steps[i].delta);
    }
    return set;
}

Bitboard ChessDirectAttacks::PawnAttacks(int square, int colour) const {
    return StepSquares(square, colour == 0 ? Steps::kWhitePawnCapture : Steps::kBlackPawnCapture,
                       2);
}

Bitboard ChessDirectAttacks::KnightAttacks(int square) const {
    return StepSquares(square, Steps::kKnight, 8);
}

Bitboard ChessDirectAttacks::BishopAttacks(int square, int) const {
    return Slide(square, Steps::kDiagonal, 4);
}

Bitboard ChessDirectAttacks::RookAttacks(int square) const {
    return Slide(square, Steps::kOrthogonal, 4);
}

Bitboard ChessDirectAttacks::QueenAttacks(int square) const {
    return RookAttacks(square) | BishopAttacks(square, 0);
}

Bitboard ChessDirectAttacks::KingAttacks(int square) const {
    return StepSquares(square, Steps::kKing, 8);
}

// Searches backwards: the source steps lead from the attacked square to where a pawn of the colour
// would have to stand, holding code 6 for white or 14 for black.
Bitboard ChessDirectAttacks::PawnAttackers(int square, int colour) const {
    return StepPieces(square, colour == 0 ? Steps::kWhitePawnSource : Steps::kBlackPawnSource, 2,
                      colour + kPawn);
}

Bitboard ChessDirectAttacks::KnightAttackers(int square, int colour) const {
    return StepPieces(square, Steps::kKnight, 8, colour + kKnight);
}

Bitboard ChessDirectAttacks::KingAttackers(int square, int colour) const {
    return StepPieces(square, Steps::kKing, 8, colour + kKing);
}

Bitboard ChessDirectAttacks::RookQueenAttackers(int square, int colour) const {
    return FirstPieces(square, Steps::kOrthogonal, 4, colour + kRook, colour + kQueen);
}

Bitboard ChessDirectAttacks::BishopQueenAttackers(int square, int colour) const {
    return FirstPieces(square, Steps::kDiagonal, 4, colour + kBishop, colour + kQueen);
}

// Cambodian chess.

std::uint8_t OukChatrangDirectAttacks::FirstMoveRights() const {
    // The cast relies on CreateDirectAttacks choosing this class only for variant 3. The castling
    // byte serves here as first-move flags: 1 and 2 for the white and black king, 4 and 8 for the
    // white and black Met.
    return static_cast<const ChessPosition&>(GetPosition()).castlingRights;
}

Bitboard OukChatrangDirectAttacks::BishopAttacks(int square, int colour) const {
    const BoardStep forward = colour == 0 ? Steps::kWhiteForward : Steps::kBlackForward;
    return StepSquares(square, Steps::kDiagonal, 4) | StepSquares(square, &forward, 1);
}

Bitboard OukChatrangDirectAttacks::QueenAttacks(int square) const {
    return StepSquares(square, Steps::kDiagonal, 4);
}

Bitboard OukChatrangDirectAttacks::RookQueenAttackers(int square, int colour) const {
    // The Met does not slide along lines, so the rook's code fills both slots.
    return FirstPieces(square, Steps::kOrthogonal, 4, colour + kRook, colour + kRook);
}

Bitboard OukChatrangDirectAttacks::BishopQueenAttackers(int square, int colour) const {
    Bitboard set = StepPieces(square, Steps::kDiagonal, 4, colour + kBishop) |
                   StepPieces(square, Steps::kDiagonal, 4, colour + kQueen);
    // A Khon also attacks the square straight ahead of it.
    const BoardStep behind = colour == 0 ? Steps::kBlackForward : Steps::kWhiteForward;
    // Seen from the attacked square the Khon stands one step back, which is why a white Khon is
    // sought with black's forward step.
    set |= StepPieces(square, &behind, 1, colour + kBishop);
    const std::uint8_t rights = FirstMoveRights();
    // The black Met's first move goes two squares straight ahead, from d8 (31) to d6 (29). It
    // counts only while d7 (30) is empty and its flag is still set.
    if (colour == 8 && square == 29 && PieceAt(30) == 0 && PieceAt(31) == 8 + kQueen &&
        (rights & 8))
        set |= Bit(31);
    // The white counterpart runs from e1 (32) over e2 (33) to e3 (34).
    if (colour == 0 && square == 34 && PieceAt(33) == 0 && PieceAt(32) == kQueen && (rights & 4))
        set |= Bit(32);
    return set;
}

Bitboard OukChatrangDirectAttacks::KingAttackers(int square, int colour) const {
    Bitboard set = ChessDirectAttacks::KingAttackers(square, colour);
    // The kings do not face each other: white starts on d1 (24), black on e8 (39).
    const int start = colour == 0 ? 24 : 39;
    const int right = colour == 0 ? 1 : 2;
    if (square == start || PieceAt(start) != colour + kKing || (FirstMoveRights() & right) == 0)
        return set;
    // The king's first-move jump is left out while its start square is reported as attacked; the
    // ordinary one-step attacks found above still count.
    if (IsSquareAttackedOuk(GetPosition().GetBoard(), start, colour == 0, FirstMoveRights()))
        return set;
    // The jump has a knight's shape, so a king on d1 (24) also attacks b2 (9), for example.
    if (StepSquares(start, Steps::kKnight, 8) & Bit(square))
        set |= Bit(start);
    return set;
}

DirectAttacksImpl* CreateDirectAttacks(const Position& position) {
    if (position.GetVariant() == 3)
        return new OukChatrangDirectAttacks(position);
    return new ChessDirectAttacks(position);
}

DirectAttacksPtr::DirectAttacksPtr(const Position& position)
    : impl(CreateDirectAttacks(position)) {}

Bitboard DirectAttacksPtr::PieceAttacks(int piece, int square) const {
    const int colour = piece & 8;
    // Splits the code: 13 gives colour 8 and kind 5, a black rook. An empty square has kind 0 and
    // falls to the default.
    switch (piece & 7) {
    case kKing:
        return impl->KingAttacks(square);
    case kQueen:
        return impl->QueenAttacks(square);
    case kKnight:
        return impl->KnightAttacks(square);
    case kBishop:
        return impl->BishopAttacks(square, colour);
    case kRook:
        return impl->RookAttacks(square);
    case kPawn:
        return impl->PawnAttacks(square, colour);
    default:
        return 0;
    }
}

Bitboard DirectAttacksPtr::AttacksFrom(int square) const {
    return PieceAttacks(impl->GetPosition().GetBoard()[square], square);
}

Bitboard DirectAttacksPtr::SideAttacks(int side) const {
    Bitboard set = 0;
    const Board& board = impl->GetPosition().GetBoard();
    for (int s = 0; s < 64; ++s) {
        // The shift turns the colour bit into a side number. Empty squares need their own test,
        // since code 0 would otherwise pass as white.
        if (board[s] != 0 && (board[s] >> 3) == side)
            set |= PieceAttacks(board[s], s);
    }
    return set;
}

Bitboard DirectAttacksPtr::AllAttackers(int square, int side) const {
    const int colour = side * 8;
    // Each call covers different piece kinds, and a queen is found by either the line or the
    // diagonal search, so the union holds one bit per attacker.
    return impl->PawnAttackers(square, colour) | impl->KnightAttackers(square, colour) |
           impl->BishopQueenAttackers(square, colour) | impl->RookQueenAttackers(square, colour) |
           impl->KingAttackers(square, colour);
}

Bitboard DirectAttacksPtr::AttackersOfSide(int side) const {
    Bitboard set = 0;
    const Board& board = impl->GetPosition().GetBoard();
    for (int s = 0; s < 64; ++s) {
        // An enemy piece attacking several of the side's pieces still appears once, because the
        // sets are merged.
        if (board[s] != 0 && (board[s] >> 3) == side)
            set |= AllAttackers(s, 1 - side);
    }
    return set;
}

void DirectAttacksPtr::CountAttackers(int side, Bitboard squares, int counts[64]) const {
    // All 64 entries are written, so the caller need not clear the array first.
    for (int s = 0; s < 64; ++s)
        counts[s] = (squares & Bit(s)) ? CountBits64(AllAttackers(s, side)) : 0;
}

void DirectAttacksPtr::MoveTargets(int square, SquareArray& list) const {
    // Builds the whole legal move list on every call and then filters it by origin, so asking for
    // many squares repeats that work.
    const std::unique_ptr<MoveList> moves(impl->GetPosition().NewMoveList(true, true));
    if (moves == nullptr)
        return;
    // New targets go after those already in the list, and the capacity test stops the loop before
    // a write past the array.
    for (int i = 0; i < moves->GetCount() && list.count < SquareArray::kCapacity; ++i) {
        if (moves->At(i).from == square)
            list.squares[list.count++] = moves->At(i).to;
    }
}

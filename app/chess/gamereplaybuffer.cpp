/*
 * Turns a start position and a run of moves into per-side byte blocks, where block n describes the
 * board after n moves and moves[n] is the move that led to it. Start must come first: it fills
 * block 0 from the board, and AddMove then copies the newest block forward and changes just the
 * bits, counts and material the move touches. ReplayTo serves callers who need a full position and
 * rebuilds one from the same move records. Recording works only in state kReady, so after a failed
 * allocation or after Free, Start and AddMove do nothing.
 */
#include "app/chess/gamereplaybuffer.h"

#include <cstring>
#include <new>

#include "app/chess/board.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"

namespace {

// Piece block layout: bytes 8 * kind .. 8 * kind + 7 the set of that kind, byte 56 + kind its
// count, byte 63 the material of the side's pieces other than pawns.
constexpr int kCountOffset = 56;
constexpr int kMaterialOffset = 63;
// Pawn block layout: bytes 0-7 the pawn set, byte 8 the pawn count.
constexpr int kPawnCountOffset = 8;

// Byte 0 holds squares 0-7 and ends up in the low bits, so bit n of the result is square n,
// matching SetBit. Building it by shifts keeps this independent of the machine's byte order.
Bitboard LoadSet(const std::uint8_t* bytes) {
    Bitboard set = 0;
    for (int i = 7; i >= 0; --i)
        set = (set << 8) | bytes[i];
    return set;
}

void SetBit(std::uint8_t* bytes, int square, bool on) {
    // Eight squares share a byte: square 28 is bit 4 of byte 3.
    const std::uint8_t bit = static_cast<std::uint8_t>(1 << (square & 7));
    if (on) {
        bytes[square >> 3] |= bit;
    } else {
        bytes[square >> 3] &= static_cast<std::uint8_t>(~bit);
    }
}

} // namespace

GameReplayBuffer::GameReplayBuffer() {
    Init();
}

GameReplayBuffer::GameReplayBuffer(const Position& position, const MoveLine& line) {
    Init();
    Fill(position, line);
}

GameReplayBuffer::~GameReplayBuffer() {
    Free();
}

void GameReplayBuffer::Init() {
    startPosition = nullptr;
    workPosition = nullptr;
    workPly = -1;
    recordedCount = 0;
    reserved = 0;
    state = kIncomplete;
    for (int side = 0; side < 2; ++side) {
        // The trailing parentheses zero the blocks, and nothrow yields null on failure. The early
        // return then leaves the state at kIncomplete, with the arrays obtained so far kept for
        // Free to delete.
        pieceBlocks[side] = new (std::nothrow) std::uint8_t[kMaxPlies * kPieceBlockSize]();
        if (pieceBlocks[side] == nullptr)
            return;
        pawnBlocks[side] = new (std::nothrow) std::uint8_t[kMaxPlies * kPawnBlockSize]();
        if (pawnBlocks[side] == nullptr)
            return;
    }
    state = kReady;
}

void GameReplayBuffer::Free() {
    delete startPosition;
    delete workPosition;
    startPosition = nullptr;
    workPosition = nullptr;
    for (int side = 0; side < 2; ++side) {
        delete[] pieceBlocks[side];
        delete[] pawnBlocks[side];
        // Nulled so that the destructor's Free after an explicit one has nothing left to delete.
        pieceBlocks[side] = nullptr;
        pawnBlocks[side] = nullptr;
    }
    state = kFreed;
}

const std::uint8_t* GameReplayBuffer::PieceBlock(int side, int ply) const {
    return pieceBlocks[side] + ply * kPieceBlockSize;
}

const std::uint8_t* GameReplayBuffer::PawnBlock(int side, int ply) const {
    return pawnBlocks[side] + ply * kPawnBlockSize;
}

Bitboard GameReplayBuffer::PieceSet(int side, int kind, int ply) const {
    if (kind == Piece::kPawn)
        return LoadSet(PawnBlock(side, ply));
    return LoadSet(PieceBlock(side, ply) + 8 * kind);
}

namespace {

// Adds (or removes) a piece of a kind on a square in the blocks of its side.
void EnterPiece(std::uint8_t* pieces, std::uint8_t* pawns, int kind, int square, bool add) {
    // Pawns have a block of their own, with a count but no material byte.
    if (kind == Piece::kPawn) {
        SetBit(pawns, square, add);
        pawns[kPawnCountOffset] =
            static_cast<std::uint8_t>(pawns[kPawnCountOffset] + (add ? 1 : -1));
        return;
    }
    // Only kinds 1-5 have a set in the piece block; kind 7, for example, would put its set at byte
    // 56, on top of the counts.
    if (kind < 1 || kind > 5)
        return;
    SetBit(pieces + 8 * kind, square, add);
    pieces[kCountOffset + kind] =
        static_cast<std::uint8_t>(pieces[kCountOffset + kind] + (add ? 1 : -1));
    // A full set of pieces gives 9 + 2*3 + 2*3 + 2*5 = 31, and losing the queen leaves 22.
    const int value = GameReplayBuffer::kMaterial[kind];
    pieces[kMaterialOffset] =
        static_cast<std::uint8_t>(pieces[kMaterialOffset] + (add ? value : -value));
}

// Moves a piece of a kind within its side's blocks.
void MovePiece(std::uint8_t* pieces, std::uint8_t* pawns, int kind, int from, int to) {
    std::uint8_t* set = kind == Piece::kPawn ? pawns : pieces + 8 * kind;
    if (kind < 1 || kind > 6)
        return;
    // Only the set changes, because moving a piece leaves its side's counts and material as they
    // were.
    SetBit(set, from, false);
    SetBit(set, to, true);
}

} // namespace

void GameReplayBuffer::Start(const Position& position) {
    if (state != kReady)
        return;
    AssignPosition(startPosition, position);
    // Makes the next ReplayTo reload its working position from the new start.
    workPly = -1;
    for (int side = 0; side < 2; ++side) {
        // EnterPiece adds to what a block already holds, so leftovers of an earlier game would be
        // counted in.
        std::memset(pieceBlocks[side], 0, kPieceBlockSize);
        std::memset(pawnBlocks[side], 0, kPawnBlockSize);
    }
    const Board& board = position.GetBoard();
    for (int square = 0; square < 64; ++square) {
        const int code = board[square];
        if (code == 0)
            continue;
        const int side = Piece::ColourOf(code);
        EnterPiece(pieceBlocks[side], pawnBlocks[side], Piece::KindOf(code), square, true);
    }
    // Slot 0 is the start, so the first move goes to slot 1; until it comes, block 1 repeats the
    // start.
    recordedCount = 1;
    for (int side = 0; side < 2; ++side) {
        std::memcpy(pieceBlocks[side] + kPieceBlockSize, pieceBlocks[side], kPieceBlockSize);
        std::memcpy(pawnBlocks[side] + kPawnBlockSize, pawnBlocks[side], kPawnBlockSize);
    }
}

void GameReplayBuffer::AddMove(const MoveNode& node, int side) {
    // A count of 0 means Start has not run, so there is no earlier block to copy from.
    if (state != kReady || recordedCount <= 0 || recordedCount >= kMaxPlies)
        return;
    const int ply = recordedCount;
    for (int s = 0; s < 2; ++s) {
        std::memcpy(pieceBlocks[s] + ply * kPieceBlockSize,
                    pieceBlocks[s] + (ply - 1) * kPieceBlockSize, kPieceBlockSize);
        std::memcpy(pawnBlocks[s] + ply * kPawnBlockSize,
                    pawnBlocks[s] + (ply - 1) * kPawnBlockSize, kPawnBlockSize);
    }
    std::uint8_t* record = moves[ply];
    record[0] = node.from;
    record[1] = node.to;
    record[2] = node.special;
    record[3] = node.promotion;
    record[4] = node.piece;
    record[5] = node.captured;

    side &= 1;
    std::uint8_t* pieces = pieceBlocks[side] + ply * kPieceBlockSize;
    std::uint8_t* pawns = pawnBlocks[side] + ply * kPawnBlockSize;
    const int from = node.from;
    const int to = node.to;
    const int castling = node.special & 15;
    // Any other move with equal squares leaves the copied blocks as they are, yet it still takes a
    // ply of its own.
    if (from == to && from != 0) {
        // Chess960 castling, coded as the king's destination twice.
        const auto* chess = dynamic_cast<const ChessPosition*>(startPosition);
        const bool isCastling = castling == 1 || castling == 2 || castling == 4 || castling == 8;
        if (isCastling && node.special != MoveFlag::kNullMove && chess != nullptr &&
            chess->GetVariant() == Variant::kChess960) {
            std::uint8_t king, rook;
            const bool white = castling <= 2;
            const bool isLong = castling == 1 || castling == 4;
            if (white) {
                chess->GetWhiteKingStart(king);
                isLong ? chess->GetWhiteLongRookStart(rook) : chess->GetWhiteShortRookStart(rook);
            } else {
                chess->GetBlackKingStart(king);
                isLong ? chess->GetBlackLongRookStart(rook) : chess->GetBlackShortRookStart(rook);
            }
            const int kingTo = to;
            // A square is file * 8 + rank, so 8 is one file. White castling long has the king on
            // 16 (c1) and the rook on 24 (d1); castling short, they are on 48 (g1) and 40 (f1).
            const int rookTo = isLong ? kingTo + 8 : kingTo - 8;
            // Both leave first, then both arrive, so that crossing paths keep both pieces.
            SetBit(pieces + 8 * Piece::kKing, king, false);
            SetBit(pieces + 8 * Piece::kRook, rook, false);
            SetBit(pieces + 8 * Piece::kKing, kingTo, true);
            SetBit(pieces + 8 * Piece::kRook, rookTo, true);
        }
    } else if (from != to && from < 64 && to < 64) {
        const int kind = Piece::KindOf(node.piece);
        MovePiece(pieces, pawns, kind, from, to);
        if (node.captured != 0) {
            const int other = 1 - side;
            const int capturedKind = Piece::KindOf(node.captured);
            // A pawn taken en passant stands on the destination's file and the mover's starting
            // rank: e5 (36) takes d6 (29) gives 24 | 4 = 28, which is d5.
            const int square =
                (node.special & MoveFlag::kEnPassant) ? ((to & 56) | (from & 7)) : to;
            EnterPiece(pieceBlocks[other] + ply * kPieceBlockSize,
                       pawnBlocks[other] + ply * kPawnBlockSize, capturedKind, square, false);
        }
        if (node.special & MoveFlag::kPromotion) {
            // MovePiece has already put the pawn on the target square, so it is removed there,
            // which also lowers the pawn count, while the new piece raises its own count and the
            // material.
            EnterPiece(pieces, pawns, node.promotion, to, true);
            EnterPiece(pieces, pawns, Piece::kPawn, to, false);
        } else if (kind == Piece::kKing && castling != 0) {
            const int rank = to & 7;
            // The king has already moved above and only the rook is left: with the king on g1 (48)
            // it goes from h1 (56) to f1 (40).
            if (FileOfSquare(to) == 6) {
                MovePiece(pieces, pawns, Piece::kRook, MakeSquare(7, rank), MakeSquare(5, rank));
            } else {
                MovePiece(pieces, pawns, Piece::kRook, MakeSquare(0, rank), MakeSquare(3, rank));
            }
        }
    }
    if (recordedCount < kMaxPlies - 1)
        ++recordedCount;
}

void GameReplayBuffer::Fill(const Position& position, const MoveLine& line) {
    Start(position);
    int side = position.GetSideToMove();
    for (int ply = 0; ply < line.count; ++ply) {
        AddMove(line.nodes[ply], side);
        side = 1 - side;
    }
}

Position* GameReplayBuffer::ReplayTo(int ply) {
    if (startPosition == nullptr)
        return nullptr;
    // Asking beyond the end gives the last counted ply, and a negative ply ends up at the start
    // position.
    if (ply > recordedCount - 1)
        ply = recordedCount - 1;
    // Moves are only played forward: from ply 10, asking for 14 plays four more, while asking for
    // 9 starts over and plays nine.
    if (workPosition == nullptr || workPly < 0 || ply < workPly) {
        AssignPosition(workPosition, *startPosition);
        workPly = 0;
    }
    // When the start is not a ChessPosition no move is played and the copy of the start is
    // returned.
    auto* chess = dynamic_cast<ChessPosition*>(workPosition);
    while (chess != nullptr && workPly < ply) {
        ++workPly;
        const std::uint8_t* record = moves[workPly];
        chess->MakeMove(record[0], record[1], record[3]);
    }
    return workPosition;
}

int GameReplayBuffer::SideAt(int ply) const {
    const int start = startPosition != nullptr ? startPosition->GetSideToMove() : 0;
    // The side switches with each ply: with Black (1) to move at the start, ply 3 gives 1 - 1 = 0,
    // White. Without a start position White is assumed to begin.
    return (ply & 1) ? 1 - start : start;
}

void MoveRecordToNode(const std::uint8_t* record, MoveNode& node) {
    // The record's special, piece and captured bytes are dropped, so castling or en passant cannot
    // be told from the node's flags.
    node.Clear();
    node.from = record[0];
    node.to = record[1];
    node.promotion = record[3];
    node.special = 0;
    node.captured = 0;
    node.piece = 0;
    node.oldEnPassant = 0;
    node.oldCastling = 0;
    node.text[0] = '\0';
}

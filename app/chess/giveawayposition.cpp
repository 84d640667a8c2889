/*
 * Overrides the chess base class where giveaway rules differ: kind 1, the king, can be captured,
 * promoted to and held several times, and the three check queries answer false. Squares are
 * numbered file * 8 + rank, so a1 is 0 and h8 is 63; piece codes hold the kind in the low three
 * bits and black in bit 3. IsValidSetup counts material per side for SideWithinLimits, while
 * CanCastle and Normalize read the board directly.
 */
#include "app/chess/giveawayposition.h"

#include <algorithm>
#include <new>

#include "app/chess/movelist.h"
#include "app/chess/retractlist.h"

namespace {

// Piece counts of one side, kings counted like the other pieces.
struct SideCount {
    int kings = 0, queens = 0, knights = 0, bishops = 0, rooks = 0, pawns = 0;
    // Split of bishops by square colour; both are already included in bishops and must not be
    // added to the total again.
    int darkBishops = 0, lightBishops = 0;
};

bool SideWithinLimits(const SideCount& c) {
    const int p = c.pawns;
    // Each bound is eight pawns plus the side's starting number of that kind, because a further
    // piece must have used up a pawn: 7 pawns with 3 queens gives 10 and fails the limit of 9.
    if (p > 8 || p + c.kings > 9 || p + c.queens > 9 || p + c.knights > 10 || p + c.bishops > 10 ||
        p + c.rooks > 10 || p + c.darkBishops > 9 || p + c.lightBishops > 9)
        return false;
    if (c.kings + c.queens + c.knights + c.bishops + c.rooks + p > 16)
        return false;
    // Promotions to different kinds draw on the same eight pawns, which the separate bounds above
    // miss. With 6 pawns, 2 kings, 2 queens and 3 knights the sum is 6 + 1 + 1 + 1 = 9, so the
    // side is rejected. The test on kings keeps a side without one from gaining a spare pawn.
    const int budget = (c.kings < 2 ? p : p + c.kings - 1) + std::max(0, c.queens - 1) +
                       std::max(0, c.knights - 2) + std::max(0, c.bishops - 2) +
                       std::max(0, c.rooks - 2);
    return budget <= 8;
}

} // namespace

GiveawayPosition::GiveawayPosition() {
    board.SetStart(Variant::kGiveaway);
}

Position* GiveawayPosition::Clone() const {
    // A failed allocation gives null instead of an exception, so callers must test the result.
    return new (std::nothrow) GiveawayPosition(*this);
}

ChessPosition* GiveawayPosition::CloneChess() const {
    return new (std::nothrow) GiveawayPosition(*this);
}

MoveList* GiveawayPosition::NewMoveList(bool fill, bool legalOnly) const {
    auto* list = new GiveawayMoveList;
    if (fill)
        list->Generate(*this, legalOnly);
    return list;
}

RetractList* GiveawayPosition::NewRetractList(bool fill, int option) const {
    auto* list = new GiveawayRetractList;
    if (fill)
        list->Generate(*this, option);
    return list;
}

bool GiveawayPosition::IsNullMoveAllowed() const {
    return true;
}

bool GiveawayPosition::IsValidSetup() const {
    SideCount sides[2];
    int empty = 0;
    for (int s = 0; s < 64; ++s) {
        const int code = board[s];
        // These codes have no piece kind: 7 and 15 carry kind 7, and 8 is the black bit alone.
        // Rejecting them here also keeps code >> 3 within the two sides.
        if (code > 15 || code == 7 || code == 8 || code == 15)
            return false;
        if (code == 0) {
            ++empty;
            continue;
        }
        const int kind = code & 7;
        const int rank = s & 7;
        SideCount& c = sides[code >> 3];
        switch (kind) {
        case 1:
            ++c.kings;
            break;
        case 2:
            ++c.queens;
            break;
        case 3:
            ++c.knights;
            break;
        case 4:
            ++c.bishops;
            // File plus rank is even on dark squares: a1 gives 0, h1 gives 7 and is light.
            if (((s >> 3) + rank) % 2 == 0)
                ++c.darkBishops;
            else
                ++c.lightBishops;
            break;
        case 5:
            ++c.rooks;
            break;
        case 6:
            if (rank == 0 || rank == 7)
                return false;
            ++c.pawns;
            break;
        }
    }
    return empty >= 32 && SideWithinLimits(sides[0]) && SideWithinLimits(sides[1]);
}

ClassicalPosition* GiveawayPosition::ToClassical() const {
    return nullptr;
}

bool GiveawayPosition::IsInCheck() const {
    return false;
}

bool GiveawayPosition::IsDoubleCheck() const {
    return false;
}

bool GiveawayPosition::IsOpponentInCheck() const {
    return false;
}

bool GiveawayPosition::IsCapturableKind(int kind) const {
    return kind >= 1 && kind <= 6;
}

bool GiveawayPosition::IsPromotionKind(int kind) const {
    return kind >= 1 && kind <= 5;
}

int GiveawayPosition::GetPromotionKinds() const {
    // One bit per kind from 1 to 5: 2 + 4 + 8 + 16 + 32 = 62. It must agree with IsPromotionKind.
    return 62;
}

std::uint8_t GiveawayPosition::GetDefaultPromotionKind() const {
    return 1;
}

bool GiveawayPosition::AllowsSeveralKings() const {
    return true;
}

int GiveawayPosition::GetPieceValue(int kind) const {
    return kind == 1 ? 375 : ChessPosition::GetPieceValue(kind);
}

// Colour swap and en passant as in chess, then the reference square is the lowest square
// of the first piece code present in the order K k Q q R r B b N n P p.
int GiveawayPosition::Normalize() {
    // The result is a bit set of the transforms applied: 1 colours swapped, 2 files mirrored, 4
    // ranks mirrored, 8 files and ranks exchanged.
    int flags = 0;
    if (sideToMove == 1) {
        MirrorColours();
        flags = 1;
    }
    ValidateEnPassant();
    // Castling ties king and rooks to fixed squares, so a position with rights left keeps its
    // geometry.
    if (castlingRights != 0)
        return flags;
    static constexpr std::uint8_t kOrder[12] = {1, 9, 2, 10, 5, 13, 4, 12, 3, 11, 6, 14};
    int reference = -1;
    for (std::uint8_t code : kOrder) {
        for (int s = 0; s < 64 && reference < 0; ++s) {
            if (board[s] == code)
                reference = s;
        }
        if (reference >= 0)
            break;
    }
    if (reference < 0)
        return flags;
    // Pawns advance along a file in one direction, so with a pawn on the board only the file
    // mirror keeps the position equivalent.
    bool pawns = false;
    for (int s = 0; s < 64; ++s)
        pawns = pawns || (board[s] & 7) == 6;
    int t = 0;
    // XOR with 56 mirrors the file: a reference on b3 (10) moves to g3 (50).
    if ((reference & 56) < 32) {
        flags |= 2;
        t = 56;
    }
    if (!pawns) {
        if ((reference & 7) > 3) {
            flags |= 4;
            t ^= 7;
        }
        const int m = reference ^ t;
        if ((m >> 3) > 7 - (m & 7)) {
            flags |= 8;
            t ^= 63;
        }
    }
    if ((flags & 14) == 0)
        return flags;
    const Board old = board;
    const auto transposed = [](int s) { return ((s & 7) << 3) | (s >> 3); };
    // Each new square pulls its piece from the old board, so this is the inverse of the mapping
    // used for the king squares below: old s goes to transposed(s) ^ t, and new j comes from
    // transposed(t ^ j).
    for (int j = 0; j < 64; ++j)
        board[j] = (flags & 8) ? old[transposed(t ^ j)] : old[j ^ t];
    if (flags & 8) {
        whiteKingSquare = static_cast<std::uint8_t>(transposed(whiteKingSquare) ^ t);
        blackKingSquare = static_cast<std::uint8_t>(transposed(blackKingSquare) ^ t);
    } else {
        whiteKingSquare ^= t;
        blackKingSquare ^= t;
    }
    // Files count from 1, with 0 for none, so mirroring file 2 gives 9 - 2 = 7.
    if ((flags & 2) && enPassantFile != 0)
        enPassantFile = static_cast<std::uint8_t>(9 - enPassantFile);
    return flags;
}

bool GiveawayPosition::IsKingSafeAfter(int, int, int) const {
    return true;
}

bool GiveawayPosition::CanCastle(int kind) const {
    constexpr std::uint8_t kWhiteKing = 1, kWhiteRook = 5, kBlackKing = 9, kBlackRook = 13;
    const auto empty = [this](int s) { return board[s] == 0; };
    // kind must be a single bit of castlingRights: 1 and 2 are White's a-side and h-side, 4 and 8
    // Black's. A combined mask can pass this test but ends in the default case.
    if ((castlingRights & kind) == 0)
        return false;
    switch (kind) {
    case 1:
        return board[32] == kWhiteKing && board[0] == kWhiteRook && empty(8) && empty(16) &&
               empty(24);
    case 2:
        return board[32] == kWhiteKing && board[56] == kWhiteRook && empty(40) && empty(48);
    case 4:
        return board[39] == kBlackKing && board[7] == kBlackRook && empty(15) && empty(23) &&
               empty(31);
    case 8:
        return board[39] == kBlackKing && board[63] == kBlackRook && empty(47) && empty(55);
    default:
        return false;
    }
}

Position* NewGiveawayPosition() {
    return new GiveawayPosition;
}

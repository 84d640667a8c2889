/*
 * Numbers a position's legal moves by sorting them on origin, target and promotion, and judges
 * whether a board could arise in play. Generate fills the entries that At and IndexOf read, while
 * the board test goes from piece codes through counts to a check test.
 */
#include "app/chess/legacymovelist.h"

#include "app/chess/board.h"
#include "app/chess/classicalposition.h"
#include "app/chess/movelist.h"

#include <algorithm>

int LegacyMoveList::Generate(const ChessPosition& position, int limit) {
    ClassicalMoveList legal;
    legal.Generate(position, true);
    std::array<CompactMove, ChessMoveList::kMaxEntries> all{};
    const int total = legal.GetCount();
    for (int i = 0; i < total; ++i)
        all[std::size_t(i)] = legal.At(i);
    // The whole list is sorted before the cut below, so a small limit keeps the lowest moves in
    // this order, not the first ones generated.
    std::sort(all.begin(), all.begin() + total, [](const CompactMove& a, const CompactMove& b) {
        if (a.from != b.from)
            return a.from < b.from;
        if (a.to != b.to)
            return a.to < b.to;
        return a.promotion < b.promotion;
    });
    count = std::min({total, std::clamp(limit, 0, kMaxMoves)});
    std::copy(all.begin(), all.begin() + count, entries.begin());
    return count;
}

const CompactMove& LegacyMoveList::At(int i) const {
    static const CompactMove invalid = MoveList::InvalidEntry();
    return i >= 0 && i < count ? entries[std::size_t(i)] : invalid;
}

int LegacyMoveList::IndexOf(int from, int to, int promotion) const {
    for (int i = 0; i < count; ++i) {
        const CompactMove& entry = entries[std::size_t(i)];
        // The promotion argument counts only for promotion entries; for other moves it is ignored.
        if (entry.from == from && entry.to == to &&
            ((entry.special & MoveFlag::kPromotion) == 0 || entry.promotion == promotion))
            return i;
    }
    return -1;
}

namespace {

struct PlausibleColourCount {
    int kinds[7] = {};
    int bishopsOnSquareColour[2] = {};
};

bool PlausibleCounts(const PlausibleColourCount& c) {
    const int pawns = c.kinds[Piece::kPawn];
    if (c.kinds[Piece::kKing] != 1 || pawns > 8 || pawns + c.kinds[Piece::kQueen] > 9)
        return false;
    // A side starts with two of each, so each further one costs a pawn: 7 pawns and 3 rooks make
    // 10 and pass, 8 and 3 make 11 and fail.
    for (int kind : {Piece::kRook, Piece::kBishop, Piece::kKnight}) {
        if (pawns + c.kinds[kind] > 10)
            return false;
    }
    for (int colour = 0; colour < 2; ++colour) {
        if (pawns + c.bishopsOnSquareColour[colour] > 9)
            return false;
    }
    const int pieces = c.kinds[Piece::kQueen] + c.kinds[Piece::kRook] + c.kinds[Piece::kBishop] +
                       c.kinds[Piece::kKnight] + pawns;
    if (pieces > 15)
        return false;
    // The tests above take one kind at a time, but all promoted pieces share eight pawns: 7 pawns,
    // 2 queens and 3 rooks pass above, yet 7 + 2 = 9 fails here.
    const int extra =
        std::max(0, c.kinds[Piece::kQueen] - 1) + std::max(0, c.kinds[Piece::kRook] - 2) +
        std::max(0, c.kinds[Piece::kBishop] - 2) + std::max(0, c.kinds[Piece::kKnight] - 2);
    return pawns + extra <= 8;
}

} // namespace

bool IsPlausibleBoard(const std::uint8_t* squares, int sideToMove) {
    PlausibleColourCount counts[2];
    int empty = 0;
    for (int square = 0; square < 64; ++square) {
        const int code = squares[square];
        if (code == 0) {
            ++empty;
            continue;
        }
        // Kind 7 would index past the seven counters, so codes 7 and 15 must be refused before the
        // counting.
        if (code >= 16 || code == 7 || code == 8 || code == 15)
            return false;
        const int kind = Piece::KindOf(code);
        PlausibleColourCount& side = counts[Piece::ColourOf(code)];
        ++side.kinds[kind];
        const int rank = RankOfSquare(square);
        if (kind == Piece::kPawn && (rank == 0 || rank == 7))
            return false;
        if (kind == Piece::kBishop)
            ++side.bishopsOnSquareColour[(FileOfSquare(square) + rank) & 1];
    }
    if (empty < 32 || !PlausibleCounts(counts[0]) || !PlausibleCounts(counts[1]))
        return false;
    // The counts have passed, so each side has exactly one king when the check test runs.
    ClassicalPosition position;
    position.SetUp(squares, sideToMove, 0, 0);
    position.SetSideToMove(sideToMove);
    return !position.IsOpponentInCheck();
}

/*
 * Gathers the pieces backing a threat by turning the attackers of its target square into list
 * entries, in ascending square order.
 */
#include "app/analysis/threatsquarelist.h"

#include "app/chess/attacktests.h"
#include "app/chess/move.h"
#include "app/chess/position.h"

void ThreatSquareList::Clear() {
    entries_.fill(Entry{});
    count_ = 0;
}

bool ThreatSquareList::Add(int value, int square) {
    if (count_ >= kCapacity || square < 0 || square >= 64)
        return false;
    Entry& entry = entries_[static_cast<std::size_t>(count_++)];
    entry.value = static_cast<std::uint8_t>(value);
    entry.square.value = static_cast<std::uint8_t>(square);
    return true;
}

void ThreatSquareList::CollectSupporters(const ChessPosition& position, const Move& threat) {
    // Clearing first means an off-board move or an empty from square leaves no entries of an
    // earlier threat.
    Clear();
    if (threat.from >= 64 || threat.to >= 64)
        return;
    const int piece = position.board[threat.from];
    if (piece == Piece::kNone)
        return;
    Bitboard attackers = 0;
    FindAttackers(attackers, position.board, threat.to, Piece::ColourOf(piece) == 1);
    // Each square is visited once after Clear(), so 64 entries suffice and Add's result can be
    // ignored.
    for (int square = 0; square < 64; ++square)
        if (((attackers >> square) & 1) != 0 && square != threat.from)
            Add(position.board[square], square);
}

/*
 * Gathers a chess variant's kind tests and start squares. Both constructors end in Fill, which
 * copies the given position's board but scans a fresh start board for the origins, so moves
 * already played do not change them.
 */
#include "app/chess/startsquares.h"

#include <memory>

#include "app/chess/position.h"

PieceOrigins::PieceOrigins(const ChessPosition& position) {
    Fill(position);
}

PieceOrigins::PieceOrigins(int variantNumber) {
    const std::unique_ptr<Position> position(CreatePosition(variantNumber));
    // Without a ChessPosition, Fill does not run and the per-kind tables stay zero.
    if (const auto* chess = dynamic_cast<const ChessPosition*>(position.get()))
        Fill(*chess);
}

void PieceOrigins::Fill(const ChessPosition& position) {
    variant = position.GetVariant();
    board = position.board;
    for (int kind = 0; kind < 8; ++kind) {
        capturableKinds[kind] = position.IsCapturableKind(kind) ? 1 : 0;
        promotionKinds[kind] = position.IsPromotionKind(kind) ? 1 : 0;
        whiteCounts[kind] = 0;
    }
    std::uint8_t blackCounts[8] = {};
    Board start;
    start.SetStart(variant);
    for (int square = 0; square < 64; ++square) {
        const int code = start[square];
        if (code == 0)
            continue;
        const int kind = Piece::KindOf(code);
        if (Piece::ColourOf(code) == 0) {
            // A row has eight slots, so a ninth piece of a kind is dropped.
            if (whiteCounts[kind] < 8)
                whiteOrigins[kind][whiteCounts[kind]++] = square;
        } else if (blackCounts[kind] < 8) {
            blackOrigins[kind][blackCounts[kind]++] = square;
        }
    }
}

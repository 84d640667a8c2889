/*
 * Sets up a variant's start position, then records in one scan of the board each side's squares by
 * piece kind, its end-rank codes by file, and White's piece counts.
 */
#include "app/chess/variantstartrecord.h"

VariantStartRecord::VariantStartRecord(int variant) {
    variantClass = start.SetStart(variant);
    for (auto* lists : {&whiteSquares, &blackSquares})
        for (auto& list : *lists)
            list.fill(kNoSquare);
    std::array<int, 7> whiteFound{}, blackFound{};
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t code = start[square];
        const int kind = code & 7;
        if (kind < 1 || kind > 6)
            continue;
        const bool black = (code & 8) != 0;
        // Squares run up each file in turn: 15 is file 1, rank 7.
        const int file = square / 8, rank = square % 8;
        if (!black && rank == 0)
            whiteFiles[std::size_t(file)] = code;
        if (black && rank == 7)
            blackFiles[std::size_t(file)] = code;
        int& found = black ? blackFound[std::size_t(kind)] : whiteFound[std::size_t(kind)];
        // Only the first eight squares of a kind are stored; later ones are still counted.
        if (found < 8)
            (black ? blackSquares : whiteSquares)[std::size_t(kind)][std::size_t(found)] = square;
        ++found;
        if (!black)
            ++kindCounts[std::size_t(kind)];
    }
}

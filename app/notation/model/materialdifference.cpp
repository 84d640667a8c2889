/*
 * Sorts the pieces on the board by colour, then cancels equal kinds one against one.
 */
#include "app/notation/model/materialdifference.h"

#include "app/chess/board.h"

#include <algorithm>

MaterialSurplus MaterialDifference(const Board& board) {
    constexpr int kColourBit = 8;
    MaterialSurplus balance;
    for (int square = 0; square < 64; ++square) {
        const int code = board[square];
        if (code == 0)
            continue;
        ((code & kColourBit) == 0 ? balance.white : balance.black).push_back(code & ~kColourBit);
    }
    // White 5, 5, 3 against Black 5, 3, 3 leaves White 5 and Black 3. After a match erase already
    // yields the next piece, so only the unmatched case advances.
    for (auto piece = balance.white.begin(); piece != balance.white.end();) {
        const auto match = std::find(balance.black.begin(), balance.black.end(), *piece);
        if (match == balance.black.end()) {
            ++piece;
            continue;
        }
        balance.black.erase(match);
        piece = balance.white.erase(piece);
    }
    return balance;
}

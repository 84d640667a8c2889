/*
 * Keeps both colours' letters in one array, black eight places after white, which SetFromTag
 * overwrites and KindOfLetter searches.
 */
#include "app/pgn/chessmanletters.h"

#include <cstring>

#include "app/chess/board.h"

void PieceLetterTable::Reset() {
    std::memcpy(letters, kDefault.data(), kDefault.size());
    letters[16] = '\0';
}

void PieceLetterTable::SetFromTag(std::string_view value) {
    if (value.size() < 6)
        return;
    // The tag's order is not the code order: in "KDTLSB" the third letter puts T at 5 and t at 13.
    static constexpr int kTagOrder[6] = {Piece::kKing,   Piece::kQueen,  Piece::kRook,
                                         Piece::kBishop, Piece::kKnight, Piece::kPawn};
    for (int i = 0; i < 6; ++i) {
        const char c = value[static_cast<std::size_t>(i)];
        letters[kTagOrder[i]] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        letters[kTagOrder[i] + 8] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

int PieceLetterTable::KindOfLetter(char c) const {
    // The pawn is left out, so P gives 0 by default; of equal letters the lowest code wins.
    for (int kind = Piece::kKing; kind <= Piece::kRook; ++kind)
        if (letters[kind] == c)
            return kind;
    return 0;
}

/*
 * Keeps pieces and their squares in a fixed array, in the order they were added, and turns them
 * into notation text; the count marks where the valid entries end.
 */
#include "app/commentary/chessmansquarelist.h"

#include "app/chess/board.h"
#include "app/chess/localizednotation.h"

bool PieceSquareList::Add(int piece, int square) {
    if (count >= kCapacity)
        return false;
    entries[static_cast<std::size_t>(count++)] = {static_cast<std::uint8_t>(piece),
                                                  static_cast<std::uint8_t>(square)};
    return true;
}

bool PieceSquareList::RemoveByPieceType(int type) {
    for (int i = 0; i < count; ++i) {
        if (Piece::KindOf(entries[static_cast<std::size_t>(i)].piece) != type)
            continue;
        // Closing the gap keeps the order: Nf3, Bb5, Nc3 without the bishop becomes Nf3, Nc3. The
        // type carries no colour, so either side's piece can match.
        for (int j = i; j + 1 < count; ++j)
            entries[static_cast<std::size_t>(j)] = entries[static_cast<std::size_t>(j + 1)];
        --count;
        return true;
    }
    return false;
}

SString PieceSquareList::EntryText(const Entry& entry) {
    return PieceLetterText(Piece::KindOf(entry.piece)) + SquareToText(entry.square);
}

SString PieceSquareList::ListText() const {
    SString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ", ";
        text += EntryText(entries[static_cast<std::size_t>(i)]);
    }
    return text;
}

/*
 * Keeps three parallel arrays in step through one count, so that index i means the same move in
 * each.
 */
#include "app/game/tree/bookmovelist.h"

BookMoveList::BookMoveList() {
    for (MoveNode& node : moves)
        ResetNode(node);
}

BookMoveList::BookMoveList(const BookMoveList& other) {
    Assign(other);
}

BookMoveList& BookMoveList::operator=(const BookMoveList& other) {
    if (this != &other)
        Assign(other);
    return *this;
}

void BookMoveList::ResetNode(MoveNode& node) {
    // The mark is set after Clear, so it holds whatever Clear writes to that byte.
    node.Clear();
    node.special = kIncomplete;
}

void BookMoveList::Add(const MoveNode& move, std::uint8_t moveSymbol, std::uint8_t secondSymbol) {
    // A 41st move is dropped silently; callers get no answer.
    if (count >= kMaxMoves)
        return;
    moveSymbols[count] = moveSymbol;
    secondSymbols[count] = secondSymbol;
    moves[count].AssignMove(move);
    ++count;
}

void BookMoveList::Assign(const BookMoveList& other) {
    count = other.count;
    moveSymbols = other.moveSymbols;
    secondSymbols = other.secondSymbols;
    // Runs past count, so the unused nodes match the source too.
    for (int i = 0; i < kMaxMoves; ++i)
        moves[i] = other.moves[i];
}

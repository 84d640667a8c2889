/*
 * Moves whole rows between the parallel arrays of a move list and a TreeMoveEntry, or from one row
 * onto another. The base methods check the row numbers and copy the nine per-row arrays; the
 * overrides call them first and touch the sub-lists only after they succeed. EnsureNextLevel has
 * to run, and nextMode has to be on, before a sub-list can travel.
 */
#include "app/game/tree/notastatistic.h"

TreeMoveEntry::TreeMoveEntry() {
    BookMoveList::ResetNode(move);
}

NotaStatistic::NotaStatistic() {
    for (MoveNode& node : moves)
        BookMoveList::ResetNode(node);
}

bool NotaStatistic::GetRow(TreeMoveEntry& entry, int row) const {
    if (!IsRow(row))
        return false;
    entry.statistics = statistics[row];
    entry.weight = weights[row];
    entry.symbol = symbols[row];
    entry.move = moves[row];
    entry.moveSymbol = moveSymbols[row];
    entry.secondSymbol = secondSymbols[row];
    entry.bookWeight = bookWeights[row];
    entry.probability = probabilities[row];
    entry.percentage = percentages[row];
    return true;
}

bool NotaStatistic::SetRow(const TreeMoveEntry& entry, int row) {
    if (!IsRow(row))
        return false;
    statistics[row] = entry.statistics;
    weights[row] = entry.weight;
    symbols[row] = entry.symbol;
    moves[row] = entry.move;
    moveSymbols[row] = entry.moveSymbol;
    secondSymbols[row] = entry.secondSymbol;
    bookWeights[row] = entry.bookWeight;
    probabilities[row] = entry.probability;
    percentages[row] = entry.percentage;
    return true;
}

bool NotaStatistic::CopyRow(int to, int from) {
    if (!IsRow(to) || !IsRow(from))
        return false;
    // Copying a row onto itself succeeds without assigning anything, so the move and its
    // annotations are never assigned to themselves.
    if (to == from)
        return true;
    statistics[to] = statistics[from];
    weights[to] = weights[from];
    symbols[to] = symbols[from];
    moves[to] = moves[from];
    moveSymbols[to] = moveSymbols[from];
    secondSymbols[to] = secondSymbols[from];
    bookWeights[to] = bookWeights[from];
    probabilities[to] = probabilities[from];
    percentages[to] = percentages[from];
    return true;
}

void NotaStatistic::Clear() {
    // The rows keep their old contents; count alone tells which of them are in use.
    count = 0;
    gameSum = 0;
}

bool NotaStatisticEx::GetRow(TreeMoveEntry& entry, int row) const {
    if (!NotaStatistic::GetRow(entry, row))
        return false;
    // When sub-lists do not travel, entry.subList is left untouched, so a reused entry still holds
    // its earlier one.
    if (SubListsTravel())
        entry.subList = (*subLists)[row];
    return true;
}

bool NotaStatisticEx::SetRow(const TreeMoveEntry& entry, int row) {
    if (!NotaStatistic::SetRow(entry, row))
        return false;
    if (SubListsTravel())
        (*subLists)[row] = entry.subList;
    return true;
}

bool NotaStatisticEx::CopyRow(int to, int from) {
    if (!NotaStatistic::CopyRow(to, from))
        return false;
    // The base method also answers true for a self-copy, so that case has to be ruled out again
    // here.
    if (SubListsTravel() && to != from)
        (*subLists)[to] = (*subLists)[from];
    return true;
}

void NotaStatisticEx::Clear() {
    NotaStatistic::Clear();
    filledLevels = 0;
}

void NotaStatisticEx::EnsureNextLevel() {
    // Each block is made once, so a repeated call keeps the existing contents.
    if (!subStatistics)
        subStatistics = std::make_unique<std::array<NotaStatistic, kMaxRows>>();
    if (!subLists)
        subLists = std::make_unique<std::array<BookMoveList, kMaxRows>>();
}

#pragma once
// The order of an opening-tree list: an insertion sort that moves a row up only past rows it is
// strictly better than, so rows that compare equal keep the tree's order.
class NotaStatistic;

// Sort keys, in the order of the header's columns.
enum TreeSortKey {
    kSortGames,
    kSortScore,
    kSortAverage,
    kSortPerformance,
    kSortWeight,
    kSortProbability,
    kSortShare
};

// Sorts the rows for the side to move (0 White, 1 Black) by the key. With game statistics
// (the book carries results) rows with results or ratings compare by the key; otherwise the
// user's and the book's marks decide, then the percentage.
void SortTreeList(NotaStatistic& list, int side, int key, bool gameStatistics);

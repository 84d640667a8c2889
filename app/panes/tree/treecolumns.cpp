/*
 * Turns sample text widths into cumulative column edges, which SortKeyAt then reads to map a
 * header click to a sort key; IsRarelyPlayed stands apart.
 */
#include "app/panes/tree/treecolumns.h"

#include <algorithm>

TreeColumns TreeColumns::Measure(int space, const std::function<int(const char*)>& width,
                                 bool ratings) {
    TreeColumns c;
    c.move = space + width("33...Sg3xg3+?? ");
    c.n = c.move + width("3333333  ");
    c.percent = c.n + width(ratings ? "100.0%  " : "100   ");
    // Without ratings both edges fall on the "%" edge, so these columns have no width.
    c.average = ratings ? c.percent + width("2800   ") : c.percent;
    c.performance = ratings ? c.average + width("2800   ") : c.percent;
    c.fact = c.performance + std::max(width("+123* "), width("Fact "));
    c.prob = c.fact + std::max(width("100.0 "), width("Prob "));
    c.share = c.prob + width("100.0 ");
    return c;
}

int TreeColumns::SortKeyAt(int x, bool ratings) const {
    if (x > move && x < n)
        return 0;
    if (ratings && x > percent && x < average)
        return 2;
    if (ratings && x > average && x < performance)
        return 3;
    if (x > performance && x < fact)
        return 4;
    if (x > fact && x < prob)
        return 5;
    if (x > prob)
        return 6;
    return 1;
}

bool IsRarelyPlayed(unsigned games, unsigned listGames) {
    // Whole-number division: of 1000 games, 19 is rare and 20 is not; lists under 50 games have no
    // rare moves.
    return games < listGames / 50 && games < 40;
}

/*
 * Orders the rows of a tree list in place, best first, with a stable insertion sort. SortTreeList
 * lifts out one row at a time and asks Better whether it beats the row above. Better chooses
 * between two rules: BetterByKey, which compares figures through Decide, and BetterByMarks, which
 * compares flags through FlagOrder. Both must answer false for equal rows, since the sort stops at
 * the first row that is not beaten.
 */
#include "app/panes/tree/treesort.h"

#include "app/game/tree/notastatistic.h"

#include <cmath>

namespace {

// A game count alone is not enough: a row with 5 games but no wins, draws or rated players gives
// false.
bool HasResults(const StatisticItem& s) {
    return s.whiteWins || s.blackWins || s.draws || s.whiteRatingCount || s.blackRatingCount;
}

int Score(const StatisticItem& s, int side) {
    return side == 0 ? s.GetWhiteScoreRounded() : s.GetBlackScoreRounded();
}

int Average(const StatisticItem& s, int side) {
    return side == 0 ? s.GetWhiteAverage() : s.GetBlackAverage();
}

int Performance(const StatisticItem& s, int side) {
    return side == 0 ? s.GetWhitePerformance() : s.GetBlackPerformance();
}

// The first of the differences that is not 0 decides; lower is better where asked.
struct Difference {
    long value;
    bool lowerIsBetter;
};

// With {0, false}, {-3, false} the first is skipped and -3 gives false; with {-3, true} it gives
// true. When all are 0 the result is false, so a tie never moves a row.
bool Decide(std::initializer_list<Difference> differences) {
    for (const Difference& d : differences)
        if (d.value != 0)
            return d.lowerIsBetter ? d.value < 0 : d.value > 0;
    return false;
}

bool BetterByKey(const TreeMoveEntry& a, const TreeMoveEntry& b, int side, int key) {
    // Widened before subtracting, so that 3 games against 5 give -2 and not a wrapped unsigned
    // value.
    const long dN = static_cast<long>(a.statistics.games) - static_cast<long>(b.statistics.games);
    const long dP = Score(a.statistics, side) - Score(b.statistics, side);
    const long d1 = a.bookWeight - b.bookWeight;
    const long d2 = a.probability - b.probability;
    const long d3 = a.percentage - b.percentage;
    switch (key) {
    case kSortScore:
        return Decide({{dP, false}, {dN, false}});
    case kSortAverage:
        return Decide(
            {{Average(a.statistics, side) - Average(b.statistics, side), false}, {dN, false}});
    case kSortPerformance:
        return Decide({{Performance(a.statistics, side) - Performance(b.statistics, side), false},
                       {dN, false}});
    case kSortWeight:
        return Decide({{a.weight.weight - b.weight.weight, true}, {dN, false}});
    case kSortProbability:
        return Decide({{d1, true}, {d3, false}, {d2, false}, {dN, false}});
    case kSortShare:
        return Decide({{d3, false}, {d2, false}, {d1, true}, {dN, false}});
    // Covers kSortGames and any key without a case of its own.
    default:
        return Decide({{dN, false}, {dP, false}});
    }
}

// +1 when the flag set in a wins, -1 when in b, 0 when both agree.
int FlagOrder(bool inA, bool inB) {
    return inA == inB ? 0 : (inA ? 1 : -1);
}

bool BetterByMarks(const TreeMoveEntry& a, const TreeMoveEntry& b) {
    const QuarnItem& x = a.weight;
    const QuarnItem& y = b.weight;
    // The entries run from strongest to weakest. Of two marked rows, one green and one red, the
    // first entry is 0 and the second puts the green one ahead. The last two are negated, so there
    // the row without the flag wins.
    const int order[] = {
        FlagOrder(x.userFlags || x.markFlags, y.userFlags || y.markFlags),
        FlagOrder(x.userFlags & QuarnItem::kGreenMark, y.userFlags & QuarnItem::kGreenMark),
        FlagOrder(x.markFlags & 0x80, y.markFlags & 0x80),
        FlagOrder(!(x.userFlags & QuarnItem::kRedMark), !(y.userFlags & QuarnItem::kRedMark)),
        FlagOrder(!(x.markFlags & 0x40), !(y.markFlags & 0x40)),
    };
    for (int o : order)
        if (o != 0)
            return o > 0;
    return a.percentage > b.percentage;
}

bool Better(const TreeMoveEntry& a, const TreeMoveEntry& b, int side, int key,
            bool gameStatistics) {
    // Results in one of the two rows are enough to compare by key.
    if (gameStatistics && (HasResults(a.statistics) || HasResults(b.statistics)))
        return BetterByKey(a, b, side, key);
    // Without results only these two keys still count, and only when their own figure differs:
    // shares of 40 and 25 go by key, 40 and 40 by the marks.
    if ((key == kSortProbability && a.probability != b.probability) ||
        (key == kSortShare && a.percentage != b.percentage))
        return BetterByKey(a, b, side, key);
    return BetterByMarks(a, b);
}

} // namespace

void SortTreeList(NotaStatistic& list, int side, int key, bool gameStatistics) {
    TreeMoveEntry entry;
    TreeMoveEntry before;
    for (int a = 1; a < list.count; ++a) {
        list.GetRow(entry, a);
        int place = a;
        while (place > 0) {
            list.GetRow(before, place - 1);
            if (!Better(entry, before, side, key, gameStatistics))
                break;
            // Moves the beaten row down into the gap; entry keeps the lifted row, whose old place
            // is overwritten by the first such step.
            list.CopyRow(place, place - 1);
            --place;
        }
        if (place != a)
            list.SetRow(entry, place);
    }
}

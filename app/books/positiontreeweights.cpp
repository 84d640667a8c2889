// The base values of a position's book moves: from their frequency classes and marks, or from
// the statistics of the positions they lead to.
#include "app/books/positiontree.h"

#include <algorithm>
#include <cmath>

namespace {

// Lower is better, and the 250 between the two ends is the most a move can gain over the worst
// value.
constexpr int kBestValue = -125;
constexpr int kWorstValue = 125;
// Learn flags and mark flags.
constexpr std::uint8_t kMainLineFlag = 0x80;
constexpr std::uint8_t kAvoidFlag = 0x40;
// Answers of WeightsFromMarks.
constexpr int kMarksUsed = 0;
constexpr int kMarksUnusable = 1;

int TruncValue(double value) {
    return static_cast<int>(value);
}

std::uint32_t GameResults(const StatisticItem& statistics) {
    return statistics.whiteWins + statistics.blackWins + statistics.draws;
}

// Classes only: moves to avoid, and moves off a marked main line, are worst; the others count
// from the class that the exponent makes the least.
int ValuesOfClassesOnly(const ChessEngine64::BookPlaySettings& settings, const QuarnItem* weights,
                        int count, std::int32_t* values, const std::uint8_t* classes) {
    // A full pass comes first, since a single move without a class makes the classes unusable, and
    // since one main line flag changes the value of all the moves without it.
    bool main = false;
    for (int i = 0; i < count; ++i) {
        if (classes[i] == 0)
            return kMarksUnusable;
        main = main || (weights[i].userFlags & kMainLineFlag) != 0;
    }
    // A setting of 100 gives 2 and one of 250 gives 5; the result stays within 2 to 6.
    const int least = std::clamp(settings.statistics / 50, 2, 6);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        // The avoid flag counts from either set of flags, the main line flag from the user flags
        // alone.
        const std::uint8_t flags = weights[i].userFlags | weights[i].markFlags;
        if ((flags & kAvoidFlag) || (main && !(weights[i].userFlags & kMainLineFlag))) {
            values[i] = kWorstValue;
            continue;
        }
        const int c = classes[i];
        // With a least class of 2, class 4 gains 40 and gets 85. Class 10 reaches the full 250 and
        // so -125, and higher classes are capped there.
        const int x = c < least ? 0 : std::min(TruncValue(2.5 * c * c), 250);
        values[i] = kWorstValue - x;
        any = any || x != 0;
    }
    // If no move gained anything, the values offer no choice and are reported as unusable.
    return any ? kMarksUsed : kMarksUnusable;
}

} // namespace

int PositionTree::WeightsFromMarks(const ChessEngine64::BookPlaySettings& settings,
                                   const QuarnItem* weights, int count, std::int32_t* values,
                                   const std::uint8_t* secondSymbols) const {
    const std::uint32_t bookFlags = GetBookFlags();
    if (bookFlags & kBookFlagClassesOnly)
        return ValuesOfClassesOnly(settings, weights, count, values, secondSymbols);
    if (bookFlags & kBookFlagMarkedClasses)
        return kMarksUnusable;
    bool anyClass = false;
    for (int i = 0; i < count; ++i) {
        // Values from 64 up have the avoid or the main line flag set, and such marks rule out this
        // way of weighing.
        if (weights[i].userFlags >= 64)
            return kMarksUnusable;
        anyClass = anyClass || secondSymbols[i] != 0;
    }
    for (int i = 0; i < count; ++i) {
        const double c = secondSymbols[i];
        // The fourth power favours high classes strongly: class 3 gains 1, class 5 gains 9, class
        // 10 gains 153, and from class 12 on the cap of 250 applies.
        const int x = secondSymbols[i] <= 1 ? 0 : std::min(TruncValue(c * c * c * c * 0.0153), 250);
        values[i] = kWorstValue - x;
    }
    return anyClass ? kMarksUsed : kMarksUnusable;
}

// Splits 250 points among the moves by how often they were played, then scales each share by the
// score of the side to move.
void PositionTree::WeightsFromStatistics(const ChessEngine64::BookPlaySettings& settings,
                                         const StatisticItem* statistics, int count,
                                         std::int32_t* values, bool whiteToMove, bool tournament) {
    // The exponent sets how much frequency matters. A setting of 100 gives 0.7; at 0 every move
    // that was played gets the same share.
    const double p = settings.statistics / 100.0 * 0.7;
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t g = GameResults(statistics[i]);
        values[i] = g == 0 && tournament ? kWorstValue : 0;
        if (g > 0)
            sum += std::pow(static_cast<double>(g), p);
    }
    // Without any games the values set above stand, and the division by the sum below is avoided.
    if (sum <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        const StatisticItem& item = statistics[i];
        const std::uint32_t g = GameResults(item);
        const int e = whiteToMove ? item.GetWhiteScoreRounded() : item.GetBlackScoreRounded();
        const double share = g > 0 ? 250.0 * std::pow(static_cast<double>(g), p) / sum : 0.0;
        const int average = whiteToMove ? item.GetWhiteAverage() : item.GetBlackAverage();
        // A score under 30 percent makes a move worst however often it was played. A move with too
        // few games is worst too, unless it won everything in at least two games at an average of
        // 2650 or more.
        if (e < 30) {
            values[i] = kWorstValue;
        } else if (static_cast<std::int32_t>(g) < settings.minGames &&
                   !(g >= 2 && e == 100 && average >= 2650)) {
            values[i] = kWorstValue;
        } else {
            // Two moves played equally often have shares of 125. At 50 percent the factor is 1 and
            // the value 0; at 75 percent it is 2 and the value -125. Higher scores can exceed the
            // 250, hence the clamp.
            const int t = TruncValue(((e - 50) / 25.0 + 1) * share);
            values[i] = std::clamp(kWorstValue - t, kBestValue, kWorstValue);
        }
    }
}

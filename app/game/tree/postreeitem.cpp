#include "app/game/tree/postreeitem.h"

#include "app/core/data/databuffer.h"

#include <cmath>

namespace {

// The rating difference that a score fraction stands for, capped at +-800 for a full or an
// empty score.
double RatingDifference(double fraction) {
    if (fraction >= 1.0)
        return 800.0;
    if (fraction <= 0.0)
        return -800.0;
    return 400.0 * std::log10(fraction / (1.0 - fraction));
}

std::int32_t Performance(std::uint32_t results, std::uint32_t opponentCount,
                         std::uint32_t opponentSum, double scorePercent) {
    if (results == 0 || opponentCount == 0)
        return 0;
    const double average = static_cast<double>(opponentSum) / opponentCount;
    return static_cast<std::int32_t>(
        std::floor(average + RatingDifference(scorePercent / 100.0) + 0.5));
}

} // namespace

void StatisticItem::Write(DataBuffer& buffer) const {
    for (std::uint32_t value : {games, whiteWins, blackWins, draws, whiteScoreTenths,
                                whiteRatingCount, whiteRatingSum, blackRatingCount, blackRatingSum})
        buffer.WriteInt(static_cast<std::int32_t>(value));
}

bool StatisticItem::Read(DataBuffer& buffer) {
    for (std::uint32_t* field :
         {&games, &whiteWins, &blackWins, &draws, &whiteScoreTenths, &whiteRatingCount,
          &whiteRatingSum, &blackRatingCount, &blackRatingSum}) {
        if (!buffer.ReadUInt(*field))
            return false;
    }
    return true;
}

std::uint32_t StatisticItem::GetResultCount() const {
    return whiteWins + blackWins + draws;
}

double StatisticItem::GetWhiteScore() const {
    const std::uint32_t n = GetResultCount();
    if (n == 0)
        return 0.0;
    return (whiteWins * 100.0 + draws * 50.0) / n;
}

double StatisticItem::GetBlackScore() const {
    return GetResultCount() == 0 ? 0.0 : 100.0 - GetWhiteScore();
}

int StatisticItem::GetWhiteScoreRounded() const {
    return static_cast<int>(GetWhiteScore() + 0.5);
}

int StatisticItem::GetBlackScoreRounded() const {
    return static_cast<int>(GetBlackScore() + 0.5);
}

std::int32_t StatisticItem::GetWhiteAverage() const {
    return whiteRatingCount == 0 ? 0 : static_cast<std::int32_t>(whiteRatingSum / whiteRatingCount);
}

std::int32_t StatisticItem::GetBlackAverage() const {
    return blackRatingCount == 0 ? 0 : static_cast<std::int32_t>(blackRatingSum / blackRatingCount);
}

std::int32_t StatisticItem::GetWhitePerformance() const {
    return Performance(GetResultCount(), blackRatingCount, blackRatingSum, GetWhiteScore());
}

std::int32_t StatisticItem::GetBlackPerformance() const {
    return Performance(GetResultCount(), whiteRatingCount, whiteRatingSum, GetBlackScore());
}

void QuarnItem::Write(DataBuffer& buffer) const {
    buffer.WriteByte(userFlags);
    buffer.WriteByte(static_cast<std::uint8_t>(weight));
    buffer.WriteByte(markFlags);
}

bool QuarnItem::Read(DataBuffer& buffer) {
    std::uint8_t bytes[3] = {};
    if (buffer.Read(bytes, 3) != 3)
        return false;
    userFlags = bytes[0];
    weight = static_cast<std::int8_t>(bytes[1]);
    markFlags = bytes[2];
    return true;
}

void EvalItem::Write(DataBuffer& buffer) const {
    buffer.WriteByte(symbol);
}

bool EvalItem::Read(DataBuffer& buffer) {
    return buffer.Read(&symbol, 1) == 1;
}

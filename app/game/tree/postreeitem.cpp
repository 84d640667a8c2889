/*
 * Builds statistics records from game headers, bare scores or percentages, merges them, derives
 * scores, averages and performances from them, and packs the statistics, weight and symbol records
 * into bytes. Results and whiteScoreTenths are kept apart: a game without a result adds to games
 * and to the score but to no win or draw count, and the percentages use the result counts alone.
 * Each writing method and its reading partner must agree on field order and widths.
 */
#include "app/game/tree/postreeitem.h"

#include "app/chess/gameheader.h"
#include "app/core/data/byteorder.h"
#include "app/core/data/databuffer.h"
#include "app/core/numbers/eloperformance.h"

#include <algorithm>
#include <utility>

using namespace byteorder;

namespace {

// The performance of a side's results against its opponents' ratings; 0 without results or
// without the opponents' ratings.
std::int32_t Performance(std::uint32_t results, std::uint32_t opponentCount,
                         std::uint32_t opponentSum, double scorePercent) {
    // Without results the score is 0 per cent, which would otherwise be taken for a lost match and
    // give a figure far below the opponents' average.
    if (results == 0)
        return 0;
    return EloPerformance(opponentCount, opponentSum).Compute(scorePercent);
}

// White's score in tenths of a game without a result, by the low four bits of its line
// evaluation (from "White wins" down to "Black wins").
constexpr std::uint8_t kUnfinishedScore[16] = {5, 9, 7, 6, 5, 5, 4, 3, 1, 5, 5, 5, 5, 5, 5, 5};

// Game result codes of a header.
constexpr int kBlackWon = 0;
constexpr int kDrawn = 1;
constexpr int kWhiteWon = 2;

// Adds a rating pair; when the sum passes 32 bits both halves of the exact sums are kept.
void AddRatings(std::uint32_t& count, std::uint32_t& sum, std::uint32_t otherCount,
                std::uint32_t otherSum) {
    // The sums are formed in 64 bits so that a carry is seen before it is lost. Halving both
    // numbers keeps the average close when the count is large: counts 3 and 2 with sums 0xF0000000
    // and 0x20000000 give 5 and 0x110000000, kept as 2 and 0x88000000.
    const std::uint64_t exactSum = static_cast<std::uint64_t>(sum) + otherSum;
    const std::uint64_t exactCount = static_cast<std::uint64_t>(count) + otherCount;
    if (exactSum > 0xFFFFFFFFull) {
        sum = static_cast<std::uint32_t>(exactSum >> 1);
        count = static_cast<std::uint32_t>(exactCount >> 1);
    } else {
        sum = static_cast<std::uint32_t>(exactSum);
        count = static_cast<std::uint32_t>(exactCount);
    }
}

} // namespace

StatisticItem StatisticItem::FromGame(const GameHeader& header) {
    StatisticItem item;
    // A fresh record scores 5 tenths, so the score is zeroed first; a Black win then needs only
    // its count.
    item.whiteScoreTenths = 0;
    switch (header.GetResult()) {
    case kBlackWon:
        item.blackWins = 1;
        break;
    case kDrawn:
        item.draws = 1;
        item.whiteScoreTenths = 5;
        break;
    case kWhiteWon:
        item.whiteWins = 1;
        item.whiteScoreTenths = 10;
        break;
    default:
        // No win or draw is counted, so such a game changes whiteScoreTenths but not
        // GetWhiteScore. The mask keeps the index inside the 16 entries: an evaluation of 18 gives
        // index 2, which scores 7 tenths.
        item.whiteScoreTenths = kUnfinishedScore[header.GetLineEvaluation() & 15];
        break;
    }
    // An Elo of 0 means no rating; counting it would pull the average down.
    if (const std::uint16_t elo = header.GetWhiteElo(); elo != 0) {
        item.whiteRatingCount = 1;
        item.whiteRatingSum = elo;
    }
    if (const std::uint16_t elo = header.GetBlackElo(); elo != 0) {
        item.blackRatingCount = 1;
        item.blackRatingSum = elo;
    }
    return item;
}

StatisticItem StatisticItem::FromLine(std::uint32_t scoreTenths) {
    StatisticItem item;
    // games keeps its default of 1 and no result is counted.
    item.whiteScoreTenths = scoreTenths;
    return item;
}

StatisticItem StatisticItem::FromPercentage(std::uint32_t games, std::uint32_t percent) {
    StatisticItem item;
    // The product is taken in 64 bits and rounded to whole points. 10 games at 60 per cent give
    // (600 + 50) / 100 = 6 points and 4 lost, then 2 * 4 / 3 = 2 draws, which leaves 5 White wins
    // and 3 Black wins.
    const std::uint64_t points = (static_cast<std::uint64_t>(games) * percent + 50) / 100;
    // For a percentage above 100 points can exceed games; the unsigned difference would wrap, so
    // lost becomes 0.
    const std::uint64_t lost = games > points ? games - points : 0;
    const std::uint64_t third = 2 * std::min(lost, points) / 3;
    // The draw count is made even because each side gives up drawn / 2 points for it. With an
    // exact half, wins, losses and draws add up to points + lost again; 5 points and 5 lost give
    // 3, cut to 2 draws.
    const std::uint64_t drawn = third & ~std::uint64_t{1};
    item.games = games;
    item.draws = static_cast<std::uint32_t>(drawn);
    item.whiteWins = static_cast<std::uint32_t>(points - drawn / 2);
    item.blackWins = static_cast<std::uint32_t>(lost - drawn / 2);
    item.whiteScoreTenths = static_cast<std::uint32_t>(10 * points);
    return item;
}

void StatisticItem::Add(const StatisticItem& other) {
    games += other.games;
    whiteWins += other.whiteWins;
    blackWins += other.blackWins;
    draws += other.draws;
    whiteScoreTenths += other.whiteScoreTenths;
    AddRatings(whiteRatingCount, whiteRatingSum, other.whiteRatingCount, other.whiteRatingSum);
    AddRatings(blackRatingCount, blackRatingSum, other.blackRatingCount, other.blackRatingSum);
}

void StatisticItem::SwapColours() {
    std::swap(whiteWins, blackWins);
    // Every game shares out 10 tenths, so Black's score is what White's leaves: 10 games with 63
    // tenths become 37. A second swap restores the record.
    whiteScoreTenths = 10 * games - whiteScoreTenths;
    std::swap(whiteRatingCount, blackRatingCount);
    std::swap(whiteRatingSum, blackRatingSum);
}

int StatisticItem::WriteBytes(std::uint8_t* out) const {
    // The offsets follow from the widths, 3 bytes for a count and 4 for a score or rating sum,
    // ending at 26 + 4 = 30. A count has to fit in 24 bits to survive the round trip.
    PutBE24(out + 0, games);
    PutBE24(out + 3, whiteWins);
    PutBE24(out + 6, blackWins);
    PutBE24(out + 9, draws);
    PutBE32(out + 12, whiteScoreTenths);
    PutBE24(out + 16, whiteRatingCount);
    PutBE32(out + 19, whiteRatingSum);
    PutBE24(out + 23, blackRatingCount);
    PutBE32(out + 26, blackRatingSum);
    return kPageSize;
}

int StatisticItem::ReadBytes(const std::uint8_t* in) {
    games = GetBE24(in + 0);
    whiteWins = GetBE24(in + 3);
    blackWins = GetBE24(in + 6);
    draws = GetBE24(in + 9);
    whiteScoreTenths = GetBE32(in + 12);
    whiteRatingCount = GetBE24(in + 16);
    whiteRatingSum = GetBE32(in + 19);
    blackRatingCount = GetBE24(in + 23);
    blackRatingSum = GetBE32(in + 26);
    return kPageSize;
}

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
    // A record made only of unfinished games has games above 0 but no results, so the divisor and
    // this check use the result count.
    if (n == 0)
        return 0.0;
    // One White win and one draw give (100 + 50) / 2 = 75.
    return (whiteWins * 100.0 + draws * 50.0) / n;
}

double StatisticItem::GetBlackScore() const {
    // Without results both sides answer 0, so the two scores add up to 100 only when something was
    // counted.
    return GetResultCount() == 0 ? 0.0 : 100.0 - GetWhiteScore();
}

int StatisticItem::GetWhiteScoreRounded() const {
    // The score is never negative, so adding 0.5 before the cut rounds to the nearest whole
    // number. The sides are rounded separately: 62.5 and 37.5 become 63 and 38, which add up to
    // 101.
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
    // White's performance is measured against Black's ratings, hence the crossed arguments here
    // and in GetBlackPerformance.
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
    // The bytes go into a local array first, so a short read leaves the record unchanged.
    std::uint8_t bytes[3] = {};
    if (buffer.Read(bytes, 3) != 3)
        return false;
    userFlags = bytes[0];
    weight = static_cast<std::int8_t>(bytes[1]);
    markFlags = bytes[2];
    return true;
}

int QuarnItem::WriteBytes(std::uint8_t* out) const {
    out[0] = userFlags;
    out[1] = static_cast<std::uint8_t>(weight);
    return kPageSize;
}

int QuarnItem::ReadBytes(const std::uint8_t* in) {
    userFlags = in[0];
    weight = static_cast<std::int8_t>(in[1]);
    // The page form has no byte for the mark flags; clearing them keeps the marks of an earlier
    // record out of a reused object.
    markFlags = 0;
    return kPageSize;
}

int QuarnItem::ApplyMarkFlags(int value) const {
    // The order of the tests decides when several flags are set. Each bound is the last value
    // whose shift still fits: -85 - 40 is exactly -125, so only values below -85 are cut off.
    if (markFlags & 0x01)
        return value < -85 ? kMinWeight : value - 40;
    if (markFlags & 0x80)
        return value < -105 ? kMinWeight : value - 20;
    if (markFlags & 0x02)
        return value > 105 ? kMaxWeight : value + 20;
    // 85 + 40 is exactly 125, so 86 is the first value that would pass the upper bound.
    if (markFlags & 0x40)
        return value >= 86 ? kMaxWeight : value + 40;
    return value;
}

int EvalItem::WriteBytes(std::uint8_t* out) const {
    out[0] = symbol;
    return kPageSize;
}

int EvalItem::ReadBytes(const std::uint8_t* in) {
    symbol = in[0];
    return kPageSize;
}

// Flipping the lowest bit exchanges the two symbols of a pair, 14 with 15 or 138 with 139, and a
// second call restores the first symbol.
void EvalItem::MirrorSymbol() {
    // The position symbols 14-139 come in pairs, White's even and Black's odd.
    if (symbol >= 14 && symbol <= 139)
        symbol ^= 1;
}

void EvalItem::Write(DataBuffer& buffer) const {
    buffer.WriteByte(symbol);
}

bool EvalItem::Read(DataBuffer& buffer) {
    return buffer.Read(&symbol, 1) == 1;
}

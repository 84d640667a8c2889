/*
 * Packs position records into a small fixed form so that many fit in memory, and unpacks them into
 * full records again. Both directions assume a single game, so counts shrink to flag bits and
 * rating sums to one rating. In between, records can be ordered by hash bits or by a key the
 * caller computes. Adding does not enforce the limit; the caller has to test for a full cache and
 * empty it.
 */
#include "app/books/insertcache.h"

#include "app/books/positionitem.h"
#include "app/core/data/byteorder.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace byteorder;

namespace {

constexpr std::uint16_t kCounts = 0x8000;
constexpr std::uint16_t kWhiteWon = 0x4000;
constexpr std::uint16_t kBlackWon = 0x2000;
constexpr std::uint16_t kDraw = 0x1000;
constexpr std::uint32_t kMaxRating = 4095;

// Mirrors the bits so that bit 0 weighs most in a comparison: hashes 0, 1, 2, 3 sort as 0, 2, 1,
// 3.
std::uint32_t Reversed(std::uint32_t value) {
    std::uint32_t result = 0;
    for (int i = 0; i < 32; ++i) {
        result = (result << 1) | (value & 1);
        value >>= 1;
    }
    return result;
}

} // namespace

InsertCache::Record InsertCache::Compact(const PositionItem& item, const std::uint8_t* itemRecord) {
    Record record{};
    const int keyLength = PositionKey::LengthOf(itemRecord);
    std::memcpy(record.key, itemRecord, static_cast<std::size_t>(keyLength));
    record.hash = PositionKey::Hash(itemRecord);
    const std::uint8_t* moves = itemRecord + keyLength;
    // The list's first byte is its length including itself: 1 means no move, 3 one move with its
    // annotation. Further moves are dropped.
    record.hasMove = moves[0] >= 3;
    record.moveByte = record.hasMove ? moves[1] : 0;
    record.annotation = record.hasMove ? moves[2] : 0;
    record.learnFlags = item.learn.userFlags;
    record.evaluation = item.evaluation.symbol;
    const StatisticItem& s = item.statistics;
    // The cap keeps the rating within the low 12 bits, clear of the flags above it.
    const std::uint32_t whiteElo =
        s.whiteRatingCount != 0 ? std::min(s.whiteRatingSum / s.whiteRatingCount, kMaxRating) : 0;
    const std::uint32_t blackElo =
        s.blackRatingCount != 0 ? std::min(s.blackRatingSum / s.blackRatingCount, kMaxRating) : 0;
    // White rated 2600 (0xA28) winning one game gives 0xCA28.
    record.game = static_cast<std::uint16_t>(
        whiteElo | (s.games != 0 ? kCounts : 0) | (s.whiteWins != 0 ? kWhiteWon : 0) |
        (s.blackWins != 0 ? kBlackWon : 0) | (s.draws != 0 ? kDraw : 0));
    // The score is capped before the shift to fit four bits: 10 tenths against Black's 2500
    // (0x9C4) give 0xA9C4.
    record.score = static_cast<std::uint16_t>(
        (std::min<std::uint32_t>(s.whiteScoreTenths, 15) << 12) | blackElo);
    return record;
}

// Writes without a bounds check, so out must have room for the largest expanded record.
int InsertCache::Expand(const Record& record, std::uint8_t* out) {
    const int keyLength = PositionKey::LengthOf(record.key);
    std::memcpy(out, record.key, static_cast<std::size_t>(keyLength));
    int at = keyLength;
    if (record.hasMove) {
        out[at++] = 3;
        out[at++] = record.moveByte;
        out[at++] = record.annotation;
    } else {
        out[at++] = 1;
    }
    StatisticItem s;
    s.games = (record.game & kCounts) ? 1 : 0;
    s.whiteWins = (record.game & kWhiteWon) ? 1 : 0;
    s.blackWins = (record.game & kBlackWon) ? 1 : 0;
    s.draws = (record.game & kDraw) ? 1 : 0;
    s.whiteScoreTenths = record.score >> 12;
    const std::uint32_t whiteElo = record.game & kMaxRating;
    const std::uint32_t blackElo = record.score & kMaxRating;
    // A stored rating of 0 means unrated, so it adds nothing to the rating count.
    s.whiteRatingCount = whiteElo != 0 ? 1 : 0;
    s.whiteRatingSum = whiteElo;
    s.blackRatingCount = blackElo != 0 ? 1 : 0;
    s.blackRatingSum = blackElo;
    at += s.WriteBytes(out + at);
    out[at++] = record.learnFlags;
    // The compact form carries nothing for this byte.
    out[at++] = 0;
    out[at++] = record.evaluation;
    return at;
}

bool InsertCache::Allocate(std::size_t limit) {
    try {
        records_.reserve(limit);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Set only after the reservation succeeded; a failure keeps the former limit.
    limit_ = limit;
    return true;
}

void InsertCache::SortByHashBits() {
    std::stable_sort(records_.begin(), records_.end(), [](const Record& a, const Record& b) {
        return Reversed(a.hash) < Reversed(b.hash);
    });
}

void InsertCache::SortBy(const std::function<std::uint32_t(const Record&)>& keyOf) {
    // The key is computed once per record instead of in every comparison. The records are then
    // copied in order, so two sets exist until the swap.
    std::vector<std::pair<std::uint32_t, std::size_t>> order;
    order.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i)
        order.emplace_back(keyOf(records_[i]), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Record> sorted;
    sorted.reserve(records_.size());
    for (const auto& entry : order)
        sorted.push_back(records_[entry.second]);
    records_.swap(sorted);
}

/*
 * Turns a member's results into ratings: a bounded window keeps single results, and what no longer
 * fits is folded into its category's base rating, from which the remaining results are replayed.
 * AddResult makes room through MakeRoom and FoldItem; the queries take positions and rating
 * courses from CacheOf, which builds them on demand. A change to the window, a base rating or a
 * total must be followed by Invalidate, or queries answer from old data. The stored current rating
 * is separate and does not follow AddResult until RecomputeAll runs.
 */
#include "app/online/ratings/ratinghistory.h"

#include "app/core/data/databuffer.h"
#include "app/core/dates/packeddate.h"
#include "app/online/ratings/ratingcategory.h"

#include <algorithm>

namespace {

// Results of a category that never count against its share of the window.
constexpr std::int32_t kFewRecentResults = 5;
constexpr std::int32_t kRecentDays = 30;
constexpr std::int32_t kSuspicionDepth = 30;
constexpr std::int32_t kSuspicionMinimum = 21;
constexpr std::int32_t kSuspicionPercent = 79;
constexpr std::int32_t kNoLowest = 9999;
// The bytes of one group of five categories and of category 10 in the nested block.
constexpr std::int32_t kGroupBytes = 5 * (4 + 4 + 8 + 4);
// Both sums mirror what WriteCategory puts out per category, two ints, a double and an int: 100
// bytes for a group and 20 for category 10, so a full block has 220.
constexpr std::int32_t kLastBytes = 4 + 4 + 8 + 4;

std::uint32_t FlagsOfIndex(int index) {
    return CategoryToGameFlags(index);
}

} // namespace

RatingHistory::RatingHistory(std::int32_t capacity) : capacity_(std::max(capacity, 0)) {
    Reset(true);
}

void RatingHistory::Reset(bool clearWindow) {
    for (int i = 0; i < kCategories; ++i)
        categories_[i] = Category{0, 0, static_cast<double>(DefaultRating(FlagsOfIndex(i))), 0};
    if (clearWindow)
        items_.clear();
    Invalidate();
}

// Neither the last date nor the stored current rating changes here; SetLastDate and RecomputeAll
// do that.
void RatingHistory::AddResult(const GameResultItem& item) {
    const auto flags = static_cast<std::uint32_t>(item.gameFlags);
    if (!IsRatedGameFlags(flags))
        return;
    // One fold for each result beyond the room the capacity leaves: the loop ends even when a
    // fold finds nothing to take.
    for (std::int32_t excess = GetCount() - capacity_ + 1; excess > 0 && !items_.empty(); --excess)
        MakeRoom(flags);
    items_.push_back(item);
    // Counted after the folding: FoldItem takes the total minus the window results as experience,
    // which would be one too high with the new game already in the total.
    ++CategoryOf(flags).totalGames;
    Invalidate();
}

RatingHistory::Category& RatingHistory::CategoryOf(std::uint32_t flags) {
    return categories_[GetRatingCategory(flags)];
}

const RatingHistory::Category& RatingHistory::CategoryOf(std::uint32_t flags) const {
    return categories_[GetRatingCategory(flags)];
}

void RatingHistory::Invalidate() {
    for (CategoryCache& cache : cache_)
        cache.valid = false;
}

// Rebuilds the cache on first use after Invalidate, even from const queries, so concurrent reads
// of one history need a lock too. A later call may refill the vectors behind the pointer.
const RatingHistory::CategoryCache* RatingHistory::CacheOf(std::uint32_t flags) const {
    if (!IsRatedGameFlags(flags))
        return nullptr;
    CategoryCache& cache = cache_[GetRatingCategory(flags)];
    if (cache.valid)
        return &cache;
    cache.positions.clear();
    for (std::int32_t k = 0; k < GetCount(); ++k)
        if (static_cast<std::uint32_t>(items_[static_cast<std::size_t>(k)].gameFlags) == flags)
            cache.positions.push_back(k);
    // The rating after each result: 0 throughout while the category has fewer than 3 games.
    const auto a = static_cast<std::int32_t>(cache.positions.size());
    // Older games may be folded away, so experience need not start at 0: with a total of 50 and 10
    // results in the window, these are applied with experience 40 to 49. Taking the larger number
    // keeps a total set too low from making it negative.
    const std::int32_t c = std::max(CategoryOf(flags).totalGames, a);
    cache.course.clear();
    double rating = CategoryOf(flags).baseRating;
    for (std::int32_t k = 0; k < a; ++k) {
        const GameResultItem& item =
            items_[static_cast<std::size_t>(cache.positions[static_cast<std::size_t>(k)])];
        rating = ApplyItem(rating, item, c - a + k);
        // The unrounded rating is carried on and just the kept copy is rounded, so rounding errors
        // do not add up.
        cache.course.push_back(c < 3 ? 0 : RoundRating(rating));
    }
    cache.valid = true;
    return &cache;
}

// The pointers lead into items_ and hold until the window next changes. Flags outside the eleven
// categories have no cache and are found by a scan.
std::vector<const GameResultItem*> RatingHistory::ResultsOf(std::uint32_t flags) const {
    std::vector<const GameResultItem*> results;
    if (flags == 0)
        return results;
    if (const CategoryCache* cache = CacheOf(flags)) {
        for (const std::int32_t position : cache->positions)
            results.push_back(&items_[static_cast<std::size_t>(position)]);
        return results;
    }
    for (const GameResultItem& item : items_)
        if (static_cast<std::uint32_t>(item.gameFlags) == flags)
            results.push_back(&item);
    return results;
}

std::int32_t RatingHistory::CountGames(std::uint32_t flags) const {
    if (const CategoryCache* cache = CacheOf(flags))
        return static_cast<std::int32_t>(cache->positions.size());
    return static_cast<std::int32_t>(ResultsOf(flags).size());
}

std::int32_t RatingHistory::GetTotalGames(std::uint32_t flags) const {
    return CategoryOf(flags).totalGames;
}

std::int32_t RatingHistory::CountWhiteGames(std::uint32_t flags) const {
    const auto results = ResultsOf(flags);
    return static_cast<std::int32_t>(
        std::count_if(results.begin(), results.end(),
                      [](const GameResultItem* item) { return item->playedWhite != 0; }));
}

std::int32_t RatingHistory::CountResults(std::uint32_t flags, std::int32_t result) const {
    const auto results = ResultsOf(flags);
    return static_cast<std::int32_t>(
        std::count_if(results.begin(), results.end(),
                      [result](const GameResultItem* item) { return item->result == result; }));
}

std::int32_t RatingHistory::SumHalfPoints(std::uint32_t flags) const {
    std::int32_t sum = 0;
    for (const GameResultItem* item : ResultsOf(flags))
        sum += item->result;
    return sum;
}

std::int32_t RatingHistory::AverageOpponentRating(std::uint32_t flags) const {
    const auto results = ResultsOf(flags);
    if (results.empty())
        return 0;
    std::int64_t sum = 0;
    for (const GameResultItem* item : results)
        sum += item->opponentRating;
    return static_cast<std::int32_t>(sum / static_cast<std::int64_t>(results.size()));
}

std::uint32_t RatingHistory::GetLastDate(std::uint32_t flags) const {
    return CategoryOf(flags).lastDate;
}

bool RatingHistory::GetNthOfCategory(std::uint32_t flags, std::int32_t n,
                                     GameResultItem& out) const {
    if (const CategoryCache* cache = CacheOf(flags)) {
        if (n < 0 || n >= static_cast<std::int32_t>(cache->positions.size()))
            return false;
        out = items_[static_cast<std::size_t>(cache->positions[static_cast<std::size_t>(n)])];
        return true;
    }
    const auto results = ResultsOf(flags);
    if (n < 0 || n >= static_cast<std::int32_t>(results.size()))
        return false;
    out = *results[static_cast<std::size_t>(n)];
    return true;
}

bool RatingHistory::GetItem(std::int32_t position, GameResultItem& out) const {
    if (position < 0 || position >= GetCount())
        return false;
    out = items_[static_cast<std::size_t>(position)];
    return true;
}

// The cached courses start from the base rating, hence Invalidate. A stored current rating other
// than 0 stays, and GetRating goes on returning it.
void RatingHistory::SetBaseRating(std::uint32_t flags, double value) {
    CategoryOf(flags).baseRating = value;
    Invalidate();
}

std::int32_t RatingHistory::GetBaseRating(std::uint32_t flags) const {
    return static_cast<std::int32_t>(CategoryOf(flags).baseRating);
}

// No Invalidate is needed, as positions and courses do not depend on the date.
void RatingHistory::SetLastDate(std::uint32_t flags, std::uint32_t packedDate) {
    CategoryOf(flags).lastDate = packedDate;
}

void RatingHistory::SetTotalGames(std::uint32_t flags, std::int32_t total) {
    CategoryOf(flags).totalGames = total;
    Invalidate();
}

// The result counts half points, so 2, 1 and 0 become the scores 1, 0.5 and 0. The experience must
// be the number of games before this one.
double RatingHistory::ApplyItem(double rating, const GameResultItem& item,
                                std::int32_t experience) {
    return UpdateEloRating(rating, experience, item.opponentRating, item.result * 0.5,
                           static_cast<std::uint32_t>(item.gameFlags));
}

std::int32_t RatingHistory::RatingAfter(std::uint32_t flags, std::int32_t n) const {
    if (flags == 0)
        return 0;
    if (const CategoryCache* cache = CacheOf(flags)) {
        const auto a = static_cast<std::int32_t>(cache->course.size());
        if (a == 0)
            return CategoryOf(flags).totalGames < 3 ? 0 : RoundRating(CategoryOf(flags).baseRating);
        // An n beyond the category's results gives the last rating, which lets CurrentRating pass
        // the count of the whole window.
        return n <= 0 ? 0 : cache->course[static_cast<std::size_t>(std::min(n, a) - 1)];
    }
    // Flags without a cache are replayed here by the same experience and 3-game rules as in
    // CacheOf; the two must be changed together.
    const auto results = ResultsOf(flags);
    const auto a = static_cast<std::int32_t>(results.size());
    const std::int32_t c = std::max(CategoryOf(flags).totalGames, a);
    if (c < 3)
        return 0;
    double rating = CategoryOf(flags).baseRating;
    const std::int32_t applied = std::clamp(n, 0, a);
    for (std::int32_t k = 0; k < applied; ++k)
        rating = ApplyItem(rating, *results[static_cast<std::size_t>(k)], c - a + k);
    if (applied > 0 || a == 0)
        return RoundRating(rating);
    return 0;
}

std::int32_t RatingHistory::CurrentRating(std::uint32_t flags) const {
    return RatingAfter(flags, GetCount());
}

std::int32_t RatingHistory::GetRating(std::uint32_t flags) const {
    const std::int32_t stored = CategoryOf(flags).currentRating;
    return stored != 0 ? stored : CurrentRating(flags);
}

void RatingHistory::RecomputeAll() {
    for (int i = 0; i < kCategories; ++i)
        categories_[i].currentRating = CurrentRating(FlagsOfIndex(i));
}

// n starts at 1 because RatingAfter gives 0 for n = 0 when results exist, which would win the
// minimum. A category with results but fewer than 3 games gives 0, not 9999.
std::int32_t RatingHistory::LowestRating(std::uint32_t flags) const {
    std::int32_t lowest = kNoLowest;
    for (std::int32_t n = 1; n <= CountGames(flags); ++n)
        lowest = std::min(lowest, RatingAfter(flags, n));
    return lowest;
}

std::int32_t RatingHistory::HighestRating(std::uint32_t flags) const {
    std::int32_t highest = 0;
    for (std::int32_t n = 1; n <= CountGames(flags); ++n)
        highest = std::max(highest, RatingAfter(flags, n));
    return highest;
}

SString RatingHistory::ScoreText(std::uint32_t flags) const {
    const std::int32_t games = CountGames(flags);
    if (games == 0)
        return SString("0/0");
    const std::int32_t halfPoints = SumHalfPoints(flags);
    SString text;
    // Half points times 50 over games is the percentage: 13 half points in 10 games give 6.5/10 =
    // 65.0%.
    text.Format("%.1f/%d = %.1f%c", halfPoints * 0.5, games, halfPoints * 50.0 / games, '%');
    return text;
}

// Lists opponents in order of first appearance. Both ends of the range count, so depth 30 covers
// 31 results: numbers 70 to 100 of 100. A depth equal to the count starts at 0, is raised to 1 and
// takes them all, as OpponentCount needs.
std::vector<RatingHistory::OpponentScore> RatingHistory::CreateOppArr(std::uint32_t flags,
                                                                      std::int32_t depth) const {
    std::vector<OpponentScore> table;
    const auto results = ResultsOf(flags);
    const auto c = static_cast<std::int32_t>(results.size());
    if (c >= kMaxOpponentResults)
        return table;
    for (std::int32_t number = std::max(c - depth, 1); number <= c; ++number) {
        const GameResultItem& item = *results[static_cast<std::size_t>(number - 1)];
        auto entry = std::find_if(table.begin(), table.end(), [&item](const OpponentScore& o) {
            return o.opponentId == item.opponentId;
        });
        if (entry == table.end())
            entry = table.insert(table.end(), OpponentScore{item.opponentId, 0, 0});
        ++entry->games;
        entry->halfPoints += item.result;
    }
    return table;
}

std::int32_t RatingHistory::OpponentCount(std::uint32_t flags) const {
    return static_cast<std::int32_t>(CreateOppArr(flags, CountGames(flags)).size());
}

// The threshold follows m, which is at most 30. With m = 21 an opponent needs more than 14 games;
// 15 games with 24 half points give 24 * 50 / 15 = 80 and pass, while 23 give 76 and do not. From
// 500 results on the table is empty and the answer is false.
bool RatingHistory::IsSuspicious(std::uint32_t flags) const {
    const std::int32_t m = std::min(CountGames(flags), kSuspicionDepth);
    if (m < kSuspicionMinimum)
        return false;
    for (const OpponentScore& entry : CreateOppArr(flags, kSuspicionDepth))
        if (entry.games > 2 * m / 3 && entry.halfPoints * 50 / entry.games > kSuspicionPercent)
            return true;
    return false;
}

std::uint32_t RatingHistory::LatestCategory() const {
    std::uint32_t latest = 0;
    // Lower than any unsigned date, so a category whose last date is 0 can still be found. On
    // equal dates the lower index stays.
    std::int64_t latestDate = -1;
    for (int i = 0; i < kCategories; ++i) {
        const std::uint32_t flags = FlagsOfIndex(i);
        if (CountGames(flags) > 0 && categories_[i].lastDate > latestDate) {
            latest = flags;
            latestDate = categories_[i].lastDate;
        }
    }
    return latest;
}

void RatingHistory::ToRatingSet(RatingSet& set) const {
    set = RatingSet();
    for (int i = 0; i < kCategories; ++i)
        set.SetForGameFlags(CurrentRating(FlagsOfIndex(i)), FlagsOfIndex(i));
    for (const std::uint32_t flags : {1u, 2u, 4u, 8u, 16u})
        set.SetGamesForGameFlags(GetTotalGames(flags), flags);
}

// Needs a window that is not empty, which the loop in AddResult ensures. Setting a window share to
// 0 is how a category is spared from the choice below.
void RatingHistory::MakeRoom(std::uint32_t flags) {
    std::array<std::int32_t, kCategories> windowCount{};
    for (const GameResultItem& item : items_)
        ++windowCount[GetRatingCategory(static_cast<std::uint32_t>(item.gameFlags))];
    std::int64_t totalSum = 0;
    for (int i = 0; i < kCategories; ++i) {
        // Without this, a category with no stored total would have a game share of 0 and look
        // overrepresented in the window.
        if (categories_[i].totalGames == 0)
            categories_[i].totalGames = windowCount[i];
        totalSum += categories_[i].totalGames;
    }
    std::array<double, kCategories> gameShare{};
    std::array<double, kCategories> windowShare{};
    // With 60 of 100 window results and 300 of 1000 games a category is 0.6 - 0.3 = 0.3 over its
    // share; one with 40 and 700 is at 0.4 - 0.7 = -0.3. The first gives up a result.
    for (int i = 0; i < kCategories; ++i) {
        gameShare[i] =
            totalSum > 0 ? static_cast<double>(categories_[i].totalGames) / totalSum : 0.0;
        windowShare[i] = items_.empty() ? 0.0 : static_cast<double>(windowCount[i]) / GetCount();
    }
    // With a capacity of 100 the incoming category is spared while it has up to 24 results.
    if (CountGames(flags) < capacity_ / 4)
        windowShare[GetRatingCategory(flags)] = 0.0;
    const PackedDate today;
    for (int i = 0; i < kCategories; ++i) {
        const std::uint32_t last = categories_[i].lastDate;
        if (last != 0 && PackedDate::DaysBetween(today, PackedDate(last)) <= kRecentDays &&
            windowCount[i] <= kFewRecentResults)
            windowShare[i] = 0.0;
    }
    int chosen = -1;
    // Ties go to the lower index. A negative difference can win too, when the categories above
    // their share are spared.
    for (int i = 0; i < kCategories; ++i)
        if (windowShare[i] > 0.0 &&
            (chosen < 0 || windowShare[i] - gameShare[i] > windowShare[chosen] - gameShare[chosen]))
            chosen = i;
    if (chosen < 0)
        chosen = GetRatingCategory(static_cast<std::uint32_t>(items_.front().gameFlags));
    // AddResult appends, so the first match is the category's oldest, as FoldItem requires.
    // FoldItem erases from items_, and one call folds one result, so the loop ends there.
    for (std::int32_t j = 0; j < GetCount(); ++j)
        if (GetRatingCategory(static_cast<std::uint32_t>(
                items_[static_cast<std::size_t>(j)].gameFlags)) == chosen) {
            FoldItem(j);
            return;
        }
}

// Applies the result as the first step of the replay, so it must be its category's oldest in the
// window. With a total of 50 and 10 results it counts with experience 40; the 9 that remain then
// start at 41, so the ratings after them do not change.
void RatingHistory::FoldItem(std::int32_t position) {
    const GameResultItem item = items_[static_cast<std::size_t>(position)];
    const auto flags = static_cast<std::uint32_t>(item.gameFlags);
    Category& category = CategoryOf(flags);
    const std::int32_t a = CountGames(flags);
    // Stored, not just used here: after the erase the window no longer shows this game, and the
    // total is what remembers it.
    if (category.totalGames < a)
        category.totalGames = a;
    category.baseRating = ApplyItem(category.baseRating, item, category.totalGames - a);
    items_.erase(items_.begin() + position);
    Invalidate();
}

// The values lie in columns, not category by category: total and current rating in pairs, then the
// base ratings, then the dates. ReadCategories must keep the same order and the same groups.
void RatingHistory::WriteCategory(DataBuffer& buffer, int first, int last) const {
    for (int i = first; i <= last; ++i) {
        buffer.WriteInt(categories_[i].totalGames);
        buffer.WriteInt(categories_[i].currentRating);
    }
    for (int i = first; i <= last; ++i)
        buffer.WriteDouble(categories_[i].baseRating);
    for (int i = first; i <= last; ++i)
        buffer.WriteInt(static_cast<std::int32_t>(categories_[i].lastDate));
}

void RatingHistory::Write(DataBuffer& buffer) {
    capacity_ = std::clamp(capacity_, 0, kMaxWritten);
    if (GetCount() > kMaxWritten) {
        items_.resize(kMaxWritten);
        Invalidate();
    }
    buffer.WriteInt(capacity_);
    buffer.WriteInt(GetCount());
    for (const GameResultItem& item : items_)
        item.Write(buffer);
    buffer.BeginBlock();
    WriteCategory(buffer, 0, 4);
    WriteCategory(buffer, 5, 9);
    WriteCategory(buffer, 10, 10);
    buffer.EndBlock();
}

bool RatingHistory::ReadCategories(DataBuffer& buffer, int first, int last) {
    const std::int32_t bytes = (last - first + 1) * (4 + 4 + 8 + 4);
    if (buffer.Available() < bytes)
        return false;
    for (int i = first; i <= last; ++i) {
        const std::uint32_t flags = FlagsOfIndex(i);
        categories_[i].totalGames = buffer.ReadInt();
        Invalidate();
        // The window must have been read before this, since a total of 0 is replaced with the
        // number of the category's results in it.
        if (categories_[i].totalGames == 0)
            categories_[i].totalGames = CountGames(flags);
        categories_[i].currentRating = buffer.ReadInt();
        if (categories_[i].currentRating == 0)
            categories_[i].currentRating = CurrentRating(flags);
    }
    for (int i = first; i <= last; ++i) {
        categories_[i].baseRating = buffer.ReadDouble();
        if (categories_[i].baseRating == 0.0)
            categories_[i].baseRating = DefaultRating(FlagsOfIndex(i));
    }
    // The first loop may have cached courses that start from the earlier base ratings.
    Invalidate();
    for (int i = first; i <= last; ++i)
        categories_[i].lastDate = static_cast<std::uint32_t>(buffer.ReadInt());
    return true;
}

bool RatingHistory::Read(DataBuffer& buffer) {
    if (buffer.Available() < 8)
        return false;
    const std::int32_t capacity = buffer.ReadInt();
    if (capacity < 0 || capacity > kMaxReadCapacity)
        return false;
    std::int32_t count = buffer.ReadInt();
    if (count > capacity)
        return false;
    count = std::max(count, 0);
    if (static_cast<std::int64_t>(count) * GameResultItem::kWireBytes > buffer.Available())
        return false;
    // Reading goes into a copy that replaces this history at the end. After a failure the buffer's
    // position has moved on all the same.
    RatingHistory read(*this);
    read.capacity_ = capacity;
    read.items_.clear();
    read.Invalidate();
    for (std::int32_t k = 0; k < count; ++k) {
        GameResultItem item;
        item.Read(buffer);
        // An item that fails is left out without ending the reading, so the window can hold fewer
        // results than the record states.
        if (item.Check() == 0 && item.opponentId >= 0 &&
            item.opponentId <= GameResultItem::kMaxReadOpponentId)
            read.items_.push_back(item);
    }
    read.Invalidate();
    const std::int32_t blockLength = buffer.EnterBlock();
    const bool whole = blockLength >= 2 * kGroupBytes + kLastBytes &&
                       read.ReadCategories(buffer, 0, 4) && read.ReadCategories(buffer, 5, 9) &&
                       read.ReadCategories(buffer, 10, 10);
    // Comes before the test of the outcome, so that the block is left after a failure too.
    buffer.LeaveBlock();
    if (!whole)
        return false;
    *this = read;
    return true;
}

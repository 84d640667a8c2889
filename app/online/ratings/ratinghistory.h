#pragma once
// RatingHistory: a member's rated online games as the playing server keeps them: a window of
// the most recent results and, per rating category, the base rating that the older results
// have built up, the total of games, the current rating and the date of the last game. It
// answers the rating after each game of a category, the score, the opponents and whether a
// rating was gained mostly against one opponent, and travels byte-exact as the server's payload.
#include "app/online/ratings/gameresultitem.h"
#include "app/online/ratingset.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <vector>

class DataBuffer;

class RatingHistory {
public:
    static constexpr int kCategories = RatingSet::kCategories;
    // The largest capacity and count a history is written with.
    static constexpr std::int32_t kMaxWritten = 2000;
    // Capacities above this are refused when read.
    static constexpr std::int32_t kMaxReadCapacity = 1999;
    // A category with this many window results gets no opponent table.
    static constexpr std::int32_t kMaxOpponentResults = 500;

    // An empty window of the capacity; every category reset.
    explicit RatingHistory(std::int32_t capacity);

    // Every category: total 0, current rating 0, base rating its default, last date 0; with
    // clearWindow the window is emptied too.
    void Reset(bool clearWindow = true);

    // Appends a result of rated flags, folding one old result while the window is full; the
    // category's total grows by 1. Results of other flags change nothing.
    void AddResult(const GameResultItem& item);

    std::int32_t GetCapacity() const { return capacity_; }
    std::int32_t GetCount() const { return static_cast<std::int32_t>(items_.size()); }

    // Queries by category game flags (CategoryToGameFlags); they count the window results
    // with exactly these flags.
    std::int32_t CountGames(std::uint32_t flags) const;
    std::int32_t GetTotalGames(std::uint32_t flags) const;
    std::int32_t CountWhiteGames(std::uint32_t flags) const;
    // Results with the score 2 (wins), 1 (draws) or 0 (losses).
    std::int32_t CountResults(std::uint32_t flags, std::int32_t result) const;
    std::int32_t SumHalfPoints(std::uint32_t flags) const;
    // The integer mean of the opponents' ratings; 0 without results.
    std::int32_t AverageOpponentRating(std::uint32_t flags) const;
    std::uint32_t GetLastDate(std::uint32_t flags) const;
    // The n-th result of the category (from 0, in window order); false when there is none.
    bool GetNthOfCategory(std::uint32_t flags, std::int32_t n, GameResultItem& out) const;
    // The result at a window position; false beyond the count.
    bool GetItem(std::int32_t position, GameResultItem& out) const;

    void SetBaseRating(std::uint32_t flags, double value);
    // The base rating truncated to a whole number.
    std::int32_t GetBaseRating(std::uint32_t flags) const;
    void SetLastDate(std::uint32_t flags, std::uint32_t packedDate);
    void SetTotalGames(std::uint32_t flags, std::int32_t total);

    // The rating after the first n window results of the category, from its base rating; 0
    // with fewer than 3 games in the category, and 0 for n <= 0 while the window holds some.
    std::int32_t RatingAfter(std::uint32_t flags, std::int32_t n) const;
    // RatingAfter over the whole window.
    std::int32_t CurrentRating(std::uint32_t flags) const;
    // The stored current rating, or CurrentRating when none is stored.
    std::int32_t GetRating(std::uint32_t flags) const;
    // Stores CurrentRating as every category's current rating.
    void RecomputeAll();
    // The smallest and largest RatingAfter for n = 1 .. CountGames; 9999 and 0 without results.
    std::int32_t LowestRating(std::uint32_t flags) const;
    std::int32_t HighestRating(std::uint32_t flags) const;

    // "6.5/10 = 65.0%"; "0/0" without results.
    SString ScoreText(std::uint32_t flags) const;
    // The number of different opponents of the category's window results.
    std::int32_t OpponentCount(std::uint32_t flags) const;
    // True when, of the last 31 results (at least 21 of them), one opponent gave more than two
    // thirds of the games and more than 79 % of their points.
    bool IsSuspicious(std::uint32_t flags) const;
    // The flags of the first category with window results and the latest last date; 0 when
    // the window is empty.
    std::uint32_t LatestCategory() const;

    // The names the rating results pages read these by.
    std::int32_t GetGameCounter(std::uint32_t flags) const { return GetTotalGames(flags); }
    std::int32_t GetCurrentRating(std::uint32_t flags) const { return GetRating(flags); }
    SString FormatScore(std::uint32_t flags) const { return ScoreText(flags); }
    std::int32_t CountOpponents(std::uint32_t flags) const { return OpponentCount(flags); }
    std::uint32_t GetRatingDate(std::uint32_t flags) const { return GetLastDate(flags); }
    std::uint32_t GetLatestCategory() const { return LatestCategory(); }

    // The eleven current ratings (RatingAfter over the window) and the game counts of
    // categories 0 to 4 (their totals).
    void ToRatingSet(RatingSet& set) const;

    // Capacity and count (each first clamped into 0 .. 2000 in the record), the items, then a
    // nested block with the categories' totals, current ratings, base ratings and last dates.
    void Write(DataBuffer& buffer);
    // The same layout. False, with the history unchanged, for a capacity above 1999 or below
    // 0, a count above the capacity, items or a category block cut short.
    bool Read(DataBuffer& buffer);

private:
    struct Category {
        std::int32_t totalGames = 0;
        std::int32_t currentRating = 0;
        double baseRating = 0.0;
        std::uint32_t lastDate = 0;
    };
    // One opponent of a category's results.
    struct OpponentScore {
        std::int32_t opponentId = 0;
        std::int32_t games = 0;
        std::int32_t halfPoints = 0;
    };

    // What the queries of one category keep between changes: the window positions of its
    // results and the rating after each of them.
    struct CategoryCache {
        bool valid = false;
        std::vector<std::int32_t> positions;
        std::vector<std::int32_t> course;
    };

    Category& CategoryOf(std::uint32_t flags);
    const Category& CategoryOf(std::uint32_t flags) const;
    // The window results of exactly these flags (0 for flags 0).
    std::vector<const GameResultItem*> ResultsOf(std::uint32_t flags) const;
    // The cache of the category whose flags these are exactly; null for other flags.
    const CategoryCache* CacheOf(std::uint32_t flags) const;
    // Forgets every category's cache (after any change).
    void Invalidate();
    static double ApplyItem(double rating, const GameResultItem& item, std::int32_t experience);
    // The opponents of the category's results from number c - depth on (numbered from 1);
    // empty for a category with 500 or more window results.
    std::vector<OpponentScore> CreateOppArr(std::uint32_t flags, std::int32_t depth) const;
    // Folds one result to make room for a result of the flags: the oldest of the category whose
    // share of the window most exceeds its share of all games, sparing the incoming category
    // while it holds under a quarter of the capacity and a category of at most 5 window results
    // played in the last 30 days; the oldest result of all when every category is spared.
    void MakeRoom(std::uint32_t flags);
    // Folds the result at the window position into its category's base rating.
    void FoldItem(std::int32_t position);
    void WriteCategory(DataBuffer& buffer, int first, int last) const;
    // Reads one group of categories; false when the block is cut short.
    bool ReadCategories(DataBuffer& buffer, int first, int last);

    std::int32_t capacity_;
    std::vector<GameResultItem> items_;
    std::array<Category, kCategories> categories_{};
    mutable std::array<CategoryCache, kCategories> cache_{};
};

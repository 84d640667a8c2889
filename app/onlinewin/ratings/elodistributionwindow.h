#pragma once
// EloDistributionWindow: a bar chart of how a set of ratings is distributed from 1000 to 2999,
// in buckets of 100 points (more than 50 ratings) or 200, with a caption of the mean rating
// and the number of ratings.
#include "framework/base/sstring.h"
#include "framework/window/window.h"

#include <cstdint>
#include <vector>

class EloDistributionWindow : public Window {
public:
    static constexpr std::int32_t kLowest = 1000;
    static constexpr std::int32_t kEnd = 3000;

    // A child of the parent over copies of the non-zero ratings.
    EloDistributionWindow(Window* parent, const std::vector<std::int32_t>& ratings);

    // 100 for more than 50 kept ratings, else 200.
    std::int32_t ChooseBucketWidth() const;
    std::int32_t GetBucketWidth() const { return bucketWidth; }
    // The count of the rating's bucket; 0 outside 1000 .. 2999.
    std::int32_t GetBucketCount(std::int32_t rating) const;
    std::int32_t GetHighestBucket() const { return highest; }
    std::int32_t GetKeptCount() const { return static_cast<std::int32_t>(ratings.size()); }
    // The mean of every kept rating (those outside the buckets too); 0 without any.
    double GetMeanRating() const;
    // "Elo %.1f" of the mean.
    SString GetMeanText() const;

    // The chart's x axis: from the first bucket start with ratings (at most 2500; 0 without
    // any) to the last one (at least the first + 300), plus one bucket.
    struct Span {
        std::int32_t low = 0;
        std::int32_t high = 0;
        std::int32_t axisEnd = 0;
    };
    Span ChartSpan() const;

    void Paint(const CRectangle& area) override;

private:
    std::vector<std::int32_t> ratings;
    std::int32_t bucketWidth;
    std::vector<std::int32_t> buckets;
    std::int32_t highest = 0;
};

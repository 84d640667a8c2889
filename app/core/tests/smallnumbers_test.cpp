/*
 * Checks the digit count, the key comparison and the point sort against fixed expectations. One
 * sort run reports to a feedback object that records its progress, and the sorted points go
 * through a single ordering check that the sort tests share. The current feedback object is shared
 * state, so the test that sets it takes it back before its local object dies.
 */
#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/lists/pointsort.h"
#include "app/core/numbers/numericutils.h"
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

TEST(SmallNumbersTest, DigitCountMinusOne) {
    struct Case {
        std::int32_t n;
        int answer;
    };
    // The answer stops at 8: 99999999 has eight digits and gives 7, but the ten digits of
    // 2147483647 still give 8. Negative numbers give 0 whatever their length.
    for (const Case c :
         {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{99, 1}, Case{100, 2}, Case{99999999, 7},
          Case{100000000, 8}, Case{2147483647, 8}, Case{-5, 0}, Case{-1000, 0}})
        // The test ends at the first wrong count: a count loop gone wrong may not end.
        ASSERT_EQ(DigitCountMinusOne(c.n), c.answer) << c.n;
}

TEST(SmallNumbersTest, CompareUnsignedKeysTreatsHighBitsAsLarge) {
    // Only the first word is the key, so {1, 9} and {1, 0} compare equal. Read as signed,
    // 0x80000000 would be negative and come before 1.
    const std::uint32_t records[][2] = {{1, 9}, {0x80000000u, 0}, {1, 0}};
    EXPECT_EQ(CompareUnsignedKeys(records[0], records[1]), -1);
    EXPECT_EQ(CompareUnsignedKeys(records[1], records[0]), 1);
    EXPECT_EQ(CompareUnsignedKeys(records[0], records[2]), 0);
}

// Records every progress report.
class RecordingFeedBack : public FeedBackObject {
public:
    bool SetProgress(std::int32_t value, std::int32_t total, std::int32_t found) override {
        reports.push_back(value);
        EXPECT_EQ(total, 1);
        EXPECT_EQ(found, 0);
        return false;
    }
    std::vector<std::int32_t> reports;
};

bool PointsOrdered(const std::vector<SortPoint>& points) {
    return std::is_sorted(points.begin(), points.end(), [](const SortPoint& a, const SortPoint& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
}

TEST(SmallNumbersTest, SortPointsOrdersByXThenYAndReportsProgress) {
    std::mt19937 random(4130);
    std::vector<SortPoint> points(5000);
    // With only 50 values of x, from -25 to 24, for 5000 points there are many ties, so y has to
    // decide.
    for (SortPoint& p : points)
        p = {static_cast<std::int32_t>(random() % 50) - 25, static_cast<std::int32_t>(random())};
    RecordingFeedBack feedback;
    FeedBack::SetCurrentObject(&feedback);
    SortPointsWithProgress(0, static_cast<std::int32_t>(points.size()) - 1, points.data(), true);
    FeedBack::SetCurrentObject(nullptr);
    EXPECT_TRUE(PointsOrdered(points));
    ASSERT_FALSE(feedback.reports.empty());
    EXPECT_EQ(feedback.reports.front(), 0);
    EXPECT_TRUE(std::is_sorted(feedback.reports.begin(), feedback.reports.end()));

    // No feedback object is set any more; the sort must still work when asked to report.
    std::vector<SortPoint> quiet = {{3, 1}, {1, 2}, {3, 0}, {1, 1}};
    SortPointsWithProgress(0, 3, quiet.data(), true);
    EXPECT_TRUE(PointsOrdered(quiet));
}

TEST(SmallNumbersTest, SortPointsStaysShallowOnInputsThatDefeatTheMiddlePivot) {
    // Inputs where every partition splits off little: ascending, descending, all equal and an
    // organ pipe; a recursion into the larger part would nest deeply on them.
    const std::int32_t count = 20000;
    std::vector<std::vector<SortPoint>> inputs(4, std::vector<SortPoint>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        inputs[0][i] = {i, 0};
        inputs[1][i] = {count - i, 0};
        inputs[2][i] = {7, 7};
        // x climbs to 10000 in the middle and falls again (9999, 10000, 9999), while y keeps
        // points of equal x distinct.
        inputs[3][i] = {i < count / 2 ? i : count - i, i};
    }
    for (std::vector<SortPoint>& points : inputs) {
        SortPointsWithProgress(0, count - 1, points.data(), false);
        EXPECT_TRUE(PointsOrdered(points));
    }
}

} // namespace

// The point sort's progress: where a reporting sort tells the feedback object how far it is,
// and that a quiet sort tells it nothing.
#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/lists/pointsort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Records the position of every progress report.
class ProgressRecord : public FeedBackObject {
public:
    bool SetProgress(std::int32_t value, std::int32_t /*total*/, std::int32_t /*found*/) override {
        reports.push_back(value);
        return false;
    }
    std::vector<std::int32_t> reports;
};

enum class Input { InOrder, Reversed, FiveColumns, ElevenColumns };

// 400 points 0..399 along x, in order or reversed; or 250 points in five or eleven columns,
// x = 13i mod 5 or 11 and y = i: there many parts meet at a point equal to their pivot, and
// parts of one point are left.
std::vector<SortPoint> Points(Input input) {
    std::vector<SortPoint> points;
    const bool columns = input == Input::FiveColumns || input == Input::ElevenColumns;
    const std::int32_t count = columns ? 250 : 400;
    for (std::int32_t i = 0; i < count; ++i) {
        if (columns)
            points.push_back({i * 13 % (input == Input::FiveColumns ? 5 : 11), i});
        else
            points.push_back({input == Input::Reversed ? count - i : i, 0});
    }
    return points;
}

// The sort of 400 points in order starts parts at 100 (exactly 100 past the last report,
// so not reported), 150 and 275; reversed, at 200 first; the five columns at 107. The eleven
// columns report once: their parts of one point are not sorted, so they start nothing.
TEST(PointSortProgress, ReportsOnlyWhereTheSortedPartGrewByMoreThanAHundred) {
    struct Case {
        const char* name;
        Input input;
        bool report;
        std::vector<std::int32_t> reports;
    };
    for (const Case& c : {Case{"InOrder", Input::InOrder, true, {0, 150, 275}},
                          Case{"Reversed", Input::Reversed, true, {0, 200}},
                          Case{"FiveColumns", Input::FiveColumns, true, {0, 107}},
                          Case{"ElevenColumns", Input::ElevenColumns, true, {0}},
                          Case{"InOrderQuiet", Input::InOrder, false, {}},
                          Case{"ReversedQuiet", Input::Reversed, false, {}},
                          Case{"FiveColumnsQuiet", Input::FiveColumns, false, {}}}) {
        SCOPED_TRACE(c.name);
        std::vector<SortPoint> points = Points(c.input);
        const auto last = static_cast<std::int32_t>(points.size()) - 1;
        ProgressRecord record;
        FeedBack::SetCurrentObject(&record);
        SortPointsWithProgress(0, last, points.data(), c.report);
        FeedBack::SetCurrentObject(nullptr);
        EXPECT_EQ(record.reports, c.reports);
        for (std::int32_t i = 1; i <= last; ++i) {
            const SortPoint& a = points[i - 1];
            const SortPoint& b = points[i];
            ASSERT_TRUE(a.x < b.x || (a.x == b.x && a.y < b.y)) << i;
        }
    }
}

} // namespace

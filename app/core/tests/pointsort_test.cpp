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

// Points 0..count-1 along x, in order or reversed.
std::vector<SortPoint> Line(std::int32_t count, bool reversed) {
    std::vector<SortPoint> points;
    for (std::int32_t i = 0; i < count; ++i)
        points.push_back({reversed ? count - i : i, 0});
    return points;
}

// The sort of 400 points in order starts parts at 100 (exactly 100 past the last report,
// so not reported), 150 and 275; reversed, at 200 first.
TEST(PointSortProgress, ReportsOnlyWhereTheSortedPartGrewByMoreThanAHundred) {
    struct Case {
        const char* name;
        bool reversed;
        bool report;
        std::vector<std::int32_t> reports;
    };
    for (const Case& c :
         {Case{"InOrder", false, true, {0, 150, 275}}, Case{"Reversed", true, true, {0, 200}},
          Case{"InOrderQuiet", false, false, {}}, Case{"ReversedQuiet", true, false, {}}}) {
        SCOPED_TRACE(c.name);
        std::vector<SortPoint> points = Line(400, c.reversed);
        ProgressRecord record;
        FeedBack::SetCurrentObject(&record);
        SortPointsWithProgress(0, 399, points.data(), c.report);
        FeedBack::SetCurrentObject(nullptr);
        EXPECT_EQ(record.reports, c.reports);
        for (std::int32_t i = 1; i < 400; ++i)
            ASSERT_LT(points[i - 1].x, points[i].x) << i;
    }
}

} // namespace

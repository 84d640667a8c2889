/*
 * Sorts points in place with a quicksort that partitions around a middle element. One progress
 * record is shared by reference through all recursion levels, so reports are spaced over the whole
 * sort and not per part. Equal points may change their order, which cannot be seen because x and y
 * are all they hold.
 */
#include "app/core/lists/pointsort.h"

#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackobject.h"

#include <utility>

namespace {

bool PointBefore(const SortPoint& a, const SortPoint& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// The progress of one sort: the start position last passed to the feedback object.
struct PointSortProgress {
    bool report = false;
    std::int32_t recorded = 0;

    // With recorded at 0, a start of 100 is passed over and 101 counts. Returning to a left part
    // after a right one gives a negative difference, so recorded never falls.
    void Reached(std::int32_t start) {
        if (!report || start - recorded <= 100)
            return;
        if (FeedBackObject* feedback = FeedBack::GetCurrentObject())
            feedback->SetProgress(recorded, 1, 0);
        recorded = start;
    }
};

void SortPointRange(std::int32_t first, std::int32_t last, SortPoint* points,
                    PointSortProgress& progress) {
    while (first < last) {
        progress.Reached(first);
        // A copy, because the swaps below may move the pivot element.
        const SortPoint pivot = points[first + (last - first) / 2];
        std::int32_t i = first;
        std::int32_t j = last;
        while (i <= j) {
            // Neither scan checks bounds: the pivot's own value stops the first ones, and swapped
            // elements stop the later ones. This needs the strict comparison of PointBefore.
            while (PointBefore(points[i], pivot))
                ++i;
            while (PointBefore(pivot, points[j]))
                --j;
            if (i <= j)
                std::swap(points[i++], points[j--]);
        }
        // first..j and i..last remain; the smaller goes to the recursion.
        if (j - first < last - i) {
            SortPointRange(first, j, points, progress);
            first = i;
        } else {
            SortPointRange(i, last, points, progress);
            last = j;
        }
    }
}

} // namespace

void SortPointsWithProgress(std::int32_t first, std::int32_t last, SortPoint* points, bool report) {
    PointSortProgress progress;
    progress.report = report;
    progress.recorded = first;
    SortPointRange(first, last, points, progress);
}

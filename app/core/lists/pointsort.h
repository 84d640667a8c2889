#pragma once
// A quicksort of point lists that reports its progress to the current feedback object.
#include <cstdint>

// One point of a sorted list.
struct SortPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Sorts points[first..last] (inclusive) ascending by x, then y. With report set, each time the
// sorted part has grown by more than 100 points the position reached goes to SetProgress of
// the current feedback object (FeedBack::GetCurrentObject), when there is one. The recursion
// takes the smaller part and the loop the larger, so the stack stays shallow for any input.
void SortPointsWithProgress(std::int32_t first, std::int32_t last, SortPoint* points, bool report);

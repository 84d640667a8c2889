#pragma once
// SelectedGameArr: the game numbers of a list's selected rows, in the order of the selection,
// as the list operations take them.
#include "app/db/files/sortedlongarr.h"

class SelectedGameArr : public SortedLONGArr {
public:
    SelectedGameArr() = default;
    // Room for count numbers (none held yet).
    explicit SelectedGameArr(std::int32_t count) : SortedLONGArr(count) {}
};

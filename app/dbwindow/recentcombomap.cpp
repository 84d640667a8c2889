/*
 * Stores the indices of the shown entries in ascending order, so a vector position is a combo
 * item: shown {true, false, true} stores {0, 2}, item 1 is entry 2, and entry 1 has no item.
 */
#include "app/dbwindow/recentcombomap.h"

#include <algorithm>

RecentComboMap::RecentComboMap(const std::vector<bool>& shown) {
    for (int i = 0; i < static_cast<int>(shown.size()); ++i)
        if (shown[static_cast<std::size_t>(i)])
            recentOfItem_.push_back(i);
}

int RecentComboMap::RecentOfItem(int item) const {
    return item >= 0 && item < GetItemCount() ? recentOfItem_[static_cast<std::size_t>(item)] : -1;
}

int RecentComboMap::ItemOfRecent(int recent) const {
    const auto found = std::find(recentOfItem_.begin(), recentOfItem_.end(), recent);
    return found == recentOfItem_.end() ? -1 : static_cast<int>(found - recentOfItem_.begin());
}

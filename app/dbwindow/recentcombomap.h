#pragma once
// RecentComboMap: which recent-database entry each item of the database window's combo shows.
// The combo leaves out entries whose databases are gone, so its item numbers and the recent
// list's indices differ after such an entry; the map turns one into the other both ways.
#include <vector>

class RecentComboMap {
public:
    RecentComboMap() = default;
    // For each recent entry in list order, whether the combo shows it.
    explicit RecentComboMap(const std::vector<bool>& shown);
    // The recent entry of combo item n; -1 outside the items.
    int RecentOfItem(int item) const;
    // The combo item of recent entry i; -1 when the combo does not show it.
    int ItemOfRecent(int recent) const;
    int GetItemCount() const { return static_cast<int>(recentOfItem_.size()); }

private:
    std::vector<int> recentOfItem_;
};

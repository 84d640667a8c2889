#pragma once
// EloListModel: the Elo list as the list dialog sees it: the players by position, the
// tournaments' count, the years of activity, the dialog's filter and the edits of its buttons.
// It works on an EloList it does not own.
#include "app/dbservices/elolist.h"

#include <cstdint>
#include <vector>

class EloListModel {
public:
    explicit EloListModel(EloList& eloList) : list(eloList) {}

    std::int32_t GetPlayerCount() const { return list.GetPlayerCount(); }
    RankingItem& GetPlayer(std::int32_t index) { return list.GetPlayer(index); }
    std::int32_t GetTournamentCount() const { return list.GetTournamentCount(); }
    EloList& GetList() { return list; }

    // The latest year of any player's results; 0 for a list without results.
    std::int32_t LatestYear() { return list.GetLatestYear(); }
    // The year of the player's first and last result; 0 without results.
    std::int32_t FirstYear(std::int32_t index) { return list.GetFirstYear(GetPlayer(index)); }
    std::int32_t LastYear(std::int32_t index) { return list.GetLastYear(GetPlayer(index)); }
    // Shown: a rated player with results whose last year is above yearLimit - 5; anyone with
    // showAll, without any results in the list, or with fewer than 10 tournaments.
    bool IsShown(std::int32_t index, bool showAll, std::int32_t yearLimit,
                 std::int32_t latestYear) {
        return list.IsShown(index, showAll, yearLimit, latestYear);
    }

    void SortByName() { list.SortByName(); }
    void SortByRating() { list.SortByRating(); }
    void SortByGames() { list.SortByGames(); }
    // Shifts every start rating and recomputes for the current year.
    void AddToAllRatings(std::int32_t offset) { list.AddStartOffset(offset); }
    void Recompute(std::int32_t year) { list.Recompute(year); }
    // Removes the provisional players whose last year is above 0 and below the year.
    void RemoveOldProvisional(std::int32_t year) { list.RemoveInactiveProvisional(year); }
    // Removes the players at the positions; the list is then unsaved and recomputed.
    void DeletePlayers(const std::vector<std::int32_t>& positions) {
        list.RemovePlayers(positions);
        list.Recompute(EloList::CurrentYear());
    }
    void CopyToClipboard(bool showAll) const { list.CopyToClipboard(showAll); }
    // Writes the list when it has a path; then it is saved.
    void Save() {
        if (list.GetPath().Len() > 0)
            list.Save();
    }

private:
    EloList& list;
};

#pragma once
// TeamTournament: a match between two teams over several boards: one line per board pairing
// with the two players, their ratings and the results of their games; the match score in
// board points from the players' team names.
#include "app/tables/tournament.h"

#include <cstdint>
#include <string>
#include <vector>

class TeamTournament : public Tournament {
public:
    TeamTournament(CTourManager& manager, const TableStyle& style);

    void Compute() override;
    bool HasTable() const override { return true; }
    std::int32_t WriteTextTable(std::string* buffer, bool tabbed) override;
    int GetKindFlags() const override { return KindTeamMatch; }
    // With a device the width of each team's widest name with the room of a flag; both 0
    // without one.
    int MeasureLayout(TableLayout& layout, const TableMeasure* device = nullptr) override;
    // Each team's names stand in a column as wide as the team's widest name.
    int NameColumnWidth(int playerId, const TableLayout& layout) const override;

    const std::vector<int>& GetFirstTeam() const { return firstTeam; }
    const std::vector<int>& GetSecondTeam() const { return secondTeam; }
    // The two teams' board points, "2.5 - 1.5", from the team names of the first game's
    // players; empty when either has no team name.
    std::string MatchScoreText() const;

private:
    bool InFirst(int id) const;
    bool InSecond(int id) const;
    // The board pairings: per standing with opponents left, the first game against an
    // opponent with opponents left.
    std::vector<const TourGame*> Pairings() const;

    // The widest name of the team on the device, with the room of a flag.
    int MeasureTeam(const std::vector<int>& team, const TableMeasure& device) const;

    std::vector<int> firstTeam;
    std::vector<int> secondTeam;
    std::int16_t firstWidth = 0;
    std::int16_t secondWidth = 0;
};

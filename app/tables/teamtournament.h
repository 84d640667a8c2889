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

    std::vector<int> firstTeam;
    std::vector<int> secondTeam;
};

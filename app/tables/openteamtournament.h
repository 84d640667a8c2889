#pragma once
// OpenTeamTournament: the Swiss table of teams: one row per team and, when the games carry
// round numbers, one column per round with the board points of that round's match for and
// against and the opponent's row; beside them the match points and the board points.
#include "app/tables/tournament.h"

#include <cstdint>
#include <vector>

// One team's match in one round: the opponent's row + 1 (32000: no match), the board points
// scored in half points, and whether the last board game entered is marked.
struct TeamRoundCell {
    static constexpr std::int16_t kEmpty = 32000;
    std::int16_t opponent = kEmpty;
    std::int16_t points = 0;
    std::uint8_t marked = 0;
};

class OpenTeamTournament : public Tournament {
public:
    // Cells the round table holds at most.
    static constexpr int kCellLimit = 32768;

    OpenTeamTournament(CTourManager& manager, const TableStyle& style);

    void Compute() override;
    bool HasTable() const override { return true; }
    std::int32_t WriteTextTable(std::string* buffer, bool tabbed) override;
    int GetKindFlags() const override { return KindSwiss | KindTeams; }
    void WriteHtmlTable(CHtmlTextFile& html) override;

    bool HasRounds() const { return byRounds && !cells.empty(); }
    const TeamRoundCell& GetCell(int row, int round) const;

private:
    // The points for and against of a filled cell, in points.
    std::pair<double, double> MatchPoints(int row, int round) const;

    bool byRounds = true;
    int roundCount = 0;
    std::vector<TeamRoundCell> cells;
};

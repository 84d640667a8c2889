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
    // With a device the row height (two lines with round columns: points and opponent), the
    // first row below the round numbers and the round cells' width.
    int MeasureLayout(TableLayout& layout, const TableMeasure* device = nullptr) override;
    // The rows in ranking order: rank, team, per round the match's board points above the
    // opponent's row number, the match points and the board points; round numbers above,
    // lines between the rounds and under every row, the number of games below.
    std::pair<int, int> DrawTable(TableDevice& device, bool visibleOnly) override;
    // The games of the round's match whose cell lies under the point; none elsewhere or
    // without round columns.
    std::vector<std::int32_t> GamesAt(const TableMeasure& device, int x, int y) override;

    bool HasRounds() const { return byRounds && !cells.empty(); }
    const TeamRoundCell& GetCell(int row, int round) const;

private:
    // Where the round cells begin: after the rank and the name.
    static int FirstRoundX(const TableLayout& layout);
    // Where the first of the lines between the rounds stands.
    static int RoundLinesX(const TableLayout& layout);
    // One row at y; answers its right end.
    int DrawRow(TableDevice& device, const TableLayout& layout, int row, int y) const;
    // The points for and against of a filled cell, in points.
    std::pair<double, double> MatchPoints(int row, int round) const;

    bool byRounds = true;
    int roundCount = 0;
    std::vector<TeamRoundCell> cells;
};

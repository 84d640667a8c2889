#pragma once
// RibbenTeamTournament: the all-play-all table of teams. Every standing is a team and every
// game one board game; the cell of two teams shows the board points scored and conceded over
// their board games, beside the cells the match points and the board points.
#include "app/tables/roundrobintournament.h"

class RibbenTeamTournament : public RoundRobinTournament {
public:
    RibbenTeamTournament(int cycles, CTourManager& manager, const TableStyle& style);

    void Compute() override;
    std::int32_t WriteTextTable(std::string* buffer, bool tabbed) override;
    int GetKindFlags() const override { return KindAllPlayAll | KindTeams; }
    void WriteHtmlTable(CHtmlTextFile& html) override;
    // The static page: team tables carry no table script.
    void WriteScriptTable(CHtmlTextFile& html) override { WriteHtmlTable(html); }

    // The cell inset and width: a two-team cell holds a mark per board game, a larger table's
    // the points for and against.
    int MeasureLayout(TableLayout& layout, const TableMeasure* device = nullptr) override;
    // The rows in ranking order: rank, team, the cells, match points and board points; the
    // column numbers above and the grid around the cells.
    std::pair<int, int> DrawTable(TableDevice& device, bool visibleOnly) override;
    // In a table of more than two teams the games of the match whose cell lies under the
    // point; in a two-team table the game of the mark under it.
    std::vector<std::int32_t> GamesAt(const TableMeasure& device, int x, int y) override;

    // Match points won and lost: "07:03".
    static std::string MatchPointsText(const TourStanding& standing);

protected:
    // Team tables show no rating columns: the cells follow the names.
    int FirstCellX(const TableLayout& layout) const override;

private:
    // One row at y; answers its right end.
    int DrawTeamRow(TableDevice& device, const TableLayout& layout, int row, int y) const;
};

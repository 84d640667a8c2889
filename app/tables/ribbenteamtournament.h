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

    // Match points won and lost: "07:03".
    static std::string MatchPointsText(const TourStanding& standing);

protected:
    // A two-team row holds only the opponent's cell.
    int OpponentOfTextColumn(int row, int column) const override;
};

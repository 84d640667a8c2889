#include "app/tables/ribbenteamtournament.h"

#include "app/html/htmltextfile.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tourmanager.h"

#include <cstdio>

RibbenTeamTournament::RibbenTeamTournament(int cycles, CTourManager& manager,
                                           const TableStyle& style)
    : RoundRobinTournament(cycles, manager, style) {}

std::string RibbenTeamTournament::MatchPointsText(const TourStanding& standing) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", standing.matchPointsWon,
                  standing.matchPointsLost);
    return text;
}

void RibbenTeamTournament::Compute() {
    if (failed)
        return;
    manager.SortPlayers(0, playerCount - 1, true);
    FillCells();
}

std::int32_t RibbenTeamTournament::WriteTextTable(std::string* buffer, bool tabbed) {
    BeginText(buffer);
    if (failed)
        return 0;
    TableLayout layout;
    const int nameWidth = MeasureLayout(layout);
    const bool twoTeams = playerCount <= 2;
    Append("%s  %d\n\n", title.GetStr(), manager.GetYear());
    if (tabbed)
        Append("\t");
    else
        Append("%-*s", nameWidth + 6 + (hasRatings ? (twoTeams ? 6 : 12) : 0), "");
    if (twoTeams) {
        for (int i = 1; i <= cycles; ++i)
            Append("%d", i % 10);
    } else {
        Append("    ");
        for (int i = 1; i <= playerCount; ++i) {
            if (tabbed)
                Append("%d\t", i);
            else
                Append("%d%-*s", i % 10, 10, "");
        }
    }
    Append("\n");
    const std::vector<TourStanding>& standings = manager.GetStandings();
    for (int i = 0; i < playerCount; ++i) {
        const TourStanding& standing = standings[static_cast<std::size_t>(i)];
        const SString name = manager.GetPlayerName(i);
        if (tabbed)
            Append("%ld\t%s", static_cast<long>(i + 1), name.GetStr());
        else
            Append("%-4ld%-*s", static_cast<long>(i + 1), nameWidth, name.GetStr());
        if (hasRatings)
            AppendRatingFields(i, tabbed);
        Append(tabbed ? "\t" : "  ");
        for (int c = 0; c < playerCount; ++c) {
            if (c != i) {
                const auto [points, against] = CellPoints(i, c);
                Append(tabbed ? "%.1f - %.1f\t" : "%.1f - %.1f  ", points, against);
            } else if (!twoTeams) {
                Append(tabbed ? "   ****   \t" : "   ****    ");
            }
        }
        Append(tabbed ? "%.1f/%d" : "%5.1f/%d", standing.score * 0.5, standing.gamesScored);
        if (TiesNeighbour(i))
            Append(tabbed ? "\t%2.2f" : "  %2.2f", standing.tieBreak1 * 0.25);
        Append("\n");
    }
    Append("\n");
    return TextLength();
}

void RibbenTeamTournament::WriteHtmlTable(CHtmlTextFile& html) {
    if (failed)
        return;
    WriteHtmlHead(html, PageTitle(), false);
    SString heading = title;
    heading += "   ";
    heading += manager.GetYear();
    html.Append("<CENTER>\n<P><H2>" + HtmlEscaped(heading) + "</H2></P>\n");
    html.Append("<TABLE BORDER cellpadding=4>\n");
    const std::vector<TourStanding>& standings = manager.GetStandings();
    for (int i = 0; i < playerCount; ++i) {
        const TourStanding& standing = standings[static_cast<std::size_t>(i)];
        html.Append("<TR ALIGN=center>\n<TD>" + NumberText(i + 1) + "</TD>\n");
        html.Append("<TD ALIGN=left><b>" + HtmlEscaped(manager.GetPlayerName(i)) + "</b></TD>\n");
        for (int c = 0; c < playerCount; ++c) {
            if (playerCount == 2 && c == i)
                continue;
            html.Append("<TD>");
            if (c == i) {
                html.Append("<TABLE bgcolor=#000044><TR><TD>&nbsp;</TD></TR></TABLE>");
            } else if (playerCount == 2) {
                WriteCellMarks(html, i, c);
            } else {
                html.Append(SString(CellPointsText(i, c).c_str()));
            }
            html.Append("</TD>");
        }
        html.Append("<TD>" + SString(MatchPointsText(standing).c_str()) + "</TD>");
        html.Append("<TD>" + ScoreText(standing.score, standing.gamesScored) + "</TD>\n");
        html.Append("</TR>\n");
    }
    html.Append("</TABLE>\n</CENTER>\n");
    WriteHtmlTail(html);
}

int RibbenTeamTournament::OpponentOfTextColumn(int row, int column) const {
    if (playerCount > 2)
        return RoundRobinTournament::OpponentOfTextColumn(row, column);
    return column == 0 ? 1 - row : -1;
}

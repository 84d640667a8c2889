#include "app/tables/openteamtournament.h"

#include "app/html/htmltextfile.h"
#include "app/tables/ribbenteamtournament.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tourmanager.h"

OpenTeamTournament::OpenTeamTournament(CTourManager& manager, const TableStyle& style)
    : Tournament(manager, style) {}

const TeamRoundCell& OpenTeamTournament::GetCell(int row, int round) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(roundCount) +
                 static_cast<std::size_t>(round)];
}

void OpenTeamTournament::Compute() {
    if (failed || playerCount == 0)
        return;
    manager.SortPlayers(0, playerCount - 1, true);
    roundCount = manager.GetHighestRound();
    if (roundCount == 0) {
        byRounds = false;
        return;
    }
    // A table too large for the cell limit is written without round columns.
    if (roundCount >= kCellLimit / playerCount)
        return;
    try {
        cells.assign(static_cast<std::size_t>(playerCount) * static_cast<std::size_t>(roundCount),
                     TeamRoundCell{});
    } catch (const std::bad_alloc&) {
        failed = true;
        return;
    }
    for (const TourGame& game : manager.GetGames()) {
        if (game.round <= 0)
            continue;
        const int white = IndexOfPlayer(game.white);
        const int black = IndexOfPlayer(game.black);
        if (white >= playerCount || black >= playerCount)
            continue;
        const auto column = static_cast<std::size_t>(game.round - 1);
        const auto width = static_cast<std::size_t>(roundCount);
        TeamRoundCell& whiteCell = cells[static_cast<std::size_t>(white) * width + column];
        TeamRoundCell& blackCell = cells[static_cast<std::size_t>(black) * width + column];
        whiteCell.opponent = static_cast<std::int16_t>(black + 1);
        blackCell.opponent = static_cast<std::int16_t>(white + 1);
        if (game.result >= 0 && game.result <= 2) {
            whiteCell.points = static_cast<std::int16_t>(whiteCell.points + game.result);
            blackCell.points = static_cast<std::int16_t>(blackCell.points + 2 - game.result);
        }
        whiteCell.marked = game.marked;
        blackCell.marked = game.marked;
    }
}

std::pair<double, double> OpenTeamTournament::MatchPoints(int row, int round) const {
    const TeamRoundCell& cell = GetCell(row, round);
    const TeamRoundCell& other = GetCell(cell.opponent - 1, round);
    return {cell.points * 0.5, other.points * 0.5};
}

std::int32_t OpenTeamTournament::WriteTextTable(std::string* buffer, bool tabbed) {
    BeginText(buffer, tabbed);
    if (failed)
        return 0;
    TableLayout layout;
    const int nameWidth = MeasureLayout(layout);
    const bool rounds = HasRounds();
    Append("%s  %d\n\n", title.GetStr(), manager.GetYear());
    auto lead = [&] {
        if (tabbed)
            Append("\t\t");
        else
            Append("%-*s", nameWidth + 6, "");
    };
    if (rounds) {
        lead();
        for (int r = 1; r <= roundCount; ++r)
            Append(tabbed ? "%d\t" : "%d         ", r);
        Append("\n");
    }
    const std::vector<TourStanding>& standings = manager.GetStandings();
    for (int i = 0; i < playerCount; ++i) {
        const TourStanding& standing = standings[static_cast<std::size_t>(i)];
        const SString name = manager.GetPlayerName(i);
        if (tabbed)
            Append("%ld\t%s\t", static_cast<long>(i + 1), name.GetStr());
        else
            Append("%3ld %-*s  ", static_cast<long>(i + 1), nameWidth, name.GetStr());
        if (rounds)
            for (int r = 0; r < roundCount; ++r) {
                if (GetCell(i, r).opponent == TeamRoundCell::kEmpty) {
                    Append(tabbed ? "\t" : "   ");
                    continue;
                }
                const auto [points, against] = MatchPoints(i, r);
                if (tabbed)
                    MarkCellGames(GamesOfPair(i, GetCell(i, r).opponent - 1, r + 1, true));
                Append(tabbed ? "%.1f - %.1f\t" : "%.1f - %.1f ", points, against);
            }
        Append("%4.1f/%d\n", standing.score * 0.5, standing.gamesScored);
        if (!rounds)
            continue;
        lead();
        for (int r = 0; r < roundCount; ++r) {
            const TeamRoundCell& cell = GetCell(i, r);
            if (cell.opponent == TeamRoundCell::kEmpty) {
                Append(tabbed ? "\t" : "   ");
            } else {
                if (tabbed)
                    MarkCellGames(GamesOfPair(i, cell.opponent - 1, r + 1, true));
                Append(tabbed ? "%d\t" : "%d         ", cell.opponent);
            }
        }
        Append("\n");
    }
    return TextLength();
}

void OpenTeamTournament::WriteHtmlTable(CHtmlTextFile& html) {
    if (failed)
        return;
    WriteHtmlHead(html, PageTitle(), false);
    WriteHtmlTitle(html);
    html.Append("<TABLE BORDER cellpadding=4>\n");
    const bool rounds = HasRounds();
    if (rounds) {
        html.Append("<TR ALIGN=center>\n<TD colspan=2>&nbsp;</TD>\n");
        for (int r = 1; r <= roundCount; ++r)
            html.Append("<TD>" + NumberText(r) + "</TD>\n");
        html.Append("<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n</TR>\n");
    }
    const std::vector<TourStanding>& standings = manager.GetStandings();
    for (int i = 0; i < playerCount; ++i) {
        const TourStanding& standing = standings[static_cast<std::size_t>(i)];
        html.Append("<TR ALIGN=center>\n<TD>" + NumberText(i + 1) + "</TD>\n");
        html.Append("<TD ALIGN=left><b>" + HtmlEscaped(manager.GetPlayerName(i)) + "</b></TD>\n");
        if (rounds)
            for (int r = 0; r < roundCount; ++r) {
                const TeamRoundCell& cell = GetCell(i, r);
                if (cell.opponent == TeamRoundCell::kEmpty) {
                    html.Append("<TD>&nbsp;</TD>\n");
                    continue;
                }
                const auto [points, against] = MatchPoints(i, r);
                SString text;
                text.Format("<TD valign=middle>%.1f - %.1f %d</TD>\n", points, against,
                            cell.opponent);
                html.Append(text);
            }
        html.Append("<TD>" + SString(RibbenTeamTournament::MatchPointsText(standing).c_str()) +
                    "</TD><TD>" + ScoreText(standing.score, standing.gamesScored) +
                    "</TD>\n</TR>\n");
    }
    html.Append("</TABLE>\n");
    WriteHtmlTail(html);
}

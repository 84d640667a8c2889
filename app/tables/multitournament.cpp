#include "app/tables/multitournament.h"

#include "app/core/nations/nationtable.h"
#include "app/core/texts/messagecatalog.h"
#include "app/html/htmltextfile.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tourmanager.h"

#include <algorithm>

namespace {

// The message that names the match score below the table.
constexpr std::int32_t kMsgMatchScore = 244;

} // namespace

MultiTournament::MultiTournament(CTourManager& manager, const TableStyle& style)
    : Tournament(manager, style) {}

int MultiTournament::Find(const std::vector<int>& side, int id) {
    const auto found = std::find(side.begin(), side.end(), id);
    return found == side.end() ? -1 : static_cast<int>(found - side.begin());
}

void MultiTournament::Join(std::vector<int>& side, int id) {
    if (static_cast<int>(side.size()) >= kMaxSide)
        side.back() = id;
    else
        side.push_back(id);
}

int MultiTournament::Cycles() const {
    int most = 1;
    const std::vector<std::int16_t>& met = manager.GetOpponentsMet();
    const std::vector<std::int16_t>& played = manager.GetGamesPlayed();
    for (int id = 0; id < manager.GetPlayerCount(); ++id) {
        const int opponents = met[static_cast<std::size_t>(id)];
        if (opponents > 0)
            most =
                std::max(most, (played[static_cast<std::size_t>(id)] + opponents - 1) / opponents);
    }
    return most;
}

void MultiTournament::AssignSides() {
    const std::vector<TourGame>& games = manager.GetGames();
    if (games.empty())
        return;
    rowPlayers.push_back(games[0].black);
    columnPlayers.push_back(games[0].white);
    bool seedAllowed = false;
    for (;;) {
        bool changed = false;
        for (std::size_t g = 1; g < games.size(); ++g) {
            const int white = games[g].white;
            const int black = games[g].black;
            const bool whiteRow = Find(rowPlayers, white) >= 0;
            const bool blackRow = Find(rowPlayers, black) >= 0;
            const bool whiteColumn = Find(columnPlayers, white) >= 0;
            const bool blackColumn = Find(columnPlayers, black) >= 0;
            if (whiteRow && !blackColumn) {
                Join(columnPlayers, black);
            } else if (blackRow && !whiteColumn) {
                Join(columnPlayers, white);
            } else if (!whiteRow && blackColumn) {
                Join(rowPlayers, white);
            } else if (!blackRow && whiteColumn) {
                Join(rowPlayers, black);
            } else if (!whiteRow && !blackRow && !whiteColumn && !blackColumn && seedAllowed) {
                Join(rowPlayers, white);
                Join(columnPlayers, black);
                seedAllowed = false;
            } else {
                continue;
            }
            changed = true;
        }
        if (changed)
            continue;
        const int placed = static_cast<int>(rowPlayers.size() + columnPlayers.size());
        if (placed >= manager.GetPlayerCount() || seedAllowed)
            return;
        seedAllowed = true;
    }
}

const TourStanding& MultiTournament::StandingOfPlayer(int id) const {
    return manager.GetStandings()[static_cast<std::size_t>(IndexOfPlayer(id))];
}

void MultiTournament::OrderByScore(std::vector<int>& side) const {
    std::stable_sort(side.begin(), side.end(), [this](int a, int b) {
        return StandingOfPlayer(a).score > StandingOfPlayer(b).score;
    });
}

void MultiTournament::Compute() {
    if (failed)
        return;
    cycles = Cycles();
    AssignSides();
    const std::size_t slots =
        rowPlayers.size() * columnPlayers.size() * static_cast<std::size_t>(cycles);
    results.assign(slots, {' ', 0});
    OrderByScore(rowPlayers);
    OrderByScore(columnPlayers);
    for (const TourGame& game : manager.GetGames()) {
        int row = Find(rowPlayers, game.white);
        int column = Find(columnPlayers, game.black);
        bool reversed = false;
        if (row < 0) {
            row = Find(rowPlayers, game.black);
            column = Find(columnPlayers, game.white);
            reversed = true;
        }
        if (row < 0 || column < 0)
            continue;
        char mark = ' ';
        if (game.result == 1)
            mark = '\xBD';
        else if (game.result == 2)
            mark = reversed ? '0' : '1';
        else if (game.result == 0)
            mark = reversed ? '1' : '0';
        if (mark == ' ')
            continue;
        const std::size_t cell = (static_cast<std::size_t>(row) * columnPlayers.size() +
                                  static_cast<std::size_t>(column)) *
                                 static_cast<std::size_t>(cycles);
        for (int k = 0; k < cycles; ++k)
            if (results[cell + static_cast<std::size_t>(k)].first == ' ') {
                results[cell + static_cast<std::size_t>(k)] = {mark, game.marked};
                break;
            }
    }
    for (const int id : rowPlayers)
        rowsRated = rowsRated || manager.GetPlayer(id).rating != 0;
    for (const int id : columnPlayers)
        columnsRated = columnsRated || manager.GetPlayer(id).rating != 0;
}

const std::pair<char, std::uint8_t>* MultiTournament::Cell(int row, int column) const {
    return results.data() + (static_cast<std::size_t>(row) * columnPlayers.size() +
                             static_cast<std::size_t>(column)) *
                                static_cast<std::size_t>(cycles);
}

std::string MultiTournament::CellMarks(int row, int column) const {
    std::string marks;
    const std::pair<char, std::uint8_t>* cell = Cell(row, column);
    for (int k = 0; k < cycles; ++k)
        marks += cell[k].first;
    return marks;
}

std::int32_t MultiTournament::WriteTextTable(std::string* buffer, bool tabbed) {
    BeginText(buffer, tabbed);
    if (failed)
        return 0;
    TableLayout layout;
    const int nameWidth = MeasureLayout(layout);
    const int c = cycles;
    const int d = (c - 1) / 2;
    const int rated = rowsRated ? 1 : 0;
    const int columns = static_cast<int>(columnPlayers.size());
    Append("%s  %d\n\n", title.GetStr(), manager.GetYear());
    for (int i = 0; i <= columns; ++i) {
        if (tabbed)
            Append("\t");
        else
            Append("%-*s", nameWidth + d + 5 + 6 * rated, "");
        for (int bar = 0; bar < i; ++bar) {
            if (tabbed)
                Append("|\t");
            else
                Append("|%-*s", c + 1, "");
        }
        const int dashes = (c + 2) * (columns - i) - d - 1;
        if (dashes > 0)
            Append("%s", std::string(static_cast<std::size_t>(dashes), '-').c_str());
        if (i < columns) {
            const int id = columnPlayers[static_cast<std::size_t>(i)];
            const TourStanding& standing = StandingOfPlayer(id);
            if (tabbed)
                Append(" \t%s\t", manager.GetPlayerText(id).GetStr());
            else
                Append("  %-*s  ", nameWidth, manager.GetPlayerText(id).GetStr());
            if (manager.GetPlayer(id).rating != 0)
                Append(tabbed ? "%.4d\t" : "%.4d  ", manager.GetPlayer(id).rating);
            Append("%6.1f/%d", standing.score * 0.5, standing.gamesScored);
        }
        Append("\n");
    }
    for (std::size_t i = 0; i < rowPlayers.size(); ++i) {
        const int id = rowPlayers[i];
        const TourStanding& standing = StandingOfPlayer(id);
        const SString name = manager.GetPlayerText(id);
        if (tabbed)
            Append("%2d\t%s\t", static_cast<int>(i + 1), name.GetStr());
        else
            Append("%2d %-*s  ", static_cast<int>(i + 1), nameWidth, name.GetStr());
        if (rated) {
            const int rating = manager.GetPlayer(id).rating;
            if (rating != 0)
                Append(tabbed ? "%.4d\t" : "%.4d  ", rating);
            else
                Append(tabbed ? "\t" : "      ");
        }
        for (int column = 0; column < columns; ++column) {
            MarkCellGames(
                GamesOfPair(id, columnPlayers[static_cast<std::size_t>(column)], 0, false));
            for (const char mark : CellMarks(static_cast<int>(i), column))
                Append("%c", mark);
            Append(tabbed ? "\t" : "  ");
        }
        Append("%6.1f/%d\n", standing.score * 0.5, standing.gamesScored);
    }
    return TextLength();
}

void MultiTournament::WriteHtmlTable(CHtmlTextFile& html) {
    if (failed)
        return;
    WriteHtmlHead(html, PageTitle(), false);
    WriteHtmlTitle(html);
    const int columnCount = static_cast<int>(columnPlayers.size());
    const int rowCount = static_cast<int>(rowPlayers.size());
    html.Append("<center><table border cellpadding=\"" + NumberText(style.cellPadding) +
                "\" style=\"font-size:" + NumberText(FontSize()) + "pt\">\n");
    html.Append("<colgroup><col><col><col><col span=" + NumberText(columnCount) +
                " width=13><col width=150></colgroup>\n");
    auto scoreText = [](const TourStanding& standing) {
        SString text;
        text.Format("%.1f/%ld", standing.score * 0.5, static_cast<long>(standing.gamesScored));
        return text;
    };
    for (int j = columnCount; j >= 1; --j) {
        const int id = columnPlayers[static_cast<std::size_t>(j - 1)];
        const CTournamentPlayer& player = manager.GetPlayer(id);
        html.Append("<TR><TD colspan = \"" + NumberText(j + 3) + "\"></td>");
        html.Append("<td colspan = \"" + NumberText(rowCount + 3) + "\" bgcolor=#fefddc>" +
                    NumberText(j) + ". ");
        if (player.nation != 0)
            html.Append(" <img src=\"flags/nat16_" + HtmlEscaped(Nation(player.nation).GetName()) +
                        ".gif\"> ");
        html.Append("<b>" + HtmlEscaped(manager.GetPlayerText(id)) + "</b>");
        if (player.rating != 0)
            html.Append(" " + NumberText(player.rating));
        html.Append(" <b>" + scoreText(StandingOfPlayer(id)) + "</b></tr>\n");
    }
    // The slots each page cell shows: the first standing's games per opponent.
    const TourStanding& first = manager.GetStandings().front();
    const int met = manager.GetOpponentsMet()[static_cast<std::size_t>(first.playerId)];
    const int slots =
        met == 0
            ? cycles
            : std::min(cycles,
                       manager.GetGamesPlayed()[static_cast<std::size_t>(first.playerId)] / met);
    double rowPoints = 0.0;
    double columnPoints = 0.0;
    for (int i = 0; i < rowCount; ++i) {
        const int id = rowPlayers[static_cast<std::size_t>(i)];
        const CTournamentPlayer& player = manager.GetPlayer(id);
        html.Append("<tr><td bgcolor=#fefddc>" + NumberText(i + 1) + "</td>");
        WriteHtmlPlayerCell(html, manager.GetPlayerText(id), player.nation);
        html.Append("<td bgcolor=#fefddc>" +
                    (player.rating != 0 ? NumberText(player.rating) : SString("&nbsp;")) + "</td>");
        for (int column = 0; column < columnCount; ++column) {
            html.Append("<td>");
            const std::pair<char, std::uint8_t>* cell = Cell(i, column);
            for (int k = 0; k < slots; ++k) {
                // A free slot shows as a blank only when it is the cell's first.
                if (cell[k].first != ' ' || k == 0)
                    WriteMark(html, cell[k].first, cell[k].second != 0);
            }
            html.Append("</td>");
        }
        html.Append("<td bgcolor=#fefddc><b>" + scoreText(StandingOfPlayer(id)) + "</b></td>");
        // Rows end explicitly, so that the page stays well formed.
        html.Append("</tr>\n");
        rowPoints += StandingOfPlayer(id).score * 0.5;
    }
    for (const int id : columnPlayers)
        columnPoints += StandingOfPlayer(id).score * 0.5;
    html.Append("</TABLE></CENTER>\n");
    SString score;
    score.Format(": %.1f - %.1f", rowPoints, columnPoints);
    html.Append("<br><center><b>\n" + GetPlainMessageText(kMsgMatchScore) + score +
                "</b></center>");
    WriteHtmlTail(html);
}

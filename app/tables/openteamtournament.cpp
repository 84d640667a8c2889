/*
 * Builds the ranking of teams with one match cell per team and round, and writes or draws it.
 * Compute sorts the standings, then adds the board games up into a grid addressed by row and
 * round; the text, HTML, drawing and hit-test methods only read that grid. A match is stored
 * twice, once in each team's row, and the two cells lead to each other through the opponent
 * number. Without round numbers, or with a grid over the limit, no cells are made and the output
 * shrinks to names and totals. Drawing and hit testing share the same layout helpers, so the two
 * stay in step.
 */
#include "app/tables/openteamtournament.h"

#include "app/html/htmltextfile.h"
#include "app/tables/ribbenteamtournament.h"
#include "app/tables/tabledevice.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tablemeasure.h"
#include "app/tables/tourmanager.h"

#include <algorithm>

OpenTeamTournament::OpenTeamTournament(CTourManager& manager, const TableStyle& style)
    : Tournament(manager, style) {}

// The cells lie row by row: with 7 rounds, row 2 and round 3 give index 17. Both arguments count
// from 0 and neither is checked, so callers ask HasRounds first.
const TeamRoundCell& OpenTeamTournament::GetCell(int row, int round) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(roundCount) +
                 static_cast<std::size_t>(round)];
}

void OpenTeamTournament::Compute() {
    if (failed || playerCount == 0)
        return;
    // The sort has to come before the cells are filled: rows and opponent numbers are places in
    // the ranking, and a later sort would leave them pointing at other teams.
    manager.SortPlayers(0, playerCount - 1, true);
    roundCount = manager.GetHighestRound();
    if (roundCount == 0) {
        byRounds = false;
        return;
    }
    // A table too large for the cell limit is written without round columns.
    if (roundCount >= kCellLimit / playerCount)
        return;
    // The limit also keeps the row numbers small. With at least one round the quotient above must
    // be 2 or more, so there are at most 16384 teams; row + 1 fits 16 bits and cannot be mistaken
    // for the empty value 32000. With 100 teams the quotient is 327, so 326 rounds still get
    // columns and 327 do not.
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
        // An index of playerCount or more has no row in the grid. The whole game is passed over
        // then, because a cell needs the cell of the other side as its counterpart.
        if (white >= playerCount || black >= playerCount)
            continue;
        const auto column = static_cast<std::size_t>(game.round - 1);
        const auto width = static_cast<std::size_t>(roundCount);
        TeamRoundCell& whiteCell = cells[static_cast<std::size_t>(white) * width + column];
        TeamRoundCell& blackCell = cells[static_cast<std::size_t>(black) * width + column];
        // Rows are stored counting from 1, as they are printed; readers subtract 1 to get back to
        // an index.
        whiteCell.opponent = static_cast<std::int16_t>(black + 1);
        blackCell.opponent = static_cast<std::int16_t>(white + 1);
        // The result is white's score in half points, so black gets the rest of 2. The boards add
        // up whichever team has white: a team that wins one board with white and draws another
        // with black goes from 0 to 2 to 3, its opponent from 0 to 0 to 1, printed as 1.5 - 0.5.
        // Another result value adds no points but still links the two teams.
        if (game.result >= 0 && game.result <= 2) {
            whiteCell.points = static_cast<std::int16_t>(whiteCell.points + game.result);
            blackCell.points = static_cast<std::int16_t>(blackCell.points + 2 - game.result);
        }
        whiteCell.marked = game.marked;
        blackCell.marked = game.marked;
    }
}

// The points against are read from the opponent's own cell of the same round. Only a filled cell
// may be asked, since the empty value 32000 would send the second lookup to row 31999; the callers
// test for kEmpty first.
std::pair<double, double> OpenTeamTournament::MatchPoints(int row, int round) const {
    const TeamRoundCell& cell = GetCell(row, round);
    const TeamRoundCell& other = GetCell(cell.opponent - 1, round);
    return {cell.points * 0.5, other.points * 0.5};
}

std::int32_t OpenTeamTournament::WriteTextTable(std::string* buffer, bool tabbed) {
    BeginText(buffer);
    if (failed)
        return 0;
    TableLayout layout;
    // Without a device only the returned name width, in characters, is of use here; the layout
    // itself is not read.
    const int nameWidth = MeasureLayout(layout);
    const bool rounds = HasRounds();
    Append("%s  %d\n\n", title.GetStr(), manager.GetYear());
    // Skips the columns in front of the rounds, for the line of round numbers and for each line of
    // opponents. The 6 is what a team's line spends besides the name: three places for the rank, a
    // blank after it and two after the name.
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
                Append(tabbed ? "%.1f - %.1f\t" : "%.1f - %.1f ", points, against);
            }
        // The score is held in half points, so 15 is printed as 7.5.
        Append("%4.1f/%d\n", standing.score * 0.5, standing.gamesScored);
        if (!rounds)
            continue;
        lead();
        for (int r = 0; r < roundCount; ++r) {
            const TeamRoundCell& cell = GetCell(i, r);
            if (cell.opponent == TeamRoundCell::kEmpty) {
                Append(tabbed ? "\t" : "   ");
            } else {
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
        // The two spanned columns are the rank and the name; the two blank cells that close this
        // row stand over the match points and the board score.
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

// The base method runs first because headerY and unit, used below, come from it. HasRounds decides
// the row height, so Compute has to run before any measuring. With a line height of 16 a row is 36
// high with rounds and 20 without.
int OpenTeamTournament::MeasureLayout(TableLayout& layout, const TableMeasure* device) {
    const int nameLength = Tournament::MeasureLayout(layout, device);
    if (!device)
        return nameLength;
    const auto word = [](int value) { return static_cast<std::int16_t>(value); };
    const int height = device->LineHeight(style.normalFont);
    const bool rounds = HasRounds();
    layout.rowHeight = word(rounds ? 2 * height + 4 : height + 4);
    layout.firstRowY = word(rounds ? layout.headerY + layout.rowHeight : layout.headerY);
    layout.cellWidth = word(8 * layout.unit);
    return nameLength;
}

// The first line stands one and a half units left of the first round's text: with a unit of 10 the
// offsets after the name are 25 and 40.
int OpenTeamTournament::RoundLinesX(const TableLayout& layout) {
    return layout.left + layout.rankWidth + layout.nameWidth + 2 * layout.unit + layout.unit / 2;
}

int OpenTeamTournament::FirstRoundX(const TableLayout& layout) {
    return layout.left + layout.rankWidth + layout.nameWidth + 4 * layout.unit;
}

int OpenTeamTournament::DrawRow(TableDevice& device, const TableLayout& layout, int row,
                                int y) const {
    const TourStanding& standing = manager.GetStandings()[static_cast<std::size_t>(row)];
    device.DrawText(layout.left, y, NumberText(row + 1), style.normalFont);
    DrawPlayer(device, layout.left + layout.rankWidth + layout.unit, y, standing.playerId,
               style.boldFont);
    int x = FirstRoundX(layout);
    if (HasRounds()) {
        for (int r = 0; r < roundCount; ++r) {
            const TeamRoundCell& cell = GetCell(row, r);
            if (cell.opponent == TeamRoundCell::kEmpty)
                continue;
            const TableFont& font = cell.marked ? style.highlightFont : style.normalFont;
            const auto [points, against] = MatchPoints(row, r);
            SString text;
            text.Format("%.1f - %.1f", points, against);
            device.DrawText(x + r * layout.cellWidth, y, text, font);
            device.DrawText(x + r * layout.cellWidth, y + layout.rowHeight / 2,
                            NumberText(cell.opponent), font);
        }
        x += roundCount * layout.cellWidth;
    }
    const SString matchPoints(RibbenTeamTournament::MatchPointsText(standing).c_str());
    device.DrawText(x, y, matchPoints, style.normalFont);
    // The score follows the match points at their measured width, so the right end can differ from
    // row to row. That is why DrawTable needs the returned value of each row.
    x += device.TextWidth(matchPoints, style.normalFont) + 2 * layout.digitWidth;
    return DrawScore(device, x, y, row, layout);
}

std::pair<int, int> OpenTeamTournament::DrawTable(TableDevice& device, bool visibleOnly) {
    if (failed || playerCount == 0)
        return {0, 0};
    const TableRect visible = PaintedArea(device, visibleOnly);
    TableLayout layout;
    MeasureLayout(layout, &device);
    const int T = layout.firstRowY;
    const int R = layout.rowHeight;
    const int C = layout.cellWidth;
    int widest = layout.left;
    // The title stands above the line of the round numbers.
    if (visible.top < layout.headerY)
        widest += DrawTitle(device, layout.left, layout.top);
    if (HasRounds())
        DrawRoundNumbers(device, FirstRoundX(layout) + layout.unit, roundCount, layout);
    // A row left out is still measured: the lines under the rows are as long as the longest.
    MeasuringDevice measuring(device);
    int rowsEnd = 0;
    for (int row = 0; row < playerCount; ++row) {
        TableDevice& target = MeetsArea(visible, T + row * R, R) ? device : measuring;
        rowsEnd = std::max(rowsEnd, DrawRow(target, layout, row, T + row * R));
    }
    widest = std::max(widest, rowsEnd);
    // The lines come in a second pass because their length, rowsEnd, is known only after the last
    // row has been drawn or measured.
    if (HasRounds()) {
        // A line under every row as long as the longest row, and the lines between the rounds.
        for (int row = 1; row <= playerCount; ++row)
            if (MeetsArea(visible, T + (row - 1) * R, R))
                device.DrawLine(layout.left, T + row * R - 1, rowsEnd, T + row * R - 1);
        const int first = RoundLinesX(layout);
        for (int r = 0; r <= roundCount; ++r)
            device.DrawLine(first + r * C, T, first + r * C, T + playerCount * R - 1);
    }
    const int footerY = T + playerCount * R + (HasRounds() ? 8 : 0);
    DrawGameCount(device, layout.left, footerY);
    // The size of the whole table, with the left and top margins repeated on the right and at the
    // bottom.
    return {widest + layout.left, footerY + R + layout.top};
}

std::vector<std::int32_t> OpenTeamTournament::GamesAt(const TableMeasure& device, int x, int y) {
    if (failed || !HasRounds())
        return {};
    TableLayout layout;
    MeasureLayout(layout, &device);
    // The cell between the lines of its round, less 3 pixels on every side.
    const int first = RoundLinesX(layout);
    const int C = layout.cellWidth;
    const int R = layout.rowHeight;
    for (int row = 0; row < playerCount; ++row)
        for (int r = 0; r < roundCount; ++r) {
            // The empty test comes before the lookup because an empty cell names no opponent. In a
            // cell 80 wide and 36 high the area that answers is 74 by 30, so a point on a line
            // belongs to no match.
            const TeamRoundCell& cell = GetCell(row, r);
            if (cell.opponent == TeamRoundCell::kEmpty ||
                !PointInCell(first + r * C + 3, layout.firstRowY + row * R + 3, C - 6, R - 6, x, y))
                continue;
            return GamesOfPair(row, cell.opponent - 1, r + 1, true);
        }
    return {};
}

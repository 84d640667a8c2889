/*
 * Builds a crosstable of teams, with one row and one column per team and the summed points of each
 * pairing in the cells, and writes it as text, as HTML or onto a device. Compute sorts the
 * standings and then fills the cells, and the output methods read both by row index, so it has to
 * run before them. Two teams are a special case in nearly every method, because each row then has
 * a single cell for the other team. Drawing and hit testing both take their geometry from
 * MeasureLayout and FirstCellX, which keeps a click on the cell that was painted.
 */
#include "app/tables/ribbenteamtournament.h"

#include "app/html/htmltextfile.h"
#include "app/tables/tabledevice.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tablemeasure.h"
#include "app/tables/tourmanager.h"

#include <algorithm>
#include <cstdio>

namespace {

// Cycles from which a cell of many teams is wider.
constexpr int kWideCycles = 10;

} // namespace

RibbenTeamTournament::RibbenTeamTournament(int cycles, CTourManager& manager,
                                           const TableStyle& style)
    : RoundRobinTournament(cycles, manager, style) {}

// Pads both numbers to at least two digits, so 3 won and 11 lost gives "03:11"; a number of three
// digits widens the text instead of being cut.
std::string RibbenTeamTournament::MatchPointsText(const TourStanding& standing) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", standing.matchPointsWon,
                  standing.matchPointsLost);
    return text;
}

// Sorting comes first because a cell is addressed by the positions of its two teams in the sorted
// standings; cells filled before the sort would belong to other rows. After a failure nothing is
// touched.
void RibbenTeamTournament::Compute() {
    if (failed)
        return;
    manager.SortPlayers(0, playerCount - 1, true);
    FillCells();
}

// Without a device MeasureLayout yields the name width in characters, which sets the padding of
// the untabbed form. A failed tournament returns 0 after BeginText has run.
std::int32_t RibbenTeamTournament::WriteTextTable(std::string* buffer, bool tabbed) {
    BeginText(buffer);
    if (failed)
        return 0;
    TableLayout layout;
    const int nameWidth = MeasureLayout(layout);
    const bool twoTeams = playerCount <= 2;
    Append("%s  %d\n\n", title.GetStr(), manager.GetYear());
    // Moves the column numbers past the row's leading fields: 4 characters of rank, the name and 2
    // blanks, plus room for ratings. A name width of 20 gives 26 blanks, or 38 with ratings and
    // more than two teams.
    if (tabbed)
        Append("\t");
    else
        Append("%-*s", nameWidth + 6 + (hasRatings ? (twoTeams ? 6 : 12) : 0), "");
    if (twoTeams) {
        for (int i = 1; i <= cycles; ++i)
            Append("%d", i % 10);
    } else {
        Append("    ");
        // An untabbed number takes 11 characters, one digit and 10 blanks, just like a cell such
        // as "2.5 - 1.5" with its two trailing blanks. With the 4 blanks before it the digit
        // stands above the dash. Points of 10 or more make a cell wider and shift the rest of that
        // row.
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
        // Scores are held in half points and the tie-break in quarters, so 7 prints as 3.5 and 13
        // as 3.25.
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
        // With two teams a row skips its own column and shows the marks of the games; with more,
        // it shows the summed points and a dark block on the diagonal.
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

// Relies on cellPadding, so the layout must already have been measured with a device.
int RibbenTeamTournament::FirstCellX(const TableLayout& layout) const {
    return layout.left + layout.rankWidth + layout.nameWidth + 2 * layout.unit + layout.cellPadding;
}

// The base call fills in the unit, header position and row height that the cell sizes build on.
// Without a device the cell fields stay as the base call left them.
int RibbenTeamTournament::MeasureLayout(TableLayout& layout, const TableMeasure* device) {
    const int nameLength = Tournament::MeasureLayout(layout, device);
    if (!device)
        return nameLength;
    const auto word = [](int value) { return static_cast<std::int16_t>(value); };
    const int unit = layout.unit;
    // Padding is set before the width, which includes it. With a unit of 8, three or more teams
    // get a padding of 16 and a width of 48, or 64 from ten cycles on; two teams playing six
    // cycles get 96, two units per game.
    layout.cellPadding = word(playerCount > 2 ? 2 * unit : unit);
    if (playerCount <= 2)
        layout.cellWidth = word(2 * unit * cycles);
    else
        layout.cellWidth = word(layout.cellPadding + (cycles < kWideCycles ? 4 : 6) * unit);
    layout.firstRowY = word(layout.headerY + layout.rowHeight);
    return nameLength;
}

int RibbenTeamTournament::DrawTeamRow(TableDevice& device, const TableLayout& layout, int row,
                                      int y) const {
    const int unit = layout.unit;
    const int x0 = FirstCellX(layout);
    const int C = layout.cellWidth;
    const TourStanding& standing = manager.GetStandings()[static_cast<std::size_t>(row)];
    device.DrawText(layout.left, y, NumberText(row + 1), style.normalFont);
    DrawPlayer(device, layout.left + layout.rankWidth + unit, y, standing.playerId, style.boldFont);
    // With two teams the opponent of row 0 is row 1 and the reverse, hence 1 - row.
    if (playerCount == 2) {
        DrawMarks(device, x0, y, row, 1 - row, 2 * unit);
    } else {
        for (int column = 0; column < playerCount; ++column) {
            const SString text =
                column == row ? SString("**") : SString(CellPointsText(row, column).c_str());
            const int width = device.TextWidth(text, style.normalFont);
            // Subtracting the padding centres the text between the grid lines, which begin half a
            // padding left of x0. With C 48, padding 16 and a text width of 20 it starts 6 right
            // of the column's x.
            device.DrawText(x0 + column * C + (C - width - layout.cellPadding) / 2, y, text,
                            style.normalFont);
        }
    }
    const int matchX = x0 + cellColumns * C;
    const SString matchPoints(MatchPointsText(standing).c_str());
    device.DrawText(matchX, y, matchPoints, style.normalFont);
    // The score follows the measured width of this row's match points, so its position can differ
    // from row to row.
    const int scoreX =
        matchX + device.TextWidth(matchPoints, style.normalFont) + 2 * layout.digitWidth;
    return DrawScore(device, scoreX, y, row, layout);
}

// Returns the width and height used, with the left and top margins repeated on the far sides. Rows
// outside the painted area are not drawn and do not count towards the width.
std::pair<int, int> RibbenTeamTournament::DrawTable(TableDevice& device, bool visibleOnly) {
    if (failed || playerCount == 0)
        return {0, 0};
    const TableRect visible = PaintedArea(device, visibleOnly);
    TableLayout layout;
    MeasureLayout(layout, &device);
    const int unit = layout.unit;
    const int x0 = FirstCellX(layout);
    const int C = layout.cellWidth;
    const int P = layout.cellPadding;
    const int T = layout.firstRowY;
    const int R = layout.rowHeight;
    int widest = layout.left + DrawTitle(device, layout.left, layout.top);
    for (int row = 0; row < playerCount; ++row)
        if (MeetsArea(visible, T + row * R, R))
            widest = std::max(widest, DrawTeamRow(device, layout, row, T + row * R));
    // Two teams get one number per cycle, spaced two units apart like the marks below; otherwise
    // there is one per team, centred in its column. Just the last digit is shown, so 10 appears as
    // 0.
    const int numbers = playerCount <= 2 ? cycles : playerCount;
    for (int i = 1; i <= numbers; ++i) {
        const int x =
            playerCount <= 2 ? x0 + 2 * unit * (i - 1) : x0 - P / 2 + (C - unit) / 2 + (i - 1) * C;
        device.DrawText(x, layout.headerY, NumberText(i % 10), style.normalFont);
    }
    // GamesAt repeats this left edge and the offset of 2 above each row; change them together.
    const int left = x0 - P / 2 - 2;
    for (int i = 0; i <= playerCount; ++i)
        device.DrawLine(left, T + i * R - 2, left + cellColumns * C, T + i * R - 2);
    for (int i = 0; i <= cellColumns; ++i)
        device.DrawLine(left + i * C, T - 2, left + i * C, T + playerCount * R - 2);
    const int footerY = T + playerCount * R + kFooterGap;
    DrawGameCount(device, layout.left, footerY);
    return {widest + layout.left, footerY + R + layout.top};
}

std::vector<std::int32_t> RibbenTeamTournament::GamesAt(const TableMeasure& device, int x, int y) {
    if (failed || playerCount == 0)
        return {};
    // A two-team cell holds single marks rather than a sum, so the base class resolves the point.
    if (playerCount == 2)
        return RoundRobinTournament::GamesAt(device, x, y);
    TableLayout layout;
    MeasureLayout(layout, &device);
    const int x0 = FirstCellX(layout);
    // The cell between its grid lines.
    const int left = x0 - layout.cellPadding / 2 - 2;
    // A hit returns all that GamesBetween finds for the pairing; the diagonal and points outside
    // the grid give an empty list.
    for (int row = 0; row < playerCount; ++row)
        for (int column = 0; column < playerCount; ++column)
            if (PointInCell(left + column * layout.cellWidth,
                            layout.firstRowY + row * layout.rowHeight - 2, layout.cellWidth,
                            layout.rowHeight, x, y))
                return column == row ? std::vector<std::int32_t>{} : GamesBetween(row, column);
    return {};
}

/*
 * Shows a match between two groups as a grid, one group in the rows and the other in the columns.
 * AssignSides works the groups out from who played whom; Compute then orders both by score and
 * files each game's mark, seen from the row player, in a free slot of the pair's cell. Text, HTML,
 * painting and hit testing all read these lists, and a position in a list is the row or column
 * number. The lists must therefore keep their order once Compute has filed the games.
 */
#include "app/tables/multitournament.h"

#include "app/core/nations/nationtable.h"
#include "app/core/texts/messagecatalog.h"
#include "app/html/htmltextfile.h"
#include "app/tables/tabledevice.h"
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

// A side does not grow past kMaxSide: once it is full, the new id replaces the last one.
void MultiTournament::Join(std::vector<int>& side, int id) {
    if (static_cast<int>(side.size()) >= kMaxSide)
        side.back() = id;
    else
        side.push_back(id);
}

// Derives the slots of a cell from the highest number of games per opponent, rounded up and at
// least 1. A player with 7 games against 3 opponents gives (7 + 3 - 1) / 3 = 3. Players without
// opponents are passed over, which also avoids a division by 0.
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

// Spreads the players over two sides by following the games: whoever met a player of one side
// belongs on the other. Game 0 fixes the start, with Black in the rows and White in the columns.
// The lists are not cleared here, so they must be empty on entry. Passes repeat because a game may
// link players who are placed only through a later one.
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
            // If A had White against B in game 0, A is a column player; a later game of C with
            // White against A reaches the third branch and puts C in the rows. The tests ask
            // whether the opposite side lacks the opponent, not whether he is placed at all, so
            // contradicting games can put a player on both sides.
            if (whiteRow && !blackColumn) {
                Join(columnPlayers, black);
            } else if (blackRow && !whiteColumn) {
                Join(columnPlayers, white);
            } else if (!whiteRow && blackColumn) {
                Join(rowPlayers, white);
            } else if (!blackRow && whiteColumn) {
                Join(rowPlayers, black);
            } else if (!whiteRow && !blackRow && !whiteColumn && !blackColumn && seedAllowed) {
                // Neither player is linked to anyone placed so far, so this game starts a new
                // group with White in the rows. The permission is spent at once, so that the links
                // of this pair are followed before another free pair is taken.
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
        // If seedAllowed is still set after a pass without changes, no game is left that could
        // place anyone, and the remaining players stay off both sides.
        if (placed >= manager.GetPlayerCount() || seedAllowed)
            return;
        seedAllowed = true;
    }
}

// The id must have a standing, because the index is used without a test.
const TourStanding& MultiTournament::StandingOfPlayer(int id) const {
    return manager.GetStandings()[static_cast<std::size_t>(IndexOfPlayer(id))];
}

// The stable sort leaves players with equal scores in the order they had in the side.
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
    results.assign(slots, ResultSlot());
    // Sorting has to come before the games are filed, because results are stored by the players'
    // positions in these lists.
    OrderByScore(rowPlayers);
    OrderByScore(columnPlayers);
    for (const TourGame& game : manager.GetGames()) {
        // The row player is looked for as White first; if White is not in the rows, the roles are
        // swapped. The mark tells the row player's result, so it flips with them: for result 0, a
        // win for Black, a row player who had Black gets '1'.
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
        // A game with another result takes no slot, so a blank mark can stand for a free one.
        if (mark == ' ')
            continue;
        const std::size_t cell = (static_cast<std::size_t>(row) * columnPlayers.size() +
                                  static_cast<std::size_t>(column)) *
                                 static_cast<std::size_t>(cycles);
        // The first free slot is taken, so a cell's marks stand in stored order. A game that finds
        // all slots of its cell taken is left out of the grid.
        for (int k = 0; k < cycles; ++k)
            if (results[cell + static_cast<std::size_t>(k)].mark == ' ') {
                results[cell + static_cast<std::size_t>(k)] = {mark, game.marked, game.gameNumber};
                break;
            }
    }
    // One rated player is enough to reserve room for ratings on the whole side.
    for (const int id : rowPlayers)
        rowsRated = rowsRated || manager.GetPlayer(id).rating != 0;
    for (const int id : columnPlayers)
        columnsRated = columnsRated || manager.GetPlayer(id).rating != 0;
}

// Slots lie row by row and within a row cell by cell, cycles to each. With 3 columns and 2 cycles,
// the cell at row 1, column 2 begins at (1 * 3 + 2) * 2 = 10. The pointer covers cycles slots and
// holds until results is assigned again.
const MultiTournament::ResultSlot* MultiTournament::Cell(int row, int column) const {
    return results.data() + (static_cast<std::size_t>(row) * columnPlayers.size() +
                             static_cast<std::size_t>(column)) *
                                static_cast<std::size_t>(cycles);
}

// Free slots come out as blanks, so each cell has cycles characters and the text columns line up.
std::string MultiTournament::CellMarks(int row, int column) const {
    std::string marks;
    const ResultSlot* cell = Cell(row, column);
    for (int k = 0; k < cycles; ++k)
        marks += cell[k].mark;
    return marks;
}

std::int32_t MultiTournament::WriteTextTable(std::string* buffer, bool tabbed) {
    BeginText(buffer);
    if (failed)
        return 0;
    TableLayout layout;
    const int nameWidth = MeasureLayout(layout);
    const int c = cycles;
    // The offset of the middle slot within a cell, below which the column's bar ends: 0 for 1 or 2
    // cycles, 1 for 3.
    const int d = (c - 1) / 2;
    const int rated = rowsRated ? 1 : 0;
    const int columns = static_cast<int>(columnPlayers.size());
    Append("%s  %d\n\n", title.GetStr(), manager.GetYear());
    // Writes one heading line for each column player and a last one with bars alone. The indent
    // repeats what stands before the marks in a row: number, blanks and name take nameWidth + 5
    // characters, a rating with its gap 6 more.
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
        // The dashes end at the same position on each line, so the labels stand below one another.
        // With 2 cycles and 3 columns the lines get 11, 7 and 3 dashes; the last comes to -1 and
        // gets none.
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
            // An unrated player gets blanks as wide as a rating and its gap, or an empty tab
            // field, to keep the marks in their columns.
            if (rating != 0)
                Append(tabbed ? "%.4d\t" : "%.4d  ", rating);
            else
                Append(tabbed ? "\t" : "      ");
        }
        for (int column = 0; column < columns; ++column) {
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
    // Starts with the last column, which has the widest spacer, so the labels step down to the
    // left. The 3 counts the cells for number, name and rating: the spacer of column 2 spans 5
    // cells and ends with the column itself.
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
    // The division rounds down, unlike the one in Cycles: 7 games against 2 opponents show 3 slots
    // although cycles is then at least 4. Without opponents there is nothing to divide by, and all
    // slots are shown.
    const int slots =
        met == 0
            ? cycles
            : std::min(cycles,
                       manager.GetGamesPlayed()[static_cast<std::size_t>(first.playerId)] / met);
    for (int i = 0; i < rowCount; ++i) {
        const int id = rowPlayers[static_cast<std::size_t>(i)];
        const CTournamentPlayer& player = manager.GetPlayer(id);
        html.Append("<tr><td bgcolor=#fefddc>" + NumberText(i + 1) + "</td>");
        WriteHtmlPlayerCell(html, manager.GetPlayerText(id), player.nation);
        html.Append("<td bgcolor=#fefddc>" +
                    (player.rating != 0 ? NumberText(player.rating) : SString("&nbsp;")) + "</td>");
        for (int column = 0; column < columnCount; ++column) {
            html.Append("<td>");
            const ResultSlot* cell = Cell(i, column);
            for (int k = 0; k < slots; ++k) {
                // A free slot shows as a blank only when it is the cell's first.
                if (cell[k].mark != ' ' || k == 0)
                    WriteMark(html, cell[k].mark, cell[k].marked != 0);
            }
            html.Append("</td>");
        }
        html.Append("<td bgcolor=#fefddc><b>" + scoreText(StandingOfPlayer(id)) + "</b></td>");
        // Rows end explicitly, so that the page stays well formed.
        html.Append("</tr>\n");
    }
    html.Append("</TABLE></CENTER>\n");
    html.Append("<br><center><b>\n" + MatchScoreText() + "</b></center>");
    WriteHtmlTail(html);
}

// Adds up the players' scores from the standings, not the marks in the grid. They are kept in half
// points, hence the factor 0.5; the rows' total comes first.
SString MultiTournament::MatchScoreText() const {
    double rowPoints = 0.0;
    double columnPoints = 0.0;
    for (const int id : rowPlayers)
        rowPoints += StandingOfPlayer(id).score * 0.5;
    for (const int id : columnPlayers)
        columnPoints += StandingOfPlayer(id).score * 0.5;
    SString score;
    score.Format(": %.1f - %.1f", rowPoints, columnPoints);
    return GetPlainMessageText(kMsgMatchScore) + score;
}

int MultiTournament::MeasureLayout(TableLayout& layout, const TableMeasure* device) {
    const int nameLength = Tournament::MeasureLayout(layout, device);
    if (!device)
        return nameLength;
    const int unit = layout.unit;
    const auto word = [](int value) { return static_cast<std::int16_t>(value); };
    const int columnCount = static_cast<int>(columnPlayers.size());
    layout.firstRowY = word(layout.headerY + (columnCount + 2) * layout.rowHeight);
    // One unit for each slot and two of space: 2 cycles with a unit of 8 make a cell 32 wide.
    // DrawTable steps x along a row by the same amounts instead of reading this value, so the two
    // must change together.
    layout.cellWidth = word(unit * (cycles + 2));
    layout.cellPadding = word(2 * unit);
    layout.firstCellX =
        word(layout.left + layout.nameWidth + 5 * unit + (rowsRated ? 6 * unit : 0));
    // The labels stand right of the last result column.
    layout.rightEdge = word(layout.firstCellX + columnCount * layout.cellWidth);
    return nameLength;
}

std::pair<int, int> MultiTournament::DrawTable(TableDevice& device, bool) {
    if (failed)
        return {0, 0};
    TableLayout layout;
    MeasureLayout(layout, &device);
    const int unit = layout.unit;
    const int R = layout.rowHeight;
    const int T = layout.firstRowY;
    const int X0 = layout.firstCellX;
    const int XL = layout.rightEdge;
    const int C = layout.cellWidth;
    const int rowCount = static_cast<int>(rowPlayers.size());
    const int columnCount = static_cast<int>(columnPlayers.size());
    int widest = layout.left + DrawTitle(device, layout.left, layout.top);
    const auto scoreText = [this](int id) {
        SString text;
        const TourStanding& standing = StandingOfPlayer(id);
        text.Format("%6.1f/%ld", standing.score * 0.5, static_cast<long>(standing.gamesScored));
        return text;
    };
    const auto ratingText = [](int rating) {
        SString text;
        text += rating;
        return text;
    };
    // The column players' labels, each with a line down to its result column.
    for (int j = 0; j < columnCount; ++j) {
        const int id = columnPlayers[static_cast<std::size_t>(j)];
        // The line comes down on the middle of the column's slots. Labels further right start
        // lower, so the horizontal part of each line crosses the vertical lines of the labels
        // above it.
        const int x = X0 + cycles * unit / 2 + j * C;
        const int y = layout.headerY + j * R;
        device.DrawLine(x, y + R / 2, x, T - 3);
        device.DrawLine(x, y + R / 2, XL, y + R / 2);
        DrawPlayer(device, XL + unit, y, id, style.boldFont);
        const int rating = manager.GetPlayer(id).rating;
        if (rating != 0)
            device.DrawText(XL + layout.nameWidth + 2 * unit, y, ratingText(rating),
                            style.normalFont);
        // The distance depends on whether any column player is rated, not on this one, so that all
        // scores start at the same x.
        const int scoreX = XL + layout.nameWidth + (columnsRated ? 8 : 2) * unit;
        device.DrawText(scoreX, y, scoreText(id), style.normalFont);
        widest = std::max(widest, scoreX + device.TextWidth(scoreText(id), style.normalFont));
    }
    // The row players with their result slots.
    for (int i = 0; i < rowCount; ++i) {
        const int id = rowPlayers[static_cast<std::size_t>(i)];
        const int y = T + i * R;
        device.DrawText(layout.left, y, NumberText(i + 1), style.normalFont);
        DrawPlayer(device, layout.left + 3 * unit, y, id, style.boldFont);
        // Before the first mark, x must equal firstCellX, from which the grid lines and
        // HitTestCell work; the 5 units and the 6 for ratings are the same as in MeasureLayout.
        int x = layout.left + layout.nameWidth + 5 * unit;
        const int rating = manager.GetPlayer(id).rating;
        if (rating != 0)
            device.DrawText(x, y, ratingText(rating), style.normalFont);
        if (rowsRated)
            x += 6 * unit;
        for (int column = 0; column < columnCount; ++column) {
            const ResultSlot* cell = Cell(i, column);
            for (int k = 0; k < cycles; ++k, x += unit)
                device.DrawText(x, y, SString(std::string(1, cell[k].mark).c_str()),
                                cell[k].marked ? style.highlightFont : style.normalFont);
            x += 2 * unit;
        }
        device.DrawText(x + unit, y, scoreText(id), style.normalFont);
        widest = std::max(widest, x + unit + device.TextWidth(scoreText(id), style.normalFont));
    }
    // The grid around the result slots.
    for (int i = 0; i <= rowCount; ++i)
        device.DrawLine(X0 - unit, T + i * R - 2, X0 + columnCount * C - unit, T + i * R - 2);
    // Shifted one unit to the left, the lines run through the middle of the two units that
    // separate neighbouring cells.
    for (int j = 0; j <= columnCount; ++j)
        device.DrawLine(X0 + j * C - unit, T - 2, X0 + j * C - unit, T + rowCount * R - 2);
    // The match score centred below the result columns, in a larger bold font.
    TableFont scoreFont = style.normalFont;
    // scoreFont is a copy, so the shared style keeps its own weight and height.
    scoreFont.weight = 700;
    scoreFont.height = style.normalFont.height * 13 / 10;
    const SString score = MatchScoreText();
    // Leaves half a row below the grid: with T = 100, R = 20 and 4 rows, the last row covers 160
    // to 180 and the score stands at 190.
    const int scoreY = T + (rowCount - 1) * R + 3 * R / 2;
    device.DrawText(X0 - unit + (columnCount * C - device.TextWidth(score, scoreFont)) / 2, scoreY,
                    score, scoreFont);
    DrawGameCount(device, layout.left, scoreY + 3 * R / 2);
    return {widest + layout.left, T + (rowCount + 2) * R + layout.top};
}

// Tests single slots, not whole cells, so each shown game of a pair can be picked by its own mark.
// Free slots and the space between cells give -1, as does a failed table.
std::int32_t MultiTournament::HitTestCell(const TableMeasure& device, int x, int y) {
    if (failed)
        return -1;
    TableLayout layout;
    MeasureLayout(layout, &device);
    const int unit = layout.unit;
    const int columnCount = static_cast<int>(columnPlayers.size());
    for (int i = 0; i < static_cast<int>(rowPlayers.size()); ++i)
        for (int column = 0; column < columnCount; ++column) {
            const ResultSlot* cell = Cell(i, column);
            for (int k = 0; k < cycles; ++k) {
                const int left = layout.firstCellX + column * layout.cellWidth + k * unit;
                if (cell[k].mark != ' ' &&
                    PointInCell(left, layout.firstRowY + i * layout.rowHeight, unit,
                                layout.rowHeight, x, y))
                    return cell[k].gameNumber;
            }
        }
    return -1;
}

/*
 * Builds the cross table in which each player meets the others up to a fixed number of times, and
 * renders it as plain text, a static page, a scripted page or a drawing. Compute has to run first:
 * it ranks the standings, files the games into cells by row and then works out rating figures from
 * the same ranking. Two parallel arrays hold the result, one for marks and one for game numbers,
 * and the output methods read them without changing them. Drawing and hit testing derive their
 * positions from the same layout methods, so a change to one must be matched in the other. If the
 * arrays cannot be allocated, a shared flag makes the outputs stop early.
 */
#include "app/tables/roundrobintournament.h"

#include "app/core/numbers/eloperformance.h"
#include "app/core/texts/messagecatalog.h"
#include "app/html/htmltextfile.h"
#include "app/tables/tabledevice.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tablemeasure.h"
#include "app/tables/tourmanager.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The one-half sign in Latin-1. It is above 127, so comparisons need an unsigned char; a signed
// plain char would never equal it.
constexpr unsigned char kHalf = 0xBD;
// The message "Average" of the norms caption.
constexpr std::int32_t kMsgAverage = 64;
// Categories that show the average, both norm figures and the master figure alone.
constexpr int kTextAverageCategory = 3;
// From this category on both figures are shown; the two categories below it, 5 and 6, show the
// master figure alone.
constexpr int kNormCategory = 7;
// The pages and the drawing show the average from category 1, the text table only from category 3.
constexpr int kPageAverageCategory = 1;
constexpr int kMasterOnlyCategory = 5;
// ComputeNorms looks up norm percentages for categories 0 up to and including this one.
constexpr int kHighestNormCategory = 24;
// The gap between the last row and the norm lines.
constexpr int kNormsGap = 10;
// The room of a two-player summary's percentage.
constexpr const char* kPercentRoom = "100.00% ";

// The lines of the table script: it builds the table from the page's data arrays.
constexpr const char* kRoundRobinScript[] = {
    "function Table()",
    "{",
    "  var str = \"<center><p><h2>\" + mainTtile + \"<BR>\" + subTitle + \"</h2></p>\";",
    "  str += \"<TABLE BORDER cellpadding=4 style=\\\"font-size:\" + nFontSize + \"\\\" "
    "bgcolor=#FEFDE2>\";",
    "  for (var i = 0; i < nRows; i++) {",
    "    str += \"<TR ALIGN=center><TD bgcolor=#FEFDDc>\" + (i + 1) + \"</TD>\";",
    "    str += \"<TD ALIGN=left bgcolor=#FEFDDc><b>\" + names[i] + \"</b></TD>\";",
    "    if (elo[i] == 0)",
    "      str += \"<TD bgcolor=#FEFDDc>&nbsp;</TD><TD>&nbsp;</TD>\";",
    "    else",
    "      str += \"<TD bgcolor=#FEFDDc>\" + elo[i] + \"</TD><TD bgcolor=#FEFDDc>\" + impro[i] + "
    "\"</TD>\";",
    "    for (var j = 0; j < nColumns; j++) {",
    "      if (nColumns <= 2 && j == i)",
    "        continue;",
    "      str += \"<TD>\";",
    "      for (var k = 0; k < subrounds; k++) {",
    "        if (j == i) {",
    "          if (k == 0)",
    "            str += \"<TABLE bgcolor=#000044 style=\\\"font-size:\" + nFontSize + "
    "\"\\\"><TR><TD>&nbsp;</TD></TR></TABLE>\";",
    "          continue;",
    "        }",
    "        var v = data[(i * nColumns + j) * subrounds + k];",
    "        if (v == 0)",
    "          str += \"&nbsp;\";",
    "        else if (v == 3)",
    "          str += \"\xBD\";",
    "        else",
    "          str += (v - 1);",
    "      }",
    "      str += \"</TD>\";",
    "    }",
    "    str += \"<TD bgcolor=#FEFDDc><b>\" + results[i] + \"</b></TD>\";",
    "    if (buchholz[i] == \"\")",
    "      str += \"<TD bgcolor=#FEFDDc>&nbsp;</TD>\";",
    "    else",
    "      str += \"<TD bgcolor=#FEFDDc>\" + buchholz[i] + \"</TD>\";",
    "    str += \"</TR>\";",
    "  }",
    "  str += normen + \"</TABLE></CENTER>\";",
    "  document.getElementsByTagName(\"DIV\")[0].innerHTML = str;",
    "}",
};

} // namespace

// With two players each row has just one opponent, so a single cell column is drawn. The mark
// arrays still keep the full two by two square, and code that goes from a drawn column to a cell
// must pick the opponent as 1 - row.
RoundRobinTournament::RoundRobinTournament(int cycles, CTourManager& manager,
                                           const TableStyle& style)
    : Tournament(manager, style), cycles(cycles),
      cellColumns(manager.GetPlayerCount() == 2 ? 1 : manager.GetPlayerCount()) {}

// Answers the first of the consecutive slots, one per cycle, that belong to a pairing. With 4
// players and 2 cycles, row 1 against column 2 starts at (1 * 4 + 2) * 2 = 12. Nothing is checked:
// both indices must be below playerCount and FillCells must have succeeded. The pointer is good
// until the arrays are filled again.
const CrossMark* RoundRobinTournament::Cell(int row, int column) const {
    return cells.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(playerCount) +
                           static_cast<std::size_t>(column)) *
                              static_cast<std::size_t>(cycles);
}

// Reuses the offset of the mark cell, so markGames must keep the same size and order as cells.
const std::int32_t* RoundRobinTournament::CellGames(int row, int column) const {
    return markGames.data() + (Cell(row, column) - cells.data());
}

// Puts a game into the first slot of the cell that is still blank. Once all the cycles are taken,
// a further game between the same two is dropped without a message.
void RoundRobinTournament::Enter(int row, int column, unsigned char mark, std::uint8_t marked,
                                 std::int32_t game) {
    // Cell and CellGames are const accessors into this object's own vectors; the casts let this
    // non-const method write through them.
    auto* cell = const_cast<CrossMark*>(Cell(row, column));
    auto* slotGames = const_cast<std::int32_t*>(CellGames(row, column));
    for (int k = 0; k < cycles; ++k)
        if (cell[k].mark == ' ') {
            cell[k].mark = mark;
            cell[k].marked = marked;
            // A blank mark leaves the slot free, so it gets no game number and the next game of
            // the pairing takes it over. If the first of two games has no result and the second is
            // won, the '1' lands in slot 0.
            slotGames[k] = mark == ' ' ? -1 : game;
            return;
        }
}

// Sizes both arrays and enters the games in the manager's order. It needs the standings already
// sorted, because cells are addressed by row and not by player id. Answers false, with failed set,
// when memory runs out.
bool RoundRobinTournament::FillCells() {
    try {
        cells.assign(static_cast<std::size_t>(playerCount) * static_cast<std::size_t>(playerCount) *
                         static_cast<std::size_t>(cycles),
                     CrossMark{});
        // -1 means that no game belongs to the slot; HitTestCell passes it on unchanged.
        markGames.assign(cells.size(), -1);
    } catch (const std::bad_alloc&) {
        failed = true;
        return false;
    }
    // A game without a result gets a visible '?' in a two-player table and so keeps its place in
    // the sequence. In larger tables it stays blank and uses up no slot.
    const bool twoPlayers = playerCount == 2;
    for (const TourGame& game : manager.GetGames()) {
        const int white = IndexOfPlayer(game.white);
        const int black = IndexOfPlayer(game.black);
        // An index of playerCount or more stands for a player without a row; writing such a game
        // would run past the arrays.
        if (white >= playerCount || black >= playerCount)
            continue;
        unsigned char whiteMark = twoPlayers ? '?' : ' ';
        unsigned char blackMark = whiteMark;
        // Results are coded from White's side: 0 is a loss, 1 a draw, 2 a win. Any other value
        // keeps the mark for an open game.
        if (game.result == 0) {
            whiteMark = '0';
            blackMark = '1';
        } else if (game.result == 1) {
            whiteMark = blackMark = kHalf;
        } else if (game.result == 2) {
            whiteMark = '1';
            blackMark = '0';
        }
        // The game is entered once from each side. Both marks are blank or both are not, so slot k
        // of a cell and slot k of its mirror cell always hold the same game.
        Enter(white, black, whiteMark, game.marked, game.gameNumber);
        Enter(black, white, blackMark, game.marked, game.gameNumber);
    }
    return true;
}

// The order matters: sorting fixes which player each row stands for, and both the cells and the
// rating figures are stored by that row. A failed allocation ends the work before the rating
// figures are touched.
void RoundRobinTournament::Compute() {
    if (failed)
        return;
    manager.SortPlayers(0, playerCount - 1, false);
    if (!FillCells())
        return;
    ratingSum = 0;
    // The sum does not depend on ranking, so it runs over player ids. An unrated player counts
    // with kUnratedRating, as a zero would pull the average and the category down.
    for (int id = 0; id < playerCount; ++id) {
        const int rating = manager.GetPlayer(id).rating;
        ratingSum += rating != 0 ? rating : kUnratedRating;
    }
    ComputeRatingDeltas();
}

// Points for and against from the row player's side. Two wins, one loss and one draw give 2.5 and
// 1.5; blank slots and '?' add to neither side.
std::pair<double, double> RoundRobinTournament::CellPoints(int row, int column) const {
    const Counts c = CountCell(row, column);
    return {c.wins + c.draws / 2.0, c.losses + c.draws / 2.0};
}

// Recounts the games of each row to find its opponents' rating sum, then stores the outcome in the
// standing. With ratings that is performance minus own rating; in a two-player table without
// ratings it is the difference taken from the percentage. Larger tables without ratings are left
// as they are.
void RoundRobinTournament::ComputeRatingDeltas() {
    // Taken as a non-const reference because ratingDelta is written back into the manager's
    // standings.
    std::vector<TourStanding>& standings = manager.GetStandings();
    // The row of every player id, looked up once instead of per game.
    std::vector<int> rowOf(static_cast<std::size_t>(manager.GetPlayerCount()), playerCount);
    for (int row = 0; row < playerCount; ++row)
        rowOf[static_cast<std::size_t>(standings[static_cast<std::size_t>(row)].playerId)] = row;
    for (int k = 0; k < playerCount; ++k) {
        TourStanding& standing = standings[static_cast<std::size_t>(k)];
        const int own = manager.GetPlayer(standing.playerId).rating;
        std::vector<int> met(static_cast<std::size_t>(playerCount), 0);
        std::uint32_t counted = 0;
        std::int64_t opponentSum = 0;
        for (const TourGame& game : manager.GetGames()) {
            // Only finished games count here, so the '?' games of a two-player table stay out of
            // the percentage.
            if (game.result < 0 || game.result > 2)
                continue;
            const int white = rowOf[static_cast<std::size_t>(game.white)];
            const int black = rowOf[static_cast<std::size_t>(game.black)];
            if (white != k && black != k)
                continue;
            const int opponent = white == k ? black : white;
            // Applies the same limit as the cells: with 2 cycles, a third finished game against
            // one opponent is ignored. The range test has to come first, since it keeps a player
            // without a row from indexing met.
            if (opponent >= playerCount || ++met[static_cast<std::size_t>(opponent)] > cycles)
                continue;
            ++counted;
            const int rating = manager.GetPlayerElo(opponent);
            opponentSum += rating != 0 ? rating : kUnratedRating;
        }
        if (hasRatings) {
            // Scores are kept in half points: a score of 9 over 6 counted games is 4.5 / 6 = 0.75.
            const double fraction = counted == 0 ? 0.0 : standing.score * 0.5 / counted;
            const double performance =
                counted == 0 ? 0.0 : EloPerformance(counted, opponentSum).FromFraction(fraction);
            // With no counted game the performance is 0 and the stored value becomes minus the own
            // rating, which ShowsDelta recognises. For an unrated player own is 0, so the
            // performance itself is stored. The cast cuts off the fraction.
            standing.ratingDelta = static_cast<std::int16_t>(performance - own);
        } else if (playerCount == 2 && counted > 0) {
            // Half points times 50 over the games give a percentage: 9 from 6 games is 75. One
            // game and an opponent sum of 0 make the result relative to zero instead of to a real
            // rating.
            const auto percent = static_cast<float>(standing.score * 50.0 / counted);
            standing.ratingDelta = static_cast<std::int16_t>(EloPerformance(1, 0).Compute(percent));
        }
    }
}

// Always yields one character per cycle, blanks included. The text columns line up because of
// this, and WriteScriptTable relies on it for the indexing of its data array.
std::string RoundRobinTournament::CellMarks(int row, int column) const {
    std::string marks;
    const CrossMark* cell = Cell(row, column);
    for (int k = 0; k < cycles; ++k)
        marks += static_cast<char>(cell[k].mark);
    return marks;
}

void RoundRobinTournament::WriteCellMarks(CGeneralHTMLBuffer& html, int row, int column) const {
    const CrossMark* cell = Cell(row, column);
    for (int k = 0; k < cycles; ++k)
        WriteMark(html, static_cast<char>(cell[k].mark), cell[k].marked != 0);
}

// Blanks and '?' fall through, so the three counts can add up to less than the number of cycles.
RoundRobinTournament::Counts RoundRobinTournament::CountCell(int row, int column) const {
    Counts counts;
    const CrossMark* cell = Cell(row, column);
    for (int k = 0; k < cycles; ++k) {
        if (cell[k].mark == '1')
            ++counts.wins;
        else if (cell[k].mark == '0')
            ++counts.losses;
        else if (cell[k].mark == kHalf)
            ++counts.draws;
    }
    return counts;
}

std::string RoundRobinTournament::CellResultText(int row, int column) const {
    const Counts c = CountCell(row, column);
    char text[64];
    std::snprintf(text, sizeof text, "+%d/-%d/=%d", c.wins, c.losses, c.draws);
    return text;
}

std::string RoundRobinTournament::CellPointsText(int row, int column) const {
    const auto [points, against] = CellPoints(row, column);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f - %.1f", points, against);
    return text;
}

// The row player's share of the finished games, with 0.00% when there are none. Three wins, two
// draws and one loss give 100 / 6 * 4 = 66.67%.
std::string RoundRobinTournament::CellPercentText(int row, int column) const {
    const Counts c = CountCell(row, column);
    const int games = c.wins + c.draws + c.losses;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%",
                  games == 0 ? 0.0 : 100.0 / games * (c.wins + c.draws / 2.0));
    return text;
}

// Derives the category from the average rating and, from that, the points needed over a full
// schedule. An empty table answers the default values, which also avoids a division by zero.
RoundRobinTournament::Norms RoundRobinTournament::ComputeNorms() const {
    Norms norms;
    if (playerCount == 0)
        return norms;
    norms.average = ratingSum / playerCount;
    // Integer division makes steps of 25: an average of 2250 gives 24 / 25 = 0, 2251 gives 1, 2401
    // gives 7. It rounds toward zero, so averages slightly below 2226 also fall into category 0.
    norms.category = (norms.average - 2226) / 25;
    if (norms.category >= 0 && norms.category <= kHighestNormCategory) {
        // Each player meets all the others once per cycle: 8 players and 2 cycles make 14 games,
        // so a norm of 50 percent would be 7 points.
        const double games = static_cast<double>(cycles) * (playerCount - 1);
        norms.gmPoints = GmNormPercent(norms.category) * games / 100.0;
        norms.imPoints = ImNormPercent(norms.category) * games / 100.0;
    }
    return norms;
}

// False when the stored figure has the size of the rating itself. That happens when no game
// counted, as the delta is then 0 - rating and says nothing about play.
bool RoundRobinTournament::ShowsDelta(int row) const {
    const int rating = manager.GetPlayerElo(row);
    const int delta = manager.GetStandings()[static_cast<std::size_t>(row)].ratingDelta;
    return rating != std::abs(delta);
}

// In the untabbed form each field takes six characters for values of up to four places; the
// heading pad in WriteTextTable counts on that width. A two-player table gets the rating alone.
void RoundRobinTournament::AppendRatingFields(int row, bool tabbed) {
    const int rating = manager.GetPlayerElo(row);
    const int delta = manager.GetStandings()[static_cast<std::size_t>(row)].ratingDelta;
    if (rating != 0)
        Append(tabbed ? "\t%-4d" : "  %-4d", rating);
    else
        Append(tabbed ? "\txxxx" : "  xxxx");
    if (playerCount <= 2 || !ShowsDelta(row))
        return;
    if (rating == 0)
        Append(tabbed ? "\t" : "      ");
    else if (delta > 0)
        Append(tabbed ? "\t%+4d" : "  %+4d", delta);
    else
        Append(tabbed ? "\t%4d" : "  %4d", delta);
}

// Lays the table out in characters, or with tabs for import elsewhere. From kSummaryCycles on,
// larger tables print points instead of single marks, since one mark per game would make the cells
// too wide. Answers the text length, or 0 after a failed Compute.
std::int32_t RoundRobinTournament::WriteTextTable(std::string* buffer, bool tabbed) {
    BeginText(buffer);
    if (failed)
        return 0;
    TableLayout layout;
    // Without a device MeasureLayout stops after the name width, which is the only value needed
    // here.
    const int nameWidth = MeasureLayout(layout);
    const bool ratings = hasRatings;
    const bool twoPlayers = playerCount <= 2;
    const bool summary = cycles >= kSummaryCycles;
    const std::vector<TourStanding>& standings = manager.GetStandings();
    Append("%s  %d\n\n", title.GetStr(), manager.GetYear());
    if (tabbed) {
        Append("\t");
    } else {
        // Mirrors the row format below: four characters of rank and two of gap make the 6, and
        // each rating field adds another 6, of which two players have one.
        const int pad = nameWidth + 6 + (ratings ? (twoPlayers ? 6 : 12) : 0);
        Append("%-*s", pad, "");
    }
    if (twoPlayers) {
        // One digit per game above the marks; game 10 shows as 0 so that every heading stays one
        // character wide.
        if (cycles >= 1 && cycles < kSummaryCycles)
            for (int i = 1; i <= cycles; ++i)
                Append("%d", i % 10);
    } else {
        for (int i = 1; i <= playerCount; ++i) {
            if (tabbed)
                Append("%d\t", i);
            else
                Append("%d%-*s", i % 10, cycles, "");
        }
    }
    Append("\n");
    for (int i = 0; i < playerCount; ++i) {
        const TourStanding& standing = standings[static_cast<std::size_t>(i)];
        const SString name = manager.GetPlayerName(i);
        if (tabbed)
            Append("%ld\t%s", static_cast<long>(i + 1), name.GetStr());
        else
            Append("%-4ld%-*s", static_cast<long>(i + 1), nameWidth, name.GetStr());
        if (ratings)
            AppendRatingFields(i, tabbed);
        Append(tabbed ? "\t" : "  ");
        const char* separator = tabbed ? "\t" : " ";
        for (int c = 0; c < playerCount; ++c) {
            if (twoPlayers) {
                if (c != i) {
                    // The forced tolerance setting asks for the single marks even in a long
                    // two-player match; otherwise the counts and the percentage stand in for them.
                    if (summary && style.tolerance < TableStyle::kForcedTolerance)
                        Append("%s%s%s", CellResultText(i, c).c_str(), separator,
                               CellPercentText(i, c).c_str());
                    else
                        Append("%s", CellMarks(i, c).c_str());
                }
            } else if (c != i) {
                Append("%s", summary ? CellPointsText(i, c).c_str() : CellMarks(i, c).c_str());
            } else {
                Append("%s",
                       summary ? "**" : std::string(static_cast<std::size_t>(cycles), '*').c_str());
            }
            Append("%s", separator);
        }
        Append(tabbed ? "%.1f/%d" : "%5.1f/%d", standing.score * 0.5, standing.gamesScored);
        // The tie-break is printed only where it separates a row from its neighbour on the same
        // score. It is stored in quarter points, so 49 prints as 12.25.
        if (TiesNeighbour(i))
            Append(tabbed ? "\t%2.2f" : "  %2.2f", standing.tieBreak1 * 0.25);
        Append("\n");
    }
    Append("\n");
    if (!twoPlayers) {
        const Norms norms = ComputeNorms();
        if (norms.category >= kTextAverageCategory)
            Append("Average elo: %ld <=> Category: %ld \n", static_cast<long>(norms.average),
                   static_cast<long>(norms.category));
        if (norms.category >= kNormCategory)
            Append("gm = %2.2f m = %2.2f\n", norms.gmPoints, norms.imPoints);
    }
    return TextLength();
}

// An empty string means no caption: the static page then writes nothing and the script page gets
// an empty variable. Categories 5 and 6 add the master figure, 7 and above both figures.
SString RoundRobinTournament::NormsCaption() const {
    const Norms norms = ComputeNorms();
    if (playerCount <= 2 || norms.category < kPageAverageCategory)
        return SString();
    SString caption("<CAPTION ALIGN=bottom>");
    caption += GetPlainMessageText(kMsgAverage);
    caption += " Elo: ";
    caption += static_cast<long>(norms.average);
    caption += " <=> Cat: ";
    caption += static_cast<long>(norms.category);
    SString figures;
    if (norms.category >= kNormCategory)
        figures.Format(" gm = %2.2f m = %2.2f", norms.gmPoints, norms.imPoints);
    else if (norms.category >= kMasterOnlyCategory)
        figures.Format(" m = %2.2f", norms.imPoints);
    caption += figures;
    caption += "</CAPTION>";
    return caption;
}

// Writes finished markup with no script. Columns without a value get a non-breaking space instead
// of being left out, so that all rows keep the same number of cells.
void RoundRobinTournament::WriteHtmlTable(CHtmlTextFile& html) {
    if (failed)
        return;
    WriteHtmlHead(html, PageTitle(), false);
    WriteHtmlTitle(html);
    const SString fontSize = NumberText(FontSize());
    html.Append("<TABLE BORDER cellpadding=4 style=\"font-size:");
    html.Append(fontSize);
    html.Append("pt\">\n");
    const std::vector<TourStanding>& standings = manager.GetStandings();
    for (int i = 0; i < playerCount; ++i) {
        const TourStanding& standing = standings[static_cast<std::size_t>(i)];
        const CTournamentPlayer& player = manager.GetPlayer(standing.playerId);
        html.Append("<TR ALIGN=center>\n");
        html.Append("<TD>" + NumberText(i + 1) + "</TD>\n");
        WriteHtmlPlayerCell(html, manager.GetPlayerName(i), player.nation);
        if (hasRatings) {
            html.Append(player.rating != 0 ? "<TD>" + NumberText(player.rating) + "</TD>\n"
                                           : SString("<TD>&nbsp;</TD>\n"));
            if (playerCount > 2) {
                if (player.rating != 0 && ShowsDelta(i)) {
                    SString delta;
                    delta.Format(standing.ratingDelta > 0 ? "+%d" : "%d", standing.ratingDelta);
                    html.Append("<TD>" + delta + "</TD>\n");
                } else {
                    html.Append("<TD>&nbsp;</TD>\n");
                }
            }
        }
        for (int c = 0; c < playerCount; ++c) {
            // With two players the own cell is left out altogether, which leaves the one column
            // against the opponent.
            if (playerCount == 2 && c == i)
                continue;
            html.Append("<TD>");
            if (c != i) {
                WriteCellMarks(html, i, c);
            } else {
                // The own cell is painted dark by a nested one-cell table; the font size is
                // repeated there so that it grows with the text.
                html.Append("<TABLE bgcolor=#000044 style=\"font-size:" + fontSize +
                            "pt\"><TR><TD>&nbsp;</TD></TR></TABLE>");
            }
            html.Append("</TD>");
        }
        html.Append("<TD><b>" + ScoreText(standing.score, standing.gamesScored) + "</b></TD>\n");
        if (TiesNeighbour(i)) {
            SString tieBreak;
            tieBreak.Format("<TD>%2.2f</TD>\n", standing.tieBreak1 * 0.25);
            html.Append(tieBreak);
        } else {
            html.Append("<TD>&nbsp;</TD>\n");
        }
        html.Append("</TR>\n");
    }
    const SString caption = NormsCaption();
    // The caption has to be written before the table is closed, since CAPTION belongs inside
    // TABLE.
    if (caption.Len() != 0)
        html.Append(caption + "\n");
    html.Append("</TABLE>\n");
    html.Append("</CENTER>\n");
    WriteHtmlTail(html);
}

// Writes the table as data arrays plus the Table() function that turns them into markup in the
// browser. The variable names are the link between the two, so renaming one here means changing
// kRoundRobinScript as well.
void RoundRobinTournament::WriteScriptTable(CHtmlTextFile& html) {
    if (failed)
        return;
    WriteHtmlHead(html, PageTitle(), true);
    const std::vector<TourStanding>& standings = manager.GetStandings();
    html.Append("<script>\n");
    SString heading = title;
    heading += "   ";
    heading += manager.GetYear();
    // Two escapes in this order: the text must first be harmless as HTML, because Table() pastes
    // it into markup, and then fit inside a quoted script string.
    html.Append("var mainTtile = \"" + ScriptEscaped(HtmlEscaped(heading)) + "\";\n");
    html.Append("var subTitle = \"" + ScriptEscaped(HtmlEscaped(subtitle)) + "\";\n");
    html.Append("var nFontSize = " + NumberText(FontSize()) + ";\n");
    html.Append("var names = new Array(");
    for (int i = 0; i < playerCount; ++i)
        html.Append("\"" + ScriptEscaped(HtmlEscaped(manager.GetPlayerName(i))) + "\",");
    // Each entry ends in a comma, so a dummy element closes the list. The loops in Table() stop at
    // nRows and never reach it; the other arrays end the same way.
    html.Append("\"\");\n");
    html.Append(SString("var bElo = ") + (hasRatings ? "true" : "false") + ";\n");
    html.Append("var elo = new Array(");
    for (int i = 0; i < playerCount; ++i)
        html.Append(NumberText(manager.GetPlayerElo(i)) + ",");
    html.Append("0);\n");
    html.Append("var impro = new Array(");
    for (int i = 0; i < playerCount; ++i) {
        const bool shown = playerCount > 2 && manager.GetPlayerElo(i) != 0 && ShowsDelta(i);
        html.Append(NumberText(shown ? standings[static_cast<std::size_t>(i)].ratingDelta : 0) +
                    ",");
    }
    html.Append("0);\n");
    html.Append("var subrounds = " + NumberText(cycles) + ";\n");
    html.Append("var data = new Array(");
    for (int i = 0; i < playerCount; ++i) {
        for (int c = 0; c < playerCount; ++c)
            for (const char mark : CellMarks(i, c)) {
                // The cast is needed where plain char is signed: the half sign would otherwise be
                // negative and miss its comparison.
                const auto byte = static_cast<unsigned char>(mark);
                // Codes 1, 2 and 3 stand for loss, win and draw, and 0 for nothing to show;
                // Table() prints the code minus one for the first two. Own cells are filled with
                // zeros because the script finds a mark at (i * nColumns + j) * subrounds + k, and
                // leaving them out would shift all later cells.
                const char* entry = c == i          ? "0,"
                                    : byte == '0'   ? "1,"
                                    : byte == '1'   ? "2,"
                                    : byte == kHalf ? "3,"
                                                    : "0,";
                html.Append(entry);
            }
        html.Append("\n");
    }
    html.Append("0);\n");
    html.Append("var results = new Array(");
    for (int i = 0; i < playerCount; ++i) {
        const TourStanding& standing = standings[static_cast<std::size_t>(i)];
        html.Append("\"" + ScoreText(standing.score, standing.gamesScored) + "\",");
    }
    html.Append("\"\");\n");
    html.Append("var nRows = " + NumberText(playerCount) + ";\n");
    html.Append("var nColumns = " + NumberText(playerCount) + ";\n");
    for (const char* line : kRoundRobinScript)
        html.Append(SString(line) + "\n");
    // These last two variables follow the function that reads them. That works because Table()
    // looks them up when it is called, so it must not be called before this block has run.
    html.Append("var buchholz = new Array(");
    for (int i = 0; i < playerCount; ++i) {
        SString value;
        if (TiesNeighbour(i))
            value.Format("%2.2f", standings[static_cast<std::size_t>(i)].tieBreak1 * 0.25);
        html.Append("\"" + value + "\",");
    }
    html.Append("\"\");\n");
    // Only the script escape is applied here: the caption is real markup, and escaping it as HTML
    // would show its tags as text.
    html.Append("var normen =\"" + ScriptEscaped(NormsCaption()) + "\";\n");
    html.Append("</script>\n");
    // Table() replaces the content of the first DIV on the page, so no other DIV may come before
    // this one.
    html.Append("<DIV>test</DIV>\n");
    WriteHtmlTail(html);
}

// Adds the cell measures to the base layout. Answers the name width; without a device the drawing
// fields are not set here.
int RoundRobinTournament::MeasureLayout(TableLayout& layout, const TableMeasure* device) {
    const int nameLength = Tournament::MeasureLayout(layout, device);
    if (!device)
        return nameLength;
    const auto word = [](int value) { return static_cast<std::int16_t>(value); };
    const int unit = layout.unit;
    layout.firstRowY = word(layout.headerY + layout.rowHeight);
    layout.cellPadding = word(playerCount > 2 ? 2 * unit : unit);
    // Two players get two units per mark, so with a unit of 8 and 4 games the cell is 64 wide, or
    // ten units for the counts. Larger tables take the padding plus a unit per game, or six units
    // once points replace the marks.
    if (playerCount <= 2)
        layout.cellWidth = word(ShowsEveryMark() ? 2 * unit * cycles : 10 * unit);
    else
        layout.cellWidth = word(layout.cellPadding + unit * (cycles < kSummaryCycles ? cycles : 6));
    return nameLength;
}

// In effect this decides only for two players, between single marks and a summary. Larger tables
// always answer true, even when they print points, and so keep their grid.
bool RoundRobinTournament::ShowsEveryMark() const {
    return playerCount > 2 || cycles < kSummaryCycles ||
           style.tolerance >= TableStyle::kForcedTolerance;
}

// Two-player tables reserve the rating column even without ratings, because DrawRow shows the
// rating difference there. Rows, grid and hit testing all start from this value, so an override
// shifts them together.
int RoundRobinTournament::FirstCellX(const TableLayout& layout) const {
    int x = layout.left + layout.rankWidth + layout.nameWidth + 2 * layout.unit;
    if (hasRatings || playerCount == 2)
        x += layout.ratingWidth + 3 * layout.unit;
    return x + layout.cellPadding;
}

// Draws title, rows, grid, norm lines and game count, and answers the full width and height with
// the margins included.
std::pair<int, int> RoundRobinTournament::DrawTable(TableDevice& device, bool visibleOnly) {
    if (failed || cells.empty())
        return {0, 0};
    const TableRect visible = PaintedArea(device, visibleOnly);
    TableLayout layout;
    MeasureLayout(layout, &device);
    int widest = layout.left + DrawTitle(device, layout.left, layout.top);
    for (int row = 0; row < playerCount; ++row) {
        const int y = layout.firstRowY + row * layout.rowHeight;
        // A row outside the painted area is neither drawn nor measured, so the answered width
        // covers just the title and the rows that were drawn.
        if (MeetsArea(visible, y, layout.rowHeight))
            widest = std::max(widest, DrawRow(device, layout, row, y));
    }
    DrawCellFrame(device, layout);
    const int normLines = DrawNorms(device, layout);
    // The norm lines take up whole rows below the table, so the footer moves down by as many as
    // DrawNorms reports.
    const int footerY =
        layout.firstRowY + (playerCount + normLines) * layout.rowHeight + kFooterGap;
    DrawGameCount(device, layout.left, footerY);
    return {widest + layout.left, footerY + layout.rowHeight + layout.top};
}

// Draws one ranked row and answers its right end, from which DrawTable finds the widest row.
int RoundRobinTournament::DrawRow(TableDevice& device, const TableLayout& layout, int row,
                                  int y) const {
    const int unit = layout.unit;
    const int x0 = FirstCellX(layout);
    const int C = layout.cellWidth;
    const int P = layout.cellPadding;
    const TourStanding& standing = manager.GetStandings()[static_cast<std::size_t>(row)];
    device.DrawText(layout.left, y, NumberText(row + 1), style.normalFont);
    DrawPlayer(device, layout.left + layout.rankWidth + unit, y, standing.playerId, style.boldFont);
    if (hasRatings || playerCount == 2)
        DrawRating(device, layout.left + layout.rankWidth + layout.nameWidth + 2 * unit, y, row,
                   layout);
    const auto centred = [&](int column, const SString& text) {
        const int width = device.TextWidth(text, style.normalFont);
        // The padding is taken off before centring: a cell of 40 with padding 16 and a text of 14
        // leaves 10, so the text starts 5 to the right of the cell.
        device.DrawText(x0 + column * C + (C - width - P) / 2, y, text, style.normalFont);
    };
    int scoreX = x0 + cellColumns * C;
    if (playerCount == 2) {
        const int other = 1 - row;
        if (ShowsEveryMark()) {
            DrawMarks(device, x0, y, row, other, 2 * unit);
        } else {
            DrawRightAligned(device, x0 + C - P, y, SString(CellResultText(row, other).c_str()),
                             style.normalFont);
            device.DrawText(x0 + C, y, SString(CellPercentText(row, other).c_str()),
                            style.normalFont);
            // The percentage stands to the right of the cell, so the score moves over by the room
            // of the widest possible value. This keeps both scores in one column.
            scoreX += device.TextWidth(SString(kPercentRoom), style.normalFont);
        }
    } else {
        for (int column = 0; column < playerCount; ++column) {
            const bool own = column == row;
            if (cycles >= kSummaryCycles) {
                centred(column, own ? SString("**") : SString(CellPointsText(row, column).c_str()));
                continue;
            }
            if (!own) {
                // HitTestCell repeats this spacing of unit + 2, and 2 * unit for two players;
                // changing it here alone would make clicks miss their marks.
                DrawMarks(device, x0 + column * C, y, row, column, unit + 2);
                continue;
            }
            for (int k = 0; k < cycles; ++k)
                device.DrawText(x0 + column * C + unit * k, y, SString("*"), style.normalFont);
        }
    }
    DrawScore(device, scoreX, y, row, layout);
    int end = scoreX + unit + layout.scoreWidth;
    if (TiesNeighbour(row)) {
        SString tieBreak;
        tieBreak.Format("%2.2f", standing.tieBreak1 * 0.25);
        device.DrawText(end, y, tieBreak, style.normalFont);
        end += device.TextWidth(tieBreak, style.normalFont);
    }
    return end;
}

void RoundRobinTournament::DrawMarks(TableDevice& device, int x, int y, int row, int column,
                                     int pitch) const {
    const CrossMark* cell = Cell(row, column);
    for (int k = 0; k < cycles; ++k) {
        if (cell[k].mark == ' ')
            continue;
        DrawMark(device, x + pitch * k, y, static_cast<char>(cell[k].mark), cell[k].marked != 0);
    }
}

// Draws the column numbers and the grid. It uses the same start and cell width as DrawRow, moved
// left by half the padding so that the lines run between the cells.
void RoundRobinTournament::DrawCellFrame(TableDevice& device, const TableLayout& layout) const {
    const int unit = layout.unit;
    const int x0 = FirstCellX(layout);
    const int C = layout.cellWidth;
    const int P = layout.cellPadding;
    const int T = layout.firstRowY;
    const int R = layout.rowHeight;
    const auto digit = [](int number) { return NumberText(number % 10); };
    if (playerCount <= 2) {
        if (ShowsEveryMark())
            for (int i = 1; i <= cycles; ++i)
                device.DrawText(x0 + 2 * unit * (i - 1), layout.headerY, digit(i),
                                style.normalFont);
    } else {
        for (int i = 1; i <= playerCount; ++i)
            device.DrawText(x0 - P / 2 + (C - unit) / 2 + (i - 1) * C, layout.headerY, digit(i),
                            style.normalFont);
    }
    // The two-player summary has text running past its cell, so it gets no grid.
    if (!ShowsEveryMark())
        return;
    const int left = x0 - P / 2 - 2;
    const int right = x0 + cellColumns * C - P / 2 - 2;
    // Both loops include the upper bound because n rows or columns need n + 1 lines.
    for (int i = 0; i <= playerCount; ++i)
        device.DrawLine(left, T + i * R - 2, right, T + i * R - 2);
    for (int i = 0; i <= cellColumns; ++i)
        device.DrawLine(left + i * C, T - 2, left + i * C, T + playerCount * R - 2);
}

// Answers how many lines it drew, 0, 1 or 2, so that DrawTable can place the footer below them.
int RoundRobinTournament::DrawNorms(TableDevice& device, const TableLayout& layout) const {
    if (playerCount <= 2)
        return 0;
    const Norms norms = ComputeNorms();
    if (norms.category < kPageAverageCategory)
        return 0;
    const int y = layout.firstRowY + playerCount * layout.rowHeight + kNormsGap;
    // Works on a copy, which leaves the shared table style upright.
    TableFont italic = style.normalFont;
    italic.italic = true;
    const SString label = GetPlainMessageText(kMsgAverage);
    SString average;
    average.Format("%s Elo: %d <=> Cat: %d", label.GetStr(), norms.average, norms.category);
    device.DrawText(layout.left, y, average, italic);
    if (norms.category < kMasterOnlyCategory)
        return 1;
    SString points;
    if (norms.category >= kNormCategory)
        points.Format("gm = %2.2f m = %2.2f", norms.gmPoints, norms.imPoints);
    else
        points.Format("m = %2.2f", norms.imPoints);
    device.DrawText(layout.left, y + layout.rowHeight, points, italic);
    return 2;
}

// Answers the number of the game whose mark lies under the point. The result is -1 between marks,
// on the own cell, on a slot without a game and when there is no table.
std::int32_t RoundRobinTournament::HitTestCell(const TableMeasure& device, int x, int y) {
    if (failed || cells.empty())
        return -1;
    TableLayout layout;
    // Measures with the device, as DrawTable does, so that the positions are those of the drawing.
    MeasureLayout(layout, &device);
    const int unit = layout.unit;
    const int x0 = FirstCellX(layout);
    for (int row = 0; row < playerCount; ++row) {
        const int top = layout.firstRowY + row * layout.rowHeight;
        if (y < top || y > top + layout.rowHeight - 2)
            continue;
        for (int column = 0; column < cellColumns; ++column) {
            // A two-player table's one cell holds the row player's games against the other.
            const int opponent = playerCount == 2 ? 1 - row : column;
            for (int k = 0; k < cycles; ++k) {
                // Has to match the x positions used by DrawMarks. With three or more players, a
                // unit of 8 and a cell width of 40, the second mark of column 2 starts at x0 + 10
                // + 80.
                const int left = playerCount == 2 ? x0 + 2 * unit * k
                                                  : x0 + (unit + 2) * k + column * layout.cellWidth;
                if (!PointInCell(left, top, unit, layout.rowHeight - 2, x, y))
                    continue;
                return opponent == row ? -1 : CellGames(row, opponent)[k];
            }
        }
    }
    return -1;
}

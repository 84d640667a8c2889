/*
 * Builds the ranking of single players with one cell per player and round, and puts it out as
 * text, as plain HTML, as a page whose script builds the table, or on a drawing device. Compute
 * must run first: it sorts the standings, fills the grid from the game list and works out the
 * rating differences. A cell keeps opponent and colour in one signed number and the result as seen
 * from its own row, so the output methods need not go back to the games. Where the grid is not
 * made, they leave the round columns out. The script page carries the same data packed into
 * arrays, and its digits must match the ones the script decodes.
 */
#include "app/tables/opentournament.h"

#include "app/core/nations/nationtable.h"
#include "app/core/numbers/eloperformance.h"
#include "app/html/htmltextfile.h"
#include "app/tables/tabledevice.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tablemeasure.h"
#include "app/tables/tourmanager.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The lines of the table script: it builds the table from the page's data arrays.
constexpr const char* kSwissScript[] = {
    "function CellText(v)",
    "{",
    "  var n = v % 10;",
    "  var opponent = (v - n) / 10;",
    "  if (n == 1) return \"+ 1/\" + opponent;",
    "  if (n == 2) return \"- 1/\" + opponent;",
    "  if (n == 3) return \"+ 0/\" + opponent;",
    "  if (n == 4) return \"- 0/\" + opponent;",
    "  if (n == 5) return \"+ \xBD/\" + opponent;",
    "  if (n == 6) return \"- \xBD/\" + opponent;",
    "  return \"? \";",
    "}",
    "function Table()",
    "{",
    "  var str = \"<center><p><h2>\" + mainTtile + \"<BR>\" + subTitle + \"</h2></p>\";",
    "  str += \"<TABLE BORDER cellpadding=\\\"\" + nCellPadding + \"\\\" style=\\\"font-size:\" + "
    "nFontSize + \"pt\\\" bgcolor=#FEFDE2>\";",
    "  if (bFortschritt) {",
    "    str += \"<TR ALIGN=center><TD colspan=\" + (bElo ? 5 : 3) + \">&nbsp;</TD>\";",
    "    for (var k = 1; k <= nColumns; k++)",
    "      str += \"<TD>\" + k + \"</TD>\";",
    "    str += \"<TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>\";",
    "  }",
    "  for (var i = 0; i < nRows; i++) {",
    "    str += \"<TR ALIGN=center><TD bgcolor=#FEFDDc>\" + (i + 1) + \"</TD>\";",
    "    str += \"<TD ALIGN=left bgcolor=#FEFDDc><b>\" + names[i] + \"</b></TD>\";",
    "    str += \"<td align=left bgcolor=#FEFDDC>\";",
    "    if (flags[i] == \"---\" || !bShowFlags)",
    "      str += \"&nbsp;\";",
    "    else",
    "      str += \"<img src=\\\"flags/nat16_\" + flags[i] + \".gif\\\">\";",
    "    str += \"</td>\";",
    "    if (bElo) {",
    "      if (elo[i] == 0)",
    "        str += \"<TD>&nbsp;</TD><TD>&nbsp;</TD>\";",
    "      else",
    "        str += \"<TD bgcolor=#FEFDDc>\" + elo[i] + \"</TD><TD bgcolor=#FEFDDc>\" + "
    "impro[i] + \"</TD>\";",
    "    }",
    "    var result = 0;",
    "    var games = 0;",
    "    for (var j = 0; j < nColumns; j++) {",
    "      var v = data[i * nColumns + j];",
    "      str += \"<TD>\";",
    "      if (v == \"\") {",
    "        str += \"&nbsp;\";",
    "      } else {",
    "        var n = v % 10;",
    "        str += CellText(v);",
    "        games++;",
    "        if (n == 1 || n == 2) result += 1;",
    "        if (n == 5 || n == 6) result += 0.5;",
    "      }",
    "      str += \"</TD>\";",
    "    }",
    "    str += \"<TD bgcolor=#FEFDDc><b>\" + result.toPrecision(2) + \" / \" + games + "
    "\"</b></TD>\";",
    "    if (buchholz[i] == \"\") {",
    "      str += \"<TD bgcolor=#FEFDDc>&nbsp;</TD><TD bgcolor=#FEFDDc>&nbsp;</TD>\";",
    "    } else {",
    "      str += \"<TD bgcolor=#FEFDDc>\" + buchholz[i] + \"</TD>\";",
    "      if (feinwertung[i] == \"\")",
    "        str += \"<TD bgcolor=#FEFDDc>&nbsp;</TD>\";",
    "      else",
    "        str += \"<TD bgcolor=#FEFDDc>\" + feinwertung[i] + \"</TD>\";",
    "    }",
    "    str += \"</TR>\";",
    "  }",
    "  str += \"</TABLE></CENTER>\";",
    "  document.getElementsByTagName(\"DIV\")[0].innerHTML = str;",
    "}",
};

} // namespace

OpenTournament::OpenTournament(CTourManager& manager, const TableStyle& style)
    : Tournament(manager, style) {}

// Row by row, both arguments counting from 0: with 9 rounds, row 1 and round 4 give index 13.
// Nothing is checked, so the grid must have been filled; the callers test HasRounds before they
// come here.
const RoundCell& OpenTournament::GetCell(int row, int round) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(roundCount) +
                 static_cast<std::size_t>(round)];
}

void OpenTournament::Compute() {
    if (failed || playerCount == 0)
        return;
    // Everything below addresses players by their place in the ranking, both in the cells and in
    // the standings, so the order must be final before the first cell is written.
    manager.SortPlayers(0, playerCount - 1, false);
    roundCount = manager.GetHighestRound();
    if (roundCount == 0)
        byRounds = false;
    // A table too large for the cell limit is written without round columns.
    if (byRounds && roundCount < kCellLimit / playerCount) {
        // Running out of memory sets failed, and the output methods then give back nothing. It
        // also ends Compute before the rating differences, while a grid that is merely too large
        // skips only the cells.
        try {
            cells.assign(static_cast<std::size_t>(playerCount) *
                             static_cast<std::size_t>(roundCount),
                         RoundCell{});
        } catch (const std::bad_alloc&) {
            failed = true;
            return;
        }
        for (const TourGame& game : manager.GetGames()) {
            // Games without a round number get no cell, but they still count in the rating pass
            // further down.
            if (game.round <= 0)
                continue;
            const int white = IndexOfPlayer(game.white);
            const int black = IndexOfPlayer(game.black);
            if (white >= playerCount || black >= playerCount)
                continue;
            const auto column = static_cast<std::size_t>(game.round - 1);
            RoundCell& whiteCell =
                cells[static_cast<std::size_t>(white) * static_cast<std::size_t>(roundCount) +
                      column];
            RoundCell& blackCell =
                cells[static_cast<std::size_t>(black) * static_cast<std::size_t>(roundCount) +
                      column];
            // The sign carries the colour: positive for white, negative for black. If row 0 has
            // white against row 4, row 0 stores 5 and row 4 stores -1. Counting from 1 is needed
            // for this, because row 0 could not carry a minus sign.
            whiteCell.opponent = static_cast<std::int16_t>(black + 1);
            whiteCell.result = game.result;
            whiteCell.marked = game.marked;
            blackCell.opponent = static_cast<std::int16_t>(-(white + 1));
            // The game holds white's result, so black's cell gets it turned round: 2 becomes 0 and
            // 0 becomes 2. A draw, 1, and values outside this range stay as they are.
            blackCell.result = game.result == 2   ? std::int16_t{0}
                               : game.result == 0 ? std::int16_t{2}
                                                  : game.result;
            blackCell.marked = game.marked;
        }
    }
    // Every game counts for each side against a rated opponent: one pass over the games.
    struct Rated {
        std::uint32_t games = 0;
        std::int64_t ratingSum = 0;
        double score = 0.0;
    };
    // Indexed by row like the standings, which makes one pass over the games enough for all
    // players.
    std::vector<Rated> rated(static_cast<std::size_t>(playerCount));
    for (const TourGame& game : manager.GetGames()) {
        // Each game is looked at twice, once from either side: the row is the player being
        // credited, the rating that of the opponent. A player without a row or an opponent without
        // a rating drops only that side; the other may still count.
        for (const bool white : {true, false}) {
            const int row = IndexOfPlayer(white ? game.white : game.black);
            const int rating = manager.GetPlayer(white ? game.black : game.white).rating;
            if (row >= playerCount || rating <= 0)
                continue;
            Rated& side = rated[static_cast<std::size_t>(row)];
            ++side.games;
            side.ratingSum += rating;
            // Here the score is in whole points, unlike the half points of the standings. A win
            // over an opponent of 2400 and a draw with one of 2500 give 2 games, a rating sum of
            // 4900 and a score of 1.5.
            if ((white && game.result == 2) || (!white && game.result == 0))
                side.score += 1.0;
            else if (game.result == 1)
                side.score += 0.5;
        }
    }
    std::vector<TourStanding>& standings = manager.GetStandings();
    for (int row = 0; row < playerCount; ++row) {
        const Rated& side = rated[static_cast<std::size_t>(row)];
        // Without a rated opponent there is nothing to divide by; ratingDelta keeps the value it
        // had.
        if (side.games == 0)
            continue;
        TourStanding& standing = standings[static_cast<std::size_t>(row)];
        // The fraction is the share of points won, from 0 to 1: a score of 1.5 from 2 games gives
        // 0.75.
        const double performance =
            EloPerformance(side.games, side.ratingSum).FromFraction(side.score / side.games);
        // The cast drops the decimals toward zero, so 12.7 becomes 12 and -12.7 becomes -12. For a
        // player whose own rating is 0 the difference is the whole performance, which
        // WriteScriptTable does not show.
        standing.ratingDelta =
            static_cast<std::int16_t>(performance - manager.GetPlayer(standing.playerId).rating);
    }
}

char OpenTournament::ResultChar(const RoundCell& cell) {
    switch (cell.result) {
    case 2:
        return '1';
    case 1:
        // The one-byte half sign of Latin-1, the same byte that the script's CellText returns.
        return '\xBD';
    case 0:
        return '0';
    default:
        return ' ';
    }
}

// Packs a cell into one number: the opponent's row times 10 plus a digit for result and colour,
// odd for white and even for black. A white win over row 12 gives 121, which CellText turns into
// "+ 1/12"; a black loss to row 5 gives 54. A change of the digits has to be made in the script as
// well.
int OpenTournament::ScriptEntry(const RoundCell& cell) {
    // The script compares the entry with an empty string, and in JavaScript 0 equals that, so an
    // empty cell shows as a blank and is not counted as a game.
    if (cell.opponent == RoundCell::kEmpty)
        return 0;
    const bool white = cell.opponent >= 0;
    int digit = 0;
    switch (cell.result) {
    case 2:
        digit = white ? 1 : 2;
        break;
    case 0:
        digit = white ? 3 : 4;
        break;
    case 1:
        digit = white ? 5 : 6;
        break;
    default:
        // For a result outside 0 to 2. The script knows no text for 7 and 8 and prints a question
        // mark; the game counts there, but no points are added.
        digit = white ? 7 : 8;
    }
    return std::abs(cell.opponent) * 10 + digit;
}

// Looking at the two neighbours is enough only because the standings are sorted. The scores are
// not compared here, so the callers use the answer together with TiesNeighbour. The first and the
// last row have one neighbour each, hence the index tests.
bool OpenTournament::TieBreakTiesNeighbour(int index) const {
    const std::vector<TourStanding>& standings = manager.GetStandings();
    const int value = standings[static_cast<std::size_t>(index)].tieBreak1;
    return (index > 0 && standings[static_cast<std::size_t>(index - 1)].tieBreak1 == value) ||
           (index + 1 < static_cast<int>(standings.size()) &&
            standings[static_cast<std::size_t>(index + 1)].tieBreak1 == value);
}

std::int32_t OpenTournament::WriteTextTable(std::string* buffer, bool tabbed) {
    BeginText(buffer);
    if (failed)
        return 0;
    TableLayout layout;
    const int nameWidth = MeasureLayout(layout);
    const int ratings = hasRatings ? 1 : 0;
    const bool rounds = HasRounds();
    const std::vector<TourStanding>& standings = manager.GetStandings();
    Append("%s  %d\n\n", title.GetStr(), manager.GetYear());
    if (rounds) {
        if (tabbed) {
            Append("\t\t");
            if (ratings)
                Append("\t");
            for (int r = 1; r <= roundCount; ++r)
                Append("%d\t", r);
        } else {
            // One place more than the 6 used for the opponents' line, so that a round number
            // stands over the result character and not over the colour sign. Each round takes 4
            // characters in all three lines, as long as the round number has one digit.
            Append("%-*s", nameWidth + 7 + 6 * ratings, "");
            for (int r = 1; r <= roundCount; ++r)
                Append("%d   ", r);
        }
        Append("\n");
    }
    for (int i = 0; i < playerCount; ++i) {
        const TourStanding& standing = standings[static_cast<std::size_t>(i)];
        const SString name = manager.GetPlayerName(i);
        if (tabbed)
            Append("%ld\t%s\t", static_cast<long>(i + 1), name.GetStr());
        else
            Append("%3ld %-*s", static_cast<long>(i + 1), nameWidth, name.GetStr());
        if (ratings) {
            const int rating = manager.GetPlayerElo(i);
            // A missing rating takes 6 blanks, as wide as two blanks and a rating of four digits,
            // so the round columns stay aligned.
            if (rating != 0)
                Append(tabbed ? "%d\t" : "  %d", rating);
            else
                Append(tabbed ? "\t" : "      ");
        }
        if (!tabbed)
            Append("  ");
        if (rounds)
            for (int r = 0; r < roundCount; ++r) {
                const RoundCell& cell = GetCell(i, r);
                if (cell.opponent == RoundCell::kEmpty) {
                    Append(tabbed ? "\t" : "    ");
                    continue;
                }
                Append(tabbed ? "%c%c\t" : "%c%c  ", cell.opponent >= 0 ? '+' : '-',
                       ResultChar(cell));
            }
        // The second line, with the opponents, follows only when there are rounds; the score
        // always ends the first.
        Append("%4.1f/%d\n", standing.score * 0.5, standing.gamesScored);
        if (rounds) {
            if (tabbed) {
                Append("\t\t");
                if (ratings)
                    Append("\t");
            } else {
                Append("%-*s", nameWidth + 6 + 6 * ratings, "");
            }
            for (int r = 0; r < roundCount; ++r) {
                const RoundCell& cell = GetCell(i, r);
                if (cell.opponent == RoundCell::kEmpty) {
                    Append(tabbed ? "\t" : "    ");
                    continue;
                }
                const std::string opponent = std::to_string(std::abs(cell.opponent));
                Append(tabbed ? "%s\t" : "%-4s", opponent.c_str());
            }
            Append("\n");
        }
    }
    return TextLength();
}

void OpenTournament::WriteHtmlTable(CHtmlTextFile& html) {
    if (failed)
        return;
    WriteHtmlHead(html, PageTitle(), false);
    WriteHtmlTitle(html);
    html.Append("<TABLE BORDER cellpadding=4 style=\"font-size:" + NumberText(FontSize()) +
                "pt\">\n");
    const bool rounds = HasRounds();
    if (rounds) {
        // The spanned columns are those in front of the rounds, one more when ratings are shown.
        // The three blank cells at the end stand over the score and the two tie-break columns.
        html.Append(SString("<TR ALIGN=center><TD colspan=") + (hasRatings ? "4" : "3") +
                    ">&nbsp;</TD>");
        for (int r = 1; r <= roundCount; ++r)
            html.Append("<TD>" + NumberText(r) + "</TD>");
        html.Append("<TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>");
    }
    const std::vector<TourStanding>& standings = manager.GetStandings();
    for (int i = 0; i < playerCount; ++i) {
        const TourStanding& standing = standings[static_cast<std::size_t>(i)];
        const CTournamentPlayer& player = manager.GetPlayer(standing.playerId);
        html.Append("<tr align=center><td>" + NumberText(i + 1) + "</td>");
        WriteHtmlPlayerCell(html, manager.GetPlayerName(i), player.nation);
        if (hasRatings)
            html.Append(player.rating != 0 ? "<td>" + NumberText(player.rating) + "</td>"
                                           : SString("<td>&nbsp;</td>"));
        if (rounds) {
            // Neighbouring empty rounds are merged into one wide cell: a player absent in rounds
            // 3, 4 and 5 gets a single cell spanning 3 columns. The run is written out before the
            // next filled cell, and its length goes back to 0.
            int emptyRun = 0;
            auto flushRun = [&] {
                if (emptyRun == 1)
                    html.Append("<td>&nbsp;</td>");
                else if (emptyRun > 1)
                    html.Append("<th colspan=\"" + NumberText(emptyRun) + "\">&nbsp;</th>");
                emptyRun = 0;
            };
            for (int r = 0; r < roundCount; ++r) {
                const RoundCell& cell = GetCell(i, r);
                if (cell.opponent == RoundCell::kEmpty) {
                    ++emptyRun;
                    continue;
                }
                flushRun();
                SString text;
                text.Format("<td>%c %c/%d</td>", cell.opponent >= 0 ? '+' : '-', ResultChar(cell),
                            std::abs(cell.opponent));
                html.Append(text);
            }
            // A run that reaches the last round has no filled cell after it, so it is written
            // here; without this the score would slide left into the round columns.
            flushRun();
        }
        html.Append("<TD>" + ScoreText(standing.score, standing.gamesScored) + "</TD>");
        // Tie-breaks appear only where they decide something: the first when the row ties with a
        // neighbour, the second when the first is equal as well. Blank cells keep the columns in
        // place otherwise. The values are held in quarter points, so 50 is printed as 12.50.
        if (TiesNeighbour(i)) {
            SString value;
            value.Format("<TD>%2.2f</TD>", standing.tieBreak1 * 0.25);
            html.Append(value);
            if (TieBreakTiesNeighbour(i)) {
                value.Format("<TD>%2.2f</TD>", standing.tieBreak2 * 0.25);
                html.Append(value);
            } else {
                html.Append("<TD>&nbsp;</TD>");
            }
        } else {
            html.Append("<TD>&nbsp;</TD><TD>&nbsp;</TD>");
        }
        html.Append("</TR>");
    }
    html.Append("</TABLE>\n");
    WriteHtmlTail(html);
}

void OpenTournament::WriteScriptTable(CHtmlTextFile& html) {
    if (failed)
        return;
    WriteHtmlHead(html, PageTitle(), true);
    const bool rounds = HasRounds();
    const std::vector<TourStanding>& standings = manager.GetStandings();
    // Breaks the line after entries 0, every, 2 * every and so on, so the first line of an array
    // holds a single entry.
    auto lineBreak = [&html](int index, int every) {
        if (index % every == 0)
            html.Append("\n");
    };
    html.Append("<script>\n");
    SString heading = title;
    heading += "   ";
    heading += manager.GetYear();
    // The escaping is done in this order because the browser undoes it the other way round: it
    // reads the script string first, and Table() then puts the text into the page as HTML.
    html.Append("var mainTtile = \"" + ScriptEscaped(HtmlEscaped(heading)) + "\";\n");
    html.Append("var subTitle = \"" + ScriptEscaped(HtmlEscaped(subtitle)) + "\";\n");
    html.Append("var nFontSize = " + NumberText(FontSize()) + ";\n");
    html.Append(SString("var bFortschritt = ") + (rounds ? "true" : "false") + ";\n");
    html.Append("var nCellPadding = " + NumberText(style.cellPadding) + ";\n");
    html.Append(SString("var bShowFlags = ") + (style.showFlags ? "true" : "false") + ";\n");
    html.Append("var names = new Array(");
    for (int i = 0; i < playerCount; ++i) {
        html.Append("\"" + ScriptEscaped(HtmlEscaped(manager.GetPlayerName(i))) + "\",");
        lineBreak(i, 5);
    }
    // Each entry is written with a comma after it, so one extra element closes the list; the
    // script stops at nRows and does not read it. In the number arrays it also matters for a
    // single player, as new Array(2400) alone would make an array of that length.
    html.Append("\"\");\n");
    html.Append(SString("var bElo = ") + (hasRatings ? "true" : "false") + ";\n");
    html.Append("var elo = new Array(");
    for (int i = 0; i < playerCount; ++i) {
        html.Append(NumberText(manager.GetPlayerElo(i)) + ",");
        lineBreak(i, 10);
    }
    html.Append("0);\n");
    html.Append("var flags = new Array(");
    for (int i = 0; i < playerCount; ++i) {
        const int nation =
            manager.GetPlayer(standings[static_cast<std::size_t>(i)].playerId).nation;
        // The script tests for these three dashes and leaves the flag cell blank instead of asking
        // for a picture.
        const SString code = nation != 0 ? Nation(nation).GetName() : SString("---");
        html.Append("\"" + ScriptEscaped(HtmlEscaped(code)) + "\",");
        lineBreak(i, 10);
    }
    html.Append("0);\n");
    html.Append("var impro = new Array(");
    for (int i = 0; i < playerCount; ++i) {
        const int rating = manager.GetPlayerElo(i);
        const int delta = standings[static_cast<std::size_t>(i)].ratingDelta;
        // A performance of 0 makes the difference exactly minus the rating, for example -2400 for
        // a player of 2400; such a value is written as 0, as is that of an unrated player or of a
        // table with fewer than three players.
        const bool shown = playerCount > 2 && rating != 0 && std::abs(delta) != rating;
        html.Append(NumberText(shown ? delta : 0) + ",");
        lineBreak(i, 10);
    }
    html.Append("0);\n");
    // One flat list, row after row, which the script reads at i * nColumns + j. Empty rounds must
    // therefore be written too, as 0, or the later rows would shift.
    html.Append("var data = new Array(");
    for (int i = 0; i < playerCount; ++i) {
        if (rounds)
            for (int r = 0; r < roundCount; ++r)
                html.Append(NumberText(ScriptEntry(GetCell(i, r))) + ",");
        html.Append("\n");
    }
    html.Append("0);\n");
    html.Append("var nRows = " + NumberText(playerCount) + ";\n");
    html.Append("var nColumns = " + NumberText(rounds ? roundCount : 0) + ";\n");
    // The functions stand before the last two arrays they use. That works because Table() reads
    // the variables only when it is called, which must happen after the whole script and the DIV
    // below have been read.
    for (const char* line : kSwissScript)
        html.Append(SString(line) + "\n");
    html.Append("var buchholz = new Array(");
    for (int i = 0; i < playerCount; ++i) {
        SString value;
        if (TiesNeighbour(i))
            value.Format("%2.2f", standings[static_cast<std::size_t>(i)].tieBreak1 * 0.25);
        html.Append("\"" + value + "\",");
    }
    html.Append("\"\");\n");
    html.Append("var feinwertung = new Array(");
    for (int i = 0; i < playerCount; ++i) {
        // May be filled for a row whose buchholz entry is empty; the script looks at this array
        // only when the other entry has text.
        SString value;
        if (TieBreakTiesNeighbour(i))
            value.Format("%2.2f", standings[static_cast<std::size_t>(i)].tieBreak2 * 0.25);
        html.Append("\"" + value + "\",");
    }
    html.Append("\"\");\n");
    html.Append("</script>\n");
    // Table() replaces the content of the page's first DIV, so this text stays visible only where
    // the script does not run.
    html.Append("<DIV><center>This table needs JavaScript to be shown.<BR><BR>");
    html.Append("Please activate JavaScript for the table.</center></DIV>\n");
    WriteHtmlTail(html);
}

// Meant for filled cells only. The sign is dropped and 1 subtracted to get the opponent's row, and
// the round goes back to counting from 1.
std::vector<std::int32_t> OpenTournament::RoundGames(int row, int round) const {
    const RoundCell& cell = GetCell(row, round);
    return GamesOfPair(row, std::abs(cell.opponent) - 1, round + 1, true);
}

int OpenTournament::MeasureLayout(TableLayout& layout, const TableMeasure* device) {
    const int nameLength = Tournament::MeasureLayout(layout, device);
    if (!device)
        return nameLength;
    const auto word = [](int value) { return static_cast<std::int16_t>(value); };
    const int height = device->LineHeight(style.normalFont);
    const bool rounds = HasRounds();
    layout.rowHeight = word(rounds ? 2 * height + 4 : height + 4);
    layout.firstRowY = word(rounds ? layout.headerY + layout.rowHeight : layout.headerY);
    layout.cellWidth = word(5 * layout.unit);
    return nameLength;
}

// The rating block is added only when ratings are shown. DrawRow, DrawTable and HitTestCell all
// start from this value, so texts, lines and hit areas move together.
int OpenTournament::FirstRoundX(const TableLayout& layout) const {
    const int ratingBlock = hasRatings ? layout.ratingWidth + 3 * layout.unit : 0;
    return layout.left + layout.rankWidth + layout.nameWidth + 4 * layout.unit + ratingBlock;
}

int OpenTournament::DrawRow(TableDevice& device, const TableLayout& layout, int row, int y) const {
    const int unit = layout.unit;
    const TourStanding& standing = manager.GetStandings()[static_cast<std::size_t>(row)];
    device.DrawText(layout.left, y, NumberText(row + 1), style.normalFont);
    DrawPlayer(device, layout.left + layout.rankWidth + unit, y, standing.playerId, style.boldFont);
    if (hasRatings)
        DrawRating(device, layout.left + layout.rankWidth + layout.nameWidth + 2 * unit, y, row,
                   layout);
    int x = FirstRoundX(layout);
    if (HasRounds()) {
        for (int r = 0; r < roundCount; ++r) {
            const RoundCell& cell = GetCell(row, r);
            if (cell.opponent == RoundCell::kEmpty)
                continue;
            const TableFont& font = cell.marked ? style.highlightFont : style.normalFont;
            SString result;
            result.Format("%c %c", cell.opponent >= 0 ? '+' : '-', ResultChar(cell));
            device.DrawText(x + r * layout.cellWidth, y, result, font);
            // Half a row down, on the second text line, without the sign, since the line above
            // already shows the colour.
            device.DrawText(x + r * layout.cellWidth, y + layout.rowHeight / 2,
                            NumberText(std::abs(cell.opponent)), font);
        }
        const int bottom = y + layout.rowHeight - 1;
        x += roundCount * layout.cellWidth;
        // The line runs 40 pixels past the last round, under the score. It belongs to the row, so
        // a row that is not painted has no line either.
        device.DrawLine(layout.left, bottom, x + 40, bottom);
    }
    return DrawScore(device, x, y, row, layout);
}

std::pair<int, int> OpenTournament::DrawTable(TableDevice& device, bool visibleOnly) {
    if (failed || playerCount == 0)
        return {0, 0};
    const TableRect visible = PaintedArea(device, visibleOnly);
    TableLayout layout;
    MeasureLayout(layout, &device);
    const int unit = layout.unit;
    const int T = layout.firstRowY;
    const int R = layout.rowHeight;
    const int C = layout.cellWidth;
    int widest = layout.left;
    // The title stands above the line of the round numbers.
    if (visible.top < layout.headerY)
        widest += DrawTitle(device, layout.left, layout.top);
    if (HasRounds())
        DrawRoundNumbers(device, FirstRoundX(layout) + unit, roundCount, layout);
    // Rows outside the painted area are skipped altogether, so with visibleOnly the returned width
    // covers the title and the painted rows only.
    for (int row = 0; row < playerCount; ++row)
        if (MeetsArea(visible, T + row * R, R))
            widest = std::max(widest, DrawRow(device, layout, row, T + row * R));
    if (HasRounds()) {
        // The lines between the rounds, from half a cell's gap before the first round.
        const int first = FirstRoundX(layout) - 3 * unit / 2;
        for (int r = 0; r <= roundCount; ++r)
            device.DrawLine(first + r * C, T, first + r * C, T + playerCount * R);
    }
    // With rounds this is right below the last row, because the first row already stands one row
    // height under headerY. Without rounds the rows begin at headerY and one row's height stays
    // free above the footer.
    const int footerY = layout.headerY + (playerCount + 1) * R;
    DrawGameCount(device, layout.left, footerY);
    return {widest + layout.left, footerY + R + layout.top};
}

std::int32_t OpenTournament::HitTestCell(const TableMeasure& device, int x, int y) {
    if (failed || !HasRounds())
        return -1;
    TableLayout layout;
    MeasureLayout(layout, &device);
    // The cell between the lines of its round, less 3 pixels on every side.
    const int first = FirstRoundX(layout) - 3 * layout.unit / 2;
    const int C = layout.cellWidth;
    const int R = layout.rowHeight;
    for (int row = 0; row < playerCount; ++row) {
        const int top = layout.firstRowY + row * R;
        // Rows that cannot contain the point are passed over before their cells are looked at. A
        // point exactly on the border of two rows gets through for both, but the 3 pixel margin
        // then rejects it.
        if (y < top || y > top + R)
            continue;
        for (int r = 0; r < roundCount; ++r) {
            const RoundCell& cell = GetCell(row, r);
            if (cell.opponent == RoundCell::kEmpty ||
                !PointInCell(first + r * C + 3, top + 3, C - 6, R - 6, x, y))
                continue;
            // The round's last game of the pair, the one the cell shows.
            const std::vector<std::int32_t> games = RoundGames(row, r);
            return games.empty() ? -1 : games.back();
        }
    }
    return -1;
}

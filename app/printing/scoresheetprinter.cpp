/*
 * Prints one game as a score sheet: a head with players, event, round, date, result and opening,
 * then numbered rows of moves with their times. PrintScoreSheet opens the job and the first page;
 * DrawScoreSheet sets the columns, draws the head, collects the moves and fills column after
 * column, turning pages itself and leaving the last one open for its caller to end. Widths are
 * measured on the manager's measuring printer while text goes to the current device, so a font has
 * to be selected on both before text is fitted and drawn.
 */
#include "app/printing/scoresheetprinter.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/openingnametable.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/texts/charclass.h"
#include "app/core/texts/messagecatalog.h"
#include "app/printing/printedtexts.h"
#include "app/printing/printmanager.h"
#include "app/settings/printparams.h"
#include "framework/draw/pen.h"

#include <algorithm>
#include <memory>

namespace {

constexpr std::int32_t kJobMessage = 7;
constexpr std::int32_t kEventLabel = 2398;
constexpr std::int32_t kRoundLabel = 2399;
constexpr std::int32_t kDateLabel = 2400;
constexpr std::int32_t kResultLabel = 2402;
// Row counts are cut down to a multiple of this, and a column with room for fewer rows gets none.
constexpr int kRowsPerBlock = 5;
// The header's result code for which the result field is left blank.
constexpr int kNoResult = 3;
constexpr int kMoveTextRoom = 32;

// The round, with "." and the sub-round when both are known, or "[sub-round]" alone.
SString RoundText(int round, int subRound) {
    // Round 5 with sub-round 2 gives "5.2", sub-round 2 alone "[2]", and neither gives an empty
    // text.
    SString text;
    if (round > 0)
        text += round;
    if (subRound > 0) {
        if (round > 0) {
            text += ".";
            text += subRound;
        } else {
            text += "[";
            text += subRound;
            text += "]";
        }
    }
    return text;
}

// The tournament's name, with "[team 1-team 2]" when both teams are known.
SString EventText(const GameHeader& header) {
    SString text = PrintedEventText(header);
    const SString white = header.whiteTeam.GetName();
    const SString black = header.blackTeam.GetName();
    if (white.Len() > 0 && black.Len() > 0) {
        text += " [";
        text += white;
        text += "-";
        text += black;
        text += "]";
    }
    return text;
}

} // namespace

// The grid's measures: the cells of the moves and the fonts and widths of a row.
struct ScoreSheetPrinter::Grid {
    std::vector<MoveCell> cells; // one per ply, from White's move of the first row
    int firstNumber = 1;
    // Set anew for each column, because the rows are stretched to fill the height available there.
    int rowHeight = 1;
    int numberWidth = 0;
    // The width of one side's move, with its time at the right end.
    int halfCell = 0;
    int columnWidth = 0;
    Font moveFont;
    Font numberFont;
    Font timeFont;
};

ScoreSheetPrinter::ScoreSheetPrinter(PrintManager& manager) : manager_(manager) {}

// Gives the time in seconds, with one decimal only below two seconds and only when that digit is
// not 0. So 150 gives "1.5", 199 gives "1.9" (cut, not rounded), 105 gives "1" and 5 gives "0".
// Above 200 it rounds to whole seconds: 249 gives "2" and 250 gives "3".
SString ScoreSheetPrinter::MoveTimeText(std::uint32_t hundredths) {
    SString text;
    if (hundredths >= 10 && hundredths < 200 && (hundredths / 10) % 10 != 0) {
        text += int(hundredths / 100);
        text += ".";
        text += int((hundredths / 10) % 10);
    } else if (hundredths > 200) {
        text += int((hundredths + 50) / 100);
    } else {
        text += int(hundredths / 100);
    }
    return text;
}

// Four columns on a page wider than high, else two. The head spans at least two columns where the
// content width allows, so only the wide page has columns beside it.
int ScoreSheetPrinter::ColumnCount(int contentWidth, int contentHeight) {
    return contentHeight < contentWidth ? 4 : 2;
}

int ScoreSheetPrinter::RowCount(int height, int rowHeight) {
    if (height <= 0 || rowHeight <= 0)
        return 0;
    // The integer divisions must run in this order: height 1000 with rows of 60 gives 16, then 3
    // blocks, then 15 rows.
    return height / rowHeight / kRowsPerBlock * kRowsPerBlock;
}

// Tries the full name, then the short one. The last form is returned without being measured, so
// the caller still has to clip it.
SString ScoreSheetPrinter::FittedName(const RZPlayer& player, int width,
                                      const std::function<int(const SString&)>& measure) {
    SString name = player.GetName(kPrintedFullName);
    if (measure(name) <= width)
        return name;
    name = player.GetShortName();
    if (measure(name) <= width)
        return name;
    return player.GetName(0);
}

int ScoreSheetPrinter::PrintScoreSheet(GameCursor& cursor, int page) {
    const int started = manager_.StartPrintJob(PrintedJobTitle(&cursor, kJobMessage));
    // A negative start is passed on as -1; any other value but 1 ends quietly with 0, before a
    // page is begun.
    if (started != 1)
        return started < 0 ? -1 : 0;
    manager_.SetRequestedPage(page);
    manager_.BeginPage();
    PageSetup& setup = manager_.Setup();
    // The cursor is set on a copy, so the stored page setup does not keep a pointer to this game.
    ScoreSheetOptions options = setup.scoreSheet;
    options.cursor = &cursor;
    Point point(setup.contentLeft, setup.contentTop);
    DrawScoreSheet(options, point);
    manager_.EndPage();
    manager_.JobPrinter()->EndJob();
    // The request is cleared again so that it does not limit a later job of the same manager.
    manager_.SetRequestedPage(0);
    return 0;
}

// The text font at `numerator` / `denominator` of its height.
Font ScoreSheetPrinter::ScaledTextFont(int numerator, int denominator) const {
    Font font = manager_.TextFont();
    // Multiplying first keeps the precision: a height of 10 at 3 / 4 gives 7. The height never
    // falls below 1.
    font.ChangeHeight(std::max(1, font.GetHeight() * numerator / denominator));
    return font;
}

// The width holds for the font last selected through the manager, so callers select the font
// first.
int ScoreSheetPrinter::TextWidth(const SString& text) {
    return manager_.MeasuringPrinter().GetTextSize(text, 0, StringToEnd).Width();
}

// Takes off one character at a time until the rest and ".." fit. With 10 units per character and a
// width of 50, "Sicilian" becomes "Sic..". If not even the dots fit, they are returned alone.
SString ScoreSheetPrinter::ClippedText(const SString& text, int width,
                                       const std::function<int(const SString&)>& measure) {
    if (measure(text) <= width)
        return text;
    unsigned length = text.Len();
    while (length > 0 && measure(text.Copy(0, length) + "..") > width)
        --length;
    return text.Copy(0, length) + "..";
}

// Draws the text in the field, cut and ended by ".." when it is wider.
void ScoreSheetPrinter::DrawClipped(const SString& text, int x, int y, int width) {
    const SString shown =
        ClippedText(text, width, [this](const SString& piece) { return TextWidth(piece); });
    manager_.CurrentDevice().DrawTextA(Point(x, y), shown, 0, StringToEnd);
}

void ScoreSheetPrinter::DrawNameField(const RZPlayer& player, int elo, int x, int y, int width) {
    const int s = manager_.SpaceWidth();
    const int unit = manager_.LineHeight();
    // The name is chosen with a line height of spare room beyond the two margins; the final
    // clipping allows it the full width between them.
    SString name = FittedName(player, width - 2 * s - unit,
                              [this](const SString& text) { return TextWidth(text); });
    if (elo > 0) {
        SString rating(" (");
        rating += elo;
        rating += ")";
        // The room is tested with a sample rating, not the real one, so the digits of a player's
        // rating do not decide whether it is shown. The rating is dropped before the name is
        // shortened for it.
        if (TextWidth(name) + 2 * s + TextWidth(SString(" (2800)")) + unit <= width)
            name += rating;
    }
    DrawClipped(name, x + s, y, width - 2 * s);
}

// The label in the small label font, then the value in the move font, underlined from the
// label's end to `end`.
void ScoreSheetPrinter::DrawLabelledField(int label, const SString& value, int x, int y, int end) {
    const int unit = manager_.LineHeight();
    OutputDevice& device = manager_.CurrentDevice();
    Font labelFont = ScaledTextFont(3, 4);
    manager_.SelectFont(labelFont);
    device.ChangeFont(labelFont);
    SString text = GetMessageText(label);
    text += "  ";
    const int labelWidth = TextWidth(text);
    // The label's font is three quarters as high as the text font, so it starts a quarter line
    // lower to stand level with the value. The italic value font stays selected when this method
    // returns; callers that need another font must select it again.
    device.DrawTextA(Point(x, y + unit / 4), text, 0, StringToEnd);
    Font valueFont = manager_.TextFont();
    valueFont.ChangeItalic(true);
    manager_.SelectFont(valueFont);
    device.ChangeFont(valueFont);
    DrawClipped(value, x + labelWidth, y, std::max(0, end - x - labelWidth));
    device.DrawLine(Point(x + labelWidth, y + unit - 2), Point(end, y + unit - 2));
}

// Draws the head at `point` and moves `point` five line heights down, to where the grid may begin.
// Without a game it leaves `point` and headRight_ as they were. The column width in the setup must
// already be that of the score sheet, as the head's width starts from two columns and their gap.
void ScoreSheetPrinter::DrawScoreSheetHead(const ScoreSheetOptions& options, Point& point) {
    if (options.cursor == nullptr || options.cursor->game == nullptr)
        return;
    const GameHeader& header = options.cursor->game->header;
    const PageSetup& setup = manager_.Setup();
    const int unit = manager_.LineHeight();
    const int s = manager_.SpaceWidth();
    OutputDevice& device = manager_.CurrentDevice();
    const int x = point.X();
    int y = point.Y();
    int width = 2 * setup.columnWidth + setup.gap;
    manager_.SelectFont(manager_.TextFont());
    device.ChangeFont(manager_.TextFont());
    const int longerName = std::max(TextWidth(header.whitePlayer.GetName(kPrintedFullName)),
                                    TextWidth(header.blackPlayer.GetName(kPrintedFullName)));
    // Each half of the line must hold the colour square, the longer full name and three spaces.
    width = std::max(width, 2 * (longerName + 3 * s + unit));

    std::uint8_t round = 0;
    std::uint8_t subRound = 0;
    header.GetRoundAndSubRound(round, subRound);
    const SString date = PrintedDateText(static_cast<std::uint32_t>(header.GetDate()));
    const SString values[3] = {
        RoundText(round, subRound), date,
        header.GetResult() != kNoResult ? header.GetResultValue().GetResultText() : SString()};
    const std::int32_t labels[3] = {kRoundLabel, kDateLabel, kResultLabel};
    int widths[3];
    int need = 0;
    Font valueFont = manager_.TextFont();
    valueFont.ChangeItalic(true);
    // Each field is measured in the fonts DrawLabelledField draws with: the small one for the
    // label, italic for the value.
    for (int i = 0; i < 3; ++i) {
        SString label = GetMessageText(labels[i]);
        label += "  ";
        manager_.SelectFont(ScaledTextFont(3, 4));
        const int labelWidth = TextWidth(label);
        manager_.SelectFont(valueFont);
        // A missing date is measured as a sample date, so its underlined field keeps a usable
        // width.
        const int valueWidth =
            i == 1 && date.Len() == 0 ? TextWidth(SString("22.02.2002")) : TextWidth(values[i]);
        manager_.SelectFont(manager_.TextFont());
        widths[i] = labelWidth + valueWidth + 2 * s;
        need += widths[i];
    }
    width = std::max(width, need);
    // Widened for long names or large type, the head still ends at the content's right edge:
    // its fields are cut to the room there.
    width = std::min(width, setup.contentLeft + setup.contentWidth - x);
    // The spare width goes one part to the round and two to the date; the result takes what
    // rounding leaves. With width 1001 and need 700 the fields grow by 100, 200 and 1. When the
    // right edge has cut the width below the need, the share is negative and the fields shrink
    // instead.
    const int share = (width - need) / 3;
    widths[0] += share;
    widths[1] += 2 * share;
    widths[2] = width - widths[0] - widths[1];

    // Line 1: the players, each after a square of its colour.
    device.ChangePen(Pen(Color(0u, 0u, 0u), 1, 0));
    const int half = width / 2;
    manager_.DrawPlayerSquare(x + 2, y, false);
    manager_.DrawPlayerSquare(x + half + 2, y, true);
    manager_.SelectFont(manager_.TextFont());
    device.ChangeFont(manager_.TextFont());
    DrawNameField(header.whitePlayer, header.GetWhiteElo(), x + unit, y, half - unit);
    DrawNameField(header.blackPlayer, header.GetBlackElo(), x + half + unit, y, half - unit);
    device.ChangePen(Pen(Color(0u, 0u, 0u), 1, 0));
    device.DrawLine(Point(x + unit + s, y + unit - 2), Point(x + half - s, y + unit - 2));
    device.DrawLine(Point(x + half + unit + s, y + unit - 2), Point(x + width - s, y + unit - 2));
    // Line 2: the event; line 3: round, date and result; line 4: the opening.
    DrawLabelledField(kEventLabel, EventText(header), x, y + unit, x + width - s);
    int fieldX = x;
    for (int i = 0; i < 3; ++i) {
        DrawLabelledField(labels[i], values[i], fieldX, y + 2 * unit, fieldX + widths[i] - s);
        fieldX += widths[i];
    }
    const std::uint16_t eco = header.GetEco();
    // Without an opening code the name stays empty, but its line is still drawn.
    const SString opening = eco != 0 ? GetOpeningName(eco) : SString();
    manager_.SelectFont(manager_.TextFont());
    device.ChangeFont(manager_.TextFont());
    device.DrawTextA(Point(x, y + 3 * unit), SString("ECO  "), 0, StringToEnd);
    const int ecoWidth = TextWidth(SString("ECO  "));
    DrawClipped(opening, x + ecoWidth, y + 3 * unit, width - ecoWidth - s);
    device.DrawLine(Point(x + ecoWidth, y + 4 * unit - 2), Point(x + width - s, y + 4 * unit - 2));
    y += 4 * unit;
    device.ChangePen(Pen(Color(0u, 0u, 0u), 2, 0));
    device.DrawLine(Point(x, y + unit / 2), Point(x + width, y + unit / 2));
    // The rows and the column rules set no pen of their own, so the thin one is put back after the
    // thick rule.
    device.ChangePen(Pen(Color(0u, 0u, 0u), 1, 0));
    // DrawScoreSheet reads this to find the columns that the head reaches into.
    headRight_ = x + width;
    point = Point(x, y + unit);
}

// Plays the main line on a clone of the start position, which leaves the game's own position
// untouched, and writes each move as text. The cursor must have a game. In the result, even
// indices are White's moves and odd ones Black's.
std::vector<ScoreSheetPrinter::MoveCell>
ScoreSheetPrinter::MoveCells(GameCursor& cursor, bool& blackFirst, int& firstNumber) const {
    std::vector<MoveCell> cells;
    RZGame& game = *cursor.game;
    const std::unique_ptr<Position> position(game.body.setup.position->Clone());
    blackFirst = position->IsBlackToMove();
    firstNumber = std::max<int>(1, game.body.setup.startMoveNumber);
    // An empty cell stands in for White's move when Black begins, keeping the even and odd order:
    // from move 12, cell 0 is blank and cell 1 is Black's 12th move.
    if (blackFirst)
        cells.push_back({});
    NotationSymbols symbols(&game.body.setup);
    const MoveLine& line = game.body.mainLine;
    for (int i = 0; i < line.count; ++i) {
        const MoveNode& node = line.nodes[i];
        // Equal squares mean a null move, except with a castling flag, when the node is still
        // played as a real move.
        if (node.from == node.to && (node.special & MoveFlag::kCastlingMask) == 0)
            position->DoNullMove();
        else
            position->DoMove(node);
        char text[kMoveTextRoom] = {};
        // The move is formatted after it has been played, so the position passed here is the one
        // it leads to.
        symbols.FormatMove(*position, node, text, kMoveTextRoom);
        // The text font has no figurines: the pieces are written as letters.
        FigurinesToLetters(text);
        MoveCell cell{SString(text), SString()};
        if (node.annotations != nullptr && node.annotations->HasTime())
            cell.time = MoveTimeText(
                PackedTime(static_cast<std::uint32_t>(node.annotations->GetTime())).ToHundredths());
        cells.push_back(cell);
    }
    return cells;
}

// Row `row` of the grid at (x, y): the move number, the line under the row, White's and
// Black's move with their times.
void ScoreSheetPrinter::DrawRow(const Grid& grid, int x, int y, int row) {
    OutputDevice& device = manager_.CurrentDevice();
    const int s = manager_.SpaceWidth();
    SString number;
    number += grid.firstNumber + row;
    manager_.SelectFont(grid.numberFont);
    device.ChangeFont(grid.numberFont);
    // The number is measured with two trailing spaces but drawn without them, which aligns numbers
    // of different lengths on the right.
    const int numberWidth = TextWidth(number + "  ");
    device.DrawTextA(Point(x + grid.numberWidth - numberWidth, y + grid.rowHeight / 4), number, 0,
                     StringToEnd);
    const int cellsX = x + grid.numberWidth + s;
    device.DrawLine(Point(cellsX, y + grid.rowHeight - 1),
                    Point(x + grid.columnWidth, y + grid.rowHeight - 1));
    for (int side = 0; side < 2; ++side) {
        // Row 3 holds cells 6 and 7. Rows past the last move keep their number and line but have
        // no cells, so the rest of the grid is printed blank.
        const std::size_t ply = static_cast<std::size_t>(2 * row + side);
        if (ply >= grid.cells.size())
            break;
        const MoveCell& cell = grid.cells[ply];
        const int cellX = cellsX + side * grid.halfCell;
        manager_.SelectFont(grid.moveFont);
        device.ChangeFont(grid.moveFont);
        DrawClipped(cell.text, cellX, y, grid.halfCell);
        if (cell.time.Len() > 0) {
            manager_.SelectFont(grid.timeFont);
            device.ChangeFont(grid.timeFont);
            const int timeWidth = TextWidth(cell.time);
            device.DrawTextA(Point(cellX + grid.halfCell - timeWidth - s, y + grid.rowHeight / 3),
                             cell.time, 0, StringToEnd);
        }
    }
}

// Expects an open page. It changes the column count and width in the shared setup while it works,
// and both must be put back on every way out from here on. The new width and the text font have to
// be set before the head is drawn, as the head measures with them.
void ScoreSheetPrinter::DrawScoreSheet(const ScoreSheetOptions& options, Point& point) {
    if (options.cursor == nullptr || options.cursor->game == nullptr)
        return;
    PageSetup& setup = manager_.Setup();
    const int savedColumns = setup.columns;
    const int savedWidth = setup.columnWidth;
    setup.columns = ColumnCount(setup.contentWidth, setup.contentHeight);
    // With a content width of 1000, four columns and a gap of 20, each column is (1000 - 60) / 4 =
    // 235 wide.
    setup.columnWidth =
        std::max(1, (setup.contentWidth - (setup.columns - 1) * setup.gap) / setup.columns);
    manager_.SetTextFont(SString("Arial"), manager_.Settings().NotaFontHeight);
    DrawScoreSheetHead(options, point);

    Grid grid;
    bool blackFirst = false;
    grid.cells = MoveCells(*options.cursor, blackFirst, grid.firstNumber);
    grid.columnWidth = setup.columnWidth;
    grid.moveFont = manager_.TextFont();
    grid.moveFont.ChangeItalic(true);
    grid.numberFont = ScaledTextFont(3, 4);
    grid.timeFont = ScaledTextFont(2, 3);
    manager_.SelectFont(grid.moveFont);
    const FontMetric metric = manager_.MeasuringPrinter().GetFontMetric();
    // The natural row height comes from the italic move font; at least 1, since the row counts
    // divide by it.
    const int f = std::max(1, metric.ascent + metric.descent);
    manager_.SelectFont(grid.numberFont);
    grid.numberWidth = TextWidth(SString("333  "));
    const int s = manager_.SpaceWidth();
    grid.halfCell = std::max(1, (setup.columnWidth - grid.numberWidth - s) / 2);

    const int bottom = setup.ContentBottom();
    // Five rows' height is set aside for the head on the first page.
    int firstRows = RowCount(setup.contentHeight - 5 * f, f);
    const int fullRows = RowCount(setup.contentHeight, f);
    int column = 0;
    if (firstRows < kRowsPerBlock) {
        if (fullRows < kRowsPerBlock) {
            setup.columns = savedColumns;
            setup.columnWidth = savedWidth;
            return;
        }
        firstRows = 0;
        // The head leaves no room for a block of rows, so the grid starts in the third column.
        // With only two columns the first page carries just the head and the moves begin on the
        // next page.
        column = 2;
    }
    // Two cells make a row, rounded up: 81 cells need 41 rows. A game without moves still asks for
    // one row, so an empty grid is printed.
    const int rowsNeeded = std::max<int>(1, static_cast<int>((grid.cells.size() + 1) / 2));
    const int headBottom = point.Y();
    int row = 0;
    for (bool firstPage = true;; firstPage = false) {
        for (; column < setup.columns; ++column) {
            const int x = setup.contentLeft + column * (setup.columnWidth + setup.gap);
            // A head widened for long names reaches into the columns beside it: those start
            // below it as well.
            const bool belowHead = firstPage && (column < 2 || x < headRight_);
            const int top = belowHead ? headBottom : setup.contentTop;
            const int rows = belowHead ? firstRows : fullRows;
            if (rows <= 0)
                continue;
            // Spreads the leftover height over the rows: 15 rows in a height of 1000 become 66
            // high instead of 60.
            grid.rowHeight = std::max(1, (bottom - top) / rows);
            for (int r = 0; r < rows; ++r, ++row)
                DrawRow(grid, x, top + r * grid.rowHeight, row);
            if (column + 1 < setup.columns) {
                const int ruleX = x + setup.columnWidth + setup.gap / 2;
                manager_.CurrentDevice().DrawLine(Point(ruleX, top), Point(ruleX, bottom));
            }
        }
        // Tested only after all columns are done, so a page is always filled to its last column,
        // even when the moves end earlier.
        if (row >= rowsNeeded)
            break;
        const int requested = manager_.RequestedPage();
        // For a single requested page the layout stops once the count reaches it; with 0 it goes
        // on to the last move.
        if (requested > 0 && manager_.PageCount() + 1 >= requested)
            break;
        manager_.EndPage();
        manager_.BeginPage();
        // Later pages have no head, so they start in the first column even if the first page
        // skipped columns.
        column = 0;
    }
    setup.columns = savedColumns;
    setup.columnWidth = savedWidth;
}

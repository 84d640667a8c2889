/*
 * Lays a game out as a score sheet: numbered rows in one or more columns, with a White and a Black
 * cell side by side, and one last row for turning pages. Layout refreshes the own cursor from the
 * source, sizes the grid and finds the page; drawing then reads its moves from that own cursor.
 * Clicks and page turns move only the source cursor, and NeedsLayout tells afterwards whether the
 * sheet still fits it. Plies count from 0, and the cell index of a ply is ply + BlackFirst().
 */
#include "app/notation/model/scoresheetnotation.h"

#include "app/chess/evalvalue.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/timecontrolperiods.h"
#include "app/notation/model/movetextletters.h"
#include "app/notation/model/movetimetext.h"

#include <algorithm>

namespace {

// Named colours of the texts: black, dark blue, grey.
constexpr int kBlackText = 0;
constexpr int kMoveText = 1;
constexpr int kGreyText = 7;
constexpr unsigned kMaxCellText = 31;

} // namespace

ScoreSheetNotation::ScoreSheetNotation(std::unique_ptr<ScoreSheetPainter> painter,
                                       GameCursor& source)
    : GameNotation(nullptr, source), sheet(painter.get()) {
    // The base starts with a null painter because sheet must take the raw pointer before ownership
    // moves on. The parameter hides the member of the same name, hence this->.
    this->painter = std::move(painter);
    lineCount = rows + 1;
}

// The offset from ply to cell: when the set-up has Black to move, ply 0 belongs in the Black cell
// of the first row and the White cell before it stays empty.
int ScoreSheetNotation::BlackFirst() const {
    RZGame* game = ownCursor->game;
    if (game == nullptr || game->body.setup.position == nullptr)
        return 0;
    return game->body.setup.position->IsBlackToMove() ? 1 : 0;
}

int ScoreSheetNotation::LinePlies() {
    return source->GetLineLength();
}

void ScoreSheetNotation::Clear() {
    pageStart = 0;
    columns = 1;
    rows = kMinRows;
    // The extra line is the page row, so even a cleared sheet has kMinRows + 1 lines.
    lineCount = rows + 1;
}

void ScoreSheetNotation::Layout(bool) {
    sheet->SelectSheetFont(ScoreSheetPainter::Font::kMove);
    sheet->SetNamedColor(kMoveText);
    spaceWidth = sheet->MeasureText(" ");
    cellWidth = sheet->MeasureText("0-0-0+??+= ");
    sheet->SelectSheetFont(ScoreSheetPainter::Font::kSmallNumber);
    smallSpaceWidth = sheet->MeasureText(" ");
    numberWidth = sheet->MeasureText("333  ");
    // The column takes the number width of this layout, so one layout fits the columns into
    // the width as well as any later one.
    columnWidth = std::max(numberWidth + 2 * cellWidth + spaceWidth, 1);
    // The copy has to be refreshed before BlackFirst and the time control are read, since both
    // come from its game; the move writer is renewed because the game may be another one.
    ownCursor->Assign(*source);
    MakeSymbols();

    pageStart = 0;
    columns = 1;
    lineHeight = std::max(lineHeight, 1);
    sheet->SelectSheetFont(ScoreSheetPainter::Font::kNumber);
    const int fit = height / std::max(1, lineHeight + sheet->GetFontDescent());
    // Rows are cut down to a multiple of five, so room for 47 gives 45, but never fewer than
    // kMinRows.
    rows = std::max(kMinRows, fit - fit % 5);
    RZGame* game = ownCursor->game;
    if (game != nullptr && game->body.gameAnnotations != nullptr &&
        game->body.gameAnnotations->HasTimeControl()) {
        const int moves =
            TimeControlPeriods::FromTable(game->body.gameAnnotations->GetTimeControl())
                .periods[0]
                .moves;
        // A first period of 40 moves gives 40 rows whatever the height, so a column ends at the
        // time control. Periods of 10 moves or fewer, or above 1000, keep the fitted rows.
        if (moves != TimeControlPeriod::kRestOfGame && moves > 10 && moves <= 1000)
            rows = moves;
    }
    lineCount = rows + 1;
    columns = std::max(1, width / columnWidth);
    // A width below one column still gets one column, and the margin then turns negative.
    leftMargin = (width - columns * columnWidth) / 2;
    const int played = source->GetPly() - BlackFirst();
    // With White to begin and pages of 80 plies, ply 80 stays on the first page and ply 81 moves
    // pageStart to 80.
    while (pageStart + GetPageSize() < played)
        pageStart += GetPageSize();
    sheet->SelectSheetFont(ScoreSheetPainter::Font::kMove);
}

bool ScoreSheetNotation::HasNextPage() {
    // Tests whether the first ply of the next page exists. With pages of 80, a game of 80 plies
    // has no second page when White begins, but has one when Black begins, as the empty first cell
    // pushes the last move over.
    return pageStart + GetPageSize() - BlackFirst() < LinePlies();
}

bool ScoreSheetNotation::NextPage() {
    if (!HasNextPage())
        return false;
    // pageStart is left alone here; Layout derives it again from the source's ply.
    source->GotoPly(source->GetPly() + GetPageSize());
    return true;
}

bool ScoreSheetNotation::PreviousPage() {
    if (!HasPreviousPage())
        return false;
    source->GotoPly(source->GetPly() - GetPageSize());
    return true;
}

// Compares squares and promotions only; a difference in annotations or move times is not looked
// for.
bool ScoreSheetNotation::NeedsLayout() {
    if (ownCursor->GetLineLength() != source->GetLineLength() ||
        ownCursor->GetDepth() != source->GetDepth())
        return true;
    const int played = source->GetPly() - BlackFirst();
    // The first page is exempt, or ply 0 would ask for a new layout each time.
    if (pageStart >= 1 && pageStart >= played)
        return true;
    if (pageStart + GetPageSize() < played)
        return true;
    // Both lines have the same length by now, so one index serves both cursors.
    for (int ply = 0; ply < ownCursor->GetLineLength(); ++ply) {
        const MoveNode& ours = ownCursor->GetMove(ply);
        const MoveNode& theirs = source->GetMove(ply);
        if (ours.from != theirs.from || ours.to != theirs.to)
            return true;
        const bool promotions = (ours.special & 0x40) != 0 && (theirs.special & 0x40) != 0;
        if (promotions && ours.promotion != theirs.promotion)
            return true;
    }
    return false;
}

bool ScoreSheetNotation::ClickAt(int row, int x) {
    if (row == rows) {
        // The whole left half of the page row turns back and the right half forward, not just the
        // drawn arrows.
        if (x < leftMargin + columns * columnWidth / 2)
            PreviousPage();
        else
            NextPage();
        return true;
    }
    const int xr = std::max(0, x - leftMargin);
    const int column = std::min(xr / columnWidth, columns - 1);
    // With 40 rows on the first page and White to begin, row 2 of column 1 gives 4 + 80 = 84, and
    // its Black cell 85.
    int ply = pageStart + 2 * row + 2 * rows * column - BlackFirst();
    if (xr >= column * columnWidth + cellWidth + numberWidth + spaceWidth)
        ++ply;
    // The empty White cell before a Black start gives -1 and is taken as the first move.
    ply = std::max(ply, 0);
    // The cursor goes behind the clicked move, so that this move is the last one played.
    source->GotoPly(ply + 1);
    return NeedsLayout();
}

void ScoreSheetNotation::CurrentCell(int& row, int& x) {
    const int ply = source->GetPly();
    // The current cell is that of the last move played; at ply 0 it falls back to the first move.
    const int a = std::max(ply - 1, 0);
    const int index = BlackFirst() + a;
    row = index % (rows * 2) / 2;
    x = index % GetPageSize() / (rows * 2) * columnWidth + numberWidth + spaceWidth + leftMargin;
    // The last move was Black's when White is to move (also for a game that Black began).
    const bool blackMoved = ply > 0 && !source->position->IsBlackToMove();
    x += blackMoved ? cellWidth * 3 / 2 : cellWidth / 2;
}

int ScoreSheetNotation::CellLeft(int column, bool black) const {
    return leftMargin + column * columnWidth + numberWidth + smallSpaceWidth +
           (black ? cellWidth : 0);
}

// The page row yields an empty rectangle. Other positions snap to a cell: the number area counts
// as White's, and an x beyond the columns goes to the nearest one.
NotationRect ScoreSheetNotation::CellRect(int row, int x) const {
    if (row < 0 || row >= rows)
        return {};
    const int column = std::clamp((x - leftMargin) / std::max(1, columnWidth), 0, columns - 1);
    const bool black = x >= CellLeft(column, true);
    const int left = CellLeft(column, black);
    return {left, row * lineHeight, left + cellWidth, (row + 1) * lineHeight};
}

SString ScoreSheetNotation::CellText(int ply) {
    const MoveNode& node = ownCursor->GetMove(ply);
    const std::int32_t symbols = node.annotations != nullptr ? node.annotations->GetSymbols() : 0;
    // Bits 16-23 hold the symbol that is written before the move; it is added untranslated, as
    // only the move text goes through LocalizeMoveText.
    const int prefix = (symbols >> 16) & 0xFF;
    SString text = prefix != 0 ? GetAnnotationSymbolText(prefix) : SString();
    char buffer[64] = {};
    if (GetSymbols() != nullptr)
        GetSymbols()->AppendMoveTextWithoutNumber(node, buffer, sizeof buffer - 1);
    text += LocalizeMoveText(SString(buffer));
    return text.Len() > kMaxCellText ? SString(text, 0, kMaxCellText) : text;
}

SString ScoreSheetNotation::PageText() {
    const int pageSize = GetPageSize();
    SString text(pageStart / pageSize + 1);
    text += " / ";
    text += SString((LinePlies() + BlackFirst()) / pageSize + 1);
    return text;
}

void ScoreSheetNotation::DrawLine(int row, int originX, int originY, int) {
    // Row number rows is valid: it is the page row below the moves.
    if (row < 0 || row > rows)
        return;
    if (row < rows)
        DrawMoveRow(row, originX, originY);
    else
        DrawPageRow(originX, originY);
    sheet->SelectFont(0);
}

void ScoreSheetNotation::DrawMoveRow(int row, int originX, int originY) {
    // The limit comes from the source but the moves from the own cursor, so both must be on the
    // same line when drawing.
    const int plies = LinePlies();
    for (int column = 0; column < columns; ++column) {
        const int x0 = originX + leftMargin + column * columnWidth;
        const int first = pageStart + column * rows * 2;
        sheet->SelectSheetFont(ScoreSheetPainter::Font::kSmallNumber);
        sheet->SetNamedColor(kBlackText);
        // Numbers count from the top of the sheet: row 0 of the second column with 40 rows is 80 /
        // 2 + 0 + 1 = 41.
        const SString number(first / 2 + row + 1);
        sheet->DrawText(x0 + numberWidth - smallSpaceWidth - sheet->MeasureText(number),
                        originY + lineHeight - sheet->GetFontHeight(), number);
        const int e = x0 + smallSpaceWidth + numberWidth;
        sheet->FillRect({e, originY, e + cellWidth, originY + lineHeight}, kWhiteCell);
        sheet->FillRect({e + cellWidth, originY, e + 2 * cellWidth, originY + lineHeight},
                        kBlackCell);
        sheet->DrawSegment(e, originY + lineHeight - 2, e + 2 * cellWidth - 1,
                           originY + lineHeight - 2, kUnderline);
        const int whitePly = first + 2 * row - BlackFirst();
        for (int side = 0; side < 2; ++side) {
            const int ply = whitePly + side;
            // Cells without a move are skipped only after their background and underline have been
            // drawn, so the empty form stays visible.
            if (ply < 0 || ply >= plies)
                continue;
            const int cellLeft = e + side * cellWidth;
            sheet->SelectFont(3);
            // Must follow SelectFont, which brings back the slot's own colour.
            sheet->SetNamedColor(kMoveText);
            sheet->DrawText(cellLeft + spaceWidth, originY, CellText(ply));
            const MoveAnnoBlock* block = ownCursor->GetMove(ply).annotations;
            if (block == nullptr || !block->HasTime())
                continue;
            sheet->SelectSheetFont(ScoreSheetPainter::Font::kMove);
            // Read while the move font is selected; the width and height below belong to the time
            // font.
            const int descent = sheet->GetFontDescent();
            sheet->SelectSheetFont(ScoreSheetPainter::Font::kTime);
            const SString time = MoveTimeText(static_cast<std::uint32_t>(block->GetTime()));
            sheet->DrawText(cellLeft + cellWidth - 2 - sheet->MeasureText(time),
                            originY + lineHeight - (sheet->GetFontHeight() + descent), time);
        }
    }
}

void ScoreSheetNotation::DrawPageRow(int originX, int originY) {
    const int left = originX + leftMargin;
    const int right = left + columns * columnWidth;
    sheet->SelectSheetFont(ScoreSheetPainter::Font::kSmallNumber);
    // An arrow turns grey when there is no page in its direction.
    sheet->SetNamedColor(HasPreviousPage() ? kBlackText : kGreyText);
    sheet->DrawText(left, originY, "<<");
    sheet->SelectSheetFont(ScoreSheetPainter::Font::kSmallNumber);
    sheet->SetNamedColor(HasNextPage() ? kBlackText : kGreyText);
    sheet->DrawText(right - sheet->MeasureText(">>"), originY, ">>");
    sheet->SelectSheetFont(ScoreSheetPainter::Font::kSmallNumber);
    sheet->SetNamedColor(kBlackText);
    const SString page = PageText();
    sheet->DrawText(left + columns * columnWidth / 2 - sheet->MeasureText(page) / 2, originY, page);
}

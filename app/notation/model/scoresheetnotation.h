#pragma once
// ScoreSheetNotation: the current line of a game laid out as a paper score sheet: numbered rows
// with a cell for White's and one for Black's move, as many columns as fit the width, page by
// page, and a last row that turns the pages ("<<", ">>" and "page / pages").
#include "app/notation/model/gamenotation.h"

#include <cstdint>

// The painter of a score sheet: the notation painter with the sheet's fonts, filled cells and
// lines.
class ScoreSheetPainter : public NotationPainter {
public:
    // The sheet's fonts: the move font (the notation font), the number font at the move
    // font's height, the small number font at three quarters of it and the time font at two
    // thirds, upright.
    enum class Font { kMove, kNumber, kSmallNumber, kTime };

    virtual void SelectSheetFont(Font font) = 0;
    // The height and descent of the current font.
    virtual int GetFontHeight() = 0;
    virtual int GetFontDescent() = 0;
    // Fills a rectangle without an outline.
    virtual void FillRect(const NotationRect& rect, std::uint32_t rgb) = 0;
    // A line of one pixel from one point to the other, both included.
    virtual void DrawSegment(int x1, int y1, int x2, int y2, std::uint32_t rgb) = 0;
};

class ScoreSheetNotation : public GameNotation {
public:
    // Cell colours (red in the low byte) and the underline.
    static constexpr std::uint32_t kWhiteCell = 0xF0FFFF;
    static constexpr std::uint32_t kBlackCell = 0xF8F8F8;
    static constexpr std::uint32_t kUnderline = 0x606060;
    // Fewest move rows of a page.
    static constexpr int kMinRows = 20;

    // A sheet of the source cursor's line (the cursor is not owned).
    ScoreSheetNotation(std::unique_ptr<ScoreSheetPainter> painter, GameCursor& source);

    // Draws a move row or the page row.
    void DrawLine(int row, int originX, int originY, int scroll) override;
    // Measures the fonts, fits rows and columns into the pane and chooses the page that holds
    // the source cursor's last move; fromCursor is not used.
    void Layout(bool fromCursor) override;
    // Back to one column of 20 rows on the first page.
    void Clear() override;
    // The sheet scrolls by pixels only; this is its otherwise unused context count.
    std::uint32_t* GetScrollStep() override { return &contextCount; }

    // The pane's height; the width is GameNotation's.
    void SetHeight(int pixels) { height = pixels; }

    bool HasPreviousPage() const { return pageStart > 0; }
    bool HasNextPage();
    // Moves the source cursor one page on or back; false when there is no such page.
    bool NextPage();
    bool PreviousPage();
    // Whether the source cursor left the page or the line changed since the layout.
    bool NeedsLayout();
    // Puts the source cursor behind the move of the cell under the point, or turns the page
    // on the page row (answering true); otherwise answers NeedsLayout.
    bool ClickAt(int row, int x);
    // The row and the middle of the cell of the last move played.
    void CurrentCell(int& row, int& x);
    // The cell under x of a move row; empty on the page row and below.
    NotationRect CellRect(int row, int x) const;

    int GetRows() const { return rows; }
    int GetColumns() const { return columns; }
    int GetPageStart() const { return pageStart; }
    int GetPageSize() const { return rows * columns * 2; }
    // 1 when the game starts with Black to move (White's first cell stays empty).
    int BlackFirst() const;
    // The text of the page row's middle: "page / pages".
    SString PageText();
    // The text of the move written into a cell: its symbols and the move, at most 31
    // characters.
    SString CellText(int ply);

private:
    int LinePlies();
    int CellLeft(int column, bool black) const;
    void DrawMoveRow(int row, int originX, int originY);
    void DrawPageRow(int originX, int originY);

    ScoreSheetPainter* sheet; // the painter, owned by the base
    std::uint32_t contextCount = 0;
    int height = 0;
    int spaceWidth = 5;
    int smallSpaceWidth = 5;
    int numberWidth = 20;
    int cellWidth = 65;
    int columnWidth = 152;
    int leftMargin = 0;
    int pageStart = 0;
    int columns = 1;
    int rows = kMinRows;
};

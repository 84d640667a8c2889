#pragma once
// TableGrid: a cross table laid out as a grid of cells for painting. It reads the table's
// tab-separated text: every line is a row, every field a cell. Rows of several fields share
// the columns, whose widths come from the widest field (a column whose fields all measure 0,
// as empty ones do, takes no room); rows of one field (the title, the
// average line) span the table. The heading, the first row of cells that starts with an empty
// field and otherwise holds only column numbers, moves its numbers right by the table's
// heading shift so that they stand above the cells they number. It answers the size of the grid,
// the rectangle of each cell and the cell under a point; the painting itself is the window's.
#include <functional>
#include <string>
#include <vector>

class TableGrid {
public:
    // The width of a text in the device's font, in pixels.
    using TextWidth = std::function<int(const std::string&)>;
    // The cell under a point: its row and field, and where in the cell the point lies
    // (0 at the left edge, just below 1 at the right edge).
    struct Hit {
        int row = -1;
        int field = -1;
        double across = 0;
    };
    // The blank space on each side of a cell's text.
    static constexpr int kPadding = 6;
    // The margin around the grid.
    static constexpr int kMargin = 12;
    // The blank pixels a row holds above and below its text together.
    static constexpr int kRowSpacing = 8;

    // Splits the tab-separated text into rows and fields and measures them.
    TableGrid(const std::string& tabbedText, const TextWidth& width, int rowHeight,
              int headingShift = 0);

    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<std::string>& GetRow(int row) const {
        return rows_[static_cast<std::size_t>(row)];
    }
    // Whether the row is a row of cells (two fields or more).
    bool IsCellRow(int row) const { return GetRow(row).size() > 1; }
    // The row of the column headings; -1 without one.
    int GetHeadingRow() const { return headingRow_; }
    int GetRowHeight() const { return rowHeight_; }
    int GetColumnCount() const { return static_cast<int>(columnX_.size()) - 1; }
    // The left edge of the column; the column count gives the grid's right edge.
    int GetColumnX(int column) const { return columnX_[static_cast<std::size_t>(column)]; }
    int GetRowY(int row) const { return kMargin + row * rowHeight_; }
    // The size of the whole grid with its margins.
    int GetWidth() const { return width_; }
    int GetHeight() const { return GetRowY(GetRowCount()) + kMargin; }
    // The cell of a cell row under the point; row and field -1 elsewhere.
    Hit HitTestCell(int x, int y) const;

private:
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> columnX_;
    int rowHeight_;
    int headingRow_ = -1;
    int width_ = 0;
};

/*
 * Turns tab-separated text into rows, column edges and a total width, all within the constructor;
 * afterwards the grid only answers queries. The order there matters: the heading is shifted before
 * the columns are measured, so its moved numbers widen the columns they end up in. Rows of one
 * field stay out of the column widths but can widen the grid.
 */
#include "app/tables/tablegrid.h"

#include <algorithm>
#include <sstream>

namespace {

// A heading row numbers the columns: its first field is empty, the others are empty or
// numbers, and one at least is a number.
bool IsHeading(const std::vector<std::string>& fields) {
    if (fields.size() < 2 || !fields.front().empty())
        return false;
    bool numbered = false;
    for (const std::string& field : fields) {
        if (field.find_first_not_of("0123456789 ") != std::string::npos)
            return false;
        numbered = numbered || field.find_first_of("0123456789") != std::string::npos;
    }
    return numbered;
}

// Inner empty fields are kept and trailing ones dropped: "a", tab, tab, "b", tab gives "a", "" and
// "b". An empty line gives one empty field, so it becomes a spanning row.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos;
         tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    // A row's closing tab leaves no cell of its own.
    while (fields.size() > 1 && fields.back().empty())
        fields.pop_back();
    return fields;
}

} // namespace

TableGrid::TableGrid(const std::string& tabbedText, const TextWidth& width, int rowHeight,
                     int headingShift)
    : rowHeight_(rowHeight) {
    std::istringstream in(tabbedText);
    for (std::string line; std::getline(in, line);)
        rows_.push_back(SplitFields(line));
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        std::vector<std::string>& fields = rows_[row];
        if (IsHeading(fields)) {
            headingRow_ = static_cast<int>(row);
            // The blanks go in after the first field, which stays empty at the front. Only the
            // first heading found is shifted.
            fields.insert(fields.begin() + 1, static_cast<std::size_t>(headingShift), "");
            break;
        }
    }
    std::vector<int> widths;
    int spanning = 0;
    for (const std::vector<std::string>& row : rows_) {
        if (row.size() == 1) {
            spanning = std::max(spanning, width(row.front()));
            continue;
        }
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t field = 0; field < row.size(); ++field)
            if (const int measured = width(row[field]); measured > 0)
                widths[field] = std::max(widths[field], measured + 2 * kPadding);
    }
    // A column whose fields all measure 0 (empty ones among them) takes no room.
    columnX_.push_back(kMargin);
    // Holds one edge more than there are columns, so GetColumnX(field + 1) is valid for the last
    // field too. Texts 30 and 20 wide give edges 12, 54 and 86, and a grid width of 98.
    for (const int columnWidth : widths)
        columnX_.push_back(columnX_.back() + columnWidth);
    width_ = std::max(columnX_.back(), kMargin + spanning) + kMargin;
}

TableGrid::Hit TableGrid::HitTestCell(int x, int y) const {
    Hit hit;
    // Points in the top margin must be refused here: the division below rounds toward zero and
    // would put them in row 0.
    if (y < kMargin || rowHeight_ <= 0)
        return hit;
    const int row = (y - kMargin) / rowHeight_;
    if (row >= GetRowCount() || !IsCellRow(row))
        return hit;
    const int fields = static_cast<int>(GetRow(row).size());
    for (int field = 0; field < fields; ++field) {
        const int left = GetColumnX(field);
        const int right = GetColumnX(field + 1);
        // The right edge belongs to the next column. A column of no width can never match, which
        // also keeps the division below from dividing by zero.
        if (x >= left && x < right) {
            hit.row = row;
            hit.field = field;
            hit.across = static_cast<double>(x - left) / (right - left);
            return hit;
        }
    }
    return hit;
}

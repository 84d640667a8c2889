#pragma once
// TournamentTableWin: a pane that paints a cross table as a grid: the title, the column
// headings and one row of cells per player or team, with lines between the cells. A table
// narrower than the pane stands centred; a taller or wider one scrolls with the wheel. A double
// click on a cell hands the games of that cell to the pane's owner; without a table the pane
// shows a message.
#include "app/tables/tablegrid.h"
#include "framework/base/sstring.h"
#include "framework/draw/font.h"
#include "framework/window/window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Tournament;

class TournamentTableWin : public Window {
public:
    // The games of a double-clicked cell and where in the cell the click lay (0 at its left
    // edge, just below 1 at its right edge).
    using CellLink = std::function<void(const std::vector<std::int32_t>& games, double across)>;
    // Where the message stands without a table.
    static constexpr int kMessageX = 20;
    static constexpr int kMessageY = 20;
    // The face of the table's text.
    static constexpr const char* kTableFace = "Arial";

    TournamentTableWin(Window* parent, int fontSize);

    // Shows the table (not owned; null for none) or, without one, the message.
    void ShowTable(Tournament* table, const SString& message);
    // The font size of the table's text; the grid is measured again.
    void SetFontSize(int size);
    void SetCellLink(CellLink link) { cellLink_ = std::move(link); }
    // The grid of the shown table; null without one.
    const TableGrid* GetGrid() const { return grid_.get(); }
    // The pane position of the grid's origin: negative offsets centre a narrow table.
    int GetOffsetX() const;
    int GetOffsetY() const;
    // Opens the games of the cell under the pane point, as a double click there does.
    void DoubleClickAt(int x, int y);

    void Paint(const CRectangle& area) override;
    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;

private:
    // Measures the table's text into the grid.
    void MeasureSize();
    // Paints the grid; with visibleOnly only the rows that meet the visible rectangle.
    void DrawTable(bool visibleOnly);
    // The part of the pane the table shows in.
    CRectangle ClipRect() const;
    Font TextFont(bool bold, int size) const;

    Tournament* table_ = nullptr;
    SString message_;
    int fontSize_;
    std::unique_ptr<TableGrid> grid_;
    int scrollX_ = 0;
    int scrollY_ = 0;
    CellLink cellLink_;
};

#pragma once
// TournamentTableWin: a pane that paints a cross table as a grid: the title with the year and
// the game count, the column headings and one row of cells per player or team (each name in
// bold after its nation's flag), with lines between the cells; a kind with a layout of its own
// (the team match, the simultaneous exhibition, the Scheveningen) paints itself on the pane. A
// table narrower than the pane stands centred; a taller or wider one scrolls with the wheel. A
// double click on a cell hands the games of that cell to the pane's owner; without a table the
// pane shows a message.
#include "app/tables/tablegrid.h"
#include "app/tables/tablestyle.h"
#include "framework/base/sstring.h"
#include "framework/draw/font.h"
#include "framework/window/window.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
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
    ~TournamentTableWin() override;

    // Shows the table (not owned; null for none) or, without one, the message.
    void ShowTable(Tournament* table, const SString& message);
    // The font size of the table's text; the grid is measured again.
    void SetFontSize(int size);
    void SetCellLink(CellLink link) { cellLink_ = std::move(link); }
    // The games of a team's match chosen in a table of more than two teams.
    using TeamLink = std::function<void(const std::vector<std::int32_t>& games)>;
    void SetTeamLink(TeamLink link) { teamLink_ = std::move(link); }
    // The grid of the shown table; null without one or for a table in its own layout.
    const TableGrid* GetGrid() const { return grid_.get(); }
    // The pane position of the grid's origin: negative offsets centre a narrow table.
    int GetOffsetX() const;
    int GetOffsetY() const;
    // Opens the games of the cell under the pane point, as a double click there does: in a
    // table of more than two teams the team match under the point goes to the team link,
    // otherwise the cell's games to the cell link.
    void DoubleClickAt(int x, int y);
    // The games of the team match under the pane point; none elsewhere or in a table that is
    // not one of teams.
    std::vector<std::int32_t> SelectTeamAt(int x, int y) const;
    // The side of a flag beside a name in the bold font: 0 up to a height of 5, then 8, 16,
    // 24, 32, 48 and 64 as the font grows.
    int FlagSize() const;
    // The width of the title line's text: the title, three blanks and the year.
    int MeasureTitle();

    void Paint(const CRectangle& area) override;
    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;

private:
    class PaneMeasure;
    class PaneDevice;

    // The pane's font for a table font: the table's face at the pane's size (the title's
    // larger in proportion), in the font's weight and colour.
    Font PaneFont(const TableFont& font) const;
    // Whether a table is shown: as the grid of its text or in its kind's own layout.
    bool ShowsTable() const;
    bool ShowsOwnLayout() const;

    // Measures the table's text into the grid.
    void MeasureSize();
    // Paints the grid; with visibleOnly only the rows that meet the visible rectangle.
    void DrawTable(bool visibleOnly);
    // The part of the pane the table shows in.
    CRectangle ClipRect() const;
    // The part of the grid the pane shows, in grid coordinates.
    CRectangle VisibleRect() const;
    Font TextFont(bool bold, int size) const;
    // The title, three blanks and the year.
    SString TitleText() const;
    // Selects the table font.
    void SelectFont(const TableFont& font);
    // The title, three blanks and the year in the title font; answers the width drawn.
    int DrawTitle(int x, int y);
    // " (Games: n)" after the title.
    void DrawGameCount(int x, int y);
    // The participant's name in bold after its nation's flag (none without a nation).
    void DrawPlayer(int x, int y, int playerId);
    // The participant's rating of the standing; nothing for an unrated one.
    void DrawRating(int x, int y, int standing);
    // One character of a result cell, in the highlight font when asked.
    int DrawMark(int x, int y, char mark, bool highlight);
    // Whether the table is one of more than two teams.
    bool IsTableOfManyTeams() const;
    // The games of the cell under the pane point and where in the cell it lies.
    std::vector<std::int32_t> GamesAt(int x, int y, double& across) const;
    // The height of the painted table.
    int TableHeight() const;
    // Paints the fields of a cell row: names, ratings and result marks by what they hold.
    void DrawCellTexts(const std::vector<std::string>& fields, int y, int dx, bool heading);

    Tournament* table_ = nullptr;
    SString message_;
    int fontSize_;
    // Measures the table's texts in the pane's fonts.
    std::unique_ptr<PaneMeasure> measure_;
    std::unique_ptr<TableGrid> grid_;
    // The participants by the text the table writes for them.
    std::map<std::string, int> playerOfText_;
    int scrollX_ = 0;
    int scrollY_ = 0;
    CellLink cellLink_;
    TeamLink teamLink_;
};

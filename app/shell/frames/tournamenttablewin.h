#pragma once
// TournamentTableWin: a pane that paints a cross table in its kind's own layout: the title with
// the year and the game count, the participants with their nation flags, the results and the
// lines of the kind. A table narrower than the pane stands centred; a taller one scrolls with
// the wheel, and each paint draws only the rows the pane shows. A double click on a result
// hands its games to the pane's owner; without a table the pane shows a message. A screen
// reader reads the shown rows as the items of a list.
#include "app/tables/tablestyle.h"
#include "framework/base/sstring.h"
#include "framework/draw/font.h"
#include "framework/window/window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Tournament;

class TournamentTableWin : public Window {
public:
    // The games of a double-clicked result: the one game of a mark, or a match's games.
    using CellLink = std::function<void(const std::vector<std::int32_t>& games)>;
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

    void Paint(const CRectangle& area) override;
    // For a screen reader: a list named "Cross table" whose items are the table's rows the
    // pane shows, each named by its texts from left to right ("1 Fischer 2 = 1 3/4"); without
    // a table a label of the message.
    bool DescribeAccessible(plat::AccessibleQuery& query) override;
    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;

private:
    class PaneMeasure;
    class PaneDevice;
    class PaneReader;

    // The pane's font for a table font: the table's face at the pane's size (the title's
    // larger in proportion), in the font's weight, slant and colour.
    Font PaneFont(const TableFont& font) const;
    // Whether a table is shown.
    bool ShowsTable() const;
    // Measures the table anew in the pane's fonts.
    void MeasureSize();
    // The part of the pane the table shows in.
    CRectangle ClipRect() const;
    // The part of the table the pane shows, in table positions.
    CRectangle VisibleRect() const;
    // The pane's text font in the weight, at the size.
    Font TextFont(bool bold, int size) const;
    // Whether the table is one of more than two teams.
    bool IsTableOfManyTeams() const;
    // The games of the result under the pane point.
    std::vector<std::int32_t> GamesAt(int x, int y) const;
    // The height of the painted table.
    int TableHeight() const;

    Tournament* table_ = nullptr;
    SString message_;
    int fontSize_;
    // Measures the table's texts in the pane's fonts.
    std::unique_ptr<PaneMeasure> measure_;
    int scrollX_ = 0;
    int scrollY_ = 0;
    CellLink cellLink_;
    TeamLink teamLink_;
};

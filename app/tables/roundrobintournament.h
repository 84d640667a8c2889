#pragma once
// RoundRobinTournament: the cross table of an all-play-all tournament in which every pair
// meets `cycles` times: one row and one column per player in ranking order, in each cell the
// row player's results against the column player, one mark per game; score, tie-break and,
// for more than two players, the average rating, category and norm points. A match of two
// players over many games is the two-player form of this table.
#include "app/tables/tournament.h"

#include <cstdint>
#include <vector>

// One game of a cell: ' ' no game, '1' won, '0' lost, 0xBD drawn, '?' running (two-player
// tables only), and whether the game is marked.
struct CrossMark {
    unsigned char mark = ' ';
    std::uint8_t marked = 0;
};

class RoundRobinTournament : public Tournament {
public:
    // Cycles from which a two-player cell summarises its games.
    static constexpr int kSummaryCycles = 20;
    // The rating an unrated player counts with in the average.
    static constexpr int kUnratedRating = 2200;

    RoundRobinTournament(int cycles, CTourManager& manager, const TableStyle& style);

    void Compute() override;
    bool HasTable() const override { return true; }
    std::int32_t WriteTextTable(std::string* buffer, bool tabbed) override;
    int GetKindFlags() const override { return KindAllPlayAll; }
    void WriteHtmlTable(CHtmlTextFile& html) override;
    void WriteScriptTable(CHtmlTextFile& html) override;
    // With a device the cell inset (cellPadding), the cell width and the first row below the
    // line of the column numbers.
    int MeasureLayout(TableLayout& layout, const TableMeasure* device = nullptr) override;
    // The rows in ranking order: rank, name, rating and its change, one mark per game in each
    // cell (a summary of many games), score and tie-break; the column numbers above, the grid
    // around the cells, the average, category and norms below.
    std::pair<int, int> DrawTable(TableDevice& device, bool visibleOnly) override;
    // The game of the mark under the point; -1 elsewhere, on an own cell or a free slot.
    std::int32_t HitTestCell(const TableMeasure& device, int x, int y) override;

    int GetCycles() const { return cycles; }
    // The marks of the cell of row and column (table indices).
    std::string CellMarks(int row, int column) const;
    // "+W/-L/=D" of the cell.
    std::string CellResultText(int row, int column) const;
    // "%.1f - %.1f" of the cell's points.
    std::string CellPointsText(int row, int column) const;
    // The row player's percentage in the cell.
    std::string CellPercentText(int row, int column) const;

    // The average rating, category and norm points below the table.
    struct Norms {
        std::int32_t average = 0;
        std::int32_t category = 0;
        double gmPoints = 0.0;
        double imPoints = 0.0;
    };
    Norms ComputeNorms() const;

protected:
    // The left edge of the cells: after the rank, the name, the rating columns when shown and
    // the cell inset.
    virtual int FirstCellX(const TableLayout& layout) const;
    // The cell's marks at x on the line at y, a slot every `pitch` pixels, a marked game's in
    // the highlight font; a free slot stays blank.
    void DrawMarks(TableDevice& device, int x, int y, int row, int column, int pitch) const;
    // The games of a cell, one per mark slot (-1 for a free slot).
    const std::int32_t* CellGames(int row, int column) const;
    // The cell's marks into a page, one per game slot, a marked game's highlighted.
    void WriteCellMarks(CGeneralHTMLBuffer& html, int row, int column) const;
    // Allocates the cells and enters every game twice, from each side; false (and `failed`
    // set) when the cells cannot be allocated.
    bool FillCells();
    // Points for and against in the cell: 1 per win or loss, ½ per draw.
    std::pair<double, double> CellPoints(int row, int column) const;
    // Whether the row's rating difference is shown: not when it equals the rating.
    bool ShowsDelta(int row) const;
    // The rating and rating difference fields of the row in the text table.
    void AppendRatingFields(int row, bool tabbed);

    int cycles;
    int cellColumns;

private:
    struct Counts {
        int wins = 0;
        int draws = 0;
        int losses = 0;
    };
    Counts CountCell(int row, int column) const;
    const CrossMark* Cell(int row, int column) const;
    // Puts the game into the first free slot of the cell; a full cell drops it.
    void Enter(int row, int column, unsigned char mark, std::uint8_t marked, std::int32_t game);
    // Whether the cells show one mark per game: every table but a two-player match of many
    // games (unless the tolerance forces the all-play-all reading).
    bool ShowsEveryMark() const;
    // One row of the painting at y; answers the row's right end.
    int DrawRow(TableDevice& device, const TableLayout& layout, int row, int y) const;
    // The column numbers above the cells and the grid lines around them.
    void DrawCellFrame(TableDevice& device, const TableLayout& layout) const;
    // The average, category and norm lines below the rows; answers the lines drawn.
    int DrawNorms(TableDevice& device, const TableLayout& layout) const;
    void ComputeRatingDeltas();
    // The caption of the HTML table and of the script's norms: empty below category 1.
    SString NormsCaption() const;

    std::int32_t ratingSum = 0;
    std::vector<CrossMark> cells;
    // The game number of every mark slot, laid out as the cells.
    std::vector<std::int32_t> markGames;
};

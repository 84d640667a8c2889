#pragma once
// MultiTournament: the table of a Scheveningen match: two sides, every game between a player
// of one side and a player of the other; the rows are one side, the columns the other, and
// each cell holds the row player's results against the column player, game by game.
#include "app/tables/tournament.h"

#include <cstdint>
#include <string>
#include <vector>

class MultiTournament : public Tournament {
public:
    // A result slot of a cell: the result character (a blank while free), whether the game is
    // marked, and the game's number.
    struct ResultSlot {
        char mark = ' ';
        std::uint8_t marked = 0;
        std::int32_t gameNumber = -1;
    };

    // The most players a side holds.
    static constexpr int kMaxSide = 199;

    MultiTournament(CTourManager& manager, const TableStyle& style);

    void Compute() override;
    bool HasTable() const override { return true; }
    std::int32_t WriteTextTable(std::string* buffer, bool tabbed) override;
    int GetKindFlags() const override { return KindScheveningen; }
    void WriteHtmlTable(CHtmlTextFile& html) override;
    // With a device: the first row below the column players' labels, cells of one unit per
    // slot and two between cells, the first cell's left edge and the labels' left edge.
    int MeasureLayout(TableLayout& layout, const TableMeasure* device = nullptr) override;
    std::pair<int, int> DrawTable(TableDevice& device, bool visibleOnly) override;
    // The game of the result slot under the point; -1 elsewhere.
    std::int32_t HitTestCell(const TableMeasure& device, int x, int y) override;

    const std::vector<int>& GetRowPlayers() const { return rowPlayers; }
    const std::vector<int>& GetColumnPlayers() const { return columnPlayers; }
    // The games of each pair the cells make room for: the most games any player played
    // against one opponent.
    int Cycles() const;
    // The slot characters of the cell, a blank for a free slot.
    std::string CellMarks(int row, int column) const;

private:
    // The match score: the sums of the row and of the column players' points.
    SString MatchScoreText() const;
    // Assigns the players to the two sides, group by group.
    void AssignSides();
    // Orders a side by score, highest first.
    void OrderByScore(std::vector<int>& side) const;
    const TourStanding& StandingOfPlayer(int id) const;
    // The cell's `cycles` slots.
    const ResultSlot* Cell(int row, int column) const;
    static int Find(const std::vector<int>& side, int id);
    // Adds the player to the side, the last place overwritten when the side is full.
    static void Join(std::vector<int>& side, int id);

    std::vector<int> rowPlayers;
    std::vector<int> columnPlayers;
    int cycles = 1;
    // Per cell `cycles` slots.
    std::vector<ResultSlot> results;
    bool rowsRated = false;
    bool columnsRated = false;
};

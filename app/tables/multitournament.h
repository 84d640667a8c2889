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
    // The most players a side holds.
    static constexpr int kMaxSide = 199;

    MultiTournament(CTourManager& manager, const TableStyle& style);

    void Compute() override;
    bool HasTable() const override { return true; }
    std::int32_t WriteTextTable(std::string* buffer, bool tabbed) override;
    int GetKindFlags() const override { return KindScheveningen; }
    void WriteHtmlTable(CHtmlTextFile& html) override;

    const std::vector<int>& GetRowPlayers() const { return rowPlayers; }
    const std::vector<int>& GetColumnPlayers() const { return columnPlayers; }
    // The games of each pair the cells make room for: the most games any player played
    // against one opponent.
    int Cycles() const;
    // The slot characters of the cell, a blank for a free slot.
    std::string CellMarks(int row, int column) const;

private:
    // Assigns the players to the two sides, group by group.
    void AssignSides();
    // Orders a side by score, highest first.
    void OrderByScore(std::vector<int>& side) const;
    const TourStanding& StandingOfPlayer(int id) const;
    // The cell's `cycles` slots.
    const std::pair<char, std::uint8_t>* Cell(int row, int column) const;
    static int Find(const std::vector<int>& side, int id);
    // Adds the player to the side, the last place overwritten when the side is full.
    static void Join(std::vector<int>& side, int id);

    std::vector<int> rowPlayers;
    std::vector<int> columnPlayers;
    int cycles = 1;
    // Per cell `cycles` slots of a result character and the marked flag.
    std::vector<std::pair<char, std::uint8_t>> results;
    bool rowsRated = false;
    bool columnsRated = false;
};

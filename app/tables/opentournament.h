#pragma once
// OpenTournament: the cross table of a Swiss-system tournament: one row per player in ranking
// order and, when the games carry round numbers, one column per round naming the opponent's
// row, the colour and the result; score and two tie-break values beside them.
#include "app/tables/tournament.h"

#include <cstdint>
#include <vector>

// One player's game in one round: the opponent's row + 1, negative with Black; 32000 for no
// game. The result from the player's side: 2 won, 1 draw, 0 lost, others none.
struct RoundCell {
    static constexpr std::int16_t kEmpty = 32000;
    std::int16_t opponent = kEmpty;
    std::int16_t result = 3;
    std::uint8_t marked = 0;
};

class OpenTournament : public Tournament {
public:
    // Cells the round table holds at most.
    static constexpr int kCellLimit = 32768;

    OpenTournament(CTourManager& manager, const TableStyle& style);

    void Compute() override;
    bool HasTable() const override { return true; }
    std::int32_t WriteTextTable(std::string* buffer, bool tabbed) override;
    int GetKindFlags() const override { return KindSwiss; }
    void WriteHtmlTable(CHtmlTextFile& html) override;
    void WriteScriptTable(CHtmlTextFile& html) override;
    // With a device the row height (two lines with round columns: result and opponent), the
    // first row below the round numbers and the round cells' width.
    int MeasureLayout(TableLayout& layout, const TableMeasure* device = nullptr) override;
    // The rows in ranking order: rank, name, rating and its change, per round the colour and
    // result above the opponent's row number, the score; round numbers above, lines between
    // the rounds and under every row, the number of games below.
    std::pair<int, int> DrawTable(TableDevice& device, bool visibleOnly) override;
    // The game of the round cell under the point; -1 elsewhere or without round columns.
    std::int32_t HitTestCell(const TableMeasure& device, int x, int y) override;

    // Whether the table has round columns.
    bool HasRounds() const { return byRounds && !cells.empty(); }
    int GetRoundCount() const { return roundCount; }
    const RoundCell& GetCell(int row, int round) const;
    // The games of the round (from 0) of the standing's filled cell.
    std::vector<std::int32_t> RoundGames(int row, int round) const;
    // The data entry of a cell in the script page: opponent row x 10 + a colour-and-result
    // digit; 0 for an empty cell.
    static int ScriptEntry(const RoundCell& cell);

private:
    // Where the round cells begin: after the rank, the name and the rating block.
    int FirstRoundX(const TableLayout& layout) const;
    // One row at y; answers its right end.
    int DrawRow(TableDevice& device, const TableLayout& layout, int row, int y) const;
    // The result character of a cell: '1', 0xBD, '0' or a blank.
    static char ResultChar(const RoundCell& cell);
    bool TieBreakTiesNeighbour(int index) const;

    bool byRounds = true;
    int roundCount = 0;
    std::vector<RoundCell> cells;
};

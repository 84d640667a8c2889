#pragma once
// The move lists of the opening-tree pane: at most 40 rows, each the statistics, weight,
// symbols and figures of one book move, kept in fixed arrays so that a query of the position
// tree fills them in place and a sort moves whole rows. A row travels out of and back into a
// list through a TreeMoveEntry.
#include "app/game/tree/bookmovelist.h"
#include "app/game/tree/postreeitem.h"

#include <array>
#include <cstdint>
#include <memory>

// One row taken out of a list.
struct TreeMoveEntry {
    // Empty statistics and items, an incomplete empty move, an empty sub-list, no symbols.
    TreeMoveEntry();

    StatisticItem statistics;
    QuarnItem weight;
    EvalItem symbol;
    MoveNode move;
    std::uint8_t moveSymbol = 0;
    std::uint8_t secondSymbol = 0;
    std::int32_t bookWeight = 0;
    std::int32_t probability = 0; // tenths
    std::int32_t percentage = 0;  // tenths
    BookMoveList subList;         // the moves stored for the position after the move
};

class NotaStatistic {
public:
    static constexpr int kMaxRows = BookMoveList::kMaxMoves;

    // An empty list of 40 empty rows (the figures of a fresh list are 0).
    NotaStatistic();
    NotaStatistic(const NotaStatistic&) = delete;
    NotaStatistic& operator=(const NotaStatistic&) = delete;
    virtual ~NotaStatistic() = default;

    // Copies a row into the entry (the move deeply); false for a row outside the list.
    virtual bool GetRow(TreeMoveEntry& entry, int row) const;
    // Puts the entry into a row; false for a row outside the list.
    virtual bool SetRow(const TreeMoveEntry& entry, int row);
    // Copies one row onto another; false when either lies outside the list.
    virtual bool CopyRow(int to, int from);
    // No rows in use, game sum 0.
    virtual void Clear();

    static bool IsRow(int row) { return row >= 0 && row < kMaxRows; }

    std::array<StatisticItem, kMaxRows> statistics;
    std::array<QuarnItem, kMaxRows> weights;
    std::array<EvalItem, kMaxRows> symbols;
    std::array<MoveNode, kMaxRows> moves; // each with its move text
    std::array<std::uint8_t, kMaxRows> moveSymbols{};
    std::array<std::uint8_t, kMaxRows> secondSymbols{};
    std::array<std::int32_t, kMaxRows> bookWeights{};
    std::array<std::int32_t, kMaxRows> probabilities{}; // tenths
    std::array<std::int32_t, kMaxRows> percentages{};   // tenths
    std::int32_t gameSum = 0;
    std::uint16_t count = 0;
};

// A list that also keeps, for the "Next" display, the replies to each row and the moves stored
// after each row. The sub-lists travel with their rows while the "Next" display is on; the
// replies never do (the pane fills them again after a sort).
class NotaStatisticEx : public NotaStatistic {
public:
    NotaStatisticEx() = default;

    bool GetRow(TreeMoveEntry& entry, int row) const override;
    bool SetRow(const TreeMoveEntry& entry, int row) override;
    bool CopyRow(int to, int from) override;
    // Also forgets the filled sub-levels.
    void Clear() override;

    // Makes the replies and the sub-lists when they do not exist yet.
    void EnsureNextLevel();
    bool HasNextLevel() const { return subLists != nullptr; }

    // Whether the "Next" display of the tree settings is on.
    bool nextMode = false;
    std::unique_ptr<std::array<NotaStatistic, kMaxRows>> subStatistics;
    std::unique_ptr<std::array<BookMoveList, kMaxRows>> subLists;
    std::uint32_t filledLevels = 0;

private:
    bool SubListsTravel() const { return nextMode && subLists != nullptr; }
};

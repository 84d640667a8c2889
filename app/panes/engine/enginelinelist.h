#pragma once
// EngineLineList: for one position, the main lines an engine proposed one after another while
// each began with a different move; the engine-output pane shows them as next-best rows. A
// line that returns to a first move proposed before empties the list, as does a list that holds
// every legal move.
#include "app/engines/thinkresult.h"
#include "app/tactics/evaluatedvariation.h"

#include <memory>
#include <vector>

class Position;
namespace ChessEngine64 {
class EngineWrapper;
}

class EngineLineList {
public:
    EngineLineList();
    ~EngineLineList();
    EngineLineList(const EngineLineList&) = delete;
    EngineLineList& operator=(const EngineLineList&) = delete;

    // Adds the engine's current main line; false without an engine or a position.
    bool AddCurrent(const ChessEngine64::EngineWrapper* wrapper);
    // Adds the line found in the position with its statistics (the steps of AddCurrent).
    void Add(const Position& position, const EvaluatedVariation& line,
             const ChessEngine64::SearchStatistics& stats);
    // Empties the lines; the position stays.
    void Clear() { entries.clear(); }
    // Whether the list belongs to the engine's position; when not, the list is emptied.
    bool IsForPosition(const ChessEngine64::EngineWrapper* wrapper);
    int GetCount() const { return static_cast<int>(entries.size()); }
    // Line i and its statistics; null past the end.
    const EvaluatedVariation* GetLine(int index) const;
    const ChessEngine64::SearchStatistics* GetStats(int index) const;

private:
    struct Entry {
        EvaluatedVariation line;
        ChessEngine64::SearchStatistics stats;
    };
    std::unique_ptr<Position> position;
    int legalMoves = 0;
    std::vector<Entry> entries;
};

/*
 * Collects an engine's successive main lines for one position. AddCurrent reads position, line and
 * statistics from the wrapper and hands them to Add, which starts afresh when the position
 * differs. Entries never hold a line without moves, and the comparison of first moves relies on
 * that.
 */
#include "app/panes/engine/enginelinelist.h"

#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/engines/enginewrapper.h"

#include <algorithm>

EngineLineList::EngineLineList() = default;
EngineLineList::~EngineLineList() = default;

bool EngineLineList::AddCurrent(const ChessEngine64::EngineWrapper* wrapper) {
    const Position* searched = wrapper ? wrapper->GetPosition() : nullptr;
    if (!searched)
        return false;
    EvaluatedVariation line;
    ChessEngine64::SearchStatistics stats;
    wrapper->GetStats(stats);
    // An empty line is still passed on, so that Add takes over a new position even before there is
    // a line.
    if (!wrapper->GetMainLine(line))
        line.Clear();
    Add(*searched, line, stats);
    return true;
}

void EngineLineList::Add(const Position& searched, const EvaluatedVariation& line,
                         const ChessEngine64::SearchStatistics& stats) {
    if (!position || !position->IsEqual(searched)) {
        // The list keeps its own copy to compare with later, and counts the legal moves once per
        // position.
        position.reset(searched.Clone());
        std::unique_ptr<MoveList> moves(position->NewMoveList(true, true));
        legalMoves = moves ? moves->GetCount() : 0;
        entries.clear();
    }
    if (line.moves.empty())
        return;
    const Move& first = line.moves.front();
    const bool again = std::any_of(entries.begin(), entries.end(), [&first](const Entry& entry) {
        const Move& other = entry.line.moves.front();
        return other.from == first.from && other.to == first.to &&
               other.promotion == first.promotion;
    });
    // The returning line is not kept either: first moves A, B and then A leave an empty list.
    if (again)
        entries.clear();
    else
        entries.push_back(Entry{line, stats});
    // With a single legal move, the first line already empties the list.
    if (GetCount() >= legalMoves)
        entries.clear();
}

bool EngineLineList::IsForPosition(const ChessEngine64::EngineWrapper* wrapper) {
    const Position* searched = wrapper ? wrapper->GetPosition() : nullptr;
    if (position && searched && position->IsEqual(*searched))
        return true;
    Clear();
    return false;
}

// The pointer leads into the vector, so it must not be kept beyond the next Add or Clear.
const EvaluatedVariation* EngineLineList::GetLine(int index) const {
    return index >= 0 && index < GetCount() ? &entries[static_cast<std::size_t>(index)].line
                                            : nullptr;
}

const ChessEngine64::SearchStatistics* EngineLineList::GetStats(int index) const {
    return index >= 0 && index < GetCount() ? &entries[static_cast<std::size_t>(index)].stats
                                            : nullptr;
}

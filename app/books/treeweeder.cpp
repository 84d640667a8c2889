/*
 * Thins out or deletes parts of a book by following its stored moves. Weed drops rarely played
 * moves from the lists but leaves the records they lead to. DeletePosition removes one record and
 * the moves leading to it, and DeleteBranch repeats that for everything reachable from it. Visit
 * marks, which exist only while Weed runs, keep transpositions from being walked twice.
 */
#include "app/books/treeweeder.h"

#include "app/books/positiontree.h"
#include "app/books/treestatus.h"
#include "app/chess/position.h"
#include "app/chess/retractlist.h"

#include <memory>
#include <vector>

namespace {

// The most predecessors looked up for one position.
constexpr int kMaxPredecessors = 32;

// The three arrays run in parallel and must shift together, or a move would take over its
// neighbour's symbols. The index must be below count.
void RemoveAt(BookMoveList& list, int index) {
    for (int j = index; j + 1 < list.count; ++j) {
        list.moveSymbols[j] = list.moveSymbols[j + 1];
        list.secondSymbols[j] = list.secondSymbols[j + 1];
        list.moves[j].AssignMove(list.moves[j + 1]);
    }
    --list.count;
}

} // namespace

int TreeWeeder::Weed(int depth, std::uint32_t minimumGames, std::uint32_t decrease) {
    std::unique_ptr<Position> made(CreatePosition(tree_.GetVariant()));
    auto* start = made ? const_cast<ChessPosition*>(made->AsChessPosition()) : nullptr;
    if (start == nullptr || tree_.OpenVisitFile() != TreeStatus::kOk) {
        tree_.CloseVisitFile();
        return TreeStatus::kNotApplicable;
    }
    const int result = WeedPosition(*start, depth, minimumGames, decrease);
    tree_.CloseVisitFile();
    return result;
}

// Weeds the children before judging the move to each of them. kNotApplicable from any level ends
// the whole walk.
int TreeWeeder::WeedPosition(ChessPosition& position, int depth, std::uint32_t minimumGames,
                             std::uint32_t decrease) {
    if (depth == 0)
        return 0;
    BookMoveList moves;
    if (!tree_.Lookup(position, nullptr, nullptr, nullptr, &moves) || moves.count == 0)
        return 0;
    bool removed = false;
    // Runs backwards because RemoveAt shifts only the entries after i, which are already done.
    for (int i = moves.count - 1; i >= 0; --i) {
        std::unique_ptr<ChessPosition> child(position.CloneChess());
        child->MakeMove(moves.moves[i].from, moves.moves[i].to, moves.moves[i].promotion);
        StatisticItem statistics;
        const bool stored = tree_.Lookup(*child, &statistics);
        // The last test keeps the unsigned subtraction below from reaching 0 or wrapping: with 5
        // and 2 the minimum goes 5, 3, 1 and stops. A visited child is not entered again, but its
        // games are still compared.
        if (stored && !tree_.IsVisited(*child) && decrease < minimumGames) {
            tree_.MarkVisited(*child);
            if (WeedPosition(*child, depth - 1, minimumGames - decrease, decrease) ==
                TreeStatus::kNotApplicable)
                return TreeStatus::kNotApplicable;
        }
        // The statistics mean something only for a stored child, so that is tested first.
        if (!stored || statistics.games < minimumGames) {
            RemoveAt(moves, i);
            removed = true;
        }
    }
    if (removed)
        tree_.SetMoves(position, moves);
    return tree_.TakeAbort() ? TreeStatus::kNotApplicable : 0;
}

// Takes back every possible last move and keeps those that give a valid position in which the move
// is legal. The stored ones among these positions then lose the move from their lists.
int TreeWeeder::DeletePosition(const ChessPosition& position) {
    if (position.GetVariant() != tree_.GetVariant())
        return TreeStatus::kNotApplicable;
    std::unique_ptr<RetractList> retractions(position.NewRetractList(true, 0));
    std::vector<MoveNode> kept;
    std::unique_ptr<ChessPosition> before(position.CloneChess());
    for (int i = 0; retractions && i < retractions->GetCount(); ++i) {
        const MoveNode& entry = retractions->GetEntry(i);
        // UndoMove changes the board, so each candidate starts again from the position itself.
        before->AssignChess(position);
        before->UndoMove(entry);
        if (before->IsValidSetup() && before->IsLegal(entry))
            kept.emplace_back().AssignMove(entry);
    }
    std::vector<MoveNode> found(kept.size());
    std::vector<BookMoveList> lists(kept.size());
    const int count =
        tree_.LookupPredecessors(position, kept.data(), static_cast<int>(kept.size()), found.data(),
                                 nullptr, nullptr, nullptr, lists.data(), kMaxPredecessors);
    // found[i] and lists[i] belong together; only the first count entries are filled.
    for (int i = 0; i < count; ++i) {
        before->AssignChess(position);
        before->UndoMove(found[static_cast<std::size_t>(i)]);
        BookMoveList& list = lists[static_cast<std::size_t>(i)];
        const int length = list.count;
        for (int j = list.count - 1; j >= 0; --j) {
            if (list.moves[j].from == found[static_cast<std::size_t>(i)].from &&
                list.moves[j].to == found[static_cast<std::size_t>(i)].to)
                RemoveAt(list, j);
        }
        // Writes the list back only if a move was really taken out.
        if (list.count != length)
            tree_.SetMoves(*before, list);
    }
    return tree_.RemovePosition(position);
}

// The moves are read before the deletion, as they go with the record. Deleting before descending
// also ends the recursion when moves lead back to an earlier position.
int TreeWeeder::DeleteBranch(const ChessPosition& position) {
    BookMoveList moves;
    // A position reached twice (a transposition) is gone the second time: nothing to do there.
    if (!tree_.Lookup(position, nullptr, nullptr, nullptr, &moves))
        return TreeStatus::kOk;
    const int deleted = DeletePosition(position);
    if (tree_.TakeAbort())
        return TreeStatus::kNotApplicable;
    if (deleted != TreeStatus::kOk)
        return deleted;
    for (int i = 0; i < moves.count; ++i) {
        std::unique_ptr<ChessPosition> child(position.CloneChess());
        child->MakeMove(moves.moves[i].from, moves.moves[i].to, moves.moves[i].promotion);
        const int result = DeleteBranch(*child);
        if (result != TreeStatus::kOk)
            return result;
    }
    return TreeStatus::kOk;
}

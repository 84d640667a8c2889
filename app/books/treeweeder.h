#pragma once
// Walks that prune a position tree: weeding removes the moves that lead to rarely played
// positions (down to a depth, with a minimum of games that shrinks at each level), deleting a
// position removes it and the moves that lead to it, deleting a branch removes a position with
// everything reachable below it.
#include <cstdint>

class ChessPosition;
class PositionTree;

class TreeWeeder {
public:
    explicit TreeWeeder(PositionTree& tree) : tree_(tree) {}

    // Weeds from the variant's start position; 0, or 1 when aborted (or the visit file cannot
    // be made).
    int Weed(int depth, std::uint32_t minimumGames, std::uint32_t decrease);
    // Deletes the position and every position its stored moves reach; 0, 1 when aborted or
    // not applicable, or a file error.
    int DeleteBranch(const ChessPosition& position);
    // Removes the moves leading to the position from its stored predecessors, then the
    // position; the answer of PositionTree::RemovePosition, 1 for another variant.
    int DeletePosition(const ChessPosition& position);

private:
    int WeedPosition(ChessPosition& position, int depth, std::uint32_t minimumGames,
                     std::uint32_t decrease);

    PositionTree& tree_;
};

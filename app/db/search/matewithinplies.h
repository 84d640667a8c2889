#pragma once
// The exact mate test of a game's final position: the position is mate, or one side mates
// within a number of plies, found by playing out the legal moves (no engine search, no
// evaluation), so the answer is the rule's and its cost is bounded by the plies.
#include <memory>
#include <vector>

class ChessPosition;
class MoveList;

// Whether a position is mate or either side mates within a number of plies.
class MateWithinPlies {
public:
    // A test of mates within `plies` plies (0: the position itself must be mate).
    explicit MateWithinPlies(int plies);
    ~MateWithinPlies();
    MateWithinPlies(const MateWithinPlies&) = delete;
    MateWithinPlies& operator=(const MateWithinPlies&) = delete;

    // True when the position is mate, when the side to move gives mate within the plies (its
    // own move being the first), or when it is mated within them whatever it plays.
    bool Holds(const ChessPosition& position);

private:
    bool Mates(const ChessPosition& position, int plies, int level);
    bool IsMated(const ChessPosition& position, int plies, int level);
    // The same over the position's legal moves made already (the level's list).
    bool MatesWith(const MoveList& moves, const ChessPosition& position, int plies, int level);
    bool IsMatedWith(const MoveList& moves, const ChessPosition& position, int plies, int level);
    const MoveList& LegalMoves(const ChessPosition& position, int level);
    ChessPosition& Slot(int level, const ChessPosition& source);

    int plies;
    // Per level of the walk: the position after a move and the legal moves of the position
    // walked from, kept from test to test.
    std::vector<std::unique_ptr<ChessPosition>> slots;
    std::vector<MoveList*> lists; // owned
};

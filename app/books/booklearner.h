#pragma once
// Learning of an opening book from a finished game: the learn values of the positions the
// learning side's book moves led to are pushed by the game's result and by the engine
// evaluations recorded after the book was left, more strongly near the end of the book line,
// less so where a value already leans the same way.
#include <cstdint>
#include <functional>

class GameCursor;
class PositionTree;

class BookLearner {
public:
    // The most plies of a game looked up in the book.
    static constexpr int kMaxPlies = 128;
    // How far past the book the evaluations are averaged.
    static constexpr int kEvaluationPlies = 60;

    // Told each ply at which the learning side was out of book (at most ten times).
    using OutOfBookMarker = std::function<void(int ply)>;

    // A learner of the tree from the game at the cursor (which it moves).
    BookLearner(PositionTree& tree, GameCursor& game, OutOfBookMarker marker = nullptr);

    // Learns for the learning side (0 White, 1 Black) with the book's learning strength; 0
    // when nothing was written or every write succeeded, else the first failing write's code.
    // A strength below 100 learns nothing (the push counts whole hundreds of it).
    int LearnFromGame(int engineColour, std::int32_t strength);
    // The push of the game for the learning side (positive good for it): by the result code
    // (0 "0-1", 1 draw, 2 "1-0", 3 none) and the average engine evaluation of the plies after
    // the last book ply.
    int ComputeLearnDelta(int engineColour, int result, int lastBookPly, int plies);

private:
    PositionTree& tree_;
    GameCursor& game_;
    OutOfBookMarker marker_;
};

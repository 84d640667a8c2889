#pragma once
// The opening book as the engine road consults it. The books themselves (their files and the
// move choice) come with the opening books; until then the program has no book object, and a
// book answers "no book move".
#include "app/chess/move.h"
#include "app/engines/booksettings.h"

#include <cstdint>
#include <mutex>
#include <vector>

class GameCursor;
class Position;

namespace ChessEngine64 {

// A book move with its weight.
struct WeightedBookMove {
    Move move;
    std::int32_t weight = 0;
};

class OpeningsBook {
public:
    // The most book moves GetBookMoves hands out.
    static constexpr int kMaxBookMoves = 256;

    virtual ~OpeningsBook() = default;
    // The move the book plays in the game's position; the null move for none.
    virtual Move ChooseMoveForGame(const GameCursor& game) {
        (void)game;
        return Move();
    }
    // The move the book plays in the position; the null move for none.
    virtual Move ChooseMoveForPosition(const Position& position) {
        (void)position;
        return Move();
    }
    // The position's book moves with their weights (at most kMaxBookMoves); empty for none.
    virtual std::vector<WeightedBookMove> GetBookMoves(const Position& position) {
        (void)position;
        return {};
    }
    // The most moves of a game the book plays; the book is not asked from ply 2 × this on.
    virtual std::int32_t GetMaxBookMoves() const { return 0; }
    // Ends a running book choice (a book that thinks on its own).
    virtual void Stop() {}

    // Serialises the book's queries: its answers share arrays, and a runner engine's book
    // query arrives on the engine's thread while the window thread asks too.
    std::mutex& QueryLock() { return queryLock; }

    // The book's type and play numbers, set by its engine's settings or the application's.
    EngineBookOptions options;

private:
    std::mutex queryLock;
};

} // namespace ChessEngine64

#pragma once
// The opening book as the engine road, the play kernel and the book pane consult it. The books
// on position-tree files derive from it (app/books); this base answers "no book move".
#include "app/chess/move.h"
#include "app/engines/booksettings.h"
#include "framework/base/sstring.h"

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

    // Book states: open (an existing book, or one just made), destroyed, not opened.
    static constexpr int kStateOpen = 0;
    static constexpr int kStateCreated = 3;
    static constexpr int kStateDestroyed = 4;
    static constexpr int kStateNotOpened = 11;

    virtual ~OpeningsBook() = default;
    // The variant of the book's positions (0 classical chess).
    virtual int GetVariant() const { return 0; }
    // Whether the position is in the book.
    virtual bool LookupPosition(const Position& position) {
        (void)position;
        return false;
    }
    // The book file's name and path; empty without a file.
    virtual SString GetName() const { return SString(); }
    virtual SString GetPath() const { return SString(); }
    // kStateOpen or kStateCreated for a usable book, else why it is not.
    virtual int GetState() const { return kStateNotOpened; }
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

#pragma once
// A game together with a cursor on it, owned as one unit (a snapshot of a whole game state), and
// the bounded undo stack of such snapshots.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

class DataBuffer;
class GameCursor;
class RZGame;

// A deep copy of a game with a cursor placed on the copy.
class GameWithCursor {
public:
    // A new empty game and a cursor at its start; value 0.
    GameWithCursor();
    // A copy of the game and a cursor at its start; value 0.
    explicit GameWithCursor(const RZGame& game);
    // A copy of the cursor's game with a cursor at the same place; value 0.
    explicit GameWithCursor(const GameCursor& cursor);
    // A copy of the game with a copy of the cursor placed at the same place on it.
    GameWithCursor(const RZGame& game, const GameCursor& cursor, std::int32_t value);
    // Deep copy of the other snapshot.
    GameWithCursor(const GameWithCursor& other);
    GameWithCursor& operator=(const GameWithCursor&) = delete;
    // Deletes the cursor, then the game.
    ~GameWithCursor();

    // Copies the snapshot's moves and header into the game (unless it is the snapshot's own)
    // and places the cursor on it at the snapshot cursor's place.
    void RestoreInto(RZGame& target, GameCursor& targetCursor) const;
    // Writes the cursor's tree index (32-bit), then the game.
    void Write(DataBuffer& buffer) const;
    // Reads what Write wrote; 1 when the game was read (the cursor then stands at the index), else
    // 0.
    int Read(DataBuffer& buffer);

    std::unique_ptr<RZGame> game;       // the game, owned
    std::unique_ptr<GameCursor> cursor; // a cursor on game, owned
    std::int32_t value = 0;             // the maker's number

private:
    void PlaceCursor(const GameCursor& source);
};

// The undo stack of game snapshots, at most kMaxEntries deep (the oldest are dropped).
class GameSnapshotStack {
public:
    // Most snapshots kept.
    static constexpr std::size_t kMaxEntries = 50;

    GameSnapshotStack() = default;
    GameSnapshotStack(const GameSnapshotStack&) = delete;
    GameSnapshotStack& operator=(const GameSnapshotStack&) = delete;
    // Clear.
    ~GameSnapshotStack() { Clear(); }

    // Stores a snapshot of the cursor's game and place with the value; false when out of memory.
    bool Push(const GameCursor& cursor, std::int32_t value);
    // Restores the newest snapshot into the cursor's game and cursor and drops it; outValue gets
    // the low byte of its value. False when empty.
    bool PopInto(GameCursor& cursor, std::int32_t& outValue);
    // Drops the newest snapshot; answers the number left.
    int DropTop();
    // Drops every snapshot, newest first; answers 0.
    int Clear();
    // Renumbers the game of every snapshot by the table (nothing without a table).
    void RenumberAll(const std::int32_t* table, int count);
    // Number of snapshots held.
    int GetCount() const { return static_cast<int>(entries.size()); }

private:
    std::deque<std::unique_ptr<GameWithCursor>> entries;
};

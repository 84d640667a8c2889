/*
 * Saves a whole game together with a place in it and gives both back later. GameWithCursor owns a
 * copy of the game and a cursor on that copy, and the place travels between copies as a tree
 * index. GameSnapshotStack keeps such pairs with the newest last: Push copies the current game in,
 * and PopInto writes the newest one back into the caller's game and removes it.
 */
#include "app/chess/gamesnapshot.h"

#include <new>

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"

GameWithCursor::GameWithCursor()
    : game(std::make_unique<RZGame>()), cursor(std::make_unique<GameCursor>(game.get())) {}

GameWithCursor::GameWithCursor(const RZGame& source)
    : game(std::make_unique<RZGame>(source)), cursor(std::make_unique<GameCursor>(game.get())) {}

GameWithCursor::GameWithCursor(const GameCursor& source)
    : game(std::make_unique<RZGame>(*source.game)),
      cursor(std::make_unique<GameCursor>(game.get())) {
    PlaceCursor(source);
}

GameWithCursor::GameWithCursor(const RZGame& source, const GameCursor& sourceCursor,
                               std::int32_t number)
    : game(std::make_unique<RZGame>(source)), cursor(std::make_unique<GameCursor>(game.get())),
      value(number) {
    PlaceCursor(sourceCursor);
}

GameWithCursor::GameWithCursor(const GameWithCursor& other)
    : game(std::make_unique<RZGame>(*other.game)), cursor(std::make_unique<GameCursor>(game.get())),
      value(other.value) {
    PlaceCursor(*other.cursor);
}

GameWithCursor::~GameWithCursor() {
    // The cursor was built on a raw pointer to the game, so it goes first.
    cursor.reset();
    game.reset();
}

// A path names variations by their address in the source game, so the place is carried over as
// the tree index, which means the same in every copy of the tree.
void GameWithCursor::PlaceCursor(const GameCursor& source) {
    GameCursor walker(source);
    const int index = walker.GetTreeIndex();
    cursor->GotoTreeIndex(index, true);
}

void GameWithCursor::RestoreInto(RZGame& target, GameCursor& targetCursor) const {
    if (&target != game.get()) {
        target.body = game->body;
        target.header = game->header;
    }
    GameCursor walker(*cursor);
    const int index = walker.GetTreeIndex();
    targetCursor.Assign(*cursor);
    // PopInto destroys the snapshot when it returns, so the caller's cursor has to refer to the
    // target and not to the snapshot's game.
    targetCursor.game = &target;
    // A path taken over from the snapshot would name variations of its tree, so the place is found
    // afresh from the start.
    targetCursor.GotoStart();
    targetCursor.GotoTreeIndex(index, true);
}

// Layout: 32-bit tree index (little-endian, as the buffer writes it), then the game's own form.
void GameWithCursor::Write(DataBuffer& buffer) const {
    GameCursor walker(*cursor);
    buffer.WriteInt(walker.GetTreeIndex());
    game->Write(buffer);
}

int GameWithCursor::Read(DataBuffer& buffer) {
    if (buffer.Available() < 4)
        return 0;
    const std::int32_t index = buffer.ReadInt();
    const bool read = game->Read(buffer);
    // The index refers to the tree just read, so it is applied only after the game. After a failed
    // read the cursor stays at the start.
    cursor->GotoStart();
    if (!read)
        return 0;
    cursor->GotoTreeIndex(index, true);
    return 1;
}

bool GameSnapshotStack::Push(const GameCursor& cursor, std::int32_t value) {
    try {
        entries.push_back(std::make_unique<GameWithCursor>(*cursor.game, cursor, value));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Beyond the limit the oldest snapshots are dropped.
    while (entries.size() > kMaxEntries)
        entries.pop_front();
    return true;
}

bool GameSnapshotStack::PopInto(GameCursor& cursor, std::int32_t& outValue) {
    if (entries.empty())
        return false;
    // Taken off before the check, so the entry is used up even when the cursor has no game;
    // outValue is then left unchanged.
    std::unique_ptr<GameWithCursor> entry = std::move(entries.back());
    entries.pop_back();
    if (!entry || cursor.game == nullptr)
        return false;
    entry->RestoreInto(*cursor.game, cursor);
    // Only the low byte is handed back: 300 comes out as 44.
    outValue = entry->value & 0xFF;
    return true;
}

int GameSnapshotStack::DropTop() {
    if (!entries.empty())
        entries.pop_back();
    // The number of entries left, 0 also when the stack was already empty.
    return static_cast<int>(entries.size());
}

int GameSnapshotStack::Clear() {
    while (!entries.empty())
        entries.pop_back();
    return 0;
}

void GameSnapshotStack::RenumberAll(const std::int32_t* table, int count) {
    if (table == nullptr)
        return;
    for (auto& entry : entries)
        if (entry)
            entry->game->RemapGameNumber(table, count);
}

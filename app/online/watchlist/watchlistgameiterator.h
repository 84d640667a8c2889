#pragma once
// WatchListGameIterator: the walk of the watch list's analysis over the watched database from a
// first game number: it stops only at games in which a watched player played, and ends one past
// the database's last game. The analysis that walks it is installed by the program
// (WatchList::SetAnalysisRunner).
#include <cstdint>

class Database;
class WatchList;

class WatchListGameIterator {
public:
    // Over the database's games from first on (not owned); stands on first.
    WatchListGameIterator(const WatchList& list, Database& database, std::int32_t first);

    // Back to the first game.
    void Reset() { current_ = first_; }
    // The game count is below the current number.
    bool AtEnd() const;
    // The next game after the current one that a watched player played; one past the last
    // game when none is left.
    void Next();
    // The current game number.
    std::int32_t Current() const { return current_; }
    // current - first + 1.
    std::int32_t Position() const { return current_ - first_ + 1; }
    // The games from the first on; 0 when the first lies behind the last.
    std::int32_t Count() const;

private:
    std::int32_t GameCount() const;
    bool IsWatchedGame(std::int32_t number) const;

    const WatchList& list_;
    Database& database_;
    std::int32_t first_;
    std::int32_t current_;
};

#pragma once
// GameSelection: a set of games of one database named by their game numbers, either a range
// or an explicit list, walked in order; a second, optional set marks some of them.
#include <cstdint>

class SortedLONGArr;

class GameSelection {
public:
    // A selection of the list (or, without one, the range 0..0) with the marked set; either
    // may be null. It borrows both unless SetOwnership is called.
    GameSelection(SortedLONGArr* list, SortedLONGArr* marked);
    // Deletes the list and the marked set when it owns them.
    virtual ~GameSelection();
    GameSelection(const GameSelection&) = delete;
    GameSelection& operator=(const GameSelection&) = delete;

    // Sets the range of game numbers walked when there is no list (both inclusive).
    void SetRange(std::int32_t firstGame, std::int32_t lastGame);
    // Makes the selection delete its list and marked set when it dies.
    void SetOwnership(bool owning) { owns = owning; }

    // Starts the walk: the first game number (the list's fallback value for an empty list).
    std::int32_t First();
    // The next game number; 0 once the list is exhausted.
    std::int32_t Next();
    // True while the walk has not passed the last game.
    bool HasMore() const;
    // The number of games: the list's size, or last - first + 1.
    std::int32_t Count() const;
    // Whether the marked set holds the game number; false without one.
    bool IsMarked(std::int32_t game) const;

private:
    std::int32_t first = 0;
    std::int32_t last = 0;
    SortedLONGArr* list;
    SortedLONGArr* marked;
    std::int32_t cursor = 0;
    bool owns = false;
};

#pragma once
// GameIterator walks a set of game numbers for a batch operation; ArrayGameIterator walks a
// private copy of a list's selected games in their order.
#include "app/db/files/sortedlongarr.h"

#include <cstdint>
#include <memory>

class GameIterator {
public:
    virtual ~GameIterator() = default;
    // Back to the first game.
    virtual void Reset() = 0;
    // Whether every game was visited.
    virtual bool AtEnd() const = 0;
    // On to the next game.
    virtual void Next() = 0;
    // The game number of the current position; 0 outside the games.
    virtual std::int32_t Current() const = 0;
};

class ArrayGameIterator : public GameIterator {
public:
    // Walks a copy of the numbers (none: the walk is at its end at once).
    explicit ArrayGameIterator(const SortedLONGArr* numbers);
    void Reset() override { index_ = 0; }
    bool AtEnd() const override;
    void Next() override { ++index_; }
    std::int32_t Current() const override;

private:
    std::unique_ptr<SortedLONGArr> numbers_;
    std::int32_t index_ = 0;
};

// The entry at the index of the array; 0 outside it.
std::int32_t ValueAt(const SortedLONGArr& array, std::int32_t index);

#pragma once
// A list of game copies that holds at most a fixed number of entries.
#include <cstdint>
#include <memory>
#include <vector>

class RZGame;

// Copies of games with a value each, up to a capacity.
class BoundedGameList {
public:
    // One entry: an owned copy of a game and its value.
    struct Entry {
        std::unique_ptr<RZGame> game; // owned copy
        std::int32_t reserved = 0;    // always 0
        std::int32_t value = 0;       // the caller's value
    };

    // An empty list holding at most `capacity` entries.
    explicit BoundedGameList(std::int32_t capacity);
    // Frees the game copies.
    ~BoundedGameList();

    // Appends a copy of the game with the value; false (nothing added) when the list is full.
    bool Add(const RZGame& game, std::int32_t value);

    std::int32_t capacity = 0;  // most entries
    std::vector<Entry> entries; // in the order added
};

#pragma once
// The per-game flag set of a native database: two bits for every game, kept in the file beside
// the database with the extension "flags".
#include "app/core/files/flagcontainer.h"

class DirEntry;

// Two flag bits per game; files of the older one-bit form are brought up to two bits on load.
class RzgFlags : public FlagContainer {
public:
    // Flag bits per game.
    static constexpr std::uint32_t kBitsPerGame = 2;

    // An empty set with two bits per game.
    RzgFlags() : FlagContainer(kBitsPerGame) {}

    // Loads the file; a file of the older form is converted (bit 0 kept, bit 1 set for every
    // game) and saved back in the current form. 1 when the file cannot be opened, else 0.
    int Load(const DirEntry& file) override;
};

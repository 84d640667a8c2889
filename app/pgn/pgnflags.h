#pragma once
// The deletion marks of the games of a PGN file: one flag bit per game, copied into the
// deleted bit of every header read. A PGN file cannot store the marks, so the program never
// sets them; every game reads as not deleted.
#include "app/core/files/flagcontainer.h"

// One bit per game number.
class PgnFlags : public FlagContainer {
public:
    // No game marked.
    PgnFlags() : FlagContainer(1) {}

    // Whether game n is marked as deleted.
    bool IsDeleted(int n) const { return n >= 0 && TestBit(static_cast<std::uint32_t>(n), 0); }
};

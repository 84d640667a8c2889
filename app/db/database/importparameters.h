#pragma once
// The choices an import of games is made with.
#include <cstdint>

struct ImportParameters {
    bool listSorted = false;      // the game list is already ascending without repeats
    std::uint8_t mediaMode = 0;   // low four bits: 0 drop media references, 1 copy files, 2 keep
    std::uint8_t boosterFlag = 0; // nonzero: booster upkeep in mode 3, else mode 1
    // The keys the imported games are classified into afterwards: the main key 4 and the
    // further keys 0x200000, 0x400000, 0x800000, 0x1000000.
    std::uint32_t keyBits = 0;
};

#pragma once
// The choices an import of games is made with.
#include <cstdint>

struct ImportParameters {
    bool listSorted = false;      // the game list is already ascending without repeats
    std::uint8_t mediaMode = 0;   // low four bits: 0 drop media references, 1 copy files, 2 keep
    std::uint8_t boosterFlag = 0; // nonzero: booster upkeep in mode 3, else mode 1
};

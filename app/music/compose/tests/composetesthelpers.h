#pragma once
// What the composer's tests share: a seeded generator installed as the program's one.
#include "app/core/numbers/randomgenerator.h"

#include <cstdint>

namespace compose_testing {

// Installs a generator of the seed as the program's generator for its lifetime.
class SeededGenerator {
public:
    explicit SeededGenerator(std::int32_t seed) : generator(seed) {
        RandomGenerator::SetGlobal(&generator);
    }
    ~SeededGenerator() { RandomGenerator::SetGlobal(nullptr); }
    SeededGenerator(const SeededGenerator&) = delete;
    SeededGenerator& operator=(const SeededGenerator&) = delete;

private:
    RandomGenerator generator;
};

} // namespace compose_testing

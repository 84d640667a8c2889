#include "app/core/numbers/randomgenerator.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

RandomGenerator* globalGenerator = nullptr;

} // namespace

RandomGenerator::RandomGenerator(std::int32_t seed) : state(seed) {
    if (seed == kSeedFromClock) {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        state = std::rand();
    }
}

double RandomGenerator::Next() {
    state ^= kMask;
    const std::int32_t k = state / kQuotient;
    state = kMultiplier * (state - k * kQuotient) - kRemainder * k;
    if (state < 0)
        state += kModulus;
    const double r = kScale * state;
    state ^= kMask;
    return r;
}

std::uint32_t RandomGenerator::GetRandom(std::uint32_t n) {
    return static_cast<std::uint32_t>(Next() * n);
}

void RandomGenerator::Shuffle(std::int32_t* values, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
        values[i] = i;
    for (int pass = 0; pass < 5; ++pass) {
        for (std::int32_t j = 0; j < count; ++j)
            std::swap(values[j], values[GetRandom(static_cast<std::uint32_t>(count))]);
    }
}

RandomGenerator* RandomGenerator::GetGlobal() {
    return globalGenerator;
}

void RandomGenerator::SetGlobal(RandomGenerator* generator) {
    globalGenerator = generator;
}

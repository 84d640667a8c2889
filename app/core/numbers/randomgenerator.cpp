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
    // The program's generator is drawn from by the composer's worker as well as the windows'
    // thread: each draw takes the state it read to the next one in a single exchange.
    std::int32_t kept = state.load(std::memory_order_relaxed);
    std::int32_t drawn = 0;
    do {
        drawn = kept ^ kMask;
        const std::int32_t k = drawn / kQuotient;
        drawn = kMultiplier * (drawn - k * kQuotient) - kRemainder * k;
        if (drawn < 0)
            drawn += kModulus;
    } while (!state.compare_exchange_weak(kept, drawn ^ kMask, std::memory_order_relaxed));
    return kScale * drawn;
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

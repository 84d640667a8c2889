#pragma once
// RandomGenerator: the program's own pseudo-random numbers, so that random choices do not
// depend on the C library's generator. The minimal standard generator of Park and Miller by
// Schrage's method, its state kept combined with a fixed mask between calls. Draws may come
// from several threads: each one moves the state on as a whole.
#include <atomic>
#include <cstdint>

class RandomGenerator {
public:
    // The seed that asks for seeding from the clock.
    static constexpr std::int32_t kSeedFromClock = 1;

    // A generator with the seed (combined with the mask, as the state is kept); a seed of 1
    // seeds from the clock.
    explicit RandomGenerator(std::int32_t seed = kSeedFromClock);

    // The next number in (0, 1).
    double Next();
    // A number from 0 to n - 1 (0 for n of 0).
    std::uint32_t GetRandom(std::uint32_t n);
    // Fills values with 0 to count - 1 and mixes them in five passes of swaps.
    void Shuffle(std::int32_t* values, std::int32_t count);

    // The program's generator, made at start-up; null until then.
    static RandomGenerator* GetGlobal();
    // Installs the program's generator (null removes it); the caller keeps ownership.
    static void SetGlobal(RandomGenerator* generator);

private:
    static constexpr std::int32_t kMultiplier = 16807;
    static constexpr std::int32_t kModulus = 2147483647;
    static constexpr std::int32_t kQuotient = 127773; // kModulus / kMultiplier
    static constexpr std::int32_t kRemainder = 2836;  // kModulus % kMultiplier
    static constexpr std::int32_t kMask = 123459876;
    static constexpr double kScale = 1.0 / kModulus;

    std::atomic<std::int32_t> state;
};

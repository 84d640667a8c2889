#pragma once
// MaskedIntArray: integers kept only in a masked form, each combined with a random mask drawn
// when the array is made, so that they cannot be found or changed in memory by their plain
// values (the chess clock keeps its times in one).
#include <cstdint>
#include <memory>

class MaskedIntArray {
public:
    // The most values an array holds; a larger count gives an empty array.
    static constexpr std::uint32_t kMaxCount = (1u << 30) - 1;

    // count values, each 0. The masks come from the program's generator
    // (RandomGenerator::GetGlobal), or from one seeded from the clock when there is none. An
    // array that cannot be allocated is empty, so every Get answers 0.
    explicit MaskedIntArray(std::uint32_t count);
    MaskedIntArray(const MaskedIntArray&) = delete;
    MaskedIntArray& operator=(const MaskedIntArray&) = delete;

    // The value at index; 0 at or beyond the count.
    std::int32_t Get(std::uint32_t index) const;
    // Sets the value at index (nothing at or beyond the count); answers the index.
    std::uint32_t Set(std::uint32_t index, std::int32_t value);
    // Adds delta to the value at index; the stored (masked) word, or null at or beyond the
    // count.
    const std::uint32_t* Add(std::uint32_t index, std::int32_t delta);
    // Sets every value to 0; answers the count.
    std::uint32_t ResetAll();
    // Frees both arrays; the count becomes 0.
    void Free();
    // The number of values.
    std::uint32_t GetCount() const { return count; }

private:
    std::uint32_t count = 0;
    std::unique_ptr<std::uint32_t[]> values;
    std::unique_ptr<std::uint32_t[]> masks;
};

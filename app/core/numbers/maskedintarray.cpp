/*
 * Stores each integer XORed with its own mask, so applying the mask again restores it. The count
 * becomes nonzero only once both arrays exist, which lets index < count guard every access.
 */
#include "app/core/numbers/maskedintarray.h"

#include "app/core/numbers/randomgenerator.h"

#include <cstring>
#include <new>
#include <optional>

namespace {

// A mask from the low 32 bits of the bit pattern of a random number.
std::uint32_t DrawMask(RandomGenerator& generator) {
    const double r = generator.Next();
    std::uint64_t bits = 0;
    std::memcpy(&bits, &r, sizeof bits);
    return static_cast<std::uint32_t>(bits);
}

} // namespace

MaskedIntArray::MaskedIntArray(std::uint32_t wanted) {
    if (wanted > kMaxCount)
        return;
    values.reset(new (std::nothrow) std::uint32_t[wanted]);
    masks.reset(new (std::nothrow) std::uint32_t[wanted]);
    if (!values || !masks) {
        Free();
        return;
    }
    count = wanted;
    // Declared outside the branch because generator may point into it until the loop ends.
    std::optional<RandomGenerator> own;
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    if (!generator)
        generator = &own.emplace(RandomGenerator::kSeedFromClock);
    // Equal value and mask decode to 0.
    for (std::uint32_t i = 0; i < count; ++i)
        masks[i] = values[i] = DrawMask(*generator);
}

std::int32_t MaskedIntArray::Get(std::uint32_t index) const {
    return index < count ? static_cast<std::int32_t>(values[index] ^ masks[index]) : 0;
}

std::uint32_t MaskedIntArray::Set(std::uint32_t index, std::int32_t value) {
    if (index < count)
        values[index] = static_cast<std::uint32_t>(value) ^ masks[index];
    return index;
}

const std::uint32_t* MaskedIntArray::Add(std::uint32_t index, std::int32_t delta) {
    if (index >= count)
        return nullptr;
    const std::uint32_t plain = values[index] ^ masks[index];
    // The sum must be formed on the plain value, as XOR does not carry through addition. Unsigned
    // arithmetic wraps instead of overflowing: 5 plus -7 reads back as -2.
    values[index] = (plain + static_cast<std::uint32_t>(delta)) ^ masks[index];
    return &values[index];
}

std::uint32_t MaskedIntArray::ResetAll() {
    // The masks are kept, not drawn anew.
    for (std::uint32_t i = 0; i < count; ++i)
        values[i] = masks[i];
    return count;
}

void MaskedIntArray::Free() {
    count = 0;
    values.reset();
    masks.reset();
}

#include "app/db/playerbase/scramblebytes.h"

namespace {
// Odd, so that the key never reaches 0 from an odd seed.
constexpr std::uint8_t kScrambleFactor = 0xA5;
} // namespace

void ScrambleBytes(std::uint8_t* bytes, std::size_t length, std::uint8_t seed) {
    std::uint8_t key = seed;
    for (std::size_t i = length; i > 0; --i) {
        key = static_cast<std::uint8_t>(key * kScrambleFactor);
        bytes[i - 1] ^= key;
    }
}

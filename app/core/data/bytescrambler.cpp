#include "app/core/data/bytescrambler.h"

#include <array>
#include <bit>

namespace {

// The fixed mask or-ed into the key word; its low byte is 0 so that the key's low byte is the
// mix byte as it stands.
constexpr std::uint32_t kMixMask = 0x9E377900u;
// Mixed into the bytes of the tail by their position within it.
constexpr std::uint8_t kTailMix[3] = {0x5C, 0xA3, 0x3A};

// A fixed pseudo-random sequence (xorshift32) from which the tables are made at compile time,
// so every build of the program shares the same tables.
struct TableRandom {
    std::uint32_t state;
    constexpr std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

struct Tables {
    std::array<std::array<std::uint8_t, 256>, 16> forward{};
    std::array<std::array<std::uint8_t, 256>, 16> inverse{};
    std::array<std::uint32_t, 256> words{};
    // Every order of four indices, giving the order of the bytes of a word or the words of
    // a block.
    std::array<std::array<std::uint8_t, 4>, 24> groups{};
};

constexpr Tables MakeTables() {
    Tables tables;
    TableRandom random{0x2545F491u};
    for (auto& table : tables.forward) {
        for (int v = 0; v < 256; ++v)
            table[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v);
        for (int v = 255; v > 0; --v) {
            const auto other = static_cast<int>(random.Next() % static_cast<std::uint32_t>(v + 1));
            const std::uint8_t held = table[static_cast<std::size_t>(v)];
            table[static_cast<std::size_t>(v)] = table[static_cast<std::size_t>(other)];
            table[static_cast<std::size_t>(other)] = held;
        }
    }
    for (std::size_t t = 0; t < 16; ++t)
        for (std::size_t v = 0; v < 256; ++v)
            tables.inverse[t][tables.forward[t][v]] = static_cast<std::uint8_t>(v);
    for (auto& word : tables.words)
        word = random.Next();
    std::size_t g = 0;
    for (std::uint8_t a = 0; a < 4; ++a)
        for (std::uint8_t b = 0; b < 4; ++b)
            for (std::uint8_t c = 0; c < 4; ++c)
                if (a != b && a != c && b != c)
                    tables.groups[g++] = {a, b, c, static_cast<std::uint8_t>(6 - a - b - c)};
    return tables;
}

constexpr Tables kTables = MakeTables();

std::uint8_t RotateRight8(std::uint8_t v, unsigned n) {
    n %= 8;
    return static_cast<std::uint8_t>((v >> n) | (v << ((8 - n) % 8)));
}

std::uint8_t RotateLeft8(std::uint8_t v, unsigned n) {
    n %= 8;
    return static_cast<std::uint8_t>((v << n) | (v >> ((8 - n) % 8)));
}

std::uint32_t GetWord(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

void PutWord(std::uint8_t* p, std::uint32_t w) {
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<std::uint8_t>(w >> (8 * k));
}

} // namespace

void ByteScrambler::SetKey(std::uint32_t key) {
    key_ = key;
    selector_ = key & 15;
    mix_ = key | kMixMask;
}

std::uint8_t ByteScrambler::ScrambleByte(std::uint8_t byte) const {
    const auto mixed = static_cast<std::uint8_t>(RotateRight8(byte, selector_) ^ (mix_ & 0xFF));
    return kTables.forward[selector_][mixed];
}

std::uint8_t ByteScrambler::UnscrambleByte(std::uint8_t byte) const {
    const auto mixed = static_cast<std::uint8_t>(kTables.inverse[selector_][byte] ^ (mix_ & 0xFF));
    return RotateLeft8(mixed, selector_);
}

// The table index of the word at a position: the position and the key word both take part.
std::uint32_t ByteScrambler::WordIndex(std::int32_t word) const {
    return (static_cast<std::uint32_t>(word) * 157u + (key_ >> 8) + (key_ >> 24)) & 0xFF;
}

// One word: mixed with its word-table entry, rotated, then its bytes substituted in the order
// of an index group.
std::uint32_t ByteScrambler::ScrambleWord(std::uint32_t word, std::uint32_t index) const {
    word = std::rotl(word ^ kTables.words[index], static_cast<int>(index % 31 + 1));
    std::uint8_t in[4];
    std::uint8_t out[4];
    PutWord(in, word);
    const auto& order = kTables.groups[index % 24];
    for (int k = 0; k < 4; ++k)
        out[k] = ScrambleByte(in[order[static_cast<std::size_t>(k)]]);
    return GetWord(out);
}

std::uint32_t ByteScrambler::UnscrambleWord(std::uint32_t word, std::uint32_t index) const {
    std::uint8_t in[4];
    std::uint8_t out[4];
    PutWord(out, word);
    const auto& order = kTables.groups[index % 24];
    for (int k = 0; k < 4; ++k)
        in[order[static_cast<std::size_t>(k)]] = UnscrambleByte(out[k]);
    return std::rotr(GetWord(in), static_cast<int>(index % 31 + 1)) ^ kTables.words[index];
}

void ByteScrambler::ReorderBlocks(std::uint8_t* data, std::int32_t words, bool inverse) const {
    for (std::int32_t block = 0; block + 4 <= words; block += 4) {
        std::uint8_t* at = data + 4 * block;
        std::uint32_t in[4];
        for (int k = 0; k < 4; ++k)
            in[k] = GetWord(at + 4 * k);
        const auto& order = kTables.groups[(static_cast<std::uint32_t>(block / 4) + key_) % 24];
        for (int k = 0; k < 4; ++k) {
            const std::size_t from = order[static_cast<std::size_t>(k)];
            if (inverse)
                PutWord(at + 4 * from, in[k]);
            else
                PutWord(at + 4 * k, in[from]);
        }
    }
}

void ByteScrambler::Scramble(std::uint8_t* data, std::int32_t length, bool blocks) const {
    if (!data || length <= 0)
        return;
    const std::int32_t words = length / 4;
    std::uint32_t previous = key_;
    for (std::int32_t i = 0; i < words; ++i) {
        // Each word is chained with the scrambled word before it.
        const std::uint32_t scrambled =
            ScrambleWord(GetWord(data + 4 * i), WordIndex(i)) ^ previous;
        PutWord(data + 4 * i, scrambled);
        previous = scrambled;
    }
    for (std::int32_t j = 0; j < length % 4; ++j) {
        std::uint8_t& byte = data[4 * words + j];
        byte = ScrambleByte(static_cast<std::uint8_t>(byte ^ kTailMix[j]));
    }
    if (blocks)
        ReorderBlocks(data, words, false);
}

void ByteScrambler::Unscramble(std::uint8_t* data, std::int32_t length, bool blocks) const {
    if (!data || length <= 0)
        return;
    const std::int32_t words = length / 4;
    if (blocks)
        ReorderBlocks(data, words, true);
    for (std::int32_t j = 0; j < length % 4; ++j) {
        std::uint8_t& byte = data[4 * words + j];
        byte = static_cast<std::uint8_t>(UnscrambleByte(byte) ^ kTailMix[j]);
    }
    std::uint32_t previous = key_;
    for (std::int32_t i = 0; i < words; ++i) {
        const std::uint32_t scrambled = GetWord(data + 4 * i);
        PutWord(data + 4 * i, UnscrambleWord(scrambled ^ previous, WordIndex(i)));
        previous = scrambled;
    }
}

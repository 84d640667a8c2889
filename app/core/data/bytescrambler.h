#pragma once
// The program's own reversible byte substitution, set up from a 32-bit key word. It keeps a
// few bytes of stored or sent data (passwords in settings, server frame heads, cached meshes)
// from being read as plain text; it is not encryption.
#include <cstdint>

// Reversible substitution of bytes and of whole buffers under one key word.
class ByteScrambler {
public:
    // A scrambler for the key word.
    explicit ByteScrambler(std::uint32_t key) { SetKey(key); }

    // Stores the key word and derives the table selector (its low four bits) and the mix word
    // (the key word or-ed with a fixed mask).
    void SetKey(std::uint32_t key);
    // The key word.
    std::uint32_t GetKey() const { return key_; }
    // The table selector, 0 to 15.
    std::uint32_t GetTableSelector() const { return selector_; }

    // Rotates the byte right by (selector mod 8), mixes it with the mix byte and substitutes
    // it through forward table number selector.
    std::uint8_t ScrambleByte(std::uint8_t byte) const;
    // The inverse of ScrambleByte under the same key word.
    std::uint8_t UnscrambleByte(std::uint8_t byte) const;

    // Scrambles length bytes in place: the whole 32-bit words, then the 1 to 3 remaining
    // bytes, then (with blocks) each group of four whole words is reordered.
    void Scramble(std::uint8_t* data, std::int32_t length, bool blocks) const;
    // Undoes Scramble with the same key word and the same blocks flag.
    void Unscramble(std::uint8_t* data, std::int32_t length, bool blocks) const;

private:
    std::uint32_t WordIndex(std::int32_t word) const;
    std::uint32_t ScrambleWord(std::uint32_t word, std::uint32_t index) const;
    std::uint32_t UnscrambleWord(std::uint32_t word, std::uint32_t index) const;
    void ReorderBlocks(std::uint8_t* data, std::int32_t words, bool inverse) const;

    std::uint32_t key_ = 0;
    std::uint32_t selector_ = 0;
    std::uint32_t mix_ = 0;
};

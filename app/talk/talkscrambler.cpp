/*
 * Converts talk files between plain text and their stored form. Scramble and Unscramble share
 * Apply, since XOR with the same key bytes undoes itself; ReadFile adds the disk access.
 */
#include "app/talk/talkscrambler.h"

#include <cstring>
#include <fstream>
#include <iterator>

std::string TalkScrambler::Apply(const char* bytes, std::size_t count) {
    std::string out(bytes, count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^
                                   static_cast<unsigned char>((0x5A + 37 * i) & 0xFF));
    return out;
}

std::string TalkScrambler::Scramble(const std::string& text) {
    return std::string(kMagic, kMagicLength) + Apply(text.data(), text.size());
}

bool TalkScrambler::Unscramble(const std::string& stored, std::string& text) {
    // Cleared first, so text must not be the same string as stored.
    text.clear();
    if (stored.size() < kMagicLength || std::memcmp(stored.data(), kMagic, kMagicLength) != 0)
        return false;
    text = Apply(stored.data() + kMagicLength, stored.size() - kMagicLength);
    return true;
}

bool TalkScrambler::ReadFile(const std::string& path, bool scrambled, std::string& text) {
    text.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!scrambled) {
        text = std::move(bytes);
        return true;
    }
    return Unscramble(bytes, text);
}

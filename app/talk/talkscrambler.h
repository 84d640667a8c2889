#pragma once
// TalkScrambler: the storage form of the talk files "talk.cht" and "ecosnd.cht". They are kept
// scrambled so that their wording is not plain in the installation; this is no protection, only
// a light veil. The form: the 8 bytes "ARDXTLK1", then each byte i (counted from 0) of the
// text XOR-ed with the key byte (0x5A + 37 * i) mod 256. scripts/make-talk-data.py writes the
// same form.
#include <string>

class TalkScrambler {
public:
    static constexpr const char* kMagic = "ARDXTLK1";
    static constexpr std::size_t kMagicLength = 8;

    // The stored form of the text.
    static std::string Scramble(const std::string& text);
    // The text of a stored form; false (text empty) when the bytes do not start with the magic.
    static bool Unscramble(const std::string& stored, std::string& text);
    // Reads a file whole, unscrambling it when scrambled is set; false when it cannot be read
    // or is not in the scrambled form.
    static bool ReadFile(const std::string& path, bool scrambled, std::string& text);

private:
    static std::string Apply(const char* bytes, std::size_t count);
};

#pragma once
// ChatWordFilter: replaces offensive words of chat texts by harmless ones, each marked with a
// trailing "*". Words match after a normalisation that defeats the common spelling tricks
// (letter case, "ck", "c" or "k", accents, "1" for "I", doubled letters). A text is read in one
// pass: each word's normal form is built in place and looked up in a hashed table, and nothing
// is copied unless a word is replaced.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/base/sstring.h"

class ChatWordFilter {
public:
    // An empty filter; its built-in list is loaded when it is first used while still empty.
    ChatWordFilter() = default;

    // Lists a word with its substitute; the first substitute of a normalised word stays.
    void Add(const SString& word, const SString& substitute);
    // Replaces a listed word by its substitute and "*"; false (the word unchanged) otherwise.
    bool FilterWord(SString& word) const;
    // Replaces the listed words of a chat text. When one was replaced the text becomes its
    // words without punctuation and doubled letters, joined by single blanks; otherwise it
    // stays exactly as it was. Answers whether a word was replaced.
    bool FilterText(SString& text);

    // The normal form of a word: upper case, "CK" and "C" as "K", accents folded, "I" as
    // "1", runs of one letter cut to one.
    static SString Normalized(const SString& word);

private:
    // Hashes the normal forms, so that a word is looked up without a copy of its own.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Table = std::unordered_map<std::string, SString, KeyHash, std::equal_to<>>;

    // Adds the built-in pairs.
    void LoadBuiltInList();
    // Appends the normal form of one character to the key; what Normalized does to a word,
    // one character at a time.
    static void AppendNormalized(std::string& key, char c);
    // Whether the text holds a listed word, read in one pass.
    bool HasListedWord(const SString& text) const;
    const SString* Find(std::string_view key) const;

    // Bit n set when a listed normal form has n characters (the last bit: 63 or more), so that
    // most words are passed without hashing.
    static int LengthBit(std::size_t length) { return length < 63 ? static_cast<int>(length) : 63; }

    Table substitutes;
    std::uint64_t listedLengths = 0;
};

#pragma once
// ChatWordFilter: replaces offensive words of chat texts by harmless ones, each marked with a
// trailing "*". Words match after a normalisation that defeats the common spelling tricks
// (letter case, "ck", "c" or "k", accents, "1" for "I", doubled letters).
#include <map>
#include <string>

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
    // Adds the built-in pairs.
    void LoadBuiltInList();

    std::map<std::string, SString> substitutes;
};

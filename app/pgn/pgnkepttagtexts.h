#pragma once
// Tag values that the header's fields cannot give back as written: a Round of "1993", "257",
// "08" or "0.9", an ECO of "E04b". Their text is kept in the items of the header extension,
// which the native database stores with the header, together with the fields it was kept for;
// the writer gives it back in place of the text the fields make while they are unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class GameHeader;

// The tag texts kept in the header extension's items.
class PgnKeptTagTexts {
public:
    // The item code of each kept tag (the code byte of its extension item).
    static constexpr int kRoundCode = 1;
    static constexpr int kEcoCode = 2;
    // Longest text an item keeps.
    static constexpr std::size_t kLongestText = 8;

    // Keeps the Round value when the round and sub-round fields give back another text.
    static void KeepRound(GameHeader& header, std::string_view value);
    // Keeps the ECO value when the ECO word gives back another text.
    static void KeepEco(GameHeader& header, std::string_view value);
    // The Round tag's text: the kept text, else the round and sub-round ("?" for round 0).
    static std::string RoundText(const GameHeader& header);
    // The ECO tag's text: the kept text, else the word's text; empty without an ECO word.
    static std::string EcoText(const GameHeader& header);
};

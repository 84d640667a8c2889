/*
 * Answers both look-ups by direct indexing into constant tables, without searching. Replacement
 * works byte for byte, so a text keeps its length; the code look-up reads a 256-entry table
 * derived from the list of symbol characters during compilation.
 */
#include "app/core/texts/symbolcharacters.h"

#include <array>

namespace {

// Replacements of 0x80 to 0xBF, indexed by character - 0x80.
constexpr char kHighSymbolReplacements[64] = {
    ' ', ' ', ' ', ' ', ' ',  ' ', ' ', ' ', ' ', ' ', 'S', ' ', 'O', 'x', '+', '=', // 0x80
    ' ', ' ', ' ', ' ', ' ',  ' ', '-', '-', ' ', ' ', 's', ' ', 'o', ' ', ' ', 'Y', // 0x90
    ' ', '!', 'K', 'Q', 'N',  'B', 'R', 'P', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', // 0xA0
    ' ', ' ', ' ', ' ', '\'', ' ', 'P', '.', ',', ' ', ' ', ' ', ' ', ' ', ' ', '?', // 0xB0
};

// The symbol characters of the program's character table.
constexpr std::uint8_t kSymbolCharacters[] = {
    0x04, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x89, 0x8D, 0x91, 0x92, 0x93, 0x94, 0x95, 0x97,
    0x99, 0x9E, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0,
    0xB1, 0xB2, 0xB3, 0xB5, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xD7, 0xDE, 0xF7, 0xFE,
};

// Listed bytes map to themselves; the others keep the zero that means no symbol.
constexpr std::array<std::uint8_t, 256> MakeInformantTable() {
    std::array<std::uint8_t, 256> table{};
    for (std::uint8_t c : kSymbolCharacters)
        table[c] = c;
    return table;
}

constexpr std::array<std::uint8_t, 256> kInformantSymbols = MakeInformantTable();

} // namespace

void ReplaceHighSymbols(std::string& text) {
    for (char& c : text) {
        // Plain char may be signed, so the range test and the index need the unsigned value: 0xA2
        // takes entry 0x22, "K".
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x80 && code <= 0xBF)
            c = kHighSymbolReplacements[code - 0x80];
    }
}

std::uint8_t InformantSymbol(std::uint8_t code) {
    return kInformantSymbols[code];
}

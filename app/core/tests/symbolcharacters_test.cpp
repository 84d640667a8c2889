#include "app/core/texts/symbolcharacters.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Every byte of 0x00 to 0xFF through the 7-bit replacement: the listed look-alikes, a blank for
// the rest of 0x80 to 0xBF, and every byte outside that range as it was (0x7F and 0xC0 at its
// two sides).
TEST(SymbolCharactersTest, SevenBitReplacementOfEveryByte) {
    const std::map<int, char> lookAlikes = {
        {0x8A, 'S'}, {0x8C, 'O'}, {0x8D, 'x'}, {0x8E, '+'}, {0x8F, '='}, {0x96, '-'},
        {0x97, '-'}, {0x9A, 's'}, {0x9C, 'o'}, {0x9F, 'Y'}, {0xA1, '!'}, {0xA2, 'K'},
        {0xA3, 'Q'}, {0xA4, 'N'}, {0xA5, 'B'}, {0xA6, 'R'}, {0xA7, 'P'}, {0xB4, '\''},
        {0xB6, 'P'}, {0xB7, '.'}, {0xB8, ','}, {0xBF, '?'},
    };
    std::string text;
    std::string expected;
    for (int byte = 1; byte < 0x100; ++byte) {
        text += static_cast<char>(byte);
        const auto lookAlike = lookAlikes.find(byte);
        if (lookAlike != lookAlikes.end())
            expected += lookAlike->second;
        else
            expected += byte >= 0x80 && byte <= 0xBF ? ' ' : static_cast<char>(byte);
    }
    ReplaceHighSymbols(text);
    EXPECT_EQ(text, expected);
}

TEST(SymbolCharactersTest, InformantCodesNameTheSymbolCharactersOnly) {
    struct Case {
        std::uint8_t code;
        std::uint8_t symbol;
    };
    const Case cases[] = {
        {0x00, 0},    {0x03, 0},    {0x04, 0x04}, {0x05, 0}, {0x41, 0},
        {0x80, 0},    {0x81, 0x81}, {0x87, 0x87}, {0x88, 0}, {0x89, 0x89},
        {0xA2, 0xA2}, {0xA7, 0xA7}, {0xBE, 0xBE}, {0xBF, 0}, {0xD7, 0xD7},
        {0xDE, 0xDE}, {0xF7, 0xF7}, {0xFE, 0xFE}, {0xFF, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InformantSymbol(c.code), c.symbol) << int{c.code};
}

} // namespace

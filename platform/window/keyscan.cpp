/*
 * Maps a character to its key by range checks for letters and digits, then by two tables for the
 * rest. Anything unmatched, characters beyond ASCII included, ends as NoKey.
 */
#include "platform/window/keyscan.h"

#include <cstring>

namespace plat {

namespace {

constexpr std::uint16_t ShiftState = 0x100;
constexpr std::uint16_t NoKey = 0xFFFF;

// Punctuation of the US layout: the unshifted character, then the shifted one, per key.
struct PunctuationKey {
    std::uint8_t virtualKey;
    char plain;
    char shifted;
};

constexpr PunctuationKey PunctuationKeys[] = {
    {0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'},  {0xBD, '-', '_'},
    {0xBE, '.', '>'},  {0xBF, '/', '?'}, {0xC0, '`', '~'},  {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}, {0x20, ' ', '\0'},
};

// The shifted characters of the digit row, from '0' to '9'.
constexpr char ShiftedDigits[] = ")!@#$%^&*(";

} // namespace

// Letter and digit keys have their upper-case ASCII code as key code: 'a' gives 0x41 and 'A' gives
// 0x141.
std::uint16_t VkKeyScanA(char character) {
    if (character >= 'a' && character <= 'z')
        return static_cast<std::uint16_t>(character - 'a' + 'A');
    if (character >= 'A' && character <= 'Z')
        return static_cast<std::uint16_t>(ShiftState | character);
    if (character >= '0' && character <= '9')
        return static_cast<std::uint16_t>(character);
    // Must precede the searches: strchr would find the string's terminator, and the space entry
    // has '\0' as its shifted character.
    if (character == '\0')
        return NoKey;
    // The position in the string is the digit: '%' is at index 5, giving 0x100 | 0x35 = 0x135.
    if (const char* digit = std::strchr(ShiftedDigits, character))
        return static_cast<std::uint16_t>(ShiftState | ('0' + (digit - ShiftedDigits)));
    for (const PunctuationKey& key : PunctuationKeys) {
        if (key.plain == character)
            return key.virtualKey;
        if (key.shifted == character)
            return static_cast<std::uint16_t>(ShiftState | key.virtualKey);
    }
    return NoKey;
}

} // namespace plat

/*
 * Each conversion works on the text in place, byte for byte, through one shared loop that hands
 * every byte to a small mapping function. Two tables of 128 entries, indexed by the byte less 128,
 * hold the two directions between the DOS set and Windows-1252. The oldest form has no table of
 * its own: its control codes are first lifted into the DOS range and then take the ordinary way.
 */
#include "app/db/legacy/legacytext.h"

#include <array>
#include <cstdint>

namespace {

// Code page 437 bytes 128-255 in Windows-1252 (blank: no counterpart).
constexpr std::array<std::uint8_t, 128> kLegacyToWindows = {
    199, 252, 233, 226, 228, 224, 229, 231, 234, 235, 232, 239, 238, 236, 196, 197, 201, 230, 198,
    244, 246, 242, 251, 249, 255, 214, 220, 162, 163, 165, 32,  131, 225, 237, 243, 250, 241, 209,
    170, 186, 191, 32,  172, 189, 188, 161, 171, 187, 32,  32,  32,  32,  32,  32,  32,  32,  32,
    32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,
    32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,
    32,  32,  223, 32,  32,  32,  32,  181, 32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  177,
    32,  32,  32,  32,  247, 32,  176, 32,  183, 32,  32,  178, 32,  160,
};

// Windows-1252 bytes 128-255 in code page 437 (blank: no counterpart).
constexpr std::array<std::uint8_t, 128> kWindowsToLegacy = {
    32,  32,  32,  159, 32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,
    32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  255, 173, 155, 156, 32,  157,
    32,  32,  32,  32,  166, 174, 170, 32,  32,  32,  248, 241, 253, 32,  32,  230, 32,  250, 32,
    32,  167, 175, 172, 171, 32,  168, 32,  32,  32,  32,  142, 143, 146, 128, 32,  144, 32,  32,
    32,  32,  32,  32,  32,  165, 32,  32,  32,  32,  153, 32,  32,  32,  32,  32,  154, 32,  32,
    225, 133, 160, 131, 32,  132, 134, 145, 135, 138, 130, 136, 137, 141, 161, 140, 139, 32,  164,
    149, 162, 147, 32,  148, 246, 32,  151, 163, 150, 129, 32,  32,  152,
};

// The byte the older form uses for the z with caron, and that letter in Windows-1252.
constexpr unsigned char kLegacyZCaron = 4;
constexpr unsigned char kWindowsZCaron = 158;

// Byte 1 becomes 129, which the first table then turns into 252, the u with diaeresis of
// Windows-1252. Zero is left out because it ends the text.
std::uint8_t LegacyOldestFormByte(std::uint8_t byte) {
    return byte >= 1 && byte < 32 ? static_cast<std::uint8_t>(128 + byte) : byte;
}

// The length of the string never changes; bytes behind the first zero keep their old values.
template <typename Convert> void LegacyConvertUpToZero(std::string& text, Convert convert) {
    for (char& c : text) {
        if (c == '\0')
            return;
        c = static_cast<char>(convert(static_cast<std::uint8_t>(c)));
    }
}

} // namespace

void ConvertLegacyText(std::string& text) {
    LegacyConvertUpToZero(text, [](std::uint8_t byte) -> std::uint8_t {
        if (byte >= 128)
            return kLegacyToWindows[byte - 128u];
        return byte == kLegacyZCaron ? kWindowsZCaron : byte;
    });
}

void ConvertToLegacyText(std::string& text) {
    LegacyConvertUpToZero(text, [](std::uint8_t byte) -> std::uint8_t {
        return byte >= 128 ? kWindowsToLegacy[byte - 128u] : byte;
    });
}

// The order matters: lifting turns byte 4 into 132, an accented letter, before ConvertLegacyText
// could take it for the z with caron.
void ConvertOldestLegacyText(std::string& text) {
    LegacyConvertUpToZero(text, LegacyOldestFormByte);
    ConvertLegacyText(text);
}

/*
 * Classifies single bytes, searches, cuts and escapes strings, and converts database text between
 * three 8-bit character sets. The set conversions share one path: MapBytes replaces each byte in
 * place through a table, so a text keeps its length. The earliest set has no table of its own into
 * the Windows set and goes through the older one. Nothing marks a text as converted, so the caller
 * must know its set and convert it once. Bytes 161 and 191 are the two whose class can depend on
 * the system's code page.
 */
#include "app/core/texts/charclass.h"

#include "app/core/system/systeminfo.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

// Table entry that sits beside a byte mapping: (byte, replacement).
using BytePair = std::pair<std::uint8_t, std::uint8_t>;

// The older database character set into the Windows set: bytes 128 to 255, sixteen to a line.
constexpr std::array<std::uint8_t, 128> kOldToAnsi = {
    199, 252, 233, 226, 228, 224, 229, 231, 234, 235, 232, 239, 238, 236, 196, 197, 201, 230, 198,
    244, 246, 242, 251, 249, 255, 214, 220, 162, 163, 165, 32,  32,  225, 237, 243, 250, 241, 209,
    32,  218, 191, 32,  32,  189, 188, 161, 171, 187, 124, 162, 163, 164, 165, 166, 167, 188, 189,
    190, 32,  177, 178, 169, 247, 176, 179, 181, 173, 174, 175, 139, 155, 185, 134, 153, 133, 171,
    187, 171, 187, 131, 130, 132, 146, 148, 145, 172, 215, 135, 147, 149, 168, 222, 254, 170, 186,
    137, 184, 223, 193, 227, 194, 195, 200, 231, 202, 203, 204, 205, 247, 248, 207, 208, 240, 177,
    210, 211, 212, 245, 213, 216, 248, 217, 218, 219, 221, 253, 206, 255,
};

// The Windows set into the older database character set: bytes 128 to 255, sixteen to a line.
constexpr std::array<std::uint8_t, 128> kAnsiToOld = {
    32,  32,  208, 207, 209, 202, 200, 215, 32,  223, 83,  243, 79,  32,  32,  32,  32,  212, 210,
    216, 211, 217, 45,  45,  32,  201, 115, 242, 111, 32,  4,   89,  32,  173, 177, 178, 179, 180,
    181, 182, 218, 189, 221, 174, 213, 194, 195, 196, 191, 241, 188, 192, 32,  193, 20,  250, 224,
    199, 254, 175, 172, 171, 190, 168, 65,  226, 228, 229, 142, 143, 146, 128, 230, 144, 232, 233,
    234, 235, 254, 238, 239, 165, 242, 243, 244, 246, 153, 214, 247, 249, 250, 251, 154, 252, 219,
    225, 133, 160, 131, 227, 132, 134, 145, 231, 138, 130, 136, 137, 141, 161, 140, 139, 240, 164,
    149, 162, 147, 245, 148, 190, 248, 151, 163, 150, 129, 253, 220, 255,
};

// Figurine and annotation symbols of the older set into plain letters and signs:
// bytes 128 to 191, sixteen to a line.
constexpr std::array<std::uint8_t, 64> kFigurines = {
    32, 32, 32, 32, 32,  32, 32,  32, 32, 32, 83, 32, 79, 120, 43, 61, 32, 32, 32, 32, 32, 32,
    45, 45, 32, 32, 115, 32, 111, 32, 32, 89, 32, 33, 75, 81,  78, 66, 82, 80, 32, 32, 32, 32,
    32, 32, 32, 32, 32,  32, 32,  32, 39, 32, 80, 46, 44, 32,  32, 32, 32, 32, 32, 63,
};

// The bytes that the earliest character set writes differently from the older one; all
// others stay.
constexpr std::array<BytePair, 54> kEarlyToOldChanges = {{
    {8, 216},   {127, 202}, {158, 225}, {169, 188}, {170, 192}, {172, 178}, {176, 32},  {177, 32},
    {178, 32},  {179, 32},  {180, 32},  {181, 32},  {182, 32},  {183, 32},  {184, 32},  {185, 32},
    {186, 32},  {187, 32},  {188, 201}, {189, 186}, {190, 199}, {192, 32},  {193, 32},  {194, 221},
    {195, 218}, {196, 217}, {197, 219}, {198, 220}, {199, 215}, {200, 223}, {201, 179}, {202, 182},
    {203, 181}, {204, 180}, {205, 177}, {206, 187}, {207, 193}, {208, 189}, {209, 207}, {210, 208},
    {211, 209}, {212, 210}, {213, 211}, {214, 212}, {215, 213}, {216, 214}, {217, 194}, {218, 200},
    {219, 195}, {220, 196}, {221, 21},  {223, 190}, {246, 222}, {247, 176},
}};

// The PGN symbol codes that have a symbol character (all others give 0).
constexpr std::array<BytePair, 31> kSymbolCodes = {{
    {60, 254},  {92, 146},  {94, 215},  {124, 132}, {126, 145}, {129, 171}, {130, 187}, {162, 178},
    {163, 179}, {164, 181}, {165, 177}, {167, 169}, {176, 147}, {182, 137}, {191, 148}, {193, 134},
    {194, 135}, {196, 185}, {197, 133}, {200, 162}, {202, 163}, {203, 166}, {204, 165}, {205, 164},
    {206, 167}, {207, 172}, {211, 174}, {213, 247}, {236, 153}, {238, 131}, {239, 130},
}};

// A full table of 256 entries: every byte maps to `fallback` (or itself when `identity`),
// except the listed ones.
template <std::size_t N>
constexpr std::array<std::uint8_t, 256> ExpandTable(const std::array<BytePair, N>& changes,
                                                    bool identity) {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = identity ? static_cast<std::uint8_t>(i) : 0;
    // Runs after the fill, so a listed byte overrides its default; for a byte listed twice the
    // later pair would win. In kEarlyToOld byte 65 stays 65 and 8 becomes 216; in kSymbolFromCode
    // 60 gives 254 and the unlisted 61 gives 0.
    for (const BytePair& change : changes)
        table[change.first] = change.second;
    return table;
}

constexpr std::array<std::uint8_t, 256> kEarlyToOld = ExpandTable(kEarlyToOldChanges, true);
constexpr std::array<std::uint8_t, 256> kSymbolFromCode = ExpandTable(kSymbolCodes, false);

// Differences added to a byte to make it upper case: -32 for "a" to "z" and for the Latin-1
// lower-case letters 225 to 254 except the division sign 247.
constexpr std::array<std::int16_t, 256> MakeUpperDifferences() {
    std::array<std::int16_t, 256> table{};
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = -32;
    // 228 becomes 196 this way. 247 must be left out, because 247 - 32 is 215, the multiplication
    // sign.
    for (int c = 225; c <= 254; ++c)
        table[c] = c == 247 ? 0 : -32;
    return table;
}

constexpr std::array<std::int16_t, 256> kUpperDifferences = MakeUpperDifferences();

// The two bytes that are letters only in Central European code pages.
bool IsCentralEuropeanLetter(unsigned char c) {
    // The byte is compared first, so the system is asked about its code page for these two values
    // alone.
    return (c == 161 || c == 191) && SystemInfo::IsCentralEuropeanCodePage();
}

// Runs `map` over every byte of the zero-terminated text.
template <typename Map> void MapBytes(char* text, Map map) {
    // The cast to unsigned char matters: where char is signed, a byte from 0x80 up would otherwise
    // be negative and index outside a table. A map must not return 0 for a nonzero byte, since
    // that would cut the text short for later readers.
    for (; *text != '\0'; ++text)
        *text = static_cast<char>(map(static_cast<unsigned char>(*text)));
}

} // namespace

bool IsLetter(unsigned char c) {
    if (c >= 0x80)
        return (c != 161 && c != 191) || IsCentralEuropeanLetter(c);
    return IsAsciiLetter(c);
}

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(unsigned char c) {
    return IsLetter(c) || IsDigit(c);
}

bool IsHexDigit(unsigned char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsPrintable(unsigned char c) {
    return c >= 32;
}

bool IsNameChar(unsigned char c) {
    if (IsAsciiLetter(c) || IsDigit(c))
        return true;
    // The gaps at 215 and 247 keep out the multiplication and division signs, which IsLetter
    // accepts.
    if ((c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248)
        return true;
    if (c == ' ' || c == '-' || c == '.' || c == '_' || c == '@')
        return true;
    return c == 191 && SystemInfo::IsCentralEuropeanCodePage();
}

bool IsBlank(unsigned char c) {
    return (c >= 9 && c <= 13) || c == 32;
}

bool IsPunctuation(unsigned char c) {
    // "@" (64) is not in these ranges but "_" (95) is, so FindWord lets a word end at "_" and not
    // at "@".
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 63) || (c >= 91 && c <= 95);
}

unsigned char ToUpperChar(unsigned char c) {
    return static_cast<unsigned char>(c + kUpperDifferences[c]);
}

void EraseTrailingBlanks(SString& text) {
    text.EraseTrailingChars(' ');
}

int FindWord(const SString& text, const SString& word) {
    const unsigned at = text.Search(word);
    // An empty word counts as not found, whatever the search answers for it.
    if (at == StringNotFound || word.Len() == 0)
        return -1;
    const auto bounds = [](unsigned char c) { return IsBlank(c) || IsPunctuation(c); };
    // Testing for position 0 first keeps at - 1 from wrapping around. Looking for "cat" in "concat
    // cat" finds index 3, sees the "n" before it and answers -1, although a free-standing "cat"
    // follows.
    if (at > 0 && !bounds(static_cast<unsigned char>(text[at - 1])))
        return -1;
    const unsigned after = at + word.Len();
    if (after < text.Len() && !bounds(static_cast<unsigned char>(text[after])))
        return -1;
    return static_cast<int>(at);
}

SString CutAtLastChar(const SString& text, char c) {
    const unsigned at = text.SearchFromEnd(c);
    // This test precedes the one for position 0, so a text that is just "." comes back whole,
    // while ".x" gives an empty text. "a.b.c" is cut to "a.b", and "a.b." stays as it is.
    if (at == StringNotFound || at + 1 == text.Len())
        return text;
    if (at == 0)
        return SString();
    return text.Copy(0, at);
}

SString EscapeControlChars(const SString& text) {
    SString result;
    for (unsigned i = 0; i < text.Len(); ++i) {
        const char c = text[i];
        if (c == '\n')
            result += "\\n";
        else if (c == '\r')
            result += "\\r";
        else if (c == '\\')
            result += "\\\\";
        else
            result += c;
    }
    return result;
}

SString UnescapeControlChars(const SString& text) {
    SString result;
    for (unsigned i = 0; i < text.Len(); ++i) {
        const char c = text[i];
        // Past the end the zero byte stands in, which matches no escape, so a lone backslash at
        // the end is kept.
        const char next = i + 1 < text.Len() ? text[i + 1] : '\0';
        if (c == '\\' && (next == '\\' || next == 'n' || next == 'r')) {
            result += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
            // Skips the second character of the pair. Without this, the second of two backslashes
            // would be read again and could form an escape with the character after it.
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

void OldTextToAnsi(char* text) {
    MapBytes(text, [](unsigned char c) -> unsigned char {
        if (c >= 0x80)
            return kOldToAnsi[c - 0x80];
        // Byte 4 is the one value below 0x80 that changes; kAnsiToOld maps 0x9E back to 4.
        return c == 4 ? 0x9E : c;
    });
}

// Not an exact inverse of OldTextToAnsi, because several old bytes share one Windows byte: 155 and
// 177 both become 162, and 162 goes back to 177. Letters such as 129 survive the round trip
// through 252.
void AnsiToOldText(char* text) {
    MapBytes(text,
             [](unsigned char c) -> unsigned char { return c >= 0x80 ? kAnsiToOld[c - 0x80] : c; });
}

void EarlyTextToOld(char* text) {
    MapBytes(text, [](unsigned char c) -> unsigned char { return kEarlyToOld[c]; });
}

void EarlyTextToAnsi(char* text) {
    // The order matters, as the second table expects bytes of the older set. Early byte 158
    // becomes 225 and then 223; without the first step it would end as a blank.
    EarlyTextToOld(text);
    OldTextToAnsi(text);
}

// Must run before OldTextToAnsi, while the symbols still have their old bytes: 162 gives "K" here,
// but that conversion would already have turned it into 243, which this function leaves alone.
void FigurinesToLetters(char* text) {
    MapBytes(text, [](unsigned char c) -> unsigned char {
        return c >= 0x80 && c <= 0xBF ? kFigurines[c - 0x80] : c;
    });
}

unsigned char SymbolFromCode(unsigned char code) {
    // Any code is a valid index, as the table has 256 entries. Code 200 gives 162, which
    // FigurinesToLetters turns into "K". A result of 0 means no symbol and would end a
    // zero-terminated text if it were stored there.
    return kSymbolFromCode[code];
}

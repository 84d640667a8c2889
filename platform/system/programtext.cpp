/*
 * Reads the program's byte texts position by position: a position that begins a well-formed
 * multi-byte UTF-8 sequence yields that character, and any other byte is looked up in the ANSI
 * code page. Utf8SequenceLength makes this choice for the check and for both readers, and
 * SequencePoint then decodes a length whose bytes are known to lie inside the text. The readers
 * share one table of code-page characters, filled on first use. Utf16ToProgramText goes the other
 * way and settles on one encoding for the whole text, never a mix.
 */
#include "platform/system/programtext.h"

#include "platform/system/codepage.h"

#include <algorithm>
#include <array>

namespace plat {

namespace {

// The UTF-16 unit of every byte in the ANSI code page, made once from the code-page tables.
const std::array<char16_t, 256>& AnsiUnits() {
    static const std::array<char16_t, 256> units = [] {
        std::array<char16_t, 256> table{};
        for (unsigned b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            // Starts as the byte's own number, so a byte for which the conversion writes nothing
            // still has a defined unit.
            char16_t unit = static_cast<char16_t>(b);
            MultiByteToWideChar(CP_ACP, &byte, 1, &unit, 1);
            table[b] = unit;
        }
        return table;
    }();
    return units;
}

// The code point of the sequence of the length at the position (Utf8SequenceLength's answer).
char32_t SequencePoint(std::string_view text, std::size_t at, std::size_t length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The mask strips the length marker from the lead byte, and each following byte then adds six
    // bits. E2 82 AC gives 2, then 0x82, then 0x20AC, the euro sign.
    char32_t point = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < length; ++k)
        point = (point << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return point;
}

// Writes one to three bytes, which covers a single UTF-16 unit such as the code-page table holds;
// a point above 0xFFFF would need a fourth byte and must not be passed. 0xE9 becomes C3 A9.
void AppendUtf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

} // namespace

// The position must lie inside the text, as the lead byte is read without a check.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // C0 and C1 could begin only overlong forms, and F5 upwards only points past 0x10FFFF, so they
    // count as no lead byte, just like a continuation byte (80 to BF).
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // Must come before the loop, which reads up to length - 1 bytes after the lead: a sequence cut
    // off by the end of the text stops here.
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
            return 0;
    const char32_t point = SequencePoint(text, at, length);
    // E0 80 AF would decode to 0x2F, which fits in one byte, and is refused. Two-byte forms need
    // no test, since the lowest lead, C2, already gives 0x80.
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    // ED A0 80 decodes to the surrogate 0xD800, and F4 90 80 80 to 0x110000, one past the last
    // code point; both have valid lead and continuation bytes and are caught only here.
    const bool outside = (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF;
    return overlong || outside ? 0 : length;
}

// Steps over whole sequences, so a continuation byte is met as a start only when it is stray, and
// then fails. An empty text is well-formed.
bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::u16string ProgramTextToUtf16(std::string_view text) {
    const std::array<char16_t, 256>& ansi = AnsiUnits();
    std::u16string units;
    // Enough for any input: a single byte gives one unit, and even a four-byte sequence gives only
    // two.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 0 : Utf8SequenceLength(text, i);
        if (length == 0) {
            units.push_back(ansi[byte]);
            // Only one byte is passed over, so the rest of a broken sequence is tried afresh: a
            // cut E2 82 becomes two code-page characters.
            ++i;
            continue;
        }
        const char32_t point = SequencePoint(text, i, length);
        if (point >= 0x10000) {
            // A point beyond 16 bits is split into a surrogate pair of ten bits each. 0x1F600 less
            // 0x10000 is 0xF600, which gives D83D and DE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
        i += length;
    }
    return units;
}

std::string ProgramTextToUtf8(std::string_view text) {
    const std::array<char16_t, 256>& ansi = AnsiUnits();
    std::string out;
    // Only a starting size: a lone high byte grows to two or three bytes in UTF-8.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 0 : Utf8SequenceLength(text, i);
        if (length != 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // ASCII bytes take this way too.
            AppendUtf8(ansi[byte], out);
            ++i;
        }
    }
    return out;
}

std::string Utf16ToProgramText(std::u16string_view units) {
    if (units.empty())
        return {};
    const int length = static_cast<int>(units.size());
    // The ANSI code page stands in "?" for a character it lacks: a text with none of them, or
    // one that holds "?" itself, converts whole.
    std::string ansi(units.size(), '\0');
    const int written = WideCharToMultiByte(CP_ACP, units.data(), length, ansi.data(), length);
    ansi.resize(static_cast<std::size_t>(std::max(written, 0)));
    const auto questions = [](auto begin, auto end) { return std::count(begin, end, '?'); };
    // A character replaced by "?" raises the count in the bytes above that in the units: "?"
    // followed by one the code page lacks gives two against one, and the text goes on to UTF-8.
    if (questions(ansi.begin(), ansi.end()) == questions(units.begin(), units.end()))
        return ansi;
    // With no output buffer the call only measures, so that the string can be made to size before
    // the real conversion.
    const int needed = WideCharToMultiByte(CP_UTF8, units.data(), length, nullptr, 0);
    std::string utf8(static_cast<std::size_t>(std::max(needed, 0)), '\0');
    if (needed > 0)
        WideCharToMultiByte(CP_UTF8, units.data(), length, utf8.data(), needed);
    return utf8;
}

} // namespace plat

#include "app/pgn/pgntextencoding.h"

#include "platform/system/codepage.h"
#include "platform/system/programtext.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Bytes kept back at a piece's end, where a UTF-8 sequence or a letter's neighbour may go on.
constexpr std::size_t kCarry = 4;
// The code pages the texts are decoded with.
constexpr unsigned kDosCodePage = 437;
constexpr unsigned kAnsiCodePage = 1252;
// The piece a file is weighed in.
constexpr std::size_t kGuessPieceBytes = std::size_t{1} << 20;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Letters of code page 437: 0x80-0x9A (Ç to Ü) and 0xA0-0xA5 (á to Ñ).
bool IsDosLetter(unsigned char b) {
    return (b >= 0x80 && b <= 0x9A) || (b >= 0xA0 && b <= 0xA5);
}

// Letters of Windows-1252: 0xC0-0xFF but × and ÷, and Š, Œ, Ž, š, œ, ž, Ÿ.
bool IsAnsiLetter(unsigned char b) {
    return (b >= 0xC0 && b != 0xD7 && b != 0xF7) || b == 0x8A || b == 0x8C || b == 0x8E ||
           b == 0x9A || b == 0x9C || b == 0x9E || b == 0x9F;
}

bool IsUnassignedInAnsi(unsigned char b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// The position of the first byte above 127 from `from`, or the text's size; eight bytes at a
// time, as most of a PGN file is ASCII.
std::size_t NextHighByte(std::string_view bytes, std::size_t from) {
    std::size_t at = from;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        if ((word & 0x8080808080808080ull) != 0)
            break;
    }
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    return at;
}

// The UTF-16 unit of every byte of a single-byte code page.
std::array<char16_t, 256> CodePageUnits(unsigned codePage) {
    std::array<char16_t, 256> units{};
    for (unsigned b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        char16_t unit = static_cast<char16_t>(b);
        plat::MultiByteToWideChar(codePage, &byte, 1, &unit, 1);
        units[b] = unit;
    }
    return units;
}

const std::array<char16_t, 256>& UnitsOf(PgnEncoding encoding) {
    static const std::array<char16_t, 256> dos = CodePageUnits(kDosCodePage);
    static const std::array<char16_t, 256> ansi = CodePageUnits(kAnsiCodePage);
    static const std::array<char16_t, 256> latin1 = [] {
        std::array<char16_t, 256> units{};
        for (unsigned b = 0; b < 256; ++b)
            units[b] = static_cast<char16_t>(b);
        return units;
    }();
    return encoding == PgnEncoding::kDosCodePage437 ? dos
           : encoding == PgnEncoding::kWindows1252  ? ansi
                                                    : latin1;
}

void AppendUtf8(char16_t unit, std::string& out) {
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

} // namespace

std::size_t PgnEncodingGuess::Weigh(std::string_view text, std::size_t begin, std::size_t end) {
    std::size_t at = NextHighByte(text, begin);
    for (; at < end; at = NextHighByte(text, at)) {
        const std::size_t length = plat::Utf8SequenceLength(text, at);
        if (length > 1) {
            at += length;
            continue;
        }
        AddHighByte(text, at);
        ++at;
    }
    return std::max(at, end);
}

void PgnEncodingGuess::Add(std::string_view piece) {
    if (head.size() < kByteOrderMark.size()) {
        head.append(piece.substr(0, kByteOrderMark.size() - head.size()));
        byteOrderMark = head == kByteOrderMark;
    }
    if (piece.empty())
        return;
    // A byte is weighed only once the bytes beside it are there (a sequence it begins, the
    // letters around it), so that the weighing is the same wherever a piece ends: the last
    // bytes of a piece wait for the next one. The bytes carried are weighed with the head of
    // this piece; the rest of the piece where it lies.
    std::string joined = std::move(carry);
    const std::size_t carried = joined.size();
    const std::size_t headLength = std::min(piece.size(), 4 * kCarry);
    joined.append(piece.substr(0, headLength));
    const std::size_t joinedLimit = joined.size() > kCarry ? joined.size() - kCarry : 0;
    std::size_t resume = std::min(
        carryContext < joinedLimit ? Weigh(joined, carryContext, joinedLimit) : carryContext,
        joined.size());
    if (headLength < piece.size()) {
        // On in the piece: its bytes before the resume point are weighed, the one before it is
        // there as a neighbour.
        const std::size_t from = resume - carried;
        const std::size_t limit = piece.size() - kCarry;
        const std::size_t at =
            std::min(from < limit ? Weigh(piece, from, limit) : from, piece.size());
        const std::size_t keep = at > 0 ? at - 1 : 0;
        carry.assign(piece.substr(keep));
        carryContext = at - keep;
        return;
    }
    // The whole piece was in the head.
    const std::size_t keep = resume > 0 ? resume - 1 : 0;
    carry.assign(joined, keep);
    carryContext = resume - keep;
}

void PgnEncodingGuess::Finish() {
    Weigh(carry, carryContext, carry.size());
    carry.clear();
    carryContext = 0;
}

void PgnEncodingGuess::AddHighByte(std::string_view bytes, std::size_t at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    ++notUtf8;
    if (byte >= 0x80 && byte <= 0x9F)
        ++c1Bytes;
    if (IsUnassignedInAnsi(byte))
        ++unassigned;
    const bool between = at > 0 && IsAsciiLetter(bytes[at - 1]) &&
                         (at + 1 >= bytes.size() || IsAsciiLetter(bytes[at + 1]) ||
                          bytes[at + 1] == ' ' || bytes[at + 1] == '"');
    if (!between)
        return;
    if (IsDosLetter(byte))
        ++dosLetters;
    if (IsAnsiLetter(byte))
        ++ansiLetters;
}

PgnEncoding PgnEncodingGuess::Result() const {
    if (byteOrderMark || notUtf8 == 0)
        return PgnEncoding::kUtf8;
    if (unassigned > 0 || dosLetters > ansiLetters)
        return PgnEncoding::kDosCodePage437;
    return c1Bytes > 0 ? PgnEncoding::kWindows1252 : PgnEncoding::kLatin1;
}

PgnEncoding GuessPgnEncoding(std::string_view bytes) {
    PgnEncodingGuess guess;
    guess.Add(bytes);
    guess.Finish();
    return guess.Result();
}

PgnEncoding GuessPgnFileEncoding(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    PgnEncodingGuess guess;
    std::string piece(kGuessPieceBytes, '\0');
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0)
            break;
        guess.Add(std::string_view(piece.data(), got));
    }
    guess.Finish();
    return guess.Result();
}

const char* PgnEncodingName(PgnEncoding encoding) {
    switch (encoding) {
    case PgnEncoding::kUtf8:
        return "UTF-8";
    case PgnEncoding::kWindows1252:
        return "Windows-1252";
    case PgnEncoding::kLatin1:
        return "Latin-1 (ISO 8859-1)";
    case PgnEncoding::kDosCodePage437:
        return "DOS code page 437 (CP437)";
    }
    return "";
}

bool PgnIsUtf8(std::string_view text) {
    for (std::size_t at = NextHighByte(text, 0); at < text.size(); at = NextHighByte(text, at)) {
        const std::size_t length = plat::Utf8SequenceLength(text, at);
        if (length < 2)
            return false;
        at += length;
    }
    return true;
}

std::string_view PgnProgramText(PgnEncoding encoding, std::string_view text, std::string& room) {
    // A value written in UTF-8 is read as such in any file: files joined from several sources
    // hold values of both kinds.
    if (encoding == PgnEncoding::kUtf8 || PgnIsUtf8(text))
        return text;
    const std::array<char16_t, 256>& units = UnitsOf(encoding);
    bool latin1 = true;
    for (const char c : text) {
        const char16_t unit = units[static_cast<unsigned char>(c)];
        if (unit >= 0x80 && (unit < 0xA0 || unit > 0xFF))
            latin1 = false;
    }
    room.clear();
    if (latin1) {
        for (const char c : text)
            room += static_cast<char>(units[static_cast<unsigned char>(c)]);
    } else {
        for (const char c : text)
            AppendUtf8(units[static_cast<unsigned char>(c)], room);
    }
    return room;
}

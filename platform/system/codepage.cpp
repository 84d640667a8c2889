/*
 * Converts between 8-bit and wide text by way of a string of Unicode code points: the input is
 * decoded into points, the points are encoded for the target, and Deliver hands over the result or
 * its size. UTF-8 is computed directly, while other code pages go through a pair of lookup tables.
 * These tables are built on demand and kept in a cache that all threads share under a mutex.
 */
#include "platform/system/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

namespace {

constexpr char32_t ReplacementChar = 0xFFFD;
constexpr unsigned AnsiCodePage = 1252;
constexpr unsigned OemCodePage = 437;
constexpr unsigned MacCodePage = 10000;

// One single-byte code page: each byte's code point and the way back.
struct SingleByteTable {
    // Holds U+FFFD for a byte without a character; encode then has no entry for that byte.
    std::array<char32_t, 256> decode{};
    std::unordered_map<char32_t, unsigned char> encode;
};

// Replaces the symbolic values by real page numbers before the UTF-8 test and the table lookup, so
// that 0, 3 and 1252 share one cached table. Other numbers pass unchanged.
unsigned ResolveCodePage(unsigned codePage) {
    switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP:
        return AnsiCodePage;
    case CP_OEMCP:
        return OemCodePage;
    case CP_MACCP:
        return MacCodePage;
    default:
        return codePage;
    }
}

std::string IconvName(unsigned codePage) {
    return codePage == MacCodePage ? "MACINTOSH" : "CP" + std::to_string(codePage);
}

// The code point of one byte in the converter's code page, or U+FFFD.
char32_t DecodeByte(iconv_t cd, unsigned char byte) {
    char in = static_cast<char>(byte);
    char32_t out = 0;
    char* inPtr = &in;
    std::size_t inLeft = 1;
    char* outPtr = reinterpret_cast<char*>(&out);
    std::size_t outLeft = sizeof out;
    // Puts the converter back into its initial state, so that nothing left by an earlier byte
    // affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A byte counts only when it fills all four output bytes, that is, gives exactly one code
    // point. The lead byte of a multi-byte page is incomplete by itself and ends as U+FFFD.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        outLeft != 0)
        return ReplacementChar;
    return out;
}

// The upper half of the ANSI code page (Windows-1252) from 0x80 to 0x9F; from 0xA0 on it is
// Latin-1. The program converts with it all the time, and built in it spares the start the
// loading of the system's converter module. The holes (0 here) pass as the C1 controls, as
// they do for the converted tables.
constexpr std::array<char16_t, 32> kAnsiHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::unique_ptr<SingleByteTable> AnsiTable() {
    auto table = std::make_unique<SingleByteTable>();
    for (unsigned b = 0; b < 256; ++b) {
        // Byte 0x80 takes entry 0, U+20AC; 0x81 meets a hole and stays U+0081; 0xE9 lies outside
        // the range and stands for itself.
        const char32_t high = b >= 0x80 && b < 0xA0 ? kAnsiHigh[b - 0x80] : 0;
        const char32_t cp = high != 0 ? high : b;
        table->decode[b] = cp;
        table->encode.emplace(cp, static_cast<unsigned char>(b));
    }
    return table;
}

std::unique_ptr<SingleByteTable> BuildTable(unsigned codePage) {
    if (codePage == AnsiCodePage)
        return AnsiTable();
    // Naming the byte order keeps iconv from writing a byte-order mark, which would take the place
    // of the one code point DecodeByte has room for.
    iconv_t cd = iconv_open("UTF-32LE", IconvName(codePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    auto table = std::make_unique<SingleByteTable>();
    for (unsigned b = 0; b < 256; ++b) {
        // The lower half is taken as ASCII without asking the converter.
        char32_t cp = b < 128 ? b : DecodeByte(cd, static_cast<unsigned char>(b));
        if (cp == ReplacementChar && b < 0xA0)
            cp = b; // unassigned bytes 0x80-0x9F pass as the C1 controls, so that they round-trip
        table->decode[b] = cp;
        // U+FFFD stays out of the way back, or it would encode to some undecodable byte instead of
        // "?". When two bytes share a code point, emplace keeps the first, so the lower byte wins.
        if (cp != ReplacementChar)
            table->encode.emplace(cp, static_cast<unsigned char>(b));
    }
    iconv_close(cd);
    return table;
}

// The table of a single-byte code page, built on first use; null when unknown.
const SingleByteTable* TableFor(unsigned codePage) {
    static std::mutex mutex;
    static std::map<unsigned, std::unique_ptr<SingleByteTable>> tables;
    // The lock covers the building too, so two threads cannot build the same table twice. Callers
    // read the table after the lock is released, which works because an entry is neither changed
    // nor removed once it is in the map.
    std::lock_guard<std::mutex> guard(mutex);
    auto it = tables.find(codePage);
    // A failed build is stored as null as well, so an unknown page is tried only once.
    if (it == tables.end())
        it = tables.emplace(codePage, BuildTable(codePage)).first;
    return it->second.get();
}

// Appends one point for each well-formed sequence and U+FFFD for each byte that does not begin
// one. For E2 82 AC the lead byte gives 0x2, and the next two bytes shift in six bits each: 0x82,
// then 0x20AC.
void DecodeUtf8(const unsigned char* p, std::size_t n, std::u32string& out) {
    std::size_t i = 0;
    while (i < n) {
        unsigned char b = p[i];
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot begin a sequence.
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        char32_t cp = extra == 0   ? b
                      : extra == 1 ? (b & 0x1F)
                      : extra == 2 ? (b & 0x0F)
                                   : (b & 0x07);
        // A sequence cut off by the end of the input fails here, before the loop could read past
        // it.
        bool ok = extra >= 0 && i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // Testing ok first keeps an extra of -1 from being used as an index. The minimum refuses
        // overlong forms: C0 80 gives 0, which is below 0x80.
        if (ok && (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        out.push_back(ok ? cp : ReplacementChar);
        // After a failure only one byte is skipped, so a good character behind it survives: E2 82
        // 41 gives U+FFFD, U+FFFD, "A".
        i += ok ? extra + 1 : 1;
    }
}

// Splits the point into groups of six bits, lowest last: U+20AC becomes E2 82 AC. Values above
// 0x10FFFF are not tested here; both WideCharToMultiByte forms rule them out beforehand.
void EncodeUtf8(char32_t cp, std::string& out) {
    if (cp >= 0xD800 && cp <= 0xDFFF)
        cp = ReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes bytes into code points; false for an unknown code page.
bool Decode(unsigned codePage, const char* text, std::size_t n, std::u32string& out) {
    codePage = ResolveCodePage(codePage);
    auto bytes = reinterpret_cast<const unsigned char*>(text);
    if (codePage == CP_UTF8) {
        DecodeUtf8(bytes, n, out);
        return true;
    }
    const SingleByteTable* table = TableFor(codePage);
    if (!table)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(table->decode[bytes[i]]);
    return true;
}

// Encodes code points into bytes; false for an unknown code page.
bool Encode(unsigned codePage, const std::u32string& points, std::string& out) {
    codePage = ResolveCodePage(codePage);
    if (codePage == CP_UTF8) {
        for (char32_t cp : points)
            EncodeUtf8(cp, out);
        return true;
    }
    const SingleByteTable* table = TableFor(codePage);
    if (!table)
        return false;
    for (char32_t cp : points) {
        auto it = table->encode.find(cp);
        out.push_back(it != table->encode.end() ? static_cast<char>(it->second) : '?');
    }
    return true;
}

// UTF-16 units to code points; a lone surrogate becomes U+FFFD.
void Utf16ToPoints(const char16_t* wide, std::size_t n, std::u32string& out) {
    for (std::size_t i = 0; i < n; ++i) {
        char32_t u = wide[i];
        // The next unit is looked at only when there is one, so a high surrogate at the very end
        // counts as lone.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            out.push_back(0x10000 + ((u - 0xD800) << 10) + (wide[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(u >= 0xD800 && u <= 0xDFFF ? ReplacementChar : u);
        }
    }
}

void PointsToUtf16(const std::u32string& points, std::u16string& out) {
    for (char32_t cp : points) {
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // The reverse of the pairing above: 0x1F600 less 0x10000 is 0xF600, whose upper bits
            // 0x3D give D83D and lower ten bits 0x200 give DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(cp > 0x10FFFF ? static_cast<char16_t>(ReplacementChar)
                                        : static_cast<char16_t>(cp));
        }
    }
}

// Any negative length means zero-terminated text here; callers have already refused null, 0 and
// values below -1. "abc" with -1 counts as 4.
template <typename Unit> std::size_t MeasureInput(const Unit* text, int length) {
    if (length >= 0)
        return static_cast<std::size_t>(length);
    std::size_t n = 0;
    while (text[n])
        ++n;
    return n + 1; // the terminating zero is converted too
}

// Copies a result into the caller's room by the Win32 rules.
template <typename Unit>
int Deliver(const std::basic_string<Unit>& result, Unit* out, int outCount) {
    // A size query is answered before the pointer is looked at, so it may be null.
    if (outCount == 0)
        return static_cast<int>(result.size());
    // A result is delivered whole or not at all: 4 units for a room of 3 give 0 and leave the room
    // untouched. No terminating zero is added; there is one only if the input's own was converted.
    if (!out || outCount < 0 || result.size() > static_cast<std::size_t>(outCount))
        return 0;
    std::copy(result.begin(), result.end(), out);
    return static_cast<int>(result.size());
}

bool DecodeInput(unsigned codePage, const char* text, int length, std::u32string& points) {
    if (!text || length == 0 || length < -1)
        return false;
    return Decode(codePage, text, MeasureInput(text, length), points);
}

} // namespace

unsigned GetACP() {
    return AnsiCodePage;
}

// A size query runs the full conversion too, so its count is exactly what a second call with the
// same input writes.
int MultiByteToWideChar(unsigned codePage, const char* text, int length, char16_t* wide,
                        int wideCount) {
    std::u32string points;
    if (!DecodeInput(codePage, text, length, points))
        return 0;
    std::u16string units;
    PointsToUtf16(points, units);
    return Deliver(units, wide, wideCount);
}

int MultiByteToWideChar(unsigned codePage, const char* text, int length, wchar_t* wide,
                        int wideCount) {
    std::u32string points;
    if (!DecodeInput(codePage, text, length, points))
        return 0;
    // Points are copied one to one, so U+1F600 counts as 1 here but as 2 in the UTF-16 form.
    return Deliver(std::wstring(points.begin(), points.end()), wide, wideCount);
}

int WideCharToMultiByte(unsigned codePage, const char16_t* wide, int length, char* text,
                        int textCount) {
    if (!wide || length == 0 || length < -1)
        return 0;
    std::u32string points;
    Utf16ToPoints(wide, MeasureInput(wide, length), points);
    std::string bytes;
    if (!Encode(codePage, points, bytes))
        return 0;
    return Deliver(bytes, text, textCount);
}

int WideCharToMultiByte(unsigned codePage, const wchar_t* wide, int length, char* text,
                        int textCount) {
    if (!wide || length == 0 || length < -1)
        return 0;
    std::size_t n = MeasureInput(wide, length);
    std::u32string points;
    for (std::size_t i = 0; i < n; ++i) {
        auto cp = static_cast<char32_t>(wide[i]);
        // Surrogates are not paired in this form: two halves become two U+FFFD. A negative wchar_t
        // turns into a huge unsigned value and is caught by the upper bound.
        points.push_back(cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? ReplacementChar : cp);
    }
    std::string bytes;
    if (!Encode(codePage, points, bytes))
        return 0;
    return Deliver(bytes, text, textCount);
}

} // namespace plat

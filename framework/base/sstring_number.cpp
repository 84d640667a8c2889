// SString: numbers in both directions and printf-style formatting.
#include "framework/base/sstring.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <string>

static_assert(sizeof(unsigned long) == sizeof(unsigned long long),
              "ImpUNToA writes every 64-bit magnitude");

namespace {

// Room of the digit buffer that ImpUNToA fills from its end.
constexpr int DigitRoom = 32;
// The longest text SString(double) makes.
constexpr std::size_t DoubleMaxLength = 31;

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The C library's decimal parse: leading white space, an optional sign, decimal digits;
// 0 when there are none. A value out of [min, max] gives the nearer bound.
long long ParseSigned(const char* text, long long min, long long max) {
    while (IsBlank(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    const unsigned long long limit = negative ? static_cast<unsigned long long>(-(min + 1)) + 1
                                              : static_cast<unsigned long long>(max);
    unsigned long long magnitude = 0;
    for (; IsDigit(*text); ++text) {
        const unsigned digit = static_cast<unsigned>(*text - '0');
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!negative)
        return static_cast<long long>(magnitude);
    return magnitude == limit ? min : -static_cast<long long>(magnitude);
}

// The power of ten of the first significant digit of a decimal number text; decides whether a
// number too large or too small for a double is an overflow (> 0) or an underflow.
long long DecimalMagnitude(const char* text) {
    while (*text == '0')
        ++text;
    long long magnitude = 0;
    const char* digits = text;
    while (IsDigit(*text))
        ++text;
    if (text != digits) {
        magnitude = text - digits - 1;
    } else if (*text == '.') {
        ++text;
        const char* zeros = text;
        while (*text == '0')
            ++text;
        magnitude = -(text - zeros) - 1;
    }
    while (IsDigit(*text) || *text == '.')
        ++text;
    if (*text == 'e' || *text == 'E')
        magnitude += ParseSigned(text + 1, -1000000000, 1000000000);
    return magnitude;
}

// The C library's atof with the decimal point "." whatever the process locale.
double ParseDouble(const char* text) {
    while (IsBlank(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (*text == '-' || *text == '+')
        return 0.0;
    const char* end = text + std::char_traits<char>::length(text);
    double value = 0.0;
    const auto [stop, error] = std::from_chars(text, end, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        value = DecimalMagnitude(text) > 0 ? HUGE_VAL : 0.0;
    else if (error != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

// The run of decimal digits at the very start of the text, modulo 2^32.
std::uint32_t LeadingDigits(const char* text) {
    std::uint32_t value = 0;
    for (; IsDigit(*text); ++text)
        value = value * 10 + static_cast<std::uint32_t>(*text - '0');
    return value;
}

unsigned long long Magnitude(long long value) {
    return value < 0 ? 0ull - static_cast<unsigned long long>(value)
                     : static_cast<unsigned long long>(value);
}

} // namespace

int ImpUNToA(unsigned long value, char*& cursor) {
    char* end = cursor + DigitRoom - 1;
    *end = 0;
    char* first = end;
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    cursor = first;
    return static_cast<int>(end - first);
}

// ---- Numbers to text -------------------------------------------------------------------

void SString::InitNumber(unsigned long long magnitude, bool negative) {
    char digits[DigitRoom + 1];
    char* cursor = digits + 1;
    const int count = ImpUNToA(static_cast<unsigned long>(magnitude), cursor);
    if (negative)
        *--cursor = '-';
    InitStringRes(cursor, static_cast<unsigned>(count + (negative ? 1 : 0)));
}

SString::SString(int value, int width) : buffer(&EmptyBuffer), lock(0) {
    char digits[DigitRoom];
    char* cursor = digits;
    const int count = ImpUNToA(static_cast<unsigned long>(Magnitude(value)), cursor);
    const int sign = value < 0 ? 1 : 0;
    // Zeros go between the sign and the digits, so that the text has `width` characters.
    const int zeros =
        std::max(0, std::min(width, static_cast<int>(StringMaxLength)) - count - sign);
    std::string text(static_cast<std::size_t>(sign), '-');
    text.append(static_cast<std::size_t>(zeros), '0');
    text.append(cursor, static_cast<std::size_t>(count));
    InitStringRes(text.data(), static_cast<unsigned>(text.size()));
}

SString::SString(short value) : buffer(&EmptyBuffer), lock(0) {
    InitNumber(Magnitude(value), value < 0);
}

SString::SString(long value) : buffer(&EmptyBuffer), lock(0) {
    InitNumber(Magnitude(value), value < 0);
}

SString::SString(unsigned int value) : buffer(&EmptyBuffer), lock(0) {
    InitNumber(value, false);
}

SString::SString(unsigned long value) : buffer(&EmptyBuffer), lock(0) {
    InitNumber(value, false);
}

SString::SString(unsigned char value) : buffer(&EmptyBuffer), lock(0) {
    InitNumber(value, false);
}

SString::SString(long long value) : buffer(&EmptyBuffer), lock(0) {
    InitNumber(Magnitude(value), value < 0);
}

SString::SString(unsigned long long value) : buffer(&EmptyBuffer), lock(0) {
    InitNumber(value, false);
}

SString::SString(double value) : buffer(&EmptyBuffer), lock(0) {
    // The "%f" form, written without the process locale so the point stays ".". A value
    // whose "%f" form would not fit takes the exponent form ("%e") rather than losing digits.
    char text[400];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc() || static_cast<std::size_t>(result.ptr - text) > DoubleMaxLength)
        result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 6);
    InitStringRes(text, static_cast<unsigned>(result.ptr - text));
}

SString& SString::operator+=(int value) {
    return *this += SString(value, 0);
}

SString& SString::operator+=(unsigned int value) {
    return *this += SString(value);
}

SString& SString::operator+=(short value) {
    return *this += SString(value);
}

SString& SString::operator+=(long value) {
    return *this += SString(value);
}

SString& SString::operator+=(unsigned long value) {
    return *this += SString(value);
}

SString& SString::operator+=(unsigned char value) {
    return *this += SString(value);
}

// ---- Numbers from text -----------------------------------------------------------------

SString::operator int() const {
    const SString text(*this);
    return static_cast<int>(ParseSigned(text.GetStr(), std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

SString::operator short() const {
    return static_cast<short>(static_cast<int>(*this));
}

SString::operator unsigned char() const {
    return static_cast<unsigned char>(static_cast<int>(*this));
}

SString::operator long() const {
    const SString text(*this);
    return static_cast<long>(ParseSigned(text.GetStr(), std::numeric_limits<long>::min(),
                                         std::numeric_limits<long>::max()));
}

SString::operator long long() const {
    const SString text(*this);
    return ParseSigned(text.GetStr(), std::numeric_limits<long long>::min(),
                       std::numeric_limits<long long>::max());
}

SString::operator double() const {
    const SString text(*this);
    return ParseDouble(text.GetStr());
}

SString::operator unsigned int() const {
    const SString text(*this);
    return LeadingDigits(text.GetStr());
}

SString::operator unsigned long() const {
    const SString text(*this);
    return LeadingDigits(text.GetStr());
}

// ---- Formatting ------------------------------------------------------------------------

SString& SString::Format(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list measure;
    va_copy(measure, args);
    const int needed = format ? std::vsnprintf(nullptr, 0, format, measure) : 0;
    va_end(measure);
    // The arguments may point into this text, so the result is made apart and then assigned.
    std::string result;
    if (needed > 0) {
        const std::size_t kept =
            std::min(static_cast<std::size_t>(needed), std::size_t{StringMaxLength});
        result.resize(kept + 1);
        std::vsnprintf(result.data(), result.size(), format, args);
        result.resize(kept);
    }
    va_end(args);
    HandleLock guard(*this);
    InitStringRes(result.data(), static_cast<unsigned>(result.size()));
    return *this;
}

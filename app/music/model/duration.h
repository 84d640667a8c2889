#pragma once
// Duration: the music model's exact fraction of two signed 32-bit terms; the whole note is 1.
#include <cstdint>

class DataBuffer;
class SString;

namespace MU {

class Timing;

// An exact length, offset or time ratio. There is no normal form: a value keeps the terms it
// was built with, and only the operations documented as reduced bring a result to lowest
// terms. Every comparison goes through the quotient, so 1/2 equals 2/4. Products and sums
// wrap in 32-bit arithmetic, as callers keep their terms small.
class Duration {
public:
    // Zero, as 0/1.
    Duration() = default;
    // Stores both terms unchanged, without any check.
    Duration(std::int32_t numerator, std::int32_t denominator)
        : numerator(numerator), denominator(denominator) {}

    // Sets the value from a text "n/d" or "n" (the integers read as atoi does); a zero or
    // unreadable denominator gives 0/1. Nothing is reduced.
    void FromText(const SString& text);
    // "n/d" with the terms as they are, each with its own minus sign: 2/4, 1/-2.
    SString ToText() const;

    // This becomes the sum, reduced; answers a copy of the new value.
    Duration operator+=(const Duration& other);
    // This becomes the difference, reduced; answers a copy.
    Duration operator-=(const Duration& other);
    // This becomes the product, reduced; answers a copy.
    Duration operator*=(const Duration& other);
    // The sum, reduced.
    Duration operator+(const Duration& other) const;
    // The difference, reduced.
    Duration operator-(const Duration& other) const;
    // The product, reduced.
    Duration operator*(const Duration& other) const;
    // This plus n/1, reduced.
    Duration operator+(std::int32_t n) const;
    // The numerator times n, not reduced; answers a copy.
    Duration operator*=(std::int32_t n);
    // (a·d)/(b·c), both terms negated when that denominator is negative; not reduced.
    Duration operator/(const Duration& other) const;
    // a/(b·n), not reduced.
    Duration operator/(std::int32_t n) const;

    // Brings the value to lowest terms in place (the minus sign may end on either term) and
    // answers a copy. A value with a zero denominator is refused and stays as it is.
    Duration Reduce();
    // Splits the value into a whole number (truncated towards zero) and the remainder over the
    // same denominator; true when the whole number is not 0. A zero denominator gives 0 and
    // the value itself.
    bool SplitWhole(std::int32_t& whole, Duration& remainder) const;
    // The smallest whole number not below the value, over 1; a zero denominator leaves the
    // value as it is.
    void RoundUp();
    // The quotient in double precision (not a number for 0/0).
    double Quotient() const { return static_cast<double>(numerator) / denominator; }

    // The length in whole milliseconds under a timing, rounded half up.
    std::int32_t ToMilliseconds(const Timing& timing) const;

    // Writes the record of a format version: up to 12 two 4-byte terms; from 13 two bytes,
    // the value reduced in place first when a term is above 127.
    void Write(DataBuffer& buffer, std::int32_t version);
    // Reads the record of a format version (the byte form sign-extended); always succeeds.
    void Read(DataBuffer& buffer, std::int32_t version);

    // Comparisons of the quotients in IEEE double precision: a value of 0/0 is unequal to
    // everything, and every other relation with it is false.
    bool operator<(const Duration& other) const { return Quotient() < other.Quotient(); }
    bool operator>(const Duration& other) const { return Quotient() > other.Quotient(); }
    bool operator<=(const Duration& other) const { return Quotient() <= other.Quotient(); }
    bool operator>=(const Duration& other) const { return Quotient() >= other.Quotient(); }
    bool operator==(const Duration& other) const { return Quotient() == other.Quotient(); }
    bool operator!=(const Duration& other) const { return Quotient() != other.Quotient(); }
    bool operator>(std::int32_t n) const { return Quotient() > n; }
    bool operator==(std::int32_t n) const { return Quotient() == n; }
    bool operator!=(std::int32_t n) const { return Quotient() != n; }
    bool operator==(double x) const { return Quotient() == x; }
    bool operator>=(double x) const { return Quotient() >= x; }
    bool operator<=(double x) const { return Quotient() <= x; }

    std::int32_t numerator = 0;
    std::int32_t denominator = 1;
};

// The greatest common divisor as Reduce takes it: Euclid's remainders truncated towards zero,
// so the sign follows the terms, and Gcd(x, 0) is x.
std::int32_t Gcd(std::int32_t x, std::int32_t y);

} // namespace MU

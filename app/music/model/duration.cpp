/*
 * Does the fraction arithmetic behind the model's lengths and positions, along with their text and
 * binary forms. Sums, differences and products cross-multiply in wrapping 32-bit arithmetic and
 * then pass through Reduce, which relies on Gcd; division and scaling by an integer leave their
 * terms unreduced. The compound operators with a Duration operand go through the plain ones, so
 * they share the same wrapping and reduction. A zero denominator can come from division or from
 * Read, which is why Reduce, SplitWhole and RoundUp test for it first.
 */
#include "app/music/model/duration.h"

#include "app/core/data/databuffer.h"
#include "app/music/model/arithmetic.h"
#include "app/music/model/timing.h"
#include "framework/base/sstring.h"

#include <cmath>
#include <cstdlib>

namespace MU {

void Duration::FromText(const SString& text) {
    // Only exactly two tokens count as a fraction; "1/2/3" has three, so it is read as one integer
    // and gives 1/1.
    if (text.GetTokenCount('/') == 2) {
        numerator = static_cast<int>(text.GetToken(0, '/'));
        denominator = static_cast<int>(text.GetToken(1, '/'));
    } else {
        numerator = static_cast<int>(text);
        denominator = 1;
    }
    if (denominator == 0) {
        numerator = 0;
        denominator = 1;
    }
}

SString Duration::ToText() const {
    SString text(static_cast<int>(numerator), 0);
    text += "/";
    text += SString(static_cast<int>(denominator), 0);
    return text;
}

Duration Duration::operator+=(const Duration& other) {
    *this = *this + other;
    return *this;
}

Duration Duration::operator-=(const Duration& other) {
    *this = *this - other;
    return *this;
}

Duration Duration::operator*=(const Duration& other) {
    *this = *this * other;
    return *this;
}

Duration Duration::operator+(const Duration& other) const {
    // The common denominator is the plain product, not the least one: 1/8 + 1/12 is first 20/96,
    // then 5/24.
    Duration sum(
        WrapAdd(WrapMul(numerator, other.denominator), WrapMul(other.numerator, denominator)),
        WrapMul(denominator, other.denominator));
    return sum.Reduce();
}

Duration Duration::operator-(const Duration& other) const {
    Duration difference(
        WrapSub(WrapMul(numerator, other.denominator), WrapMul(other.numerator, denominator)),
        WrapMul(denominator, other.denominator));
    return difference.Reduce();
}

Duration Duration::operator*(const Duration& other) const {
    Duration product(WrapMul(numerator, other.numerator), WrapMul(denominator, other.denominator));
    return product.Reduce();
}

Duration Duration::operator+(std::int32_t n) const {
    return *this + Duration(n, 1);
}

Duration Duration::operator*=(std::int32_t n) {
    // Only the numerator changes, so 1/8 times 2 stays 2/8.
    numerator = WrapMul(numerator, n);
    return *this;
}

Duration Duration::operator/(const Duration& other) const {
    Duration quotient(WrapMul(numerator, other.denominator), WrapMul(denominator, other.numerator));
    // Moves the sign to the numerator: 1/2 divided by -1/4 gives 4/-2, which becomes -4/2.
    if (quotient.denominator < 0) {
        quotient.numerator = WrapNeg(quotient.numerator);
        quotient.denominator = WrapNeg(quotient.denominator);
    }
    return quotient;
}

Duration Duration::operator/(std::int32_t n) const {
    return Duration(numerator, WrapMul(denominator, n));
}

Duration Duration::Reduce() {
    // A zero denominator has no lowest terms (and 0/0 no divisor): the value stays.
    if (denominator == 0)
        return *this;
    const bool numeratorLarger = numerator >= denominator;
    // The order of the arguments can decide the divisor's sign. For -2/4 the call is Gcd(4, -2),
    // which gives -2, so the result is 1/-2. The divisor is not 0 here, because the denominator is
    // not.
    const std::int32_t g =
        numeratorLarger ? Gcd(numerator, denominator) : Gcd(denominator, numerator);
    numerator = WrapDiv(numerator, g);
    denominator = WrapDiv(denominator, g);
    return *this;
}

bool Duration::SplitWhole(std::int32_t& whole, Duration& remainder) const {
    // Widened to 64 bits so that the absolute value of the most negative term, and its division by
    // -1, stay defined.
    const std::int64_t a = numerator;
    const std::int64_t b = denominator;
    if (b == 0 || std::llabs(a) < std::llabs(b)) {
        whole = 0;
        remainder = *this;
        return false;
    }
    whole = static_cast<std::int32_t>(static_cast<std::uint32_t>(a / b));
    // The remainder keeps the sign of the value: -7/4 splits into -1 and -3/4.
    remainder = Duration(WrapSub(numerator, WrapMul(whole, denominator)), denominator);
    return whole != 0;
}

void Duration::RoundUp() {
    if (denominator == 0)
        return;
    // The ceiling goes towards positive infinity: 5/4 becomes 2 and -5/4 becomes -1.
    numerator = SaturatedInt(std::ceil(Quotient()));
    denominator = 1;
}

std::int32_t Duration::ToMilliseconds(const Timing& timing) const {
    // The meter's unit turns shares of a whole note into meter units: with 500 ms per unit and
    // unit 4, 3/8 lasts 750 ms.
    const double units = timing.GetUnitMilliseconds() * timing.meter.unit * Quotient();
    return RoundHalfUp(units);
}

// Up to version 12: numerator and denominator, 4-byte little-endian integers.
// From version 13: the low byte of the numerator, then of the denominator, each read back
// sign-extended; a term above 127 is first reduced away where it can be.
void Duration::Write(DataBuffer& buffer, std::int32_t version) {
    if (version <= 12) {
        buffer.WriteInt(numerator);
        buffer.WriteInt(denominator);
        return;
    }
    // Reducing can bring large terms into byte range, as 192/256 becomes 3/4. It changes this
    // object too, not only the record.
    if (numerator > 127 || denominator > 127)
        Reduce();
    buffer.WriteByte(static_cast<std::uint8_t>(numerator));
    buffer.WriteByte(static_cast<std::uint8_t>(denominator));
}

void Duration::Read(DataBuffer& buffer, std::int32_t version) {
    if (version <= 12) {
        numerator = buffer.ReadInt();
        denominator = buffer.ReadInt();
        return;
    }
    // The terms are stored unchecked, so a zero denominator in the record arrives here unchanged,
    // unlike in FromText.
    numerator = static_cast<std::int8_t>(buffer.ReadByte());
    denominator = static_cast<std::int8_t>(buffer.ReadByte());
}

std::int32_t Gcd(std::int32_t x, std::int32_t y) {
    // In 64 bits, so that the remainder of the most negative term by -1 stays defined.
    std::int64_t a = x;
    std::int64_t b = y;
    while (b != 0) {
        const std::int64_t r = a % b;
        a = b;
        b = r;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a));
}

} // namespace MU

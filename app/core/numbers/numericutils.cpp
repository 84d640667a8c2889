/*
 * Independent, stateless helpers for periodic values, complex products, parabola fitting, number
 * text and key ordering.
 */
#include "app/core/numbers/numericutils.h"

#include <cmath>
#include <cstring>
#include <string>

double Frac(double x) {
    // Rounding down rather than toward zero keeps negatives periodic: -0.25 gives 0.75, so
    // Modulo(-30, 360) is 330.
    return x - std::floor(x);
}

double Modulo(double x, double period) {
    return period * Frac(x / period);
}

void ComplexMultiply(double a, double b, double c, double d, double& real, double& imaginary) {
    real = a * c - b * d;
    imaginary = c * b + a * d;
}

// Fits y0 + a*x + b*x*x through the values at x = -1, 0 and 1, and counts roots within that range.
// Inputs 0.75, -0.25, 0.75 give a = 0, b = 1 and roots -0.5 and 0.5. The extremum is left unset
// for a straight line.
void QuadraticInterpolation(double yMinus, double y0, double yPlus, double& xExtremum,
                            double& yExtremum, double& root1, double& root2, int& rootCount) {
    rootCount = 0;
    const double a = (yPlus - yMinus) / 2;
    const double b = (yPlus + yMinus) / 2 - y0;
    if (b == 0) {
        // A straight line: dividing by b would give infinities; it crosses zero once at most.
        if (a == 0)
            return;
        const double root = -y0 / a;
        if (std::fabs(root) <= 1) {
            root1 = root2 = root;
            rootCount = 1;
        }
        return;
    }
    xExtremum = -a / (2 * b);
    yExtremum = y0 + xExtremum * (a + b * xExtremum);
    const double discriminant = a * a - 4 * b * y0;
    if (discriminant < 0)
        return;
    const double dx = std::sqrt(discriminant) / 2 / std::fabs(b);
    root1 = xExtremum - dx;
    root2 = xExtremum + dx;
    if (std::fabs(root1) <= 1)
        ++rootCount;
    if (std::fabs(root2) <= 1)
        ++rootCount;
    // Ensures that a single root in range is found in root1.
    if (root1 < -1)
        root1 = root2;
}

SString RadixText::operator()(std::int32_t value) const {
    if (radix < 2 || radix > 36)
        return SString();
    // Other radixes show the bit pattern, so -1 in radix 16 is "ffffffff".
    const bool negative = radix == 10 && value < 0;
    // Negating as unsigned also handles the smallest integer.
    std::uint32_t magnitude =
        negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % radix]);
        magnitude /= static_cast<std::uint32_t>(radix);
    } while (magnitude != 0);
    if (negative)
        digits.insert(digits.begin(), '-');
    return SString(digits.c_str());
}

int DigitCountMinusOne(std::int32_t n) {
    int digits = 0;
    // The limit of 8 keeps bound at 1000000000 or less, within 32 bits. 1234 gives 3; negatives
    // give 0.
    for (std::int32_t bound = 10; digits < 8 && n >= bound; bound *= 10)
        ++digits;
    return digits;
}

int CompareUnsignedKeys(const void* a, const void* b) {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::memcpy(&first, a, sizeof first);
    std::memcpy(&second, b, sizeof second);
    // Comparing avoids the wraparound of a subtraction.
    return first < second ? -1 : first > second ? 1 : 0;
}

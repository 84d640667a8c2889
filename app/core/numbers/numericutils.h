#pragma once
// Small numeric functions of the astronomy code and other users: fractional part, reduction
// to a period, complex multiplication, quadratic interpolation through three equally spaced
// values, and integer texts in a chosen radix.
#include <cstdint>

#include "framework/base/sstring.h"

// x - floor(x), always in [0, 1).
double Frac(double x);
// x reduced to [0, period) for a positive period.
double Modulo(double x, double period);
// (a + ib)(c + id) into real and imaginary.
void ComplexMultiply(double a, double b, double c, double d, double& real, double& imaginary);

// The parabola through (-1, yMinus), (0, y0), (+1, yPlus): its extremum and its roots in
// [-1, 1]. rootCount is the number of roots inside the interval; when only the second root
// lies there, root1 holds it. Roots are written only when the curve has real roots. On a
// straight line (the three values equally spaced) there is no extremum (xExtremum and
// yExtremum are left as they were) and the line's root counts when it lies in [-1, 1]; a
// constant has no root.
void QuadraticInterpolation(double yMinus, double y0, double yPlus, double& xExtremum,
                            double& yExtremum, double& root1, double& root2, int& rootCount);

// Integer texts in one radix, with lower-case digits as the C run-time writes them: a minus
// sign only in radix 10, other radices show the bits of negative values as unsigned.
class RadixText {
public:
    // Texts in the radix; a radix below 2 or above 36 gives empty texts.
    explicit RadixText(int radix) : radix(radix) {}
    // The text of the value.
    SString operator()(std::int32_t value) const;

private:
    int radix;
};

// The number of decimal digits of n minus one: 0 below 10, 1 below 100, ... up to 8 from
// 100,000,000; 0 for negative numbers.
int DigitCountMinusOne(std::int32_t n);
// Sort comparator of records that begin with a 32-bit key: the keys compared as unsigned
// numbers, -1, 0 or 1.
int CompareUnsignedKeys(const void* a, const void* b);

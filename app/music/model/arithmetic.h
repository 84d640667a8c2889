#pragma once
// The 32-bit arithmetic of the music model: sums and products wrap as two's complement words
// do (the model's terms stay small, and a wrapped value is a wrong value, never undefined
// behaviour), and floating values become whole milliseconds without leaving the int range.
#include <cmath>
#include <cstdint>
#include <limits>

namespace MU {

// a + b in wrapping 32-bit arithmetic.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// a - b in wrapping 32-bit arithmetic.
inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// a · b in wrapping 32-bit arithmetic.
inline std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// -a in wrapping 32-bit arithmetic.
inline std::int32_t WrapNeg(std::int32_t a) {
    return WrapSub(0, a);
}

// a / b truncated towards zero, wrapping (the most negative value by -1 gives itself); b != 0.
inline std::int32_t WrapDiv(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(a) / b));
}

// x as a 32-bit integer, truncated towards zero and held inside the int range; 0 for NaN.
inline std::int32_t SaturatedInt(double x) {
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (x <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// Whole milliseconds of x: 0.5 added, then truncated towards zero.
inline std::int32_t RoundHalfUp(double x) {
    return SaturatedInt(x + 0.5);
}

} // namespace MU

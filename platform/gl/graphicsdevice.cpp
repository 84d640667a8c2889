/*
 * Value arithmetic of the device interface: matrices for row vectors, and gamma ramps that map a
 * pixel channel by channel.
 */
#include "platform/gl/graphicsdevice.h"

#include <cstring>

namespace plat::gl {

Matrix Matrix::Identity() {
    Matrix identity;
    for (int i = 0; i < 4; ++i)
        identity.m[i][i] = 1;
    return identity;
}

// Zero and negative zero therefore differ, while NaNs of the same bits are equal.
bool Matrix::operator==(const Matrix& other) const {
    // Compared bytewise, as the render-state cache compares them.
    return std::memcmp(m, other.m, sizeof m) == 0;
}

// With row vectors, v (a b) = (v a) b, so a takes effect first.
Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix product;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[row][k] * b.m[k][column];
            product.m[row][column] = sum;
        }
    return product;
}

GammaRamp GammaRamp::Identity() {
    GammaRamp ramp;
    for (std::uint32_t i = 0; i < 256; ++i) {
        // Repeats the byte in both halves: 128 gives 0x8080, 255 gives 65535.
        const auto level = std::uint16_t(i * 257);
        ramp.red[i] = ramp.green[i] = ramp.blue[i] = level;
    }
    return ramp;
}

bool GammaRamp::IsIdentity() const {
    // Low bytes are ignored, as Apply drops them: i * 256 passes too.
    for (std::uint32_t i = 0; i < 256; ++i)
        if ((red[i] >> 8) != i || (green[i] >> 8) != i || (blue[i] >> 8) != i)
            return false;
    return true;
}

std::uint32_t GammaRamp::Apply(std::uint32_t argb) const {
    const std::uint32_t r = red[(argb >> 16) & 0xFF] >> 8;
    const std::uint32_t g = green[(argb >> 8) & 0xFF] >> 8;
    const std::uint32_t b = blue[argb & 0xFF] >> 8;
    // Alpha passes through unmapped.
    return (argb & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

} // namespace plat::gl

// The value types of the device interface: matrices (the identity, bytewise equality and the
// row-vector product) and gamma ramps (the identity ramp, what counts as identity, and a pixel
// mapped through the ramps).
#include "platform/gl/graphicsdevice.h"

#include <gtest/gtest.h>

namespace plat::gl {
namespace {

Matrix Numbered(float first) {
    Matrix numbered;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            numbered.m[row][column] = first + float(4 * row + column);
    return numbered;
}

TEST(GraphicsMatrix, TheIdentityHasOnesOnItsDiagonalOnly) {
    const Matrix identity = Matrix::Identity();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(identity.m[row][column], row == column ? 1.0f : 0.0f) << row << column;
}

TEST(GraphicsMatrix, EqualityComparesEveryEntryBytewise) {
    EXPECT_TRUE(Numbered(1) == Numbered(1));
    for (int entry = 0; entry < 16; ++entry) {
        Matrix other = Numbered(1);
        other.m[entry / 4][entry % 4] += 0.5f;
        EXPECT_FALSE(Numbered(1) == other) << entry;
    }
    Matrix negativeZero;
    negativeZero.m[2][1] = -0.0f;
    EXPECT_FALSE(Matrix() == negativeZero) << "-0 and 0 differ in their bytes";
}

// Entry [r][c] of a * b is row r of a times column c of b.
TEST(GraphicsMatrix, TheProductTakesRowsOfTheFirstByColumnsOfTheSecond) {
    const Matrix product = Numbered(1) * Numbered(17);
    const float expected[4][4] = {{250, 260, 270, 280},
                                  {618, 644, 670, 696},
                                  {986, 1028, 1070, 1112},
                                  {1354, 1412, 1470, 1528}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(product.m[row][column], expected[row][column]) << row << column;
    EXPECT_TRUE(Numbered(1) * Matrix::Identity() == Numbered(1));
    EXPECT_TRUE(Matrix::Identity() * Numbered(1) == Numbered(1));
}

TEST(GraphicsGammaRamp, TheIdentityMapsEveryLevelToItself) {
    const GammaRamp identity = GammaRamp::Identity();
    for (const std::uint32_t level : {0u, 1u, 128u, 254u, 255u}) {
        EXPECT_EQ(identity.red[level], level * 257) << level;
        EXPECT_EQ(identity.green[level], level * 257) << level;
        EXPECT_EQ(identity.blue[level], level * 257) << level;
    }
    EXPECT_TRUE(identity.IsIdentity());
    EXPECT_EQ(identity.Apply(0x80123456), 0x80123456u);
}

// Only the top eight bits of an entry count; a change there in any colour, at the first or the
// last level, is no identity.
TEST(GraphicsGammaRamp, OnlyTheTopEightBitsOfEachEntryCount) {
    GammaRamp lowBits = GammaRamp::Identity();
    lowBits.red[10] = 10 << 8;
    lowBits.blue[255] = 0xFF00;
    EXPECT_TRUE(lowBits.IsIdentity());
    for (int colour = 0; colour < 3; ++colour) {
        for (const std::size_t level : {std::size_t{0}, std::size_t{255}}) {
            GammaRamp changed = GammaRamp::Identity();
            auto& ramp = colour == 0 ? changed.red : colour == 1 ? changed.green : changed.blue;
            ramp[level] = std::uint16_t(ramp[level] ^ 0x0100);
            EXPECT_FALSE(changed.IsIdentity()) << colour << " at " << level;
        }
    }
    GammaRamp inverse;
    for (std::size_t i = 0; i < 256; ++i)
        inverse.red[i] = inverse.green[i] = inverse.blue[i] = std::uint16_t((255 - i) * 257);
    EXPECT_EQ(inverse.Apply(0xFF00FF10), 0xFFFF00EFu) << "alpha passes, each colour mapped";
}

} // namespace
} // namespace plat::gl

#include "app/core/numbers/numericutils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NumericUtilsTest, FracAndModulo) {
    EXPECT_DOUBLE_EQ(Frac(-0.25), 0.75);
    EXPECT_DOUBLE_EQ(Frac(2.5), 0.5);
    EXPECT_NEAR(Modulo(370, 360), 10, 1e-9);
    EXPECT_NEAR(Modulo(-30, 360), 330, 1e-9);
    EXPECT_NEAR(Modulo(7.5, 2 * M_PI), 7.5 - 2 * M_PI, 1e-12);
}

TEST(NumericUtilsTest, ComplexMultiply) {
    double real = 0;
    double imaginary = 0;
    ComplexMultiply(1, 2, 3, 4, real, imaginary);
    EXPECT_DOUBLE_EQ(real, -5);
    EXPECT_DOUBLE_EQ(imaginary, 10);
}

TEST(NumericUtilsTest, QuadraticInterpolationOfAParabola) {
    double xe = 9, ye = 9, r1 = 9, r2 = 9;
    int count = -1;
    QuadraticInterpolation(1, -1, 1, xe, ye, r1, r2, count);
    EXPECT_DOUBLE_EQ(xe, 0);
    EXPECT_DOUBLE_EQ(ye, -1);
    EXPECT_NEAR(r1, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(r2, std::sqrt(0.5), 1e-12);
    EXPECT_EQ(count, 2);

    // Only the second root inside: root1 takes it.
    QuadraticInterpolation(-0.5, 0.5, 3, xe, ye, r1, r2, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(r1, r2);
    EXPECT_LE(std::fabs(r1), 1);

    // No real roots: the roots stay as they were.
    r1 = r2 = 7;
    QuadraticInterpolation(2, 1, 2, xe, ye, r1, r2, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(r1, 7);
}

// Roots at the interval's ends (-1 and +1) count as inside, on either side and on both; a
// parabola that only touches zero has its root twice; a first root outside gives way to the
// second.
TEST(NumericUtilsTest, QuadraticInterpolationAtTheIntervalsEnds) {
    struct Case {
        const char* name;
        double yMinus, y0, yPlus;
        int count;
        double root1, root2;
    };
    const Case cases[] = {
        {"BothEnds", 0, -1, 0, 2, -1, 1},         // x^2 - 1
        {"LeftEndOnly", 0, -3, -4, 1, -1, 3},     // (x + 1)(x - 3)
        {"RightEndOnly", -4, -3, 0, 1, 1, 1},     // (x + 3)(x - 1)
        {"TouchesZero", 1, 0, 1, 2, 0, 0},        // x^2
        {"TouchesZeroOutside", 9, 4, 1, 0, 2, 2}, // (x - 2)^2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double xe = 9, ye = 9, r1 = 9, r2 = 9;
        int count = -1;
        QuadraticInterpolation(c.yMinus, c.y0, c.yPlus, xe, ye, r1, r2, count);
        EXPECT_EQ(count, c.count);
        EXPECT_DOUBLE_EQ(r1, c.root1);
        EXPECT_DOUBLE_EQ(r2, c.root2);
    }
}

TEST(NumericUtilsTest, QuadraticInterpolationOfAStraightLine) {
    struct Case {
        double yMinus, y0, yPlus;
        int count;
        double root;
    };
    const Case cases[] = {
        {-1, 0, 1, 1, 0}, {-2, -1, 0, 1, 1}, {-1, 0.5, 2, 1, -1.0 / 3},
        {1, 2, 3, 0, 0},  {4, 4, 4, 0, 0},
    };
    for (const Case& c : cases) {
        double xe = 5, ye = 5, r1 = 5, r2 = 5;
        int count = -1;
        QuadraticInterpolation(c.yMinus, c.y0, c.yPlus, xe, ye, r1, r2, count);
        EXPECT_EQ(count, c.count) << c.yMinus << " " << c.y0 << " " << c.yPlus;
        EXPECT_EQ(xe, 5);
        EXPECT_EQ(ye, 5);
        EXPECT_TRUE(std::isfinite(r1));
        if (c.count == 1) {
            EXPECT_NEAR(r1, c.root, 1e-12);
        }
    }
}

TEST(NumericUtilsTest, RadixText) {
    struct Case {
        int radix;
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {{16, 255, "ff"}, {0, 5, ""},           {1, 255, ""},
                          {37, 5, ""},     {2, 5, "101"},        {10, -42, "-42"},
                          {10, 0, "0"},    {16, -1, "ffffffff"}, {36, 35, "z"}};
    // The test ends at the first wrong text: a digit loop that has gone wrong may not end.
    for (const Case& c : cases)
        ASSERT_STREQ(RadixText(c.radix)(c.value), c.text) << c.radix << " " << c.value;
}

} // namespace

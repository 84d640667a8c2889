/*
 * Tests the lunar series from single terms up to a usable place. Init fixes the time, Term gives
 * the cosine and sine parts of one combination of four arguments, and the Add calls build the sums
 * that Longitude, Latitude and Distance read. The last test compares those sums with MoonPosition.
 */
#include "app/core/astronomy/lunarseries.h"

#include "app/core/astronomy/moonposition.h"
#include "app/core/astronomy/spacevector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kLunarTimes[] = {-2.0, -0.73, -0.01, 0.0, 0.2, 0.5, 1.0};

double LunarAngleOf(double x, double y) {
    return std::atan2(y, x);
}

double LunarAngleGap(double a, double b) {
    // Angles equal but for whole turns must compare as equal, so the gap is reduced to between -pi
    // and pi.
    return std::remainder(a - b, 2 * M_PI);
}

TEST(LunarSeriesTest, TermOfNoMultiplesIsOne) {
    LunarSeries series;
    series.Init(0.37);
    double x = 0;
    // The starting 7 shows that Term overwrites its outputs instead of adding to them.
    double y = 7;
    series.Term(0, 0, 0, 0, x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
}

TEST(LunarSeriesTest, TermsAddTheirArgumentsAndCarryTheFactors) {
    for (const double t : kLunarTimes) {
        LunarSeries series;
        series.Init(t);
        double lx, ly, sx, sy, fx, fy, dx, dy;
        series.Term(1, 0, 0, 0, lx, ly);
        series.Term(0, 1, 0, 0, sx, sy);
        series.Term(0, 0, 1, 0, fx, fy);
        series.Term(0, 0, 0, 1, dx, dy);
        EXPECT_NEAR(std::hypot(lx, ly), 1.000002208, 1e-12) << t;
        // This factor depends on time: 0.997504612 at t = 0 and 0.995009224 at t = 1.
        EXPECT_NEAR(std::hypot(sx, sy), 0.997504612 - 0.002495388 * t, 1e-12) << t;
        EXPECT_NEAR(std::hypot(dx, dy), 1, 1e-12) << t;

        double x, y;
        series.Term(4, -3, 4, -6, x, y);
        // Terms combine like products of complex numbers: angles add, each times its multiple. The
        // sum can exceed a turn, which is why LunarAngleGap compares it.
        const double expected = 4 * LunarAngleOf(lx, ly) - 3 * LunarAngleOf(sx, sy) +
                                4 * LunarAngleOf(fx, fy) - 6 * LunarAngleOf(dx, dy);
        EXPECT_NEAR(LunarAngleGap(LunarAngleOf(x, y), expected), 0, 1e-11) << t;
        // Lengths use the size of the multiple, so -3 still damps by the third power, about 0.9925
        // at t = 0. The fourth argument has length 1 and needs no factor here.
        const double damping = std::pow(std::hypot(lx, ly), 4) * std::pow(std::hypot(sx, sy), 3) *
                               std::pow(std::hypot(fx, fy), 4);
        EXPECT_NEAR(std::hypot(x, y), damping, 1e-12) << t;

        double mx, my;
        series.Term(-4, 3, -4, 6, mx, my);
        EXPECT_NEAR(mx, x, 1e-14) << "negative multiples mirror the sine";
        EXPECT_NEAR(my, -y, 1e-14);
    }
}

TEST(LunarSeriesTest, DistanceComesFromTheParallaxSumOnly) {
    LunarSeries series;
    series.Init(0.1);
    // With no rows added, the constant parallax of 3422.7 arcseconds alone gives about 384,389 km.
    EXPECT_DOUBLE_EQ(series.Distance(), 1315585192.5224364 / (0.999953253 * 3422.7));
    series.AddLatitude(-526.069, 0, 0, 1, -2);
    series.AddSolar(22639.5, 0, 0, 0, 1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(series.Distance(), 1315585192.5224364 / (0.999953253 * 3422.7))
        << "no parallax coefficient, no change";
    double x, y;
    series.Term(1, 0, 0, 0, x, y);
    // Only the fourth coefficient is set, and it enters through the cosine part x. With x near 1
    // the parallax grows to about 3609 and the distance shrinks to about 364,500 km.
    series.AddSolar(0, 0, 0, 186.5398, 1, 0, 0, 0);
    EXPECT_NEAR(series.Distance(), 1315585192.5224364 / (0.999953253 * (3422.7 + 186.5398 * x)),
                1e-6);
}

// The largest rows of the series: with them alone the place stays within a few tenths of a
// degree of the full lunar theory behind MoonPosition.
void AddLargestLunarRows(LunarSeries& series, double t) {
    // In these rows four coefficients come first, then the four multiples in the order Term takes
    // them.
    series.AddSolar(13.902, 14.06, -0.001, 0.2607, 0, 0, 0, 4);
    series.AddSolar(2369.912, 2373.36, 0.601, 28.2333, 0, 0, 0, 2);
    series.AddSolar(22639.5, 22609.07, 0.079, 186.5398, 1, 0, 0, 0);
    series.AddSolar(769.016, 767.96, 0.107, 10.1657, 2, 0, 0, 0);
    series.AddSolar(-4586.465, -4578.13, -0.077, 34.3117, 1, 0, 0, -2);
    series.AddSolar(-668.146, -126.98, -1.302, -0.3997, 0, 1, 0, 0);
    series.AddSolar(-411.608, -0.2, 0, -0.0124, 0, 0, 2, 0);
    series.AddSolar(-0.33, -0.04, 0, 0, 3, 0, 2, 0);
    series.AddLatitude(-526.069, 0, 0, 1, -2);
    series.AddLatitude(10.985, 0, -1, 1, -2);
    series.AddPlanetary(t);
}

TEST(LunarSeriesTest, LargestRowsFollowTheFullTheory) {
    constexpr double kDegrees = 180 / M_PI;
    for (const double t : kLunarTimes) {
        LunarSeries series;
        series.Init(t);
        AddLargestLunarRows(series, t);
        SpaceVector moon = MoonPosition(t);
        EXPECT_GE(series.Longitude(), 0) << t;
        EXPECT_LT(series.Longitude(), 2 * M_PI) << t;
        // Longitude may sit on either side of the wrap at 2 pi and needs the reduced gap; latitude
        // does not wrap and is subtracted directly.
        EXPECT_NEAR(LunarAngleGap(series.Longitude(), moon.Polar(0)) * kDegrees, 0, 0.5) << t;
        EXPECT_NEAR((series.Latitude() - moon.Polar(1)) * kDegrees, 0, 0.1) << t;
        EXPECT_NEAR(series.Distance(), moon.Polar(2), 1500) << t;
    }
}

} // namespace

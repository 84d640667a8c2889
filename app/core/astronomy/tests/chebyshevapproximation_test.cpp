#include "app/core/astronomy/chebyshevapproximation.h"

#include "app/core/astronomy/moonposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Ten days in Julian centuries, the globe's interval for the Moon.
constexpr double kTenDays = 0.00027378507871321;

TEST(ChebyshevApproximationTest, FollowsTheMoonAndRefitsPastItsInterval) {
    ChebyshevApproximation moon(MoonEquatorial, 10, kTenDays);
    EXPECT_FALSE(moon.IsValid());
    const double t = (std::floor(0.2 / kTenDays) + 0.3) * kTenDays;
    for (double dt = 0; dt < kTenDays * 0.6; dt += kTenDays / 17) {
        const SpaceVector fitted = moon.Value(t + dt);
        const SpaceVector exact = MoonEquatorial(t + dt);
        EXPECT_LT(Norm(fitted - exact), 1.0) << "km at " << dt;
    }
    const double firstEnd = moon.IntervalEnd();
    EXPECT_LE(moon.IntervalStart(), t);
    EXPECT_GE(firstEnd, t);
    const double past = firstEnd + kTenDays * 0.02;
    const SpaceVector next = moon.Value(past);
    EXPECT_GT(moon.IntervalStart(), t) << "the next interval was fitted";
    EXPECT_GE(moon.IntervalEnd(), past);
    EXPECT_LT(Norm(next - MoonEquatorial(past)), 1.0);
}

// A cubic in each coordinate: a fit of degree 3 gives it back exactly, every coefficient
// counted, from the first time asked (even the interval's own start) and before the interval
// as well as after it.
SpaceVector Cubic(double t) {
    return {2 * t * t * t - t, 3 * t * t + 1, -t * t * t + 4 * t - 2};
}

TEST(ChebyshevApproximationTest, APolynomialOfItsDegreeIsExact) {
    ChebyshevApproximation cubic(Cubic, 3, 1.0);
    for (const double t : {0.0, 0.25, 0.9, -0.5, -1.75, 2.5, 0.1}) {
        const SpaceVector fitted = cubic.Value(t);
        const SpaceVector exact = Cubic(t);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(fitted[axis], exact[axis], 1e-9) << "t " << t << " axis " << axis;
        EXPECT_LE(cubic.IntervalStart(), t);
        EXPECT_GE(cubic.IntervalEnd(), t);
    }
}

} // namespace

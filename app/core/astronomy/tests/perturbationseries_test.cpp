/*
 * Tests a series whose terms are products of multiples of two phases, one for the body itself and
 * one for its perturber. Init fills tables of cosines and sines over the requested ranges, and
 * Term looks up both multiples and adds to running sums for longitude, radius and latitude.
 * Expected values come from direct cosine and sine calls.
 */
#include "app/core/astronomy/perturbationseries.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PerturbationSeriesTest, TablesHoldTheMultiplesOfPhaseZero) {
    PerturbationSeries series;
    const double m = 0.7;
    series.Init(0.3, m, -6, 9, 1.9, -4, 2, 0);
    EXPECT_EQ(series.OwnCos(0), 1);
    EXPECT_EQ(series.OwnSin(0), 0);
    for (int i = -6; i <= 9; ++i) {
        EXPECT_NEAR(series.OwnCos(i), std::cos(i * m), 1e-13) << i;
        EXPECT_NEAR(series.OwnSin(i), std::sin(i * m), 1e-13) << i;
    }
}

TEST(PerturbationSeriesTest, RowsWithPowersOfTFollowTheirArgument) {
    const double t = 0.4;
    const double own = 1.1;
    const double perturber = -0.6;
    PerturbationSeries series;
    // The ranges, 0 to 3 and -2 to 0, must cover the multiples 2 and -1 used by the terms below.
    series.Init(t, own, 0, 3, perturber, -2, 0, 0);
    // After the two multiples and the power of t come cosine and sine coefficients in pairs, for
    // longitude, radius and latitude.
    series.Term(2, -1, 0, 1.5, 2.5, 3.0, -1.0, 0.5, 0.25);
    const double argument = 2 * own - perturber;
    const double c = std::cos(argument);
    const double s = std::sin(argument);
    EXPECT_NEAR(series.DeltaLongitude(), 1.5 * c + 2.5 * s, 1e-12);
    EXPECT_NEAR(series.DeltaRadius(), 3.0 * c - 1.0 * s, 1e-12);
    EXPECT_NEAR(series.DeltaLatitude(), 0.5 * c + 0.25 * s, 1e-12);
    // Sums carry over between calls, so this adds to the first row: 10 times t = 0.4 makes 4 times
    // the cosine.
    series.Term(2, -1, 1, 10, 0, 0, 0, 0, 0);
    EXPECT_NEAR(series.DeltaLongitude(), 1.5 * c + 2.5 * s + 10 * t * c, 1e-12);
    series.Term(2, -1, 2, 0, 10, 0, 0, 0, 0);
    EXPECT_NEAR(series.DeltaLongitude(), 1.5 * c + 2.5 * s + 10 * t * c + 10 * t * t * s, 1e-12);
}

TEST(PerturbationSeriesTest, ZeroMultiplesGiveConstantsAndFarMultiplesNothing) {
    PerturbationSeries series;
    series.Init(0.1, 2.0, 0, 0, 3.0, 0, 0, 0);
    // The argument is 0, so each cosine is 1 and each sine 0: the coefficients 4, 5 and 6 come
    // through whole and the 9s vanish.
    series.Term(0, 0, 0, 4, 9, 5, 9, 6, 9);
    EXPECT_DOUBLE_EQ(series.DeltaLongitude(), 4);
    EXPECT_DOUBLE_EQ(series.DeltaRadius(), 5);
    EXPECT_DOUBLE_EQ(series.DeltaLatitude(), 6);
    series.Term(40, 0, 0, 1, 1, 1, 1, 1, 1);
    series.Term(0, -17, 0, 1, 1, 1, 1, 1, 1);
    EXPECT_DOUBLE_EQ(series.DeltaLongitude(), 4) << "beyond the tables adds nothing";
}

// The perturber's multiples from the lowest to the highest asked for, and both ends of the
// tables, reached through terms of one multiple each; a multiple past the tables adds nothing
// even where every entry of the tables holds a value.
TEST(PerturbationSeriesTest, TermsReachBothEndsOfTheTablesAndNothingPastThem) {
    const double own = 0.37;
    const double perturber = 1.3;
    for (int i = -4; i <= 3; ++i) {
        PerturbationSeries series;
        series.Init(0.2, own, 0, 0, perturber, -4, 3, 0);
        // A cosine coefficient in longitude and a sine coefficient in radius let one term show
        // both table values separately.
        series.Term(0, i, 0, 1, 0, 0, 1, 0, 0);
        EXPECT_NEAR(series.DeltaLongitude(), std::cos(i * perturber), 1e-12) << i;
        EXPECT_NEAR(series.DeltaRadius(), std::sin(i * perturber), 1e-12) << i;
    }
    struct Multiples {
        int own;
        int perturber;
        bool inside;
    };
    // Multiples of 16 either way are the last ones held; 17 is the first past each end.
    for (const Multiples& m :
         {Multiples{16, 0, true}, Multiples{-16, 0, true}, Multiples{0, 16, true},
          Multiples{0, -16, true}, Multiples{17, 0, false}, Multiples{-17, 0, false},
          Multiples{0, 17, false}, Multiples{0, -17, false}}) {
        PerturbationSeries series;
        // Filling the tables from end to end means a lookup that strayed inside them would add a
        // nonzero value and be noticed.
        series.Init(0.2, own, -16, 16, perturber, -16, 16, 0);
        series.Term(m.own, m.perturber, 0, 1, 0, 0, 1, 0, 0);
        const double argument = m.own * own + m.perturber * perturber;
        EXPECT_NEAR(series.DeltaLongitude(), m.inside ? std::cos(argument) : 0, 1e-9)
            << m.own << " " << m.perturber;
        EXPECT_NEAR(series.DeltaRadius(), m.inside ? std::sin(argument) : 0, 1e-9)
            << m.own << " " << m.perturber;
    }
}

} // namespace

/*
 * Evaluates a lunar series by summing sine and cosine terms into running totals. Init must come
 * first for each instant: it clears the totals and builds the tables from which Term assembles an
 * angle without further trigonometric calls. The Add methods then accumulate rows in any order,
 * with AddPlanetary given the same T as Init. Longitude, Latitude and Distance only read the
 * totals, so they are meaningful once the rows are in.
 */
#include "app/core/astronomy/lunarseries.h"

#include "app/core/astronomy/anglemath.h"
#include "app/core/astronomy/moonposition.h"

#include <cmath>

namespace {

// 2 pi frac(x) + correction in arcseconds, for a mean argument given in revolutions.
double LunarMeanArgument(double revolutions, double correctionArcseconds) {
    // Whole turns are dropped before scaling: 1337.46165536 revolutions become 0.46165536, about
    // 2.9007 radians. The correction may push the result slightly outside [0, 2 pi).
    return kTwoPi * FractionalPart(revolutions) + correctionArcseconds / kArcsecondsPerRadian;
}

// Amplitude (arcseconds), phase and rate (revolutions, per century) of the planetary terms.
struct LunarPlanetaryTerm {
    double amplitude;
    double phase;
    double rate;
};

constexpr LunarPlanetaryTerm kLunarPlanetaryTerms[] = {
    {0.82, 0.7736, -62.5512},  {0.31, 0.0466, -125.1025}, {0.35, 0.5785, -25.1042},
    {0.66, 0.4591, 1335.8075}, {0.64, 0.3130, -91.5680},  {1.14, 0.1480, 1331.2898},
    {0.21, 0.5918, 1056.5859}, {0.44, 0.5784, 1322.8595}, {0.24, 0.2275, -5.7374},
    {0.28, 0.2965, 2.6929},    {0.33, 0.3132, 6.3368},
};

} // namespace

void LunarSeries::Init(double t) {
    dlam = ds = gam1c = n = 0;
    // The constant part of the sine parallax in arcseconds, to which AddSolar adds its cosine
    // terms.
    sinpi = 3422.7;

    const double s1 = SineOfTurns(0.19833 + 0.05611 * t);
    const double s2 = SineOfTurns(0.27869 + 0.04508 * t);
    const double s3 = SineOfTurns(0.16827 - 0.36903 * t);
    const double s4 = SineOfTurns(0.34734 - 5.37261 * t);
    const double s5 = SineOfTurns(0.10498 - 5.37899 * t);
    const double s6 = SineOfTurns(0.42681 - 0.41855 * t);
    const double s7 = SineOfTurns(0.14943 - 5.37511 * t);
    const double dL0 = 0.84 * s1 + 0.31 * s2 + 14.27 * s3 + 7.26 * s4 + 0.28 * s5 + 0.24 * s6;
    const double dl = 2.94 * s1 + 0.31 * s2 + 14.27 * s3 + 9.34 * s4 + 1.12 * s5 + 0.83 * s6;
    const double dls = -6.40 * s1 - 1.89 * s6;
    const double dF =
        0.21 * s1 + 0.31 * s2 + 14.27 * s3 - 88.70 * s4 - 15.30 * s5 + 0.24 * s6 - 1.86 * s7;
    const double dD = dL0 - dls;
    // Must be set before the tables are filled, since it enters the factor of F; Latitude uses it
    // again.
    dgam = -3.332e-6 * SineOfTurns(0.59734 - 5.37261 * t) -
           5.39e-7 * SineOfTurns(0.35498 - 5.37899 * t) -
           6.4e-8 * SineOfTurns(0.39943 - 5.37511 * t);

    const double t2 = t * t;
    L0 = LunarMeanArgument(0.60643382 + 1336.85522467 * t - 0.00000313 * t2, dL0);
    l = LunarMeanArgument(0.37489701 + 1325.55240982 * t + 0.00002565 * t2, dl);
    ls = LunarMeanArgument(0.99312619 + 99.99735956 * t - 0.00000044 * t2, dls);
    F = LunarMeanArgument(0.25909118 + 1342.22782980 * t - 0.00000892 * t2, dF);
    D = LunarMeanArgument(0.82736186 + 1236.85308708 * t - 0.00000397 * t2, dD);

    FillMultiples(0, l, 1.000002208, 4);
    FillMultiples(1, ls, 0.997504612 - 0.002495388 * t, 3);
    FillMultiples(2, F, 1.000002708 + 139.978 * dgam, 4);
    FillMultiples(3, D, 1.0, 6);
}

// Row j holds the factor to the power |j|, because each angle addition multiplies by row 1 again:
// 0.997504612 for l' at T = 0 becomes about 0.995015 in row 2. Rows beyond highest are not
// written, and highest may not exceed kMultiples.
void LunarSeries::FillMultiples(int column, double argument, double factor, int highest) {
    const int zero = kMultiples;
    CO[zero][column] = 1;
    SI[zero][column] = 0;
    CO[zero + 1][column] = factor * std::cos(argument);
    SI[zero + 1][column] = factor * std::sin(argument);
    for (int j = 2; j <= highest; ++j)
        AddAngleCosSin(CO[zero + j - 1][column], SI[zero + j - 1][column], CO[zero + 1][column],
                       SI[zero + 1][column], CO[zero + j][column], SI[zero + j][column]);
    for (int j = 1; j <= highest; ++j) {
        // Cosine is even and sine odd, so negative multiples need no new computation and keep the
        // same damping.
        CO[zero - j][column] = CO[zero + j][column];
        SI[zero - j][column] = -SI[zero + j][column];
    }
}

void LunarSeries::Term(int p, int q, int r, int s, double& x, double& y) const {
    // Cosine and sine of angle zero, the neutral start. Term(1, 0, 0, -2) then combines row 7 of
    // column 0 with row 4 of column 3 to give l - 2D.
    x = 1;
    y = 0;
    const int multiples[kArguments] = {p, q, r, s};
    for (int column = 0; column < kArguments; ++column) {
        const int j = multiples[column];
        if (j != 0)
            AddAngleCosSin(x, y, CO[kMultiples + j][column], SI[kMultiples + j][column], x, y);
    }
}

void LunarSeries::AddSolar(double coeffl, double coeffs, double coeffg, double coeffp, int p, int q,
                           int r, int s) {
    double x = 0;
    double y = 0;
    Term(p, q, r, s, x, y);
    // Longitude and latitude argument are sine series, while inclination and parallax are cosine
    // series, hence y for the first two and x for the others.
    dlam += coeffl * y;
    ds += coeffs * y;
    gam1c += coeffg * x;
    sinpi += coeffp * x;
}

void LunarSeries::AddLatitude(double coeffn, int p, int q, int r, int s) {
    double x = 0;
    double y = 0;
    Term(p, q, r, s, x, y);
    n += coeffn * y;
}

void LunarSeries::AddPlanetary(double t) {
    for (const LunarPlanetaryTerm& term : kLunarPlanetaryTerms)
        dlam += term.amplitude * SineOfTurns(term.phase + term.rate * t);
}

double LunarSeries::Longitude() const {
    return ReduceModulo(L0 + dlam / kArcsecondsPerRadian, kTwoPi);
}

double LunarSeries::Latitude() const {
    // The perturbed argument of latitude; ds is in arcseconds and F in radians.
    const double s = F + ds / kArcsecondsPerRadian;
    const double factor = 1.000002708 + 139.978 * dgam;
    // The main amplitude of 18519.7 arcseconds is about 5.14 degrees. gam1c varies it, and n adds
    // the separate latitude terms before the whole sum becomes radians.
    return (factor * (18519.7 + gam1c) * std::sin(s) - 6.24 * std::sin(3 * s) + n) /
           kArcsecondsPerRadian;
}

double LunarSeries::Distance() const {
    return MoonDistanceFromParallax(sinpi);
}

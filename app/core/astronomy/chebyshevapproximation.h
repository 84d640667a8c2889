#pragma once
// ChebyshevApproximation: a vector function of time approximated by Chebyshev polynomials
// over intervals of a fixed length, refitted whenever a time falls outside the current fit.
// The globe uses it for the Moon's equatorial place.
#include "app/core/astronomy/spacevector.h"

#include <vector>

class ChebyshevApproximation {
public:
    using Function = SpaceVector (*)(double);

    // The function, the degree n and the interval length (in the function's time unit).
    ChebyshevApproximation(Function function, int degree, double intervalLength);
    // Fits the function on [a, b].
    void Fit(double a, double b);
    // The approximated value at t; fits the interval of t first when t lies outside the fit.
    SpaceVector Value(double t);
    // The current fit's interval; valid once a fit was made.
    bool IsValid() const { return valid; }
    double IntervalStart() const { return start; }
    double IntervalEnd() const { return end; }

private:
    Function function;
    int degree;
    double intervalLength;
    bool valid = false;
    double start = 0;
    double end = 0;
    std::vector<double> cx;
    std::vector<double> cy;
    std::vector<double> cz;
};

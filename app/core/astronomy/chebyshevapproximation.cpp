/*
 * Replaces a costly vector function by a polynomial per axis that is cheap to evaluate at nearby
 * times. Value refits through Fit when t leaves the stored interval, so a lookup can change the
 * object, and times are best asked for in runs rather than jumping between intervals.
 */
#include "app/core/astronomy/chebyshevapproximation.h"

#include <cmath>

ChebyshevApproximation::ChebyshevApproximation(Function function, int degree, double intervalLength)
    : function(function), degree(degree), intervalLength(intervalLength), cx(degree + 1),
      cy(degree + 1), cz(degree + 1) {}

// Samples the function degree + 1 times, at the roots of T(n+1), and needs a < b.
void ChebyshevApproximation::Fit(double a, double b) {
    const int n = degree;
    std::fill(cx.begin(), cx.end(), 0.0);
    std::fill(cy.begin(), cy.end(), 0.0);
    std::fill(cz.begin(), cz.end(), 0.0);
    for (int j = 0; j <= n; ++j) {
        const double tau = std::cos((2 * j + 1) * M_PI / (2 * n + 2));
        const SpaceVector v = function(tau * (b - a) / 2 + (b + a) / 2);
        double previous = 1;  // T(k-2)
        double current = tau; // T(k-1)
        for (int k = 0; k <= n; ++k) {
            double tk = 1;
            if (k == 1) {
                tk = tau;
            } else if (k >= 2) {
                tk = 2 * tau * current - previous;
                previous = current;
                current = tk;
            }
            cx[k] += v[0] * tk;
            cy[k] += v[1] * tk;
            cz[k] += v[2] * tk;
        }
    }
    // This scale leaves coefficient 0 doubled, which Value halves: a constant 5 with n = 2 stores
    // 15 * 2 / 3 = 10.
    const double scale = 2.0 / (n + 1);
    for (int k = 0; k <= n; ++k) {
        cx[k] *= scale;
        cy[k] *= scale;
        cz[k] *= scale;
    }
    start = a;
    end = b;
    valid = true;
}

SpaceVector ChebyshevApproximation::Value(double t) {
    if (!valid || t < start || t > end) {
        // floor also suits negative times. The 1% margin avoids refits around a boundary: length
        // 10 and t = 23 fit [19.9, 30.1].
        const double c = std::floor(t / intervalLength);
        Fit((c - 0.01) * intervalLength, (c + 1 + 0.01) * intervalLength);
    }
    const double tau = (2 * t - start - end) / (end - start);
    double f1[3] = {0, 0, 0};
    double f2[3] = {0, 0, 0};
    const std::vector<double>* coefficients[3] = {&cx, &cy, &cz};
    // Clenshaw's recurrence, from the highest coefficient down, needs no explicit polynomials.
    for (int k = degree; k >= 1; --k)
        for (int axis = 0; axis < 3; ++axis) {
            const double old = f1[axis];
            f1[axis] = 2 * tau * f1[axis] - f2[axis] + (*coefficients[axis])[k];
            f2[axis] = old;
        }
    double out[3];
    for (int axis = 0; axis < 3; ++axis)
        out[axis] = tau * f1[axis] - f2[axis] + (*coefficients[axis])[0] / 2;
    return {out[0], out[1], out[2]};
}

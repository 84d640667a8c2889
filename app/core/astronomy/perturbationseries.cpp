/*
 * Sums trigonometric series without calling sine or cosine for each term. Init has to come first:
 * it clears the sums and fills two tables of multiples, one per body. Term combines an entry of
 * each into the cosine and sine of one argument and adds the weighted result to the three sums
 * that the getters report.
 */
#include "app/core/astronomy/perturbationseries.h"

#include "app/core/astronomy/anglemath.h"

#include <cmath>

void PerturbationSeries::Init(double t, double ownAnomaly, int ownMin, int ownMax,
                              double perturberAnomaly, int perturberMin, int perturberMax,
                              double phase) {
    T = t;
    dl = db = dr = 0;
    cosM = std::cos(ownAnomaly);
    sinM = std::sin(ownAnomaly);
    // Index 16 stands for multiple 0, so negative multiples fit as well: -3 sits at index 13.
    const int o = kOffset;
    C[o] = std::cos(phase);
    S[o] = std::sin(phase);
    for (int i = 1; i <= ownMax; ++i)
        AddAngleCosSin(C[o + i - 1], S[o + i - 1], cosM, sinM, C[o + i], S[o + i]);
    // Negating the sine subtracts the anomaly at each step, which fills the table downwards from
    // the phase.
    for (int i = -1; i >= ownMin; --i)
        AddAngleCosSin(C[o + i + 1], S[o + i + 1], cosM, -sinM, C[o + i], S[o + i]);
    const double cm = std::cos(perturberAnomaly);
    const double sm = std::sin(perturberAnomaly);
    c[o] = 1;
    s[o] = 0;
    c[o + 1] = c[o - 1] = cm;
    s[o + 1] = sm;
    s[o - 1] = -sm;
    for (int i = 2; i <= perturberMax; ++i)
        AddAngleCosSin(c[o + i - 1], s[o + i - 1], cm, sm, c[o + i], s[o + i]);
    for (int i = -2; i >= perturberMin; --i)
        AddAngleCosSin(c[o + i + 1], s[o + i + 1], cm, -sm, c[o + i], s[o + i]);
}

void PerturbationSeries::Term(int own, int perturber, int k, double dlc, double dls, double drc,
                              double drs, double dbc, double dbs) {
    // A multiple beyond the tables adds nothing; one inside them but outside the limits given
    // to Init reads a zero entry and adds nothing either.
    if (own < -kOffset || own > kOffset || perturber < -kOffset || perturber > kOffset)
        return;
    if (k == 0) {
        AddAngleCosSin(C[own + kOffset], S[own + kOffset], c[perturber + kOffset],
                       s[perturber + kOffset], u, v);
    } else {
        // Reuses u and v of the preceding row, so a row with k = 0 has to come first; two more
        // rows after it reach T squared.
        u *= T;
        v *= T;
    }
    dl += dlc * u + dls * v;
    dr += drc * u + drs * v;
    db += dbc * u + dbs * v;
}

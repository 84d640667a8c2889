#pragma once
// PerturbationSeries: the accumulator of one group of periodic perturbation terms whose
// arguments are integer combinations of the perturbed body's mean anomaly M and one
// perturber's mean anomaly m. The cosines and sines of the multiples are tabulated once by
// angle addition, so no term calls a sine or cosine. Used by the Sun's and the planets' series.
class PerturbationSeries {
public:
    // Resets the sums and tabulates cos and sin of I M + phase for own multiples Imin..Imax
    // and of i m for perturber multiples imin..imax (all within -16..16).
    void Init(double t, double ownAnomaly, int ownMin, int ownMax, double perturberAnomaly,
              int perturberMin, int perturberMax, double phase);
    // Adds one term of argument I M + i m + phase; k != 0 multiplies the previous term's
    // argument by T once more instead (rows of the powers of T follow their own row). A
    // multiple outside the limits given to Init adds nothing.
    void Term(int own, int perturber, int k, double dlc, double dls, double drc, double drs,
              double dbc, double dbs);
    double DeltaLongitude() const { return dl; }
    double DeltaRadius() const { return dr; }
    double DeltaLatitude() const { return db; }

    // The tabulated cos and sin of I M + phase.
    double OwnCos(int own) const { return C[own + kOffset]; }
    double OwnSin(int own) const { return S[own + kOffset]; }

private:
    static constexpr int kOffset = 16;
    static constexpr int kSize = 2 * kOffset + 1;

    double T = 0;
    double cosM = 1;
    double sinM = 0;
    double C[kSize] = {};
    double S[kSize] = {};
    double c[kSize] = {};
    double s[kSize] = {};
    double dl = 0;
    double db = 0;
    double dr = 0;
    double u = 0;
    double v = 0;
};

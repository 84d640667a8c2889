#pragma once
// LunarSeries: the working record of one evaluation of a lunar perturbation series. The terms
// are integer combinations p l + q l' + r F + s D of the Moon's mean anomaly l, the Sun's mean
// anomaly l', the Moon's mean argument of latitude F and the mean elongation D; their cosines
// and sines come from tables of the multiples built by angle addition, with the secular damping
// factors of l, l' and F folded in. Coefficients are in seconds of arc; T is Julian centuries
// since J2000.
class LunarSeries {
public:
    // Clears the sums, applies the long-period corrections to the mean arguments and fills the
    // tables of multiples (4 of l, 3 of l', 4 of F, 6 of D).
    void Init(double t);
    // Cosine x and sine y of p l + q l' + r F + s D, damped by the factors. The multiples stay
    // within the tables Init filled.
    void Term(int p, int q, int r, int s, double& x, double& y) const;
    // One row of the solar perturbations: longitude, latitude argument, inclination and
    // sine-parallax coefficients.
    void AddSolar(double coeffl, double coeffs, double coeffg, double coeffp, int p, int q, int r,
                  int s);
    // One row of the latitude terms N.
    void AddLatitude(double coeffn, int p, int q, int r, int s);
    // The planetary perturbations of the longitude.
    void AddPlanetary(double t);

    // Ecliptic longitude of date in [0, 2 pi).
    double Longitude() const;
    // Ecliptic latitude in radians.
    double Latitude() const;
    // Geocentric distance in km from the sine-parallax sum.
    double Distance() const;

private:
    static constexpr int kMultiples = 6;
    static constexpr int kRows = 2 * kMultiples + 1;
    static constexpr int kArguments = 4;

    void FillMultiples(int column, double argument, double factor, int highest);

    double dgam = 0;
    double dlam = 0;
    double ds = 0;
    double gam1c = 0;
    double sinpi = 3422.7;
    double n = 0;
    double L0 = 0;
    double l = 0;
    double ls = 0;
    double F = 0;
    double D = 0;
    // Rows -6..6 stored at 0..12; columns l, l', F, D.
    double CO[kRows][kArguments] = {};
    double SI[kRows][kArguments] = {};
};

// The NORAD orbit models SGP4 and SDP4 of Spacetrack Report No. 3 (Hoots and Roehrich, 1980),
// with the report's constants (WGS 72 gravity), the deep-space lunar-solar terms and the
// resonance integration of half-day and one-day orbits.
#include "app/core/astronomy/anglemath.h"
#include "app/core/astronomy/satellitetime.h"
#include "app/core/astronomy/satellitetracker.h"

#include <cmath>

namespace {

constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kDegreesToRadians = 0.0174532925199433;
constexpr double kCk2 = 5.413080e-4;   // J2 / 2 in Earth radii squared
constexpr double kCk4 = 0.62098875e-6; // -3 J4 / 8
constexpr double kQoms2t = 1.88027916e-9;
constexpr double kS = 1.01222928; // the atmosphere's reference altitude term
constexpr double kXj3 = -0.253881e-5;
constexpr double kXke = 0.743669161e-1; // sqrt(GM) in Earth radii^1.5 per minute
// Scales the models' results to kilometres and serves as the ellipsoid's equatorial radius in
// GeodeticPosition. InitNearEarth measures perigee heights with kModelEarthRadiusKm, so the two
// are not interchangeable.
constexpr double kEarthRadiusKm = 6378.137;
constexpr double kModelEarthRadiusKm = 6378.135; // WGS 72 of the models' drag terms
constexpr double kMinutesPerDay = 1440;
constexpr double kKeplerTolerance = 1.0e-6;
constexpr int kKeplerIterations = 10;
// The period from which the deep-space model is chosen, minutes.
constexpr double kDeepSpacePeriod = 225;

// Deep-space constants of the report.
constexpr double kZns = 1.19459e-5, kC1ss = 2.9864797e-6, kZes = 0.01675;
constexpr double kZnl = 1.5835218e-4, kC1l = 4.7968065e-7, kZel = 0.05490;
constexpr double kZcosis = 0.91744867, kZsinis = 0.39785416;
constexpr double kZsings = -0.98088458, kZcosgs = 0.1945905;
constexpr double kQ22 = 1.7891679e-6, kQ31 = 2.1460748e-6, kQ33 = 2.2123015e-7;
constexpr double kRoot22 = 1.7891679e-6, kRoot32 = 3.7393792e-7, kRoot44 = 7.3636953e-9;
constexpr double kRoot52 = 1.1428639e-7, kRoot54 = 2.1765803e-9;
// The Earth's rotation in radians per minute: 2 pi / 4.3752691e-3 is about 1436.07 minutes, one
// sidereal day.
constexpr double kThdt = 4.3752691e-3;
constexpr double kG22 = 5.7686396, kG32 = 0.95240898, kG44 = 1.8014998, kG52 = 1.0508330,
                 kG54 = 4.4108898;
constexpr double kFasx2 = 0.13130908, kFasx4 = 2.8843198, kFasx6 = 0.37448087;
// The resonance integrator's step in minutes and half its square, 720 * 720 / 2 = 259200.
constexpr double kStep = 720, kStep2 = 259200;

} // namespace

// Mostly values computed once per element set. The exceptions change from call to call: xli, xni
// and atime hold the resonance integrator's progress, and savtsn with pe, pinc, pl, pgh and ph
// holds the last periodic terms. PrepareElements replaces the whole struct, so none of this
// carries over to the next element set.
struct SatelliteTracker::Constants {
    // Common to both models.
    double aodp = 0, aycof = 0, c1 = 0, c4 = 0, c5 = 0, cosio = 0, d2 = 0, d3 = 0, d4 = 0;
    // delmo, and sinmo below, keep values taken at the epoch's mean anomaly, so that the drag
    // corrections in Sgp4 start from zero.
    double delmo = 0, omgcof = 0, eta = 0, omgdot = 0, sinio = 0, xnodp = 0, sinmo = 0;
    double t2cof = 0, t3cof = 0, t4cof = 0, t5cof = 0, x1mth2 = 0, x3thm1 = 0, x7thm1 = 0;
    double xmcof = 0, xmdot = 0, xnodcf = 0, xnodot = 0, xlcof = 0;
    // Deep space.
    double thgr = 0, xnq = 0, xqncl = 0, omegaq = 0, zmol = 0, zmos = 0, savtsn = 0;
    // From ee2 to xh3, and xi3 further down, are the Moon's periodic coefficients; se2 to sgh4 are
    // the Sun's. sse, ssi, ssl, ssh and ssg are secular rates with both bodies added together.
    double ee2 = 0, e3 = 0, xi2 = 0, xl2 = 0, xl3 = 0, xl4 = 0, xgh2 = 0, xgh3 = 0, xgh4 = 0;
    double xh2 = 0, xh3 = 0, sse = 0, ssi = 0, ssl = 0, ssh = 0, ssg = 0, se2 = 0, si2 = 0;
    double sl2 = 0, sgh2 = 0, sh2 = 0, se3 = 0, si3 = 0, sl3 = 0, sgh3 = 0, sh3 = 0, sl4 = 0;
    double sgh4 = 0, xi3 = 0, siniq = 0, cosiq = 0;
    // The d coefficients drive the half-day resonance and del1 to del3 the one-day resonance. An
    // orbit uses at most one of the two sets.
    double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0;
    double d5232 = 0, d5421 = 0, d5433 = 0, del1 = 0, del2 = 0, del3 = 0, xfact = 0;
    double xlamo = 0, xli = 0, xni = 0, atime = 0;
    double pe = 0, pinc = 0, pl = 0, pgh = 0, ph = 0;
};

SatelliteTracker::SatelliteTracker(std::string elementFile)
    : elementFile(std::move(elementFile)), constants(std::make_unique<Constants>()) {
    BuildChecksumTable();
}

// Defaulted here, where Constants is a complete type, because destroying the unique_ptr needs its
// definition.
SatelliteTracker::~SatelliteTracker() = default;

// Copies the element set into model, whose angles and mean motion SelectModel then converts in
// place, so elements keeps its own units. The resets come before SelectModel, which records its
// choice of model as a flag.
void SatelliteTracker::PrepareElements(int) {
    model.epoch = elements.epochYear * 1000.0 + elements.epochDay;
    model.drag = elements.drag;
    model.inclination = elements.inclination;
    model.ascendingNode = elements.ascendingNode;
    model.eccentricity = elements.eccentricity;
    model.perigeeArgument = elements.perigeeArgument;
    model.meanAnomaly = elements.meanAnomaly;
    model.meanMotion = elements.meanMotion;
    state = 0;
    *constants = Constants();
    SelectModel(model);
}

// Converts degrees to radians and revolutions per day to radians per minute, in place, so a second
// call on the same elements would convert them twice. One revolution per day becomes 0.0043633.
// The recovered mean motion xnodp serves just to choose the model here; InitNearEarth works it out
// again and stores it.
void SatelliteTracker::SelectModel(ModelElements& m) {
    m.inclination *= kDegreesToRadians;
    m.ascendingNode *= kDegreesToRadians;
    m.perigeeArgument *= kDegreesToRadians;
    m.meanAnomaly *= kDegreesToRadians;
    m.meanMotion *= 3.0300855069346e-6 * kMinutesPerDay;
    // The Brouwer mean motion from the Kozai one of the element set.
    const double a1 = std::pow(kXke / m.meanMotion, kTwoThirds);
    const double cosio = std::cos(m.inclination);
    const double betao2 = 1 - m.eccentricity * m.eccentricity;
    const double temp = 1.5 * kCk2 * (3 * cosio * cosio - 1) / std::pow(betao2, 1.5);
    const double del1 = temp / (a1 * a1);
    const double ao = a1 * (1 - del1 * (0.5 * kTwoThirds + del1 * (1 + 134.0 / 81 * del1)));
    const double delo = temp / (ao * ao);
    const double xnodp = m.meanMotion / (1 + delo);
    // The choice rests on the recovered period: 15.5 revolutions a day is about 93 minutes and
    // stays with the near-Earth model, while 2 a day is about 720 and sets kDeepSpace.
    if (kTwoPi / xnodp >= kDeepSpacePeriod)
        SetFlag(kDeepSpace);
    else
        ClearFlag(kDeepSpace);
}

// The initialisation both models share: the recovered mean motion and semi-major axis, the
// atmosphere's parameters and the secular rates.
void SatelliteTracker::InitNearEarth(const ModelElements& m) {
    Constants& c = *constants;
    const double eo = m.eccentricity;
    // Kepler's third law gives a first semi-major axis from the mean motion; del1 and delo then
    // correct it for the Earth's oblateness.
    const double a1 = std::pow(kXke / m.meanMotion, kTwoThirds);
    c.cosio = std::cos(m.inclination);
    const double theta2 = c.cosio * c.cosio;
    c.x3thm1 = 3 * theta2 - 1;
    const double eosq = eo * eo;
    const double betao2 = 1 - eosq;
    const double betao = std::sqrt(betao2);
    const double del1 = 1.5 * kCk2 * c.x3thm1 / (a1 * a1 * betao * betao2);
    const double ao = a1 * (1 - del1 * (0.5 * kTwoThirds + del1 * (1 + 134.0 / 81 * del1)));
    const double delo = 1.5 * kCk2 * c.x3thm1 / (ao * ao * betao * betao2);
    c.xnodp = m.meanMotion / (1 + delo);
    c.aodp = ao / (1 - delo);
    // A perigee below 220 km selects the shorter drag expansion. The limit is in Earth radii from
    // the centre: 220 / 6378.135 + 1 = 1.03449.
    if (c.aodp * (1 - eo) < 220 / kModelEarthRadiusKm + 1)
        SetFlag(kSimpleDrag);
    else
        ClearFlag(kSimpleDrag);
    double s4 = kS;
    double qoms24 = kQoms2t;
    const double perigee = (c.aodp * (1 - eo) - 1) * kModelEarthRadiusKm;
    // Low perigees bring the atmosphere's reference altitude down with them. A perigee of 120 km
    // gives s4 = 42, then 42 / 6378.135 + 1 = 1.006585. At 156 km the formula would give 78, which
    // is kS again, and at 98 km it gives 20, so neither limit makes a jump. qoms24 has to be
    // computed while s4 is still in kilometres.
    if (perigee < 156) {
        s4 = perigee <= 98 ? 20 : perigee - 78;
        qoms24 = std::pow((120 - s4) / kModelEarthRadiusKm, 4);
        s4 = s4 / kModelEarthRadiusKm + 1;
    }
    const double pinvsq = 1 / (c.aodp * c.aodp * betao2 * betao2);
    const double tsi = 1 / (c.aodp - s4);
    c.eta = c.aodp * eo * tsi;
    const double etasq = c.eta * c.eta;
    const double eeta = eo * c.eta;
    // The absolute value keeps the base of the power 3.5 below from going negative, which would
    // give NaN.
    const double psisq = std::fabs(1 - etasq);
    const double coef = qoms24 * std::pow(tsi, 4);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double c2 = coef1 * c.xnodp *
                      (c.aodp * (1 + 1.5 * etasq + eeta * (4 + etasq)) +
                       0.75 * kCk2 * tsi / psisq * c.x3thm1 * (8 + 3 * etasq * (8 + etasq)));
    // c1 is the main drag rate; t2cof, d2 to d4 and the higher coefficients are built from it, so
    // zero drag makes them all vanish.
    c.c1 = m.drag * c2;
    c.sinio = std::sin(m.inclination);
    const double a3ovk2 = -kXj3 / kCk2;
    const double c3 = coef * tsi * a3ovk2 * c.xnodp * c.sinio / eo;
    c.x1mth2 = 1 - theta2;
    c.c4 = 2 * c.xnodp * coef1 * c.aodp * betao2 *
           (c.eta * (2 + 0.5 * etasq) + eo * (0.5 + 2 * etasq) -
            2 * kCk2 * tsi / (c.aodp * psisq) *
                (-3 * c.x3thm1 * (1 - 2 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * c.x1mth2 * (2 * etasq - eeta * (1 + etasq)) *
                     std::cos(2 * m.perigeeArgument)));
    c.c5 = 2 * coef1 * c.aodp * betao2 * (1 + 2.75 * (etasq + eeta) + eeta * etasq);
    const double theta4 = theta2 * theta2;
    const double temp1 = 3 * kCk2 * pinvsq * c.xnodp;
    const double temp2 = temp1 * kCk2 * pinvsq;
    const double temp3 = 1.25 * kCk4 * pinvsq * pinvsq * c.xnodp;
    c.xmdot = c.xnodp + 0.5 * temp1 * betao * c.x3thm1 +
              0.0625 * temp2 * betao * (13 - 78 * theta2 + 137 * theta4);
    const double x1m5th = 1 - 5 * theta2;
    c.omgdot = -0.5 * temp1 * x1m5th + 0.0625 * temp2 * (7 - 114 * theta2 + 395 * theta4) +
               temp3 * (3 - 36 * theta2 + 49 * theta4);
    const double xhdot1 = -temp1 * c.cosio;
    c.xnodot = xhdot1 + (0.5 * temp2 * (4 - 19 * theta2) + 2 * temp3 * (3 - 7 * theta2)) * c.cosio;
    c.omgcof = m.drag * c3 * std::cos(m.perigeeArgument);
    c.xmcof = -kTwoThirds * coef * m.drag / eeta;
    c.xnodcf = 3.5 * betao2 * xhdot1 * c.c1;
    c.t2cof = 1.5 * c.c1;
    c.xlcof = 0.125 * a3ovk2 * c.sinio * (3 + 5 * c.cosio) / (1 + c.cosio);
    c.aycof = 0.25 * a3ovk2 * c.sinio;
    // The same cube that Sgp4 forms for the current mean anomaly. Subtracting this epoch value
    // makes the correction delm zero at minute 0.
    c.delmo = std::pow(1 + c.eta * std::cos(m.meanAnomaly), 3);
    c.sinmo = std::sin(m.meanAnomaly);
    c.x7thm1 = 7 * theta2 - 1;
    // For low perigees d2 to d4 and t3cof to t5cof stay at 0. Sgp4 tests the same flag before it
    // uses them.
    if (IsFlagClear(kSimpleDrag)) {
        const double c1sq = c.c1 * c.c1;
        c.d2 = 4 * c.aodp * tsi * c1sq;
        const double temp = c.d2 * tsi * c.c1 / 3;
        c.d3 = (17 * c.aodp + s4) * temp;
        c.d4 = 0.5 * temp * c.aodp * tsi * (221 * c.aodp + 31 * s4) * c.c1;
        c.t3cof = c.d2 + 2 * c1sq;
        c.t4cof = 0.25 * (3 * c.d3 + c.c1 * (12 * c.d2 + 10 * c1sq));
        c.t5cof =
            0.2 * (3 * c.d4 + 12 * c.c1 * c.d3 + 6 * c.d2 * c.d2 + 15 * c1sq * (2 * c.d2 + c1sq));
    }
}

// Propagates a near-Earth orbit to a time in minutes from the epoch. The constants are prepared on
// the first call and reused after that, so m has to be the element set that SelectModel converted.
// Secular rates and drag are applied here, and FinishPosition does the rest.
void SatelliteTracker::Sgp4(double minutes, const ModelElements& m, OrbitVector& position,
                            OrbitVector& velocity) {
    Constants& c = *constants;
    if (IsFlagClear(kSgp4Ready)) {
        InitNearEarth(m);
        SetFlag(kSgp4Ready);
    }
    const double xmdf = m.meanAnomaly + c.xmdot * minutes;
    const double omgadf = m.perigeeArgument + c.omgdot * minutes;
    const double xnoddf = m.ascendingNode + c.xnodot * minutes;
    double omega = omgadf;
    double xmp = xmdf;
    const double tsq = minutes * minutes;
    const double xnode = xnoddf + c.xnodcf * tsq;
    double tempa = 1 - c.c1 * minutes;
    double tempe = m.drag * c.c4 * minutes;
    double templ = c.t2cof * tsq;
    if (IsFlagClear(kSimpleDrag)) {
        const double delomg = c.omgcof * minutes;
        const double delm = c.xmcof * (std::pow(1 + c.eta * std::cos(xmdf), 3) - c.delmo);
        // The same amount is added to the mean anomaly and taken from the perigee, so their sum in
        // xl is unchanged and just the place of the perigee within the orbit shifts.
        const double temp = delomg + delm;
        xmp = xmdf + temp;
        omega = omgadf - temp;
        const double tcube = tsq * minutes;
        const double tfour = minutes * tcube;
        tempa = tempa - c.d2 * tsq - c.d3 * tcube - c.d4 * tfour;
        tempe = tempe + m.drag * c.c5 * (std::sin(xmp) - c.sinmo);
        templ = templ + c.t3cof * tcube + tfour * (c.t4cof + minutes * c.t5cof);
    }
    // Drag shrinks the axis through the square of tempa, which is 1 at the epoch.
    const double a = c.aodp * tempa * tempa;
    const double e = m.eccentricity - tempe;
    const double xl = xmp + omega + xnode + c.xnodp * templ;
    FinishPosition(a, e, omega, xl, xnode, m.inclination, position, velocity);
}

// The common last stage of both models: from mean elements at the wanted time to position and
// velocity in Earth radii and Earth radii per minute. The factors read from constants belong to
// the epoch's inclination, even when Sdp4 passes an inclination changed by the Sun and Moon, so
// InitNearEarth must have run before.
void SatelliteTracker::FinishPosition(double a, double e, double omega, double xl, double xnode,
                                      double inclination, OrbitVector& position,
                                      OrbitVector& velocity) const {
    const Constants& c = *constants;
    const double beta = std::sqrt(1 - e * e);
    const double xn = kXke / std::pow(a, 1.5);
    // Long-period periodics.
    const double axn = e * std::cos(omega);
    double temp = 1 / (a * beta * beta);
    const double xll = temp * c.xlcof * axn;
    const double aynl = temp * c.aycof;
    const double xlt = xl + xll;
    const double ayn = e * std::sin(omega) + aynl;
    // Kepler's equation for the long-period-corrected argument.
    const double capu = ModTwoPi(xlt - xnode);
    // Newton's method for the sum of eccentric anomaly and perigee argument, starting from capu.
    // Working with axn and ayn instead of the eccentricity and perigee avoids a perigee direction
    // that is undefined for a circular orbit.
    double temp2 = capu;
    double sinepw = 0, cosepw = 0, temp3 = 0, temp4 = 0, temp5 = 0, temp6 = 0;
    for (int i = 0; i < kKeplerIterations; ++i) {
        sinepw = std::sin(temp2);
        cosepw = std::cos(temp2);
        temp3 = axn * sinepw;
        temp4 = ayn * cosepw;
        temp5 = axn * cosepw;
        temp6 = ayn * sinepw;
        const double epw = (capu - temp4 + temp3 - temp2) / (1 - temp5 - temp6) + temp2;
        // The test comes before temp2 is overwritten, since it needs the step just made. After the
        // loop the sines, cosines and temp3 to temp6 still belong to the argument before that last
        // step. After ten rounds the latest values are used as they are.
        const bool settled = std::fabs(epw - temp2) <= kKeplerTolerance;
        temp2 = epw;
        if (settled)
            break;
    }
    // Short-period preliminaries.
    const double ecose = temp5 + temp6;
    // With ecose this gives the eccentricity times the cosine and sine of the eccentric anomaly,
    // from which radius and radial speed follow without finding the anomaly itself.
    const double esine = temp3 - temp4;
    const double elsq = axn * axn + ayn * ayn;
    temp = 1 - elsq;
    const double pl = a * temp;
    const double r = a * (1 - ecose);
    double temp1 = 1 / r;
    const double rdot = kXke * std::sqrt(a) * esine * temp1;
    const double rfdot = kXke * std::sqrt(pl) * temp1;
    // The temp variables take new meanings from here on: temp2 no longer holds the Kepler solution
    // but the ratio a / r.
    temp2 = a * temp1;
    const double betal = std::sqrt(temp);
    temp3 = 1 / (1 + betal);
    const double cosu = temp2 * (cosepw - axn + ayn * esine * temp3);
    const double sinu = temp2 * (sinepw - ayn - axn * esine * temp3);
    const double u = std::atan2(sinu, cosu);
    const double sin2u = 2 * sinu * cosu;
    const double cos2u = 2 * cosu * cosu - 1;
    temp = 1 / pl;
    temp1 = kCk2 * temp;
    temp2 = temp1 * temp;
    // The short-period corrections.
    const double rk = r * (1 - 1.5 * temp2 * betal * c.x3thm1) + 0.5 * temp1 * c.x1mth2 * cos2u;
    const double uk = u - 0.25 * temp2 * c.x7thm1 * sin2u;
    const double xnodek = xnode + 1.5 * temp2 * c.cosio * sin2u;
    const double xinck = inclination + 1.5 * temp2 * c.cosio * c.sinio * cos2u;
    const double rdotk = rdot - xn * temp1 * c.x1mth2 * sin2u;
    const double rfdotk = rfdot + xn * temp1 * (c.x1mth2 * cos2u + 1.5 * c.x3thm1);
    // Orientation vectors.
    const double sinuk = std::sin(uk), cosuk = std::cos(uk);
    const double sinik = std::sin(xinck), cosik = std::cos(xinck);
    const double sinnok = std::sin(xnodek), cosnok = std::cos(xnodek);
    // (ux, uy, uz) is the unit vector toward the satellite and (vx, vy, vz) the one at right
    // angles to it in the orbital plane, in the direction of motion. Velocity combines the radial
    // rate along the first with the transverse rate along the second.
    const double xmx = -sinnok * cosik;
    const double xmy = cosnok * cosik;
    const double ux = xmx * sinuk + cosnok * cosuk;
    const double uy = xmy * sinuk + sinnok * cosuk;
    const double uz = sinik * sinuk;
    const double vx = xmx * cosuk - cosnok * sinuk;
    const double vy = xmy * cosuk - sinnok * sinuk;
    const double vz = sinik * cosuk;
    // The first vector has length 1, so rk is the length of the position and needs no square root.
    position = {rk * ux, rk * uy, rk * uz, rk};
    velocity.x = rdotk * ux + rfdotk * vx;
    velocity.y = rdotk * uy + rfdotk * vy;
    velocity.z = rdotk * uz + rfdotk * vz;
    velocity.length =
        std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
}

// Prepares the Sun's and Moon's effects and any resonance. It reads the mean motion, axis,
// inclination functions and secular rates that InitNearEarth stores, so Sdp4 has to call that
// first.
void SatelliteTracker::InitDeepSpace(const ModelElements& m) {
    Constants& c = *constants;
    // The epoch's sidereal angle of the report, from the days since 1950 January 0.0.
    double ds50 = 0;
    c.thgr = SiderealTimeOfEpoch(m.epoch, ds50);
    const double eq = m.eccentricity;
    c.xnq = c.xnodp;
    const double aqnv = 1 / c.aodp;
    c.xqncl = m.inclination;
    const double xmao = m.meanAnomaly;
    const double xpidot = c.omgdot + c.xnodot;
    const double sinq = std::sin(m.ascendingNode);
    const double cosq = std::cos(m.ascendingNode);
    c.omegaq = m.perigeeArgument;
    // The Moon's and the Sun's mean elements at the epoch.
    const double dayOf1900 = ds50 + 18261.5;
    // The Moon's node moves along the ecliptic, so the inclination and node of its orbit relative
    // to the equator are derived from the node's place at the epoch.
    const double xnodce = 4.5236020 - 9.2422029e-4 * dayOf1900;
    const double stem = std::sin(xnodce);
    const double ctem = std::cos(xnodce);
    const double zcosil = 0.91375164 - 0.03568096 * ctem;
    const double zsinil = std::sqrt(1 - zcosil * zcosil);
    const double zsinhl = 0.089683511 * stem / zsinil;
    const double zcoshl = std::sqrt(1 - zsinhl * zsinhl);
    const double cl = 4.7199672 + 0.22997150 * dayOf1900;
    const double gam = 5.8351514 + 0.0019443680 * dayOf1900;
    c.zmol = ModTwoPi(cl - gam);
    double zx = 0.39785416 * stem / zsinil;
    const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    zx = std::atan2(zx, zy);
    zx = gam + zx - xnodce;
    const double zcosgl = std::cos(zx);
    const double zsingl = std::sin(zx);
    c.zmos = ModTwoPi(6.2565837 + 0.017201977 * dayOf1900);
    // The solar terms, then the lunar ones.
    c.savtsn = 1e20;
    // The first pass uses the Sun's fixed orientation; the Moon's replaces it at the end of that
    // pass.
    double zcosg = kZcosgs, zsing = kZsings, zcosi = kZcosis, zsini = kZsinis;
    double zcosh = cosq, zsinh = sinq;
    double cc = kC1ss, zn = kZns, ze = kZes;
    const double xnoi = 1 / c.xnq;
    c.siniq = c.sinio;
    c.cosiq = c.cosio;
    const double cosomo = std::cos(c.omegaq);
    const double sinomo = std::sin(c.omegaq);
    const double eqsq = eq * eq;
    const double bsq = 1 - eqsq;
    const double rteqsq = std::sqrt(bsq);
    // Both passes run the same formulas: a1 to a10 relate the two orbital planes, x1 to x8 bring
    // in the perigee, and the z terms bring in the eccentricity. se, si, sl, sgh and sh are
    // secular rates; the values after them are amplitudes for DeepPeriodic.
    for (int body = 0; body < 2; ++body) {
        const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
        const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
        const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
        const double a8 = zsing * zsini;
        const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
        const double a10 = zcosg * zsini;
        const double a2 = c.cosiq * a7 + c.siniq * a8;
        const double a4 = c.cosiq * a9 + c.siniq * a10;
        const double a5 = -c.siniq * a7 + c.cosiq * a8;
        const double a6 = -c.siniq * a9 + c.cosiq * a10;
        const double x1 = a1 * cosomo + a2 * sinomo;
        const double x2 = a3 * cosomo + a4 * sinomo;
        const double x3 = -a1 * sinomo + a2 * cosomo;
        const double x4 = -a3 * sinomo + a4 * cosomo;
        const double x5 = a5 * sinomo;
        const double x6 = a6 * sinomo;
        const double x7 = a5 * cosomo;
        const double x8 = a6 * cosomo;
        const double z31 = 12 * x1 * x1 - 3 * x3 * x3;
        const double z32 = 24 * x1 * x2 - 6 * x3 * x4;
        const double z33 = 12 * x2 * x2 - 3 * x4 * x4;
        double z1 = 3 * (a1 * a1 + a2 * a2) + z31 * eqsq;
        double z2 = 6 * (a1 * a3 + a2 * a4) + z32 * eqsq;
        double z3 = 3 * (a3 * a3 + a4 * a4) + z33 * eqsq;
        const double z11 = -6 * a1 * a5 + eqsq * (-24 * x1 * x7 - 6 * x3 * x5);
        const double z12 =
            -6 * (a1 * a6 + a3 * a5) + eqsq * (-24 * (x2 * x7 + x1 * x8) - 6 * (x3 * x6 + x4 * x5));
        const double z13 = -6 * a3 * a6 + eqsq * (-24 * x2 * x8 - 6 * x4 * x6);
        const double z21 = 6 * a2 * a5 + eqsq * (24 * x1 * x5 - 6 * x3 * x7);
        const double z22 =
            6 * (a4 * a5 + a2 * a6) + eqsq * (24 * (x2 * x5 + x1 * x6) - 6 * (x4 * x7 + x3 * x8));
        const double z23 = 6 * a4 * a6 + eqsq * (24 * x2 * x6 - 6 * x4 * x8);
        z1 = z1 + z1 + bsq * z31;
        z2 = z2 + z2 + bsq * z32;
        z3 = z3 + z3 + bsq * z33;
        const double s3 = cc * xnoi;
        const double s2 = -0.5 * s3 / rteqsq;
        const double s4 = s3 * rteqsq;
        const double s1 = -15 * eq * s4;
        const double s5 = x1 * x3 + x2 * x4;
        const double s6 = x2 * x3 + x1 * x4;
        const double s7 = x2 * x4 - x1 * x3;
        const double se = s1 * zn * s5;
        const double si = s2 * zn * (z11 + z13);
        const double sl = -zn * s3 * (z1 + z3 - 14 - 6 * eqsq);
        const double sgh = s4 * zn * (z31 + z33 - 6);
        double sh = -zn * s2 * (z21 + z23);
        // Below 3 degrees (0.052359877 radians) the node's rate is dropped, because it is divided
        // by siniq, which shrinks toward zero there.
        if (c.xqncl < 5.2359877e-2)
            sh = 0;
        const double ee2 = 2 * s1 * s6;
        const double e3 = 2 * s1 * s7;
        const double xi2 = 2 * s2 * z12;
        const double xi3 = 2 * s2 * (z13 - z11);
        const double xl2 = -2 * s3 * z2;
        const double xl3 = -2 * s3 * (z3 - z1);
        const double xl4 = -2 * s3 * (-21 - 9 * eqsq) * ze;
        const double xgh2 = 2 * s4 * z32;
        const double xgh3 = 2 * s4 * (z33 - z31);
        const double xgh4 = -18 * s4 * ze;
        const double xh2 = -2 * s2 * z22;
        const double xh3 = -2 * s2 * (z23 - z21);
        // The Sun's pass assigns the secular rates and the Moon's adds to them, so the order of
        // the passes matters. Amplitudes stay separate because each body has its own anomaly in
        // DeepPeriodic.
        if (body == 0) {
            c.sse = se;
            c.ssi = si;
            c.ssl = sl;
            c.ssh = sh / c.siniq;
            c.ssg = sgh - c.cosiq * c.ssh;
            c.se2 = ee2;
            c.si2 = xi2;
            c.sl2 = xl2;
            c.sgh2 = xgh2;
            c.sh2 = xh2;
            c.se3 = e3;
            c.si3 = xi3;
            c.sl3 = xl3;
            c.sgh3 = xgh3;
            c.sh3 = xh3;
            c.sl4 = xl4;
            c.sgh4 = xgh4;
            zcosg = zcosgl;
            zsing = zsingl;
            zcosi = zcosil;
            zsini = zsinil;
            // The Moon's node is measured from its own reference, so the satellite's node is taken
            // relative to it by the cosine and sine of a difference.
            zcosh = zcoshl * cosq + zsinhl * sinq;
            zsinh = sinq * zcoshl - cosq * zsinhl;
            zn = kZnl;
            cc = kC1l;
            ze = kZel;
        } else {
            c.sse += se;
            c.ssi += si;
            c.ssl += sl;
            // Uses this pass's sh directly, because ssh still holds the Sun's share and is about
            // to hold the sum.
            c.ssg += sgh - c.cosiq / c.siniq * sh;
            c.ssh += sh / c.siniq;
            c.ee2 = ee2;
            c.e3 = e3;
            c.xi2 = xi2;
            c.xi3 = xi3;
            c.xl2 = xl2;
            c.xl3 = xl3;
            c.xl4 = xl4;
            c.xgh2 = xgh2;
            c.xgh3 = xgh3;
            c.xgh4 = xgh4;
            c.xh2 = xh2;
            c.xh3 = xh3;
        }
    }
    // Resonances of one-day and half-day orbits.
    ClearFlag(kResonance | kSynchronous);
    double bfact = 0;
    // The limits are periods of 1200 and 1800 minutes, both excluded, so a geostationary orbit of
    // about 1436 falls inside. The second case covers roughly 680 to 761 minutes and also needs an
    // eccentricity of at least 0.5.
    if (c.xnq < 0.0052359877 && c.xnq > 0.0034906585) {
        SetFlag(kResonance | kSynchronous);
        const double g200 = 1 + eqsq * (-2.5 + 0.8125 * eqsq);
        const double g310 = 1 + 2 * eqsq;
        const double g300 = 1 + eqsq * (-6 + 6.60937 * eqsq);
        const double f220 = 0.75 * (1 + c.cosiq) * (1 + c.cosiq);
        const double f311 = 0.9375 * c.siniq * c.siniq * (1 + 3 * c.cosiq) - 0.75 * (1 + c.cosiq);
        const double f330 = 1.875 * std::pow(1 + c.cosiq, 3);
        double del1 = 3 * c.xnq * c.xnq * aqnv * aqnv;
        c.del2 = 2 * del1 * f220 * g200 * kQ22;
        c.del3 = 3 * del1 * f330 * g300 * kQ33 * aqnv;
        c.del1 = del1 * f311 * g310 * kQ31 * aqnv;
        c.xlamo = xmao + m.ascendingNode + m.perigeeArgument - c.thgr;
        bfact = c.xmdot + xpidot - kThdt + c.ssl + c.ssg + c.ssh;
    } else if (c.xnq >= 8.26e-3 && c.xnq <= 9.24e-3 && eq >= 0.5) {
        SetFlag(kResonance);
        const double eoc = eq * eqsq;
        const double g201 = -0.306 - (eq - 0.64) * 0.440;
        double g211, g310, g322, g410, g422, g520, g533, g521, g532;
        // The g functions are polynomial fits with different break points. An eccentricity of 0.7
        // takes the upper set for g211 to g422, the quadratic for g520, and the upper set again
        // for g533, g521 and g532.
        if (eq <= 0.65) {
            g211 = 3.616 - 13.247 * eq + 16.290 * eqsq;
            g310 = -19.302 + 117.390 * eq - 228.419 * eqsq + 156.591 * eoc;
            g322 = -18.9068 + 109.7927 * eq - 214.6334 * eqsq + 146.5816 * eoc;
            g410 = -41.122 + 242.694 * eq - 471.094 * eqsq + 313.953 * eoc;
            g422 = -146.407 + 841.880 * eq - 1629.014 * eqsq + 1083.435 * eoc;
            g520 = -532.114 + 3017.977 * eq - 5740.032 * eqsq + 3708.276 * eoc;
        } else {
            g211 = -72.099 + 331.819 * eq - 508.738 * eqsq + 266.724 * eoc;
            g310 = -346.844 + 1582.851 * eq - 2415.925 * eqsq + 1246.113 * eoc;
            g322 = -342.585 + 1554.908 * eq - 2366.899 * eqsq + 1215.972 * eoc;
            g410 = -1052.797 + 4758.686 * eq - 7193.992 * eqsq + 3651.957 * eoc;
            g422 = -3581.69 + 16178.11 * eq - 24462.77 * eqsq + 12422.52 * eoc;
            g520 = eq > 0.715 ? -5149.66 + 29936.92 * eq - 54087.36 * eqsq + 31324.56 * eoc
                              : 1464.74 - 4664.75 * eq + 3763.64 * eqsq;
        }
        if (eq < 0.7) {
            g533 = -919.2277 + 4988.61 * eq - 9064.77 * eqsq + 5542.21 * eoc;
            g521 = -822.71072 + 4568.6173 * eq - 8491.4146 * eqsq + 5337.524 * eoc;
            g532 = -853.666 + 4690.25 * eq - 8624.77 * eqsq + 5341.4 * eoc;
        } else {
            g533 = -37995.78 + 161616.52 * eq - 229838.2 * eqsq + 109377.94 * eoc;
            g521 = -51752.104 + 218913.95 * eq - 309468.16 * eqsq + 146349.42 * eoc;
            g532 = -40023.88 + 170470.89 * eq - 242699.48 * eqsq + 115605.82 * eoc;
        }
        const double sini2 = c.siniq * c.siniq;
        const double cosq2 = c.cosiq * c.cosiq;
        const double f220 = 0.75 * (1 + 2 * c.cosiq + cosq2);
        const double f221 = 1.5 * sini2;
        const double f321 = 1.875 * c.siniq * (1 - 2 * c.cosiq - 3 * cosq2);
        const double f322 = -1.875 * c.siniq * (1 + 2 * c.cosiq - 3 * cosq2);
        const double f441 = 35 * sini2 * f220;
        const double f442 = 39.3750 * sini2 * sini2;
        const double f522 =
            9.84375 * c.siniq *
            (sini2 * (1 - 2 * c.cosiq - 5 * cosq2) + 0.33333333 * (-2 + 4 * c.cosiq + 6 * cosq2));
        const double f523 = c.siniq * (4.92187512 * sini2 * (-2 - 4 * c.cosiq + 10 * cosq2) +
                                       6.56250012 * (1 + 2 * c.cosiq - 3 * cosq2));
        const double f542 =
            29.53125 * c.siniq * (2 - 8 * c.cosiq + cosq2 * (-12 + 8 * c.cosiq + 10 * cosq2));
        const double f543 =
            29.53125 * c.siniq * (-2 - 8 * c.cosiq + cosq2 * (12 + 8 * c.cosiq - 10 * cosq2));
        const double xno2 = c.xnq * c.xnq;
        const double ainv2 = aqnv * aqnv;
        // Each later group takes one more factor of the inverse semi-major axis: the d22 pair uses
        // its square, the d32 pair its cube, the d44 pair the fourth power and the rest the fifth.
        double temp1 = 3 * xno2 * ainv2;
        double temp = temp1 * kRoot22;
        c.d2201 = temp * f220 * g201;
        c.d2211 = temp * f221 * g211;
        temp1 *= aqnv;
        temp = temp1 * kRoot32;
        c.d3210 = temp * f321 * g310;
        c.d3222 = temp * f322 * g322;
        temp1 *= aqnv;
        temp = 2 * temp1 * kRoot44;
        c.d4410 = temp * f441 * g410;
        c.d4422 = temp * f442 * g422;
        temp1 *= aqnv;
        temp = temp1 * kRoot52;
        c.d5220 = temp * f522 * g520;
        c.d5232 = temp * f523 * g532;
        temp = 2 * temp1 * kRoot54;
        c.d5421 = temp * f542 * g521;
        c.d5433 = temp * f543 * g533;
        // The half-day angle counts the node and the sidereal angle twice and leaves out the
        // perigee, unlike the one-day angle. DeepSecular has to undo the same combination.
        c.xlamo = xmao + 2 * m.ascendingNode - 2 * c.thgr;
        bfact = c.xmdot + 2 * c.xnodot - 2 * kThdt + c.ssl + 2 * c.ssh;
    } else {
        // Without a resonance the integrator's fields stay at zero, and DeepSecular returns before
        // reading them.
        return;
    }
    // Taking xnq out here lets DeepSecular add the current mean motion instead: at the epoch xni +
    // xfact is bfact again.
    c.xfact = bfact - c.xnq;
    c.xli = c.xlamo;
    c.xni = c.xnq;
    c.atime = 0;
}

// Adds the Sun's and Moon's steady drifts to the elements passed in, which must already hold the
// values for this time. For a resonant orbit it then replaces the mean anomaly and mean motion by
// integrated ones; otherwise xn is left as it came.
void SatelliteTracker::DeepSecular(double minutes, double& xll, double& omgasm, double& xnodes,
                                   double& em, double& xinc, double& xn) {
    Constants& c = *constants;
    xll += c.ssl * minutes;
    omgasm += c.ssg * minutes;
    xnodes += c.ssh * minutes;
    em += c.sse * minutes;
    xinc += c.ssi * minutes;
    // A negative inclination describes the same plane as a positive one with the node half a turn
    // away, and the perigee turns back by the same half to compensate.
    if (xinc < 0) {
        xinc = -xinc;
        xnodes += M_PI;
        omgasm -= M_PI;
    }
    if (IsFlagClear(kResonance))
        return;
    // The integration runs from the epoch toward the requested time in steps of 720 minutes;
    // a time behind the last step, or on the other side of the epoch, restarts it.
    if (c.atime == 0 || (minutes >= 0 && c.atime < 0) || (minutes < 0 && c.atime >= 0) ||
        std::fabs(minutes) < std::fabs(c.atime)) {
        c.atime = 0;
        c.xni = c.xnq;
        c.xli = c.xlamo;
    }
    // Negative times are integrated backwards from the epoch.
    const double delt = minutes >= 0 ? kStep : -kStep;
    double xndot = 0, xnddt = 0, xldot = 0;
    // The rates are worked out before the exit test, so when the loop ends they belong to the
    // final atime and can serve the remainder. For minute 1500 the steps reach 720 and 1440 and
    // leave 60. A later call for 1600 goes on from 1440, while one for 1000 starts over at the
    // epoch.
    for (;;) {
        if (IsFlagSet(kSynchronous)) {
            xndot = c.del1 * std::sin(c.xli - kFasx2) + c.del2 * std::sin(2 * (c.xli - kFasx4)) +
                    c.del3 * std::sin(3 * (c.xli - kFasx6));
            xnddt = c.del1 * std::cos(c.xli - kFasx2) +
                    2 * c.del2 * std::cos(2 * (c.xli - kFasx4)) +
                    3 * c.del3 * std::cos(3 * (c.xli - kFasx6));
        } else {
            const double xomi = c.omegaq + c.omgdot * c.atime;
            const double x2omi = xomi + xomi;
            const double x2li = c.xli + c.xli;
            xndot =
                c.d2201 * std::sin(x2omi + c.xli - kG22) + c.d2211 * std::sin(c.xli - kG22) +
                c.d3210 * std::sin(xomi + c.xli - kG32) + c.d3222 * std::sin(-xomi + c.xli - kG32) +
                c.d4410 * std::sin(x2omi + x2li - kG44) + c.d4422 * std::sin(x2li - kG44) +
                c.d5220 * std::sin(xomi + c.xli - kG52) + c.d5232 * std::sin(-xomi + c.xli - kG52) +
                c.d5421 * std::sin(xomi + x2li - kG54) + c.d5433 * std::sin(-xomi + x2li - kG54);
            // Terms that contain twice xli gain a factor 2 when differentiated, hence the separate
            // group.
            xnddt =
                c.d2201 * std::cos(x2omi + c.xli - kG22) + c.d2211 * std::cos(c.xli - kG22) +
                c.d3210 * std::cos(xomi + c.xli - kG32) + c.d3222 * std::cos(-xomi + c.xli - kG32) +
                c.d5220 * std::cos(xomi + c.xli - kG52) + c.d5232 * std::cos(-xomi + c.xli - kG52) +
                2 * (c.d4410 * std::cos(x2omi + x2li - kG44) + c.d4422 * std::cos(x2li - kG44) +
                     c.d5421 * std::cos(xomi + x2li - kG54) +
                     c.d5433 * std::cos(-xomi + x2li - kG54));
        }
        xldot = c.xni + c.xfact;
        // The chain rule: the cosines above are derivatives with respect to xli, and xldot is the
        // rate of xli.
        xnddt *= xldot;
        if (std::fabs(minutes - c.atime) < kStep)
            break;
        // Both lines use the rates from the start of the step. The squared term has the same sign
        // in either direction, so kStep2 is not negated with delt.
        c.xli += xldot * delt + xndot * kStep2;
        c.xni += xndot * delt + xnddt * kStep2;
        c.atime += delt;
    }
    // The rest, shorter than one step, is covered by a Taylor expansion in locals, so xli, xni and
    // atime stay on the 720-minute grid for the next call.
    const double ft = minutes - c.atime;
    xn = c.xni + xndot * ft + xnddt * ft * ft * 0.5;
    const double xl = c.xli + xldot * ft + xndot * ft * ft * 0.5;
    const double temp = -xnodes + c.thgr + minutes * kThdt;
    // Turns the resonance angle back into a mean anomaly, reversing xlamo. The one-day angle is
    // anomaly + node + perigee - sidereal angle, so the perigee is removed and temp added once;
    // the half-day angle holds the node and sidereal angle twice, so temp is added twice.
    xll = IsFlagSet(kSynchronous) ? xl - omgasm + temp : xl + temp + temp;
}

// Adds the Sun's and Moon's periodic effects to elements that already include the secular ones.
// The terms are kept between calls and refreshed when the time has moved by 30 minutes or more.
void SatelliteTracker::DeepPeriodic(double minutes, double& em, double& xinc, double& omgasm,
                                    double& xnodes, double& xll) {
    Constants& c = *constants;
    // Taken before xinc is changed below, because the low-inclination branch expands about the
    // unperturbed inclination.
    const double sinis = std::sin(xinc);
    const double cosis = std::cos(xinc);
    // Terms computed for minute 100 serve 129 as well and are renewed at 130. The starting value
    // 1e20 of savtsn forces the first computation.
    if (std::fabs(c.savtsn - minutes) >= 30) {
        c.savtsn = minutes;
        double zm = c.zmos + kZns * minutes;
        // The true anomaly from the mean one, to first order in the eccentricity.
        double zf = zm + 2 * kZes * std::sin(zm);
        double sinzf = std::sin(zf);
        // f2 and f3 equal -cos(2 zf) / 4 and -sin(2 zf) / 4.
        double f2 = 0.5 * sinzf * sinzf - 0.25;
        double f3 = -0.5 * sinzf * std::cos(zf);
        const double ses = c.se2 * f2 + c.se3 * f3;
        const double sis = c.si2 * f2 + c.si3 * f3;
        const double sls = c.sl2 * f2 + c.sl3 * f3 + c.sl4 * sinzf;
        const double sghs = c.sgh2 * f2 + c.sgh3 * f3 + c.sgh4 * sinzf;
        const double shs = c.sh2 * f2 + c.sh3 * f3;
        zm = c.zmol + kZnl * minutes;
        zf = zm + 2 * kZel * std::sin(zm);
        sinzf = std::sin(zf);
        f2 = 0.5 * sinzf * sinzf - 0.25;
        f3 = -0.5 * sinzf * std::cos(zf);
        const double sel = c.ee2 * f2 + c.e3 * f3;
        const double sil = c.xi2 * f2 + c.xi3 * f3;
        const double sll = c.xl2 * f2 + c.xl3 * f3 + c.xl4 * sinzf;
        const double sghl = c.xgh2 * f2 + c.xgh3 * f3 + c.xgh4 * sinzf;
        const double sh1 = c.xh2 * f2 + c.xh3 * f3;
        c.pe = ses + sel;
        c.pinc = sis + sil;
        c.pl = sls + sll;
        c.pgh = sghs + sghl;
        c.ph = shs + sh1;
    }
    xinc += c.pinc;
    em += c.pe;
    // Tests the inclination at the epoch, not the current one, so a satellite stays in the same
    // branch at all times. From 0.2 radians, about 11.5 degrees, the division by siniq does no
    // harm; below that the changes go through the components of the orbit's pole instead.
    if (c.xqncl >= 0.2) {
        const double ph = c.ph / c.siniq;
        const double pgh = c.pgh - c.cosiq * ph;
        omgasm += pgh;
        xnodes += ph;
        xll += c.pl;
    } else {
        // Lyddane's modification for low inclinations.
        const double sinok = std::sin(xnodes);
        const double cosok = std::cos(xnodes);
        double alfdp = sinis * sinok;
        double betdp = sinis * cosok;
        alfdp += c.ph * cosok + c.pinc * cosis * sinok;
        betdp += -c.ph * sinok + c.pinc * cosis * cosok;
        // The sum of anomaly, perigee and projected node stays well defined when the node itself
        // hardly is. It is formed from the old node and corrected, and the perigee is recovered
        // from it at the end.
        double xls = xll + omgasm + cosis * xnodes;
        xls += c.pl + c.pgh - c.pinc * xnodes * sinis;
        const double oldNode = xnodes;
        xnodes = std::atan2(alfdp, betdp);
        if (xnodes < 0)
            xnodes += kTwoPi;
        // Keep the node on the same turn as before, so that the perigee stays continuous.
        if (std::fabs(oldNode - xnodes) > M_PI)
            xnodes += xnodes < oldNode ? kTwoPi : -kTwoPi;
        xll += c.pl;
        // The perigee takes what is left of the sum once the new anomaly and node are removed, so
        // both have to be final by now.
        omgasm = xls - xll - std::cos(xinc) * xnodes;
    }
}

// Propagates a deep-space orbit in a fixed order: secular effects, then drag, then the periodic
// effects, then the stage shared with Sgp4. Drag uses just the c1, c4 and t2cof terms, without the
// higher powers of time found in Sgp4.
void SatelliteTracker::Sdp4(double minutes, const ModelElements& m, OrbitVector& position,
                            OrbitVector& velocity) {
    Constants& c = *constants;
    DeepSpaceState state;
    if (IsFlagClear(kSdp4Ready)) {
        InitNearEarth(m);
        DeepSpace(1, 0, m, state);
        SetFlag(kSdp4Ready);
    }
    const double tsq = minutes * minutes;
    const double tempa = 1 - c.c1 * minutes;
    const double tempe = m.drag * c.c4 * minutes;
    const double templ = c.t2cof * tsq;
    // The state is refilled from the epoch values on each call, because the deep-space steps add
    // to what they find in it.
    state.meanAnomaly = m.meanAnomaly + c.xmdot * minutes;
    state.perigee = m.perigeeArgument + c.omgdot * minutes;
    state.node = m.ascendingNode + c.xnodot * minutes + c.xnodcf * tsq;
    state.eccentricity = m.eccentricity;
    state.inclination = m.inclination;
    state.meanMotion = c.xnodp;
    DeepSpace(2, minutes, m, state);
    // Uses the mean motion after the secular step, so a resonance changes the axis too. Without a
    // resonance it is still xnodp.
    const double a = std::pow(kXke / state.meanMotion, kTwoThirds) * tempa * tempa;
    state.eccentricity -= tempe;
    state.meanAnomaly += c.xnodp * templ;
    DeepSpace(3, minutes, m, state);
    const double xl = state.meanAnomaly + state.perigee + state.node;
    FinishPosition(a, state.eccentricity, state.perigee, xl, state.node, state.inclination,
                   position, velocity);
}

// Selects a stage by number: 1 prepares the constants and leaves s untouched, 2 applies the
// secular effects and 3 the periodic ones. Other numbers do nothing.
void SatelliteTracker::DeepSpace(int entry, double minutes, const ModelElements& m,
                                 DeepSpaceState& s) {
    switch (entry) {
    case 1:
        InitDeepSpace(m);
        break;
    case 2:
        DeepSecular(minutes, s.meanAnomaly, s.perigee, s.node, s.eccentricity, s.inclination,
                    s.meanMotion);
        break;
    case 3:
        DeepPeriodic(minutes, s.eccentricity, s.inclination, s.perigee, s.node, s.meanAnomaly);
        break;
    default:
        break;
    }
}

// Converts in place from Earth radii and Earth radii per minute to km and km/s, so it must run
// once per result. The velocity factor is 6378.137 * 1440 / 86400, about 106.302. The lengths are
// recomputed from the scaled components.
void SatelliteTracker::ScaleToKilometres(OrbitVector& position, OrbitVector& velocity) {
    constexpr double kVelocityScale = kEarthRadiusKm * kMinutesPerDay / 86400;
    position = {position.x * kEarthRadiusKm, position.y * kEarthRadiusKm,
                position.z * kEarthRadiusKm, 0};
    position.length =
        std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z);
    velocity = {velocity.x * kVelocityScale, velocity.y * kVelocityScale,
                velocity.z * kVelocityScale, 0};
    velocity.length =
        std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
}

// Needs the position in kilometres, as ScaleToKilometres leaves it, since the ellipsoid's radius
// is added in the same unit. Longitude is the right ascension less the sidereal time.
GeodeticPlace SatelliteTracker::GeodeticPosition(double julianDate, const OrbitVector& p) {
    constexpr double kEllipsoidE2 = 0.006694379990141316;
    GeodeticPlace place;
    place.rightAscension = PositiveArcTan(p.y, p.x);
    place.longitude = ModTwoPi(place.rightAscension - SiderealTime(julianDate));
    const double r = std::sqrt(p.x * p.x + p.y * p.y);
    double latitude = PositiveArcTan(p.z, r);
    double c = 1;
    double previous = 0;
    // The ellipsoid's correction depends on the latitude being sought, so it is repeated until the
    // change is below 1e-10 radians. On the equator z is 0 and the first round already settles.
    do {
        previous = latitude;
        const double s = std::sin(previous);
        c = 1 / std::sqrt(1 - kEllipsoidE2 * s * s);
        latitude = PositiveArcTan(p.z + kEarthRadiusKm * c * kEllipsoidE2 * s, r);
    } while (std::fabs(latitude - previous) >= 1e-10);
    // c belongs to the last latitude but one, which differs by less than the tolerance.
    place.altitude = r / std::cos(latitude) - kEarthRadiusKm * c;
    // A southern latitude comes out of the arctangent as an angle just under a full turn: 6.1
    // becomes about -0.183.
    if (latitude > M_PI / 2)
        latitude -= kTwoPi;
    place.latitude = latitude;
    return place;
}

/*
 * Turns a body number and a time into a heliocentric state by way of a flat ellipse. KeplerState
 * brings a table row to time t, EllipticMotion solves for the eccentric anomaly through
 * SolveKepler and places the body in its orbital plane, and one matrix from OrbitOrientation then
 * turns both vectors into the ecliptic frame. Nothing is kept between calls.
 */
#include "app/core/astronomy/keplerorbit.h"

#include "app/core/astronomy/anglemath.h"

#include <cmath>

namespace {

// Mean Keplerian elements of J2000: semi-major axis (AU), eccentricity, mean anomaly at T = 0
// and its rate (degrees, degrees per century), node, inclination and longitude of perihelion
// (degrees).
struct MeanElements {
    double a, e, m0, n, node, inclination, perihelion;
};

// Row body - 1 belongs to body 1..9. The last column is the longitude of perihelion, not its
// argument.
constexpr MeanElements kPlanets[9] = {
    {0.387099, 0.205634, 174.7947, 149472.6738, 48.331, 7.0048, 77.4552},
    {0.723332, 0.006773, 50.4071, 58517.8149, 76.680, 3.3946, 131.5718},
    {1.0, 0.016709, 357.5256, 35999.3720, 174.876, 0, 102.9400},
    {1.523692, 0.093405, 19.3879, 19140.3023, 49.557, 1.8496, 336.0590},
    {5.204267, 0.048775, 18.8185, 3033.6272, 100.4908, 1.3046, 15.5576},
    {9.582018, 0.055723, 320.3477, 1213.8664, 113.6427, 2.4852, 89.6567},
    {19.229412, 0.044406, 142.9559, 426.9282, 73.9893, 0.7726, 170.5310},
    {30.103658, 0.011214, 267.7649, 217.9599, 131.7942, 1.7680, 37.4435},
    {39.264230, 0.244672, 15.0233, 146.3183, 110.2867, 17.1514, 224.0499},
};

// The node's advance in degrees per century (general precession in longitude).
constexpr double kNodeRate = 1.397;
constexpr int kMaxKeplerUpdates = 15;
constexpr double kKeplerResidual = 1.0e-4;

} // namespace

// Newton's iteration on E - e sin E - M. The residual is measured before each update, so the
// returned value is one correction better than the one tested; M = 0 with e = 0.5 still counts one
// update.
double SolveKepler(double meanAnomaly, double eccentricity, int* updates) {
    const double m = ReduceModulo(meanAnomaly, 2 * M_PI);
    // For high eccentricities M can be a poor first guess, so the search starts at pi.
    double e = eccentricity < 0.8 ? m : M_PI;
    int count = 0;
    while (count < kMaxKeplerUpdates) {
        const double f = e - eccentricity * std::sin(e) - m;
        e -= f / (1 - eccentricity * std::cos(e));
        ++count;
        // A residual that is not a number fails the test and ends the loop as well.
        if (!(std::fabs(f) > kKeplerResidual))
            break;
    }
    if (updates)
        *updates = count;
    return e;
}

void EllipticMotion(double gm, double meanAnomaly, double semiMajorAxis, double eccentricity,
                    SpaceVector& position, SpaceVector& velocity) {
    const double k = std::sqrt(gm / semiMajorAxis);
    const double anomaly = SolveKepler(meanAnomaly, eccentricity);
    const double c = std::cos(anomaly);
    const double s = std::sin(anomaly);
    // The factored form of 1 - e^2 loses less precision when e is close to 1.
    const double f = std::sqrt((1 - eccentricity) * (1 + eccentricity));
    // Distance from the focus divided by the semi-major axis; it stays positive for e below 1.
    const double rho = 1 - eccentricity * c;
    position = SpaceVector(semiMajorAxis * (c - eccentricity), semiMajorAxis * f * s, 0);
    velocity = SpaceVector(-k * s / rho, k * f * c / rho, 0);
}

Matrix3 OrbitOrientation(double node, double inclination, double perihelionArgument) {
    // The rightmost rotation acts first: perihelion within the plane, then the tilt, then the
    // node.
    return RotationZ(-node) * RotationX(-inclination) * RotationZ(-perihelionArgument);
}

void KeplerState(int body, double t, SpaceVector& position, SpaceVector& velocity) {
    if (body < 1 || body > 9) {
        position = velocity = SpaceVector();
        return;
    }
    const MeanElements& p = kPlanets[body - 1];
    const double meanAnomaly = (p.m0 + p.n * t) * kRadiansPerDegree;
    SpaceVector planePosition;
    SpaceVector planeVelocity;
    EllipticMotion(kSunGravity, meanAnomaly, p.a, p.e, planePosition, planeVelocity);
    // The argument of perihelion is a difference of two table values, 336.0590 - 49.557 = 286.502
    // degrees for body 4. It stays fixed, so the node's advance carries the whole ellipse round
    // with it.
    const Matrix3 orientation = OrbitOrientation((p.node + kNodeRate * t) * kRadiansPerDegree,
                                                 p.inclination * kRadiansPerDegree,
                                                 (p.perihelion - p.node) * kRadiansPerDegree);
    position = orientation * planePosition;
    velocity = orientation * planeVelocity;
}

SpaceVector KeplerVelocity(int body, double t) {
    SpaceVector position;
    SpaceVector velocity;
    KeplerState(body, t, position, velocity);
    return velocity;
}

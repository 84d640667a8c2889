/*
 * Keeps two forms of one vector in step: SetPolar writes both at once, while a change to x, y or z
 * only marks the polar form stale, and Polar rebuilds it on the next request. The free operators
 * read components through operator[] and return new vectors whose polar form is not yet computed.
 */
#include "app/core/astronomy/spacevector.h"

#include <cmath>

void SpaceVector::SetPolar(const PolarTriple& polar) {
    azimuth = polar.azimuth;
    elevation = polar.elevation;
    radius = polar.radius;
    polarValid = true;
    const double cosElevation = std::cos(elevation);
    x = radius * std::cos(azimuth) * cosElevation;
    y = radius * std::sin(azimuth) * cosElevation;
    z = radius * std::sin(elevation);
}

double SpaceVector::Polar(int index) {
    // Polar is not const because a read may fill the cache; later reads reuse it until operator-=
    // clears the flag.
    if (!polarValid) {
        ComputePolar();
        polarValid = true;
    }
    if (index == 1)
        return elevation;
    if (index == 2)
        return radius;
    return azimuth;
}

void SpaceVector::ComputePolar() {
    radius = std::sqrt(x * x + y * y + z * z);
    azimuth = 0;
    if (x != 0 || y != 0) {
        azimuth = std::atan2(y, x);
        // atan2 answers from -pi to pi, so x = 0, y = -1 gives -pi/2, stored as 3 pi/2.
        if (azimuth < 0)
            azimuth += 2 * M_PI;
    }
    const double rho = std::sqrt(x * x + y * y);
    elevation = z == 0 && rho == 0 ? 0 : std::atan2(z, rho);
}

SpaceVector& SpaceVector::operator-=(const SpaceVector& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    polarValid = false;
    return *this;
}

SpaceVector operator+(const SpaceVector& a, const SpaceVector& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

SpaceVector operator-(const SpaceVector& a, const SpaceVector& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

SpaceVector operator-(const SpaceVector& a) {
    return {-a[0], -a[1], -a[2]};
}

SpaceVector operator*(double s, const SpaceVector& a) {
    return {s * a[0], s * a[1], s * a[2]};
}

SpaceVector operator/(const SpaceVector& a, double s) {
    return {a[0] / s, a[1] / s, a[2] / s};
}

double Dot(const SpaceVector& a, const SpaceVector& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Norm(const SpaceVector& a) {
    return std::sqrt(Dot(a, a));
}

SpaceVector Cross(const SpaceVector& a, const SpaceVector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

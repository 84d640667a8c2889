/*
 * Converts vectors between Cartesian and spherical form and builds, multiplies and applies the
 * rotation matrices the camera uses. Both conversions overwrite the vector, and nothing in it
 * records which form it holds, so callers must pair them. Snap turns rounding residue into exact
 * zeros in the conversions and the rotation matrices.
 */
#include "app/game/scene/d3vector.h"

#include <cmath>

namespace {

double Snap(double value) {
    return std::fabs(value) < kD3Tiny ? 0.0 : value;
}

} // namespace

void D3Vector::ToSpherical() {
    const double r = std::sqrt(x * x + y * y + z * z + kD3Tiny);
    const double theta = r > kD3Tiny ? std::acos(z / r) : 0.0;
    const double phi = x != 0 ? std::atan2(y, x) : 0.0;
    x = Snap(r);
    y = Snap(theta);
    z = Snap(phi);
}

void D3Vector::FromSpherical() {
    // The spherical values are copied first because the assignments below overwrite the fields
    // they come from.
    const double r = x;
    const double theta = y;
    const double phi = z;
    x = Snap(r * std::sin(theta) * std::cos(phi));
    y = Snap(r * std::sin(theta) * std::sin(phi));
    z = Snap(r * std::cos(theta));
}

void D3Vector::Normalise() {
    const double square = x * x + y * y + z * z;
    if (square <= kD3Tiny)
        return;
    const double length = std::sqrt(square);
    x /= length;
    y /= length;
    z /= length;
}

double D3Vector::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

D3Vector D3Vector::Cross(const D3Vector& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
}

bool UnitNormal(const D3Vector& a, const D3Vector& b, const D3Vector& c, D3Vector& normal) {
    normal = (b - a).Cross(c - b);
    // The squared length of the cross product is four times the squared area, so triangles of area
    // 0.0005 or less are refused.
    if (normal.Dot(normal) <= kD3Tiny)
        return false;
    normal.Normalise();
    return true;
}

D3Matrix RotationMatrix(double angle, int axis) {
    const double s = Snap(std::sin(angle));
    const double c = Snap(std::cos(angle));
    switch (axis) {
    case 0:
        // These rows turn coordinates, not points: 90 degrees about z takes (1, 0, 0) to (0, -1,
        // 0). The transpose turns points counterclockwise.
        return {1, 0, 0, 0, c, s, 0, -s, c};
    case 1:
        return {c, 0, -s, 0, 1, 0, s, 0, c};
    default:
        return {c, s, 0, -s, c, 0, 0, 0, 1};
    }
}

D3Matrix MatrixProduct(const D3Matrix& a, const D3Matrix& b) {
    // Starts at zero because the loops accumulate. Applied to a vector, the product acts as b
    // first, then a.
    D3Matrix result{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int k = 0; k < 3; ++k)
                result[row * 3 + column] += a[row * 3 + k] * b[k * 3 + column];
    return result;
}

D3Matrix Transpose(const D3Matrix& m) {
    return {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
}

D3Vector Apply(const D3Matrix& m, const D3Vector& v) {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

/*
 * Builds the three elementary rotations from one shared helper and supplies the transpose and the
 * products that chain rotations or apply them to a vector. Products read from right to left, so
 * the rightmost rotation acts first, and each is worked out in a local before it is returned.
 */
#include "app/core/astronomy/matrix3.h"

#include <cmath>

namespace {

// The rotation about one axis: `axis` keeps its coordinate, the other two turn by the angle.
Matrix3 Rotation(int axis, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The cyclic order sets the signs: axis 1 gives first = 2 and second = 0, so +sin lands at (2,
    // 0) and -sin at (0, 2).
    const int first = (axis + 1) % 3;
    const int second = (axis + 2) % 3;
    Matrix3 m;
    m(axis, axis) = 1;
    m(first, first) = c;
    m(first, second) = s;
    m(second, first) = -s;
    m(second, second) = c;
    return m;
}

} // namespace

Matrix3 RotationX(double angle) {
    return Rotation(0, angle);
}

Matrix3 RotationY(double angle) {
    return Rotation(1, angle);
}

Matrix3 RotationZ(double angle) {
    return Rotation(2, angle);
}

Matrix3 Transpose(const Matrix3& m) {
    Matrix3 t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t(i, j) = m(j, i);
    return t;
}

SpaceVector operator*(const Matrix3& m, const SpaceVector& v) {
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = m(i, 0) * v[0] + m(i, 1) * v[1] + m(i, 2) * v[2];
    return {out[0], out[1], out[2]};
}

Matrix3 operator*(const Matrix3& m, const Matrix3& n) {
    Matrix3 p;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            p(i, k) = m(i, 0) * n(0, k) + m(i, 1) * n(1, k) + m(i, 2) * n(2, k);
    return p;
}

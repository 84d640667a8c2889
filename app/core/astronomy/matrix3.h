#pragma once
// Matrix3: a 3 x 3 rotation between reference frames, and the elementary rotations. The
// rotations turn coordinates, not vectors: RotationX (a) applied to a vector gives its
// coordinates in a frame turned by a about the x axis.
#include "app/core/astronomy/spacevector.h"

class Matrix3 {
public:
    // All nine elements 0.
    Matrix3() = default;
    // Element (row, column).
    double& operator()(int row, int column) { return elements[row][column]; }
    double operator()(int row, int column) const { return elements[row][column]; }

private:
    double elements[3][3] = {};
};

// Rows (1, 0, 0), (0, cos a, sin a), (0, -sin a, cos a).
Matrix3 RotationX(double angle);
// Rows (cos a, 0, -sin a), (0, 1, 0), (sin a, 0, cos a).
Matrix3 RotationY(double angle);
// Rows (cos a, sin a, 0), (-sin a, cos a, 0), (0, 0, 1).
Matrix3 RotationZ(double angle);
Matrix3 Transpose(const Matrix3& m);
// The vector in the matrix's frame, from Cartesian components.
SpaceVector operator*(const Matrix3& m, const SpaceVector& v);
// m applied after n: (m * n) * v = m * (n * v).
Matrix3 operator*(const Matrix3& m, const Matrix3& n);

/*
 * Builds view, projection, rotation, scaling and translation matrices, the matrix inverse and axis
 * rotations by plain arithmetic, with no shared state. Vectors are rows, so a translation sits in
 * row 3. The small vector helpers feed the public functions, and Vec3Normalize supplies their unit
 * axes.
 */
#include "app/game/direct3d/dxmath.h"

#include <cmath>

namespace dxmath {

namespace {

Vector3f Subtract(const Vector3f& a, const Vector3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3f Cross(const Vector3f& a, const Vector3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vector3f& a, const Vector3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

// A zero vector comes back unchanged instead of being divided by zero; QuaternionRotationAxis
// tests for that result.
Vector3f Vec3Normalize(const Vector3f& vector) {
    const float length = std::sqrt(Dot(vector, vector));
    if (length == 0)
        return vector;
    return {vector.x / length, vector.y / length, vector.z / length};
}

// The eye's axes become the columns, and row 3 moves the eye to the origin. An eye at (0, 0, -5)
// looking at the origin with up (0, 1, 0) gets row 3 = (0, 0, 5), so the target lies at depth 5.
// The up direction must not be parallel to the line of sight, or the cross product is zero.
Matrix MatrixLookAtLH(const Vector3f& eye, const Vector3f& target, const Vector3f& up) {
    const Vector3f zAxis = Vec3Normalize(Subtract(target, eye));
    const Vector3f xAxis = Vec3Normalize(Cross(up, zAxis));
    const Vector3f yAxis = Cross(zAxis, xAxis);
    Matrix view;
    view.m[0][0] = xAxis.x;
    view.m[0][1] = yAxis.x;
    view.m[0][2] = zAxis.x;
    view.m[1][0] = xAxis.y;
    view.m[1][1] = yAxis.y;
    view.m[1][2] = zAxis.y;
    view.m[2][0] = xAxis.z;
    view.m[2][1] = yAxis.z;
    view.m[2][2] = zAxis.z;
    view.m[3][0] = -Dot(xAxis, eye);
    view.m[3][1] = -Dot(yAxis, eye);
    view.m[3][2] = -Dot(zAxis, eye);
    view.m[3][3] = 1;
    return view;
}

Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
    const float yScale = 1 / std::tan(fovY / 2);
    const float xScale = yScale / aspect;
    Matrix projection;
    projection.m[0][0] = xScale;
    projection.m[1][1] = yScale;
    // With zNear 1 and zFar 3 this is 1.5 and m[3][2] is -1.5: z = 1 gives depth 0, and z = 3
    // gives (4.5 - 1.5) / 3 = 1.
    projection.m[2][2] = zFar / (zFar - zNear);
    // Copies z into w, which the perspective divide needs.
    projection.m[2][3] = 1;
    projection.m[3][2] = -zNear * zFar / (zFar - zNear);
    return projection;
}

Matrix MatrixInverse(const Matrix& matrix) {
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double a[4][8];
    // The right half starts as the identity and ends as the inverse.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            a[r][c] = c < 4 ? matrix.m[r][c] : (c - 4 == r ? 1.0 : 0.0);
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int r = column + 1; r < 4; ++r)
            if (std::fabs(a[r][column]) > std::fabs(a[pivot][column]))
                pivot = r;
        if (std::fabs(a[pivot][column]) < 1e-12)
            return Matrix::Identity();
        for (int c = 0; c < 8; ++c)
            std::swap(a[column][c], a[pivot][c]);
        const double scale = a[column][column];
        for (int c = 0; c < 8; ++c)
            a[column][c] /= scale;
        // Clears the column above and below the pivot, so no back substitution is needed.
        for (int r = 0; r < 4; ++r)
            if (r != column) {
                // Saved first, because the loop overwrites this element with zero.
                const double factor = a[r][column];
                for (int c = 0; c < 8; ++c)
                    a[r][c] -= factor * a[column][c];
            }
    }
    Matrix inverse;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            inverse.m[r][c] = float(a[r][c + 4]);
    return inverse;
}

Matrix MatrixTranslation(float x, float y, float z) {
    Matrix matrix = Matrix::Identity();
    matrix.m[3][0] = x;
    matrix.m[3][1] = y;
    matrix.m[3][2] = z;
    return matrix;
}

Matrix MatrixRotationY(float angle) {
    Matrix matrix = Matrix::Identity();
    matrix.m[0][0] = std::cos(angle);
    matrix.m[0][2] = -std::sin(angle);
    matrix.m[2][0] = std::sin(angle);
    matrix.m[2][2] = std::cos(angle);
    return matrix;
}

Matrix MatrixScaling(float x, float y, float z) {
    Matrix matrix;
    matrix.m[0][0] = x;
    matrix.m[1][1] = y;
    matrix.m[2][2] = z;
    matrix.m[3][3] = 1;
    return matrix;
}

Quaternion QuaternionRotationAxis(const Vector3f& axis, float angle) {
    const Vector3f unit = Vec3Normalize(axis);
    if (unit.x == 0 && unit.y == 0 && unit.z == 0)
        return {};
    // A quaternion holds half the angle: 180 degrees around y gives (0, 1, 0, 0).
    const float s = std::sin(angle / 2);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(angle / 2)};
}

} // namespace dxmath

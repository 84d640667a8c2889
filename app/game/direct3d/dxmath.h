#pragma once
// The matrix, quaternion and vector helpers of the 3-D code, with Direct3D's conventions:
// left-handed, row vectors (v' = v M), depth 0 to 1 after projection.
#include "platform/gl/graphicsdevice.h"

namespace dxmath {

struct Vector3f {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Vector3f&) const = default;
};

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
};

using plat::gl::Matrix;

// The view matrix of an eye looking at the target, with the up direction.
Matrix MatrixLookAtLH(const Vector3f& eye, const Vector3f& target, const Vector3f& up);
// The perspective projection of the vertical field of view (radians) and the aspect ratio.
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
// The inverse; the identity for a matrix without one.
Matrix MatrixInverse(const Matrix& matrix);
Matrix MatrixTranslation(float x, float y, float z);
Matrix MatrixRotationY(float angle);
Matrix MatrixScaling(float x, float y, float z);
// The rotation by the angle (radians) around the axis; the identity for a zero axis.
Quaternion QuaternionRotationAxis(const Vector3f& axis, float angle);
Vector3f Vec3Normalize(const Vector3f& vector);

} // namespace dxmath

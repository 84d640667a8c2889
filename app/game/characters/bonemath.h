#pragma once
// The quaternion and matrix operations of the character bones, with Direct3D's conventions:
// row vectors (v' = v M), quaternions (x, y, z, w), a product "a then b" written
// QuaternionMultiply(a, b).
#include "app/game/direct3d/dxmath.h"

namespace bonemath {

using dxmath::Matrix;
using dxmath::Quaternion;
using dxmath::Vector3f;

// The rotation by roll about z, then pitch about x, then yaw about y.
Quaternion QuaternionRotationYawPitchRoll(float yaw, float pitch, float roll);
// The rotation a followed by b.
Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b);
// The rotation matrix of a unit quaternion (no translation).
Matrix MatrixRotationQuaternion(const Quaternion& q);
// The rotation of the matrix's upper 3 x 3 part.
Quaternion QuaternionRotationMatrix(const Matrix& m);
Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
// Spherical linear interpolation along the shorter arc.
Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t);
// The inner control points of a spherical cubic through q1 and q2 with neighbours q0, q3.
void QuaternionSquadSetup(Quaternion& a, Quaternion& b, Quaternion& c, const Quaternion& q0,
                          const Quaternion& q1, const Quaternion& q2, const Quaternion& q3);
// The spherical cubic from q1 to c with the control points a and b.
Quaternion QuaternionSquad(const Quaternion& q1, const Quaternion& a, const Quaternion& b,
                           const Quaternion& c, float t);
// The point transformed by the matrix (w = 1), without the division by w.
Vector3f TransformPoint(const Vector3f& point, const Matrix& m);
// The translation row of the matrix.
Vector3f Translation(const Matrix& m);
void SetTranslation(Matrix& m, const Vector3f& t);

} // namespace bonemath

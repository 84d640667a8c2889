/*
 * Computes bone rotations as quaternions and matrices and blends between them. The local
 * logarithm, exponential and control point helpers serve QuaternionSquadSetup, whose results a, b
 * and c go together with its q1 into QuaternionSquad, which is three nested slerps. The functions
 * share no state, and none of them normalises its input, so callers must pass unit quaternions and
 * pure rotations.
 */
#include "app/game/characters/bonemath.h"

#include <cmath>

namespace bonemath {

namespace {

float QuaternionDot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion Negated(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// Equals the inverse for a unit quaternion, which is how ControlPoint uses it.
Quaternion Conjugate(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, q.w};
}

// The length of a + b for sign 1 and of a - b for sign -1. The smaller of the two tells whether b
// or its negative lies nearer to a.
float LengthOf(const Quaternion& a, const Quaternion& b, float sign) {
    const Quaternion d{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z, a.w + sign * b.w};
    return std::sqrt(QuaternionDot(d, d));
}

// The logarithm of a unit quaternion: its axis times half its angle, w 0.
Quaternion Logarithm(const Quaternion& q) {
    const float vector = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // Without a vector part there is no axis, and the division below would be by zero.
    if (vector < 1e-7f)
        return {0, 0, 0, 0};
    // For a quarter turn about z, (0, 0, 0.707, 0.707), the angle is 0.785 and the result (0, 0,
    // 0.785, 0).
    const float angle = std::atan2(vector, q.w);
    const float scale = angle / vector;
    return {q.x * scale, q.y * scale, q.z * scale, 0};
}

// Undoes Logarithm: (0, 0, 0.785, 0) becomes (0, 0, 0.707, 0.707) again. A vector near zero gives
// the identity, which also avoids dividing by a zero angle.
Quaternion Exponential(const Quaternion& q) {
    const float angle = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (angle < 1e-7f)
        return {0, 0, 0, 1};
    const float scale = std::sin(angle) / angle;
    return {q.x * scale, q.y * scale, q.z * scale, std::cos(angle)};
}

// The inner control point at q for its neighbours before and after.
Quaternion ControlPoint(const Quaternion& before, const Quaternion& q, const Quaternion& after) {
    // Both neighbours are expressed relative to q, so their logarithms can be added. If they lie
    // equally far on opposite sides, the sum is zero and the control point is q itself.
    const Quaternion inverse = Conjugate(q);
    const Quaternion toAfter = Logarithm(QuaternionMultiply(after, inverse));
    const Quaternion toBefore = Logarithm(QuaternionMultiply(before, inverse));
    const Quaternion sum{-(toAfter.x + toBefore.x) / 4, -(toAfter.y + toBefore.y) / 4,
                         -(toAfter.z + toBefore.z) / 4, 0};
    return QuaternionMultiply(Exponential(sum), q);
}

} // namespace

// Half angles go in because a quaternion carries half its rotation: a yaw of 90 degrees alone
// gives (0, 0.707, 0, 0.707).
Quaternion QuaternionRotationYawPitchRoll(float yaw, float pitch, float roll) {
    const float cy = std::cos(yaw / 2), sy = std::sin(yaw / 2);
    const float cp = std::cos(pitch / 2), sp = std::sin(pitch / 2);
    const float cr = std::cos(roll / 2), sr = std::sin(roll / 2);
    return {cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
            cy * cp * cr + sy * sp * sr};
}

// This is Hamilton's product with b as the left factor; swapping the arguments swaps the order of
// the two rotations.
Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b) {
    return {b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y,
            b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
            b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w,
            b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z};
}

// A quarter turn about z gives a first row of (0, 1, 0), so a row vector along x ends up along y.
Matrix MatrixRotationQuaternion(const Quaternion& q) {
    Matrix m = Matrix::Identity();
    m.m[0][0] = 1 - 2 * (q.y * q.y + q.z * q.z);
    m.m[0][1] = 2 * (q.x * q.y + q.z * q.w);
    m.m[0][2] = 2 * (q.x * q.z - q.y * q.w);
    m.m[1][0] = 2 * (q.x * q.y - q.z * q.w);
    m.m[1][1] = 1 - 2 * (q.x * q.x + q.z * q.z);
    m.m[1][2] = 2 * (q.y * q.z + q.x * q.w);
    m.m[2][0] = 2 * (q.x * q.z + q.y * q.w);
    m.m[2][1] = 2 * (q.y * q.z - q.x * q.w);
    m.m[2][2] = 1 - 2 * (q.x * q.x + q.y * q.y);
    return m;
}

Quaternion QuaternionRotationMatrix(const Matrix& matrix) {
    const auto& m = matrix.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    // Each branch divides by s, four times the component it takes from the diagonal. Choosing a
    // large component keeps s at 2 or more for a rotation matrix. A half turn about x has the
    // diagonal 1, -1, -1 and trace -1, so the next branch gets s = 4 and x = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, s / 4};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const float s = std::sqrt(1 + m[0][0] - m[1][1] - m[2][2]) * 2;
        q = {s / 4, (m[0][1] + m[1][0]) / s, (m[2][0] + m[0][2]) / s, (m[1][2] - m[2][1]) / s};
    } else if (m[1][1] > m[2][2]) {
        const float s = std::sqrt(1 + m[1][1] - m[0][0] - m[2][2]) * 2;
        q = {(m[0][1] + m[1][0]) / s, s / 4, (m[1][2] + m[2][1]) / s, (m[2][0] - m[0][2]) / s};
    } else {
        const float s = std::sqrt(1 + m[2][2] - m[0][0] - m[1][1]) * 2;
        q = {(m[2][0] + m[0][2]) / s, (m[1][2] + m[2][1]) / s, s / 4, (m[0][1] - m[1][0]) / s};
    }
    return q;
}

Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
    return MatrixRotationQuaternion(QuaternionRotationYawPitchRoll(yaw, pitch, roll));
}

Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosine = QuaternionDot(a, b);
    // A quaternion and its negative are the same rotation; flipping b avoids the long way round.
    if (cosine < 0) {
        b = Negated(b);
        cosine = -cosine;
    }
    float wa = 1 - t;
    float wb = t;
    // Close to a cosine of 1 the sine nears zero and the division would break down, so the linear
    // weights stay.
    if (cosine < 0.9999f) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1 - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

void QuaternionSquadSetup(Quaternion& a, Quaternion& b, Quaternion& c, const Quaternion& q0In,
                          const Quaternion& q1, const Quaternion& q2In, const Quaternion& q3In) {
    // Each neighbour on the side of the shorter arc.
    const Quaternion q0 = LengthOf(q0In, q1, 1) < LengthOf(q0In, q1, -1) ? Negated(q0In) : q0In;
    const Quaternion q2 = LengthOf(q1, q2In, 1) < LengthOf(q1, q2In, -1) ? Negated(q2In) : q2In;
    // Compared with q2 after its possible flip, not with q2In, so the signs agree along the whole
    // chain.
    const Quaternion q3 = LengthOf(q2, q3In, 1) < LengthOf(q2, q3In, -1) ? Negated(q3In) : q3In;
    a = ControlPoint(q0, q1, q2);
    b = ControlPoint(q1, q2, q3);
    // The end point with its sign as chosen here; QuaternionSquad needs this one to match a and b.
    c = q2;
}

Quaternion QuaternionSquad(const Quaternion& q1, const Quaternion& a, const Quaternion& b,
                           const Quaternion& c, float t) {
    // The outer weight is 0 at t = 0 and t = 1, so the curve meets q1 and c exactly, and peaks at
    // 0.5 halfway, where the control points pull most.
    return QuaternionSlerp(QuaternionSlerp(q1, c, t), QuaternionSlerp(a, b, t), 2 * t * (1 - t));
}

Vector3f TransformPoint(const Vector3f& p, const Matrix& m) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

Vector3f Translation(const Matrix& m) {
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// The rotation part and the last column keep their values.
void SetTranslation(Matrix& m, const Vector3f& t) {
    m.m[3][0] = t.x;
    m.m[3][1] = t.y;
    m.m[3][2] = t.z;
}

} // namespace bonemath

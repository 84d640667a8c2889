/*
 * Derives the eye, the view matrix and its inverse from a target, two angles and a distance. The
 * setters of angles, distance and target end in UpdateView, while SetEyeDirect bypasses the
 * angles, so its eye lasts only until the next UpdateView. AddPitch, Zoom and the Pan methods hold
 * their results to bounds; the plain setters store what they get.
 */
#include "app/game/direct3d/orbitcamera.h"

#include <cmath>

OrbitCamera::OrbitCamera()
    : view(dxmath::Matrix::Identity()), projection(dxmath::Matrix::Identity()),
      inverseView(dxmath::Matrix::Identity()) {}

void OrbitCamera::UpdateView() {
    // With yaw and pitch 0, distance 10 and the target at the origin, the eye is at (0, 0, -10).
    // Pitch raises it and shortens the horizontal reach by its cosine.
    eye.x = float(target.x - std::sin(yaw) * distance * std::cos(pitch));
    eye.z = float(target.z - std::cos(yaw) * distance * std::cos(pitch));
    eye.y = float(target.y + std::sin(pitch) * distance);
    view = dxmath::MatrixLookAtLH(eye, target, up);
    inverseView = dxmath::MatrixInverse(view);
}

void OrbitCamera::SetEyeDirect(float x, float y, float z) {
    eye = {x, y, z};
    view = dxmath::MatrixLookAtLH(eye, target, up);
    inverseView = dxmath::MatrixInverse(view);
}

void OrbitCamera::SetProjection(float fov, float ratio, float nearPlane, float farPlane) {
    fovY = fov;
    aspect = ratio;
    zNear = nearPlane;
    zFar = farPlane;
    projection = dxmath::MatrixPerspectiveFovLH(fov, ratio, nearPlane, farPlane);
}

void OrbitCamera::SetYaw(double radians) {
    yaw = radians;
    UpdateView();
}

void OrbitCamera::AddYaw(double radians) {
    yaw += radians;
    UpdateView();
}

void OrbitCamera::SetPitch(double radians) {
    pitch = radians;
    UpdateView();
}

void OrbitCamera::AddPitch(double radians) {
    pitch += radians;
    if (pitch <= 0)
        pitch = 0;
    // Stopping here keeps the view direction off the up vector, where a look-at matrix loses its
    // sideways axis.
    if (pitch >= kMaxPitch)
        pitch = kMaxPitch;
    UpdateView();
}

void OrbitCamera::SetDistance(double value) {
    distance = value;
    UpdateView();
}

void OrbitCamera::Zoom(double factor) {
    distance *= factor;
    if (distance <= kMinDistance)
        distance = kMinDistance;
    if (distance >= maxDistance)
        distance = maxDistance;
    UpdateView();
}

namespace {

// Clamps with <= and >= in that order; a NaN stays.
float Clamp(double value, double low, double high) {
    if (value <= low)
        value = low;
    if (value >= high)
        value = high;
    return float(value);
}

} // namespace

void OrbitCamera::PanX(double delta) {
    // A target that SetTargetX put outside the range is pulled back by the next pan: 120 becomes
    // 90.
    target.x = Clamp(float(target.x + delta), -90, 90);
    UpdateView();
}

void OrbitCamera::PanY(double delta) {
    target.y = Clamp(target.y + delta, -10, 40);
    UpdateView();
}

void OrbitCamera::PanZ(double delta) {
    target.z = Clamp(target.z + delta, -50, 50);
    UpdateView();
}

void OrbitCamera::SetTargetX(double value) {
    target.x = float(value);
    UpdateView();
}

void OrbitCamera::SetTargetZ(double value) {
    target.z = float(value);
    UpdateView();
}

void OrbitCamera::SetTarget(double x, double y, double z) {
    target = {float(x), float(y), float(z)};
    UpdateView();
}

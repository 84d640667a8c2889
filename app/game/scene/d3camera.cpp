/*
 * Keeps an observer and a light in Cartesian coordinates and derives from them the matrix and
 * scale that map scene points to the screen. Turns and lifts convert the vectors to spherical form
 * in place, change one angle and convert back. The navigation steps change only observer, light
 * direction or zoom angle, so UpdateCamera has to run after them before Project shows the new
 * view. Project reads matrix, distance and scale, which belong together.
 */
#include "app/game/scene/d3camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kLowestTheta = 0.05;
constexpr double kLowestZ = 12.0;
constexpr double kTwoPi = 2 * std::numbers::pi;

} // namespace

D3Light::D3Light(double intensity, double ambient, const D3Vector& direction)
    : intensity_(intensity), ambient_(ambient) {
    SetDirection(direction);
}

void D3Light::SetDirection(const D3Vector& direction) {
    direction_ = direction;
    length_ = direction.Length();
}

void D3Camera::ResetView() {
    observer = {57, -1, 83};
    light = D3Light(1, 0.27, {66, -166, 102});
    zoomAngle = defaultZoomAngle;
}

void D3Camera::UpdateCamera() {
    const D3Vector& o = observer;
    // The small term keeps distance above 0 for an observer at the origin, so the divisions by it
    // stay finite.
    distance = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z + kD3Tiny);
    azimuth = std::atan2(o.y, o.x + kD3Tiny);
    elevation = std::asin(std::clamp(o.z / (distance + kD3Tiny), -1.0, 1.0));
    // The rightmost rotation acts first: the azimuth turn, then the tilt. Together they put the
    // observer on the positive z axis of the view, so distance - view.z in Project is the depth of
    // a point.
    matrix = MatrixProduct(RotationMatrix(0, 2),
                           MatrixProduct(RotationMatrix(std::numbers::pi / 2 - elevation, 0),
                                         RotationMatrix(azimuth + std::numbers::pi / 2, 2)));
    transposed = Transpose(matrix);
    // At the aim point the gain is scale / distance = 100 * tan(zoomAngle / 2), whatever the
    // distance, so a wider angle enlarges the picture.
    scale = std::tan(zoomAngle / 2) * distance * 100;
}

void D3Camera::Project(const D3Vector& point, std::int32_t& x, std::int32_t& y) const {
    const D3Vector view = Apply(matrix, {point.x, point.y, point.z + 2});
    const double gain = scale / (distance - view.z);
    x = static_cast<std::int32_t>(centreX + gain * view.x + 0.5);
    y = static_cast<std::int32_t>(centreY - gain * view.y + 0.5);
}

// Changes the azimuth of observer and light alike.
void D3Camera::TurnAzimuth(double change) {
    D3Vector& direction = light.TurnedDirection();
    observer.ToSpherical();
    direction.ToSpherical();
    // In spherical form z holds the azimuth. Adding the same change to both vectors keeps the
    // light fixed relative to the observer.
    observer.z += change;
    direction.z += change;
    observer.FromSpherical();
    direction.FromSpherical();
}

void D3Camera::TurnLeft(int steps) {
    TurnAzimuth(-kTwoPi / steps);
}

void D3Camera::TurnRight(int steps) {
    TurnAzimuth(kTwoPi / steps);
}

void D3Camera::Raise(int steps) {
    observer.ToSpherical();
    if (observer.y > kLowestTheta)
        observer.y -= kTwoPi / steps;
    // A step can overshoot: theta 0.1 less 2 pi / 50 is about -0.026, which becomes 0.05.
    observer.y = std::max(observer.y, kLowestTheta);
    observer.FromSpherical();
}

void D3Camera::Lower(int steps) {
    if (observer.z <= kLowestZ)
        return;
    observer.ToSpherical();
    if (observer.y < std::numbers::pi / 2 + 0.1)
        observer.y += kTwoPi / steps;
    observer.FromSpherical();
    // The step is checked only after it is taken. Stopping just above kLowestZ keeps MoveCloser,
    // which needs z >= kLowestZ, available.
    if (observer.z < kLowestZ)
        observer.z = kLowestZ + 0.01;
}

void D3Camera::ZoomIn(bool large) {
    zoomAngle = std::min(zoomAngle + (large ? 0.1 : 0.02), 1.0);
}

void D3Camera::ZoomOut(bool large) {
    const double step = large ? 0.1 : 0.02;
    if (zoomAngle > step + 0.01)
        zoomAngle -= step;
}

void D3Camera::MoveCloser(bool large) {
    if (observer.z >= kLowestZ && observer.Length() > 40)
        observer = observer * (large ? 0.4 : 0.8);
}

void D3Camera::MoveAway(bool large) {
    if (observer.Dot(observer) < 15000)
        observer = observer * (large ? 2 : 1.2);
}

void D3Camera::TurnHalf() {
    D3Vector& direction = light.TurnedDirection();
    // Negating x and y is an exact half turn about the z axis, with no rounding from sines.
    observer.x = -observer.x;
    observer.y = -observer.y;
    direction.x = -direction.x;
    direction.y = -direction.y;
}

void D3Camera::ViewFromSide(bool black) {
    // The copy gives the current azimuth while observer stays Cartesian, as TurnAzimuth expects
    // it.
    D3Vector spherical = observer;
    spherical.ToSpherical();
    TurnAzimuth((black ? std::numbers::pi : 0.0) - spherical.z);
}

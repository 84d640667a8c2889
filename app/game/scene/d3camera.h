#pragma once
// The camera of the perspective board: an observer that orbits the board and aims just below
// its centre, the light that turns with it, the projection of scene points to the screen and
// the navigation steps the user moves the observer with.
#include "app/game/scene/d3vector.h"

#include <cstdint>

// A directional light: intensity, ambient part and direction, with the direction's length
// kept up to date whenever the direction is set.
class D3Light {
public:
    // Intensity 1, ambient 0.3, direction (0, 3, 3).
    D3Light() : D3Light(1, 0.3, {0, 3, 3}) {}
    // The given parts.
    D3Light(double intensity, double ambient, const D3Vector& direction);

    double Intensity() const { return intensity_; }
    double Ambient() const { return ambient_; }
    // Where the light comes from (not normalised).
    const D3Vector& Direction() const { return direction_; }
    // The length the direction had when it was last set.
    double Length() const { return length_; }
    // Sets the direction and its length.
    void SetDirection(const D3Vector& direction);
    // Turns the direction without updating the stored length (the navigation steps do so).
    D3Vector& TurnedDirection() { return direction_; }

private:
    double intensity_;
    double ambient_;
    D3Vector direction_;
    double length_ = 0;
};

// The observer, light, zoom and the camera matrix derived from them. Coordinates: the board
// lies in z = 0, centred on the origin, z up; the camera aims at (0, 0, -2).
class D3Camera {
public:
    // Observer at the origin, default light, zoom angle 0.00029, scale 100.
    D3Camera() = default;

    // The observer, light and zoom of a fresh view: observer (57, -1, 83), light (66, -166,
    // 102) with intensity 1 and ambient 0.27, the default zoom angle.
    void ResetView();
    // Recomputes azimuth, distance, elevation, the camera matrix and the projection scale.
    void UpdateCamera();
    // The screen point of a scene point (truncated toward zero after adding 0.5).
    void Project(const D3Vector& point, std::int32_t& x, std::int32_t& y) const;

    // Turns observer and light about the vertical axis by 2 pi / steps, to the left.
    void TurnLeft(int steps);
    // The same to the right.
    void TurnRight(int steps);
    // Lifts the observer toward the zenith by 2 pi / steps, never above theta 0.05.
    void Raise(int steps);
    // Lowers the observer by 2 pi / steps while it is above z = 12, never below z = 12.01.
    void Lower(int steps);
    // Widens the zoom angle by 0.1 (large) or 0.02, up to 1.
    void ZoomIn(bool large);
    // Narrows the zoom angle by 0.1 (large) or 0.02 while it stays above the step + 0.01.
    void ZoomOut(bool large);
    // Brings the observer nearer (x 0.4 or 0.8) while it is above z = 12 and over 40 away.
    void MoveCloser(bool large);
    // Moves the observer away (x 2 or 1.2) while its squared distance is below 15000.
    void MoveAway(bool large);
    // Turns observer and light by 180 degrees about the vertical axis.
    void TurnHalf();
    // Puts the observer on Black's side (true) or White's (false), the light turned alike.
    void ViewFromSide(bool black);

    D3Vector observer;
    D3Light light;
    double azimuth = 0;
    double distance = 0;
    double elevation = 0;
    double zoomAngle = 0.00029;
    double defaultZoomAngle = 0.00029;
    double scale = 100;
    std::int16_t centreX = 0;
    std::int16_t centreY = 0;
    D3Matrix matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    D3Matrix transposed{1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool wireFrame = false;
    bool preview = false;

private:
    void TurnAzimuth(double change);
};

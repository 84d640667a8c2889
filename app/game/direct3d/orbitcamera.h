#pragma once
// OrbitCamera: the camera of the 3-D scenes. It looks at a target from an eye on a sphere
// around it (yaw, pitch, distance); every change recomputes the eye, the view matrix and its
// inverse at once, so readers always find them consistent. It also holds the scene's
// perspective projection. The mouse turns, tilts, zooms and pans it within fixed bounds.
#include "app/game/direct3d/dxmath.h"
#include "app/game/scene/d3vector.h"

#include <array>

class OrbitCamera {
public:
    // The highest pitch AddPitch allows: a hundredth of a radian below a right angle.
    static constexpr double kMaxPitch = 1.5607963267948965;
    static constexpr double kMinDistance = 1.5;

    OrbitCamera();

    void UpdateView();
    // Puts the eye at the point; yaw, pitch and distance stay for the next setter.
    void SetEyeDirect(float x, float y, float z);
    void SetProjection(float fovY, float aspect, float zNear, float zFar);
    void SetYaw(double radians);
    void AddYaw(double radians);
    void SetPitch(double radians);
    void AddPitch(double radians);
    void SetDistance(double value);
    void Zoom(double factor);
    void PanX(double delta);
    void PanY(double delta);
    void PanZ(double delta);
    void SetTargetX(double value);
    void SetTargetZ(double value);
    void SetTarget(double x, double y, double z);
    bool IsEyeZNegative() const { return eye.z < 0; }

    double GetYaw() const { return yaw; }
    double GetPitch() const { return pitch; }
    double GetDistance() const { return distance; }
    double GetMaxDistance() const { return maxDistance; }
    void SetMaxDistance(double value) { maxDistance = value; }
    D3Vector GetEye() const { return {eye.x, eye.y, eye.z}; }
    D3Vector GetTarget() const { return {target.x, target.y, target.z}; }
    const dxmath::Matrix& GetView() const { return view; }
    const dxmath::Matrix& GetInverseView() const { return inverseView; }
    const dxmath::Matrix& GetProjection() const { return projection; }

    // Kept for the owning scene; the camera never reads or writes it.
    std::array<float, 24> sceneData{};

private:
    dxmath::Vector3f target;
    dxmath::Vector3f up{0, 1, 0};
    dxmath::Vector3f eye;
    double yaw = 0;
    double pitch = 0;
    double distance = 0;
    dxmath::Matrix view;
    double maxDistance = 85.0;
    double fovY = 0;
    double aspect = 0;
    double zNear = 0;
    double zFar = 0;
    dxmath::Matrix projection;
    dxmath::Matrix inverseView;
};

#pragma once
// PhysicsWorld: the one Open Dynamics Engine world of the 3-D scene. Pieces that fall or are
// thrown are rigid boxes in it (PhysicsBody), the board's ground is a plane, every collision
// makes contact joints, and the scene advances the world once a frame. The newest world is
// the current one, which the contact callback uses. Two helpers convert between the scene's
// 4 x 4 matrices and the engine's 3 x 4 rotations.
#include "platform/gl/graphicsdevice.h"

#include <ode/ode.h>

#include <cstdint>

class D3Scene;

class PhysicsWorld {
public:
    static constexpr int kMaxContacts = 64;
    static constexpr int kMaxStepsPerFrame = 10;
    static constexpr double kStepSeconds = 0.02;
    static constexpr double kMillisecond = 0.001;

    explicit PhysicsWorld(D3Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Destroys the contact group, the space and the world; no current world afterwards.
    void Destroy();
    void CreateGroundPlane();
    // One engine step of 0.02 s per elapsed millisecond, at most ten; answers the steps run.
    int Step(double seconds);

    dWorldID GetWorld() const { return world; }
    dSpaceID GetSpace() const { return space; }
    dJointGroupID GetContactGroup() const { return contactGroup; }
    D3Scene* GetScene() const { return scene; }
    // Contact joints made since construction.
    std::uint64_t GetContactCount() const { return contactCount; }

    // The current world; null when none exists.
    static PhysicsWorld* GetCurrent();

private:
    static void NearCallback(void* data, dGeomID first, dGeomID second);

    dWorldID world = nullptr;
    dSpaceID space = nullptr;
    dJointGroupID contactGroup = nullptr;
    std::uint32_t reserved = 0;
    D3Scene* scene = nullptr;
    std::uint32_t reservedB = 0;
    std::uint64_t contactCount = 0;
};

// The engine's rotation of the matrix's upper 3 x 3 (transposed: the engine turns column
// vectors, the scene row vectors); a pose set on a body reads back as it was set.
void MatrixToOdeRotation(plat::gl::Matrix matrix, dMatrix3 rotation);
// The matrix of the rotation, the fourth row and column those of the identity.
void OdeRotationToMatrix(plat::gl::Matrix& matrix, const dMatrix3 rotation);

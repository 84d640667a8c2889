#pragma once
// PhysicsBody: one rigid box in the physics world of the 3-D scene (a piece, a board, a piece
// of furniture), sized from its object's mesh, placed from the object's world matrix, pushed
// by forces, and read back as the matrix the object is drawn with.
#include "app/game/d3physics/physicsworld.h"
#include "app/game/d3scene/cd3dmesh.h"
#include "app/game/d3scene/d3object.h"

#include <array>
#include <cstdint>
#include <vector>

// The triangle collision model the scene gives a body for the two queries below.
class CollisionModel {
public:
    virtual ~CollisionModel() = default;
    virtual bool Collide(CollisionModel& other, int accuracyDepth, float timeLimit,
                         const plat::gl::Matrix* otherTransform) = 0;
    virtual bool GetCollisionPoint(float point[3], bool modelCoordinates) = 0;
};

class PhysicsBody {
public:
    static constexpr double kDensity = 5.0;

    PhysicsBody() { Reset(); }
    ~PhysicsBody() = default;
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    void Reset();
    // A box of the sizes that stays at the origin as a fixed obstacle (not attached to its
    // body); nothing without a world.
    void CreateBox(PhysicsWorld* world, float lx, float ly, float lz);
    // A box around the positions, attached to its body; SetWorldMatrix then moves it.
    bool CreateFromBounds(const float* positions, std::uint32_t count, PhysicsWorld* world);
    bool CreateFromObject(const D3Object& object, PhysicsWorld* world);
    bool CreateFromMesh(const CD3DMesh& mesh, PhysicsWorld* world);
    // A fixed obstacle (the room's furniture): the box leaves its body, which goes, and stays
    // where the bounds it was made from lie.
    void MakeStatic();
    bool IsStatic() const { return geometry && !body; }
    void Destroy();
    void SetWorldMatrix(plat::gl::Matrix matrix);
    plat::gl::Matrix& GetWorldMatrix(plat::gl::Matrix& matrix) const;
    std::array<float, 3>& GetCenterOffset(std::array<float, 3>& offset) const;
    void AddRelativeForce(float fx, float fy, float fz);
    void SetFlag(bool value) { flag = value; }
    bool Collides(PhysicsBody& other);
    bool GetCollisionPoint(float point[3], bool modelCoordinates);

    void SetCollisionModel(CollisionModel* model) { collisionModel = model; }
    void SetHeight(float value) { height = value; }
    dGeomID GetGeometry() const { return geometry; }
    dBodyID GetBody() const { return body; }
    bool IsPlacedFromBounds() const { return placedFromBounds; }
    bool GetFlag() const { return flag; }

private:
    CollisionModel* collisionModel = nullptr;
    dGeomID geometry = nullptr;
    dBodyID body = nullptr;
    PhysicsWorld* world = nullptr;
    std::vector<float> arrayA;
    std::vector<float> arrayB;
    bool placedFromBounds = false;
    bool flag = false;
    float height = 0;
    bool secondFlag = false;
    std::uint32_t fromObject = 0;
    std::array<float, 3> boundsCentre{};
};

/*
 * Wraps a box of the Open Dynamics Engine, made from given sides or from the bounds of a mesh, and
 * passes poses between it and the renderer's matrices. The pose is read and written through the
 * geometry, so this also works after MakeStatic has removed the body. Collision queries go to a
 * separate collision model and do not use the box.
 */
#include "app/game/d3physics/physicsbody.h"

#include <algorithm>

// The engine's handles and the world are left alone; freeing them is up to Destroy.
void PhysicsBody::Reset() {
    height = 0;
    arrayA.clear();
    arrayB.clear();
    placedFromBounds = false;
    flag = false;
    secondFlag = false;
}

void PhysicsBody::CreateBox(PhysicsWorld* target, float lx, float ly, float lz) {
    world = target;
    if (!world)
        return;
    dMass mass;
    dMassSetZero(&mass);
    // The mass follows from the volume: sides 2, 1 and 1 weigh twice kDensity.
    dMassSetBox(&mass, kDensity, lx, ly, lz);
    geometry = dCreateBox(world->GetSpace(), lx, ly, lz);
    body = dBodyCreate(world->GetWorld());
    dBodySetMass(body, &mass);
}

// The positions are packed x, y, z triples and count is in vertices. The result is true even when
// there was nothing to build from, so it does not tell whether a box exists.
bool PhysicsBody::CreateFromBounds(const float* positions, std::uint32_t count,
                                   PhysicsWorld* target) {
    world = target;
    fromObject = 1;
    if (!positions || count == 0 || !world)
        return true;
    // Starting from the first vertex, not from zero, keeps the origin out of the bounds: x values
    // from 2 to 6 give a side of 4 and a centre of 4.
    std::array<float, 3> min{positions[0], positions[1], positions[2]}, max = min;
    for (std::uint32_t v = 1; v < count; ++v)
        for (std::size_t a = 0; a < 3; ++a) {
            min[a] = std::min(min[a], positions[std::size_t(v) * 3 + a]);
            max[a] = std::max(max[a], positions[std::size_t(v) * 3 + a]);
        }
    placedFromBounds = true;
    for (std::size_t a = 0; a < 3; ++a)
        boundsCentre[a] = (min[a] + max[a]) / 2;
    const double sx = max[0] - min[0], sy = max[1] - min[1], sz = max[2] - min[2];
    dMass mass;
    dMassSetZero(&mass);
    dMassSetBox(&mass, kDensity, sx, sy, sz);
    geometry = dCreateBox(world->GetSpace(), sx, sy, sz);
    body = dBodyCreate(world->GetWorld());
    dBodySetMass(body, &mass);
    // From here the geometry and the body share one pose, so moving either moves both.
    dGeomSetBody(geometry, body);
    return true;
}

bool PhysicsBody::CreateFromObject(const D3Object& object, PhysicsWorld* target) {
    return CreateFromBounds(object.GetPositions().data(), object.GetVertexCount(), target);
}

bool PhysicsBody::CreateFromMesh(const CD3DMesh& mesh, PhysicsWorld* target) {
    return CreateFromBounds(mesh.GetPositions().data(), mesh.GetVertexCount(), target);
}

void PhysicsBody::MakeStatic() {
    // A second call ends here, because the first one cleared the body.
    if (!geometry || !body)
        return;
    dGeomSetBody(geometry, nullptr);
    dBodyDestroy(body);
    body = nullptr;
    // This has to follow the detaching; while attached, it would move the body. The box now rests
    // at the centre of the mesh's bounds.
    dGeomSetPosition(geometry, boundsCentre[0], boundsCentre[1], boundsCentre[2]);
}

void PhysicsBody::Destroy() {
    if (!world)
        return;
    if (body)
        dBodyDestroy(body);
    if (geometry)
        dGeomDestroy(geometry);
    // Cleared handles make a repeated call do nothing.
    body = nullptr;
    geometry = nullptr;
}

void PhysicsBody::SetWorldMatrix(plat::gl::Matrix matrix) {
    if (!placedFromBounds || !geometry)
        return;
    dMatrix3 rotation;
    MatrixToOdeRotation(matrix, rotation);
    // Row 3 of the matrix has the translation, as GetWorldMatrix writes it.
    dGeomSetPosition(geometry, matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]);
    dGeomSetRotation(geometry, rotation);
}

plat::gl::Matrix& PhysicsBody::GetWorldMatrix(plat::gl::Matrix& matrix) const {
    if (!geometry)
        return matrix = plat::gl::Matrix::Identity();
    OdeRotationToMatrix(matrix, dGeomGetRotation(geometry));
    const dReal* position = dGeomGetPosition(geometry);
    matrix.m[3][0] = float(position[0]);
    matrix.m[3][1] = float(position[1]);
    matrix.m[3][2] = float(position[2]);
    matrix.m[3][3] = 1;
    return matrix;
}

std::array<float, 3>& PhysicsBody::GetCenterOffset(std::array<float, 3>& offset) const {
    // Half the height along y: a height of 2 gives 1, and after Reset the offset is zero.
    offset = {0, height * 0.5f, 0};
    return offset;
}

// The force is given along the body's own axes; a static box has no body and ignores it.
void PhysicsBody::AddRelativeForce(float fx, float fy, float fz) {
    if (body)
        dBodyAddRelForce(body, fx, fy, fz);
}

bool PhysicsBody::Collides(PhysicsBody& other) {
    if (!collisionModel || !other.collisionModel)
        return false;
    return collisionModel->Collide(*other.collisionModel, -1, 0, nullptr);
}

bool PhysicsBody::GetCollisionPoint(float point[3], bool modelCoordinates) {
    return collisionModel && collisionModel->GetCollisionPoint(point, modelCoordinates);
}

#include "app/game/d3physics/physicsworld.h"

#include <cfloat>

namespace {

PhysicsWorld* currentWorld = nullptr;

// The engine's solver takes the contacts in an order drawn from its one random sequence of the
// program. Each world starts the sequence afresh, so that its falls and topples play out the
// same whatever stepped before it (another board, a test run earlier).
constexpr unsigned long kWorldRandomSeed = 0;

// The engine is initialised once for the program.
void InitialiseEngine() {
    static const bool initialised = dInitODE2(0) != 0;
    (void)initialised;
}

} // namespace

PhysicsWorld::PhysicsWorld(D3Scene* owner) : scene(owner) {
    InitialiseEngine();
    dRandSetSeed(kWorldRandomSeed);
    currentWorld = this;
    world = dWorldCreate();
    space = dSimpleSpaceCreate(nullptr);
    contactGroup = dJointGroupCreate(0);
    dWorldSetGravity(world, 0, -3.5, 0);
    dWorldSetCFM(world, 0.00001);
}

PhysicsWorld::~PhysicsWorld() {
    Destroy();
}

PhysicsWorld* PhysicsWorld::GetCurrent() {
    return currentWorld;
}

void PhysicsWorld::Destroy() {
    if (contactGroup)
        dJointGroupDestroy(contactGroup);
    if (space)
        dSpaceDestroy(space);
    if (world)
        dWorldDestroy(world);
    contactGroup = nullptr;
    space = nullptr;
    world = nullptr;
    if (currentWorld == this)
        currentWorld = nullptr;
}

void PhysicsWorld::CreateGroundPlane() {
    dCreatePlane(space, 0, 1, 0, 0);
}

int PhysicsWorld::Step(double seconds) {
    if (!world)
        return 0;
    const auto milliseconds = static_cast<long long>(seconds / kMillisecond);
    const int steps = milliseconds > kMaxStepsPerFrame ? kMaxStepsPerFrame
                      : milliseconds < 0               ? 0
                                                       : int(milliseconds);
    for (int k = 0; k < steps; ++k) {
        dSpaceCollide(space, this, &PhysicsWorld::NearCallback);
        dWorldQuickStep(world, kStepSeconds);
        dJointGroupEmpty(contactGroup);
    }
    return steps;
}

void PhysicsWorld::NearCallback(void* data, dGeomID first, dGeomID second) {
    auto* self = static_cast<PhysicsWorld*>(data);
    PhysicsWorld* target = currentWorld ? currentWorld : self;
    const dBodyID b1 = dGeomGetBody(first);
    const dBodyID b2 = dGeomGetBody(second);
    if (b1 && b2 && dAreConnectedExcluding(b1, b2, dJointTypeContact))
        return;
    dContact contacts[kMaxContacts] = {};
    for (dContact& contact : contacts) {
        contact.surface.mode = dContactBounce | dContactSoftCFM;
        contact.surface.mu = FLT_MAX;
        contact.surface.mu2 = 0;
        contact.surface.bounce = 0.1;
        contact.surface.bounce_vel = 0.1;
        contact.surface.soft_cfm = 0.01;
    }
    const int found = dCollide(first, second, kMaxContacts, &contacts[0].geom, sizeof(dContact));
    for (int k = 0; k < found; ++k) {
        const dJointID joint =
            dJointCreateContact(target->world, target->contactGroup, &contacts[k]);
        dJointAttach(joint, b1, b2);
        ++target->contactCount;
    }
}

// The scene's matrices act on row vectors (v' = v M), the engine's rotations on column vectors
// (v' = R v): each is the other's transpose.
void MatrixToOdeRotation(plat::gl::Matrix matrix, dMatrix3 rotation) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            rotation[row * 4 + column] = matrix.m[column][row];
        rotation[row * 4 + 3] = 0;
    }
}

void OdeRotationToMatrix(plat::gl::Matrix& matrix, const dMatrix3 rotation) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            matrix.m[row][column] = float(rotation[column * 4 + row]);
        matrix.m[row][3] = 0;
    }
    matrix.m[3][0] = matrix.m[3][1] = matrix.m[3][2] = 0;
    matrix.m[3][3] = 1;
}

#pragma once
// BareOdeScene: the physics of the 3-D scene written with the engine's own calls only, the peer
// the scene's physics world and the pieces' bodies are measured and checked against: the same
// gravity, constraint force mixing, ground plane, contact surface and step rule (one 0.02 s
// quick step per elapsed millisecond, at most ten), and boxes of given sizes and places.
#include <ode/ode.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <vector>

class BareOdeScene {
public:
    BareOdeScene() {
        dInitODE2(0);
        world = dWorldCreate();
        space = dSimpleSpaceCreate(nullptr);
        contacts = dJointGroupCreate(0);
        dWorldSetGravity(world, 0, -3.5, 0);
        dWorldSetCFM(world, 0.00001);
        dCreatePlane(space, 0, 1, 0, 0);
    }
    ~BareOdeScene() {
        dJointGroupDestroy(contacts);
        dSpaceDestroy(space);
        dWorldDestroy(world);
    }
    BareOdeScene(const BareOdeScene&) = delete;
    BareOdeScene& operator=(const BareOdeScene&) = delete;

    // A box of density 5 with the side lengths, its centre at (x, y, z), unturned; its index.
    int AddBox(double lx, double ly, double lz, double x, double y, double z) {
        dMass mass;
        dMassSetZero(&mass);
        dMassSetBox(&mass, 5.0, lx, ly, lz);
        const dGeomID geometry = dCreateBox(space, lx, ly, lz);
        const dBodyID body = dBodyCreate(world);
        dBodySetMass(body, &mass);
        dGeomSetBody(geometry, body);
        dGeomSetPosition(geometry, x, y, z);
        bodies.push_back(body);
        return int(bodies.size()) - 1;
    }
    void AddRelativeForce(int box, double fx, double fy, double fz) {
        dBodyAddRelForce(bodies[std::size_t(box)], fx, fy, fz);
    }
    // The frame's steps for the elapsed time; the steps run.
    int Step(double seconds) {
        const int steps = std::clamp(int(seconds / 0.001), 0, 10);
        for (int k = 0; k < steps; ++k) {
            dSpaceCollide(space, this, &BareOdeScene::Near);
            dWorldQuickStep(world, 0.02);
            dJointGroupEmpty(contacts);
        }
        return steps;
    }
    std::array<double, 3> Position(int box) const {
        const dReal* p = dBodyGetPosition(bodies[std::size_t(box)]);
        return {p[0], p[1], p[2]};
    }
    // The box's up axis in the world (its rotation's second column).
    std::array<double, 3> UpAxis(int box) const {
        const dReal* r = dBodyGetRotation(bodies[std::size_t(box)]);
        return {r[1], r[5], r[9]};
    }

private:
    static void Near(void* data, dGeomID a, dGeomID b) {
        auto* self = static_cast<BareOdeScene*>(data);
        dContact contact[64] = {};
        for (dContact& c : contact) {
            c.surface.mode = dContactBounce | dContactSoftCFM;
            c.surface.mu = FLT_MAX;
            c.surface.bounce = 0.1;
            c.surface.bounce_vel = 0.1;
            c.surface.soft_cfm = 0.01;
        }
        const int n = dCollide(a, b, 64, &contact[0].geom, sizeof(dContact));
        for (int k = 0; k < n; ++k)
            dJointAttach(dJointCreateContact(self->world, self->contacts, &contact[k]),
                         dGeomGetBody(a), dGeomGetBody(b));
    }

    dWorldID world = nullptr;
    dSpaceID space = nullptr;
    dJointGroupID contacts = nullptr;
    std::vector<dBodyID> bodies;
};

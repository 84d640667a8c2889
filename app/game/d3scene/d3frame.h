#pragma once
// D3Frame: the base of the 3-D scene's nodes (board designs, rooms, clocks, the characters'
// boards). It binds a node to its scene and fixes the order of the device-object operations
// the scene calls: InitDeviceObjects once per device, RestoreDeviceObjects after every device
// creation or reset, InvalidateDeviceObjects before every reset and before deletion,
// DeleteDeviceObjects before the device goes.
#include "platform/gl/graphicsdevice.h"

class D3Scene;

class D3Frame {
public:
    explicit D3Frame(D3Scene* scene) : scene(scene) {}
    virtual ~D3Frame() = default;
    D3Frame(const D3Frame&) = delete;
    D3Frame& operator=(const D3Frame&) = delete;

    virtual plat::gl::Result RestoreDeviceObjects() = 0;
    virtual plat::gl::Result InvalidateDeviceObjects() = 0;
    virtual plat::gl::Result DeleteDeviceObjects() = 0;
    virtual void SetWorldMatrix(plat::gl::Matrix matrix) = 0;
    virtual plat::gl::Result InitDeviceObjects() = 0;

    D3Scene* GetScene() const { return scene; }
    plat::gl::Device* GetDevice() const { return device; }

protected:
    // Set by the subclass when it creates its device objects; not owned.
    plat::gl::Device* device = nullptr;
    // Not owned.
    D3Scene* scene = nullptr;
};

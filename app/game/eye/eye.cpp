/*
 * Loads one mesh part, follows the device's life cycle with it and draws it. The device must be
 * set before InitDeviceObjects, since without one no mesh is kept; from then on the mesh pointer
 * alone tells the other methods whether there is anything to do.
 */
#include "app/game/eye/eye.h"

#include <string>

Eye::Eye(D3Scene* scene, std::int32_t index, std::filesystem::path folder)
    : D3Frame(scene), index(index), folder(std::move(folder)) {}

Eye::~Eye() = default;

std::filesystem::path Eye::MeshFile() const {
    return folder / ("Eye" + std::to_string(index + 1) + ".x");
}

plat::gl::Result Eye::InitDeviceObjects() {
    mesh = std::make_unique<CD3DMesh>("CD3DFile_Mesh");
    if (!device || mesh->Create(device, MeshFile().c_str(), folder.c_str()) < 0)
        mesh.reset();
    return 0;
}

plat::gl::Result Eye::RestoreDeviceObjects() {
    return mesh ? mesh->RestoreDeviceObjects(device) : 0;
}

plat::gl::Result Eye::InvalidateDeviceObjects() {
    return mesh ? mesh->InvalidateDeviceObjects() : 0;
}

plat::gl::Result Eye::DeleteDeviceObjects() {
    if (mesh)
        mesh->Destroy();
    // Dropping the flag with the mesh means PrepareTangents has to run again after a reload.
    mesh.reset();
    hasTangents = false;
    return 0;
}

void Eye::PrepareTangents() {
    hasTangents = mesh != nullptr;
}

void Eye::Render(const plat::gl::Matrix& world) {
    if (!mesh || !device)
        return;
    plat::gl::Matrix saved;
    device->GetTransform(plat::gl::kWorld, saved);
    device->SetTransform(plat::gl::kWorld, world);
    mesh->Render(device, true, true);
    device->SetTransform(plat::gl::kWorld, saved);
}

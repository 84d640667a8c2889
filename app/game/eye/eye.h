#pragma once
// Eye: one of the seven mesh parts of the watching eye (column, turret, arm, forearm, head,
// lid and lens), loaded from "Eye<index + 1>.x" of the eye folder with its textures there. A
// part whose mesh does not load has none and is skipped wherever it would be drawn.
#include "app/game/d3scene/cd3dmesh.h"
#include "app/game/d3scene/d3frame.h"

#include <cstdint>
#include <filesystem>
#include <memory>

class Eye : public D3Frame {
public:
    // The part of the index (0 to 6) from the folder's mesh file; nothing is loaded yet.
    Eye(D3Scene* scene, std::int32_t index, std::filesystem::path folder);
    ~Eye() override;

    void SetDevice(plat::gl::Device* value) { device = value; }
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result InvalidateDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;
    void SetWorldMatrix(plat::gl::Matrix) override {}
    // Loads the mesh file; a failure leaves the part without a mesh. Always 0.
    plat::gl::Result InitDeviceObjects() override;
    // Makes the part ready for the gold effect. The program's meshes always carry normals and
    // the gold program shades from them, so a part with a mesh only becomes gold-ready.
    void PrepareTangents();
    // Draws the mesh (opaque, then transparent subsets) with the world matrix and puts the
    // device's world transform back; nothing without a mesh.
    void Render(const plat::gl::Matrix& world);

    // The file the part loads: "Eye<index + 1>.x" in the folder.
    std::filesystem::path MeshFile() const;
    std::int32_t GetIndex() const { return index; }
    CD3DMesh* GetMesh() const { return mesh.get(); }
    bool HasTangents() const { return hasTangents; }

private:
    std::int32_t index;
    std::filesystem::path folder;
    std::unique_ptr<CD3DMesh> mesh;
    bool hasTangents = false;
};

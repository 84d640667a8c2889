/*
 * Loads a mesh file into a system-memory copy and draws from a second copy made for the device.
 * Create fills the system copy, its box and a material and texture per subset;
 * RestoreDeviceObjects then clones the drawing copy, without which Render fails.
 * InvalidateDeviceObjects drops only that clone, so it can be rebuilt without reading the file
 * again. SetFVF converts whichever copies exist, and ExtractGeometry takes plain arrays from the
 * system copy.
 */
#include "app/game/d3scene/cd3dmesh.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3scene/xfilereader.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"

#include <algorithm>
#include <filesystem>

// A null name is kept as an empty one, and a long name is cut to kFileNameLength - 1 characters.
CD3DMesh::CD3DMesh(const char* file)
    : fileName(std::string(file ? file : "").substr(0, kFileNameLength - 1)) {}

CD3DMesh::~CD3DMesh() {
    Destroy();
}

plat::gl::Result CD3DMesh::Create(plat::gl::Device* device, const char* file, const char* folder) {
    (void)device;
    const std::string given = file ? file : "";
    name = std::filesystem::path(given).filename().string();
    if (name.size() < 3) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString(("Invalid filename " + given).c_str()));
    }
    // Drops the last two characters, so "pawn.x" becomes "pawn"; the file lookup below still uses
    // the full given name.
    name = name.size() >= 2 ? name.substr(0, name.size() - 2) : std::string();

    char path[1024] = {};
    FindMediaFile(path, sizeof path, given.c_str());
    XFileContent content;
    std::string why;
    if (!ReadXFile(path, content, why))
        return plat::gl::kFail;
    systemMesh = content.mesh.Clone(kMeshIndices32, content.mesh.GetFormat());
    if (!systemMesh)
        return plat::gl::kOutOfMemory;
    systemMesh->ComputeBoundingBox(boxMin, boxMax);
    ComputeCorners();
    if (!systemMesh->Optimise())
        return plat::gl::kFail;
    subsetCount = std::uint32_t(content.materials.size());
    materials.clear();
    // Materials and textures share the subset's index. A subset without a texture name, or whose
    // texture fails to load, keeps null and the mesh still loads.
    textures.assign(subsetCount, nullptr);
    DXRuntime* runtime = GetDXRuntime();
    for (std::uint32_t i = 0; i < subsetCount; ++i) {
        materials.push_back(content.materials[i].material);
        const std::string& texture = content.materials[i].textureName;
        if (!texture.empty() && runtime) {
            const std::string joined = std::string(folder ? folder : "") + texture;
            plat::gl::Texture* found = nullptr;
            if (runtime->LoadTextureCached(SString(joined.c_str()), found) >= 0)
                textures[i] = found;
        }
    }
    return plat::gl::kOk;
}

// The bits of k choose minimum or maximum per axis: bit 0 for x, bit 1 for y, bit 2 for z. Corner
// 5 (binary 101) is thus (max x, min y, max z).
void CD3DMesh::ComputeCorners() {
    for (std::size_t k = 0; k < 8; ++k)
        corners[k] = {(k & 1) ? boxMax[0] : boxMin[0], (k & 2) ? boxMax[1] : boxMin[1],
                      (k & 4) ? boxMax[2] : boxMin[2]};
    cornerMin = cornerMax = corners[0];
    for (const Vector3& corner : corners)
        for (std::size_t a = 0; a < 3; ++a) {
            cornerMin[a] = std::min(cornerMin[a], corner[a]);
            cornerMax[a] = std::max(cornerMax[a], corner[a]);
        }
    for (std::size_t a = 0; a < 3; ++a)
        centre[a] = (boxMin[a] + boxMax[a]) / 2;
}

// Both clones are made before either member is replaced, so a failure leaves the mesh in its old
// format. A missing device copy is no failure.
plat::gl::Result CD3DMesh::SetFVF(plat::gl::Device*, std::uint32_t format) {
    if (!systemMesh)
        return plat::gl::kFail;
    std::unique_ptr<SceneMesh> system = systemMesh->Clone(systemMesh->GetOptions(), format);
    std::unique_ptr<SceneMesh> forDevice =
        deviceMesh ? deviceMesh->Clone(deviceMesh->GetOptions(), format) : nullptr;
    if (!system || (deviceMesh && !forDevice))
        return plat::gl::kFail;
    systemMesh = std::move(system);
    systemMesh->ComputeNormals();
    if (forDevice) {
        deviceMesh = std::move(forDevice);
        deviceMesh->ComputeNormals();
    }
    return plat::gl::kOk;
}

plat::gl::Result CD3DMesh::RestoreDeviceObjects(plat::gl::Device*) {
    if (!systemMesh)
        return plat::gl::kFail;
    // Cloning with the system copy's present format carries over an earlier SetFVF.
    deviceMesh = systemMesh->Clone(kMeshIndices32, systemMesh->GetFormat());
    return deviceMesh ? plat::gl::kOk : plat::gl::kFail;
}

plat::gl::Result CD3DMesh::InvalidateDeviceObjects() {
    deviceMesh.reset();
    return plat::gl::kOk;
}

void CD3DMesh::ExtractGeometry(plat::gl::Device*) {
    if (!systemMesh)
        return;
    faceCount = systemMesh->GetFaceCount();
    indices.assign(systemMesh->Indices().begin(), systemMesh->Indices().end());
    vertexCount = systemMesh->GetVertexCount();
    positions.clear();
    // Three floats per vertex, so vertex v starts at positions[3 * v]: vertex 4 at element 12.
    for (std::uint32_t v = 0; v < vertexCount; ++v) {
        const Vector3 p = systemMesh->GetPosition(v);
        positions.insert(positions.end(), p.begin(), p.end());
    }
}

plat::gl::Texture* CD3DMesh::GetTexture(std::uint32_t subset) const {
    return subset < textures.size() ? textures[subset] : nullptr;
}

// Needs a device copy and a subset below subsetCount, both ensured by Render.
void CD3DMesh::DrawWithMaterial(plat::gl::Device* device, std::uint32_t subset) {
    device->SetMaterial(materials[subset]);
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->SetTexture(0, textures[subset]);
    else
        device->SetTexture(0, textures[subset]);
    deviceMesh->DrawSubset(device, subset);
}

plat::gl::Result CD3DMesh::Render(plat::gl::Device* device, bool drawOpaque, bool drawTransparent) {
    if (!deviceMesh || !device)
        return plat::gl::kFail;
    // Without useMaterials, this pass draws every subset under the device's current material and
    // the transparent pass draws none. With it, a subset of alpha 0.5 waits for the second pass,
    // to blend over the opaque ones.
    if (drawOpaque) {
        for (std::uint32_t i = 0; i < subsetCount; ++i) {
            if (!useMaterials) {
                deviceMesh->DrawSubset(device, i);
            } else if (materials[i].diffuse[3] >= 1.0f) {
                DrawWithMaterial(device, i);
            }
        }
    }
    if (drawTransparent && useMaterials)
        for (std::uint32_t i = 0; i < subsetCount; ++i)
            if (materials[i].diffuse[3] != 1.0f)
                DrawWithMaterial(device, i);
    return plat::gl::kOk;
}

// Drops the texture pointers without releasing the textures. A repeated call, as from the
// destructor, finds nothing left to free.
plat::gl::Result CD3DMesh::Destroy() {
    InvalidateDeviceObjects();
    textures.clear();
    materials.clear();
    positions.clear();
    indices.clear();
    systemMesh.reset();
    subsetCount = 0;
    return plat::gl::kOk;
}

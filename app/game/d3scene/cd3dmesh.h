#pragma once
// CD3DMesh: one static mesh of a ".x" file (the rooms' furniture, the characters' eyes) with
// its materials and textures, a system-memory copy and a device copy, its bounding box and
// corners, drawn subset by subset in an opaque pass and a transparent pass. Its textures
// belong to the run-time object's texture cache and may be shared with other meshes.
#include "app/game/d3scene/scenemesh.h"
#include "framework/base/sstring.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CD3DMesh {
public:
    static constexpr std::size_t kFileNameLength = 512;

    // Keeps at most 511 characters of the name.
    explicit CD3DMesh(const char* fileName = "");
    virtual ~CD3DMesh();
    CD3DMesh(const CD3DMesh&) = delete;
    CD3DMesh& operator=(const CD3DMesh&) = delete;

    // Loads the mesh of the file with its materials and the textures named in the folder; a
    // name of fewer than 3 characters is reported and still tried. 0 or a failure code.
    plat::gl::Result Create(plat::gl::Device* device, const char* file, const char* folder);
    plat::gl::Result SetFVF(plat::gl::Device* device, std::uint32_t format);
    plat::gl::Result RestoreDeviceObjects(plat::gl::Device* device);
    plat::gl::Result InvalidateDeviceObjects();
    void ExtractGeometry(plat::gl::Device* device);
    // Opaque pass: subsets of diffuse alpha 1.0 or more; transparent pass: subsets of any
    // alpha but exactly 1.0. 0x80004005 without a device copy.
    plat::gl::Result Render(plat::gl::Device* device, bool drawOpaque, bool drawTransparent);
    plat::gl::Result Destroy();

    void SetUseMaterials(bool on) { useMaterials = on; }
    std::uint32_t GetSubsetCount() const { return subsetCount; }
    const SceneMesh* GetSystemMesh() const { return systemMesh.get(); }
    const SceneMesh* GetDeviceMesh() const { return deviceMesh.get(); }
    plat::gl::Texture* GetTexture(std::uint32_t subset) const;
    const std::string& GetFileName() const { return fileName; }
    const std::string& GetName() const { return name; }
    const std::vector<float>& GetPositions() const { return positions; }
    const std::vector<std::uint16_t>& GetIndices() const { return indices; }
    std::uint32_t GetVertexCount() const { return vertexCount; }
    std::uint32_t GetFaceCount() const { return faceCount; }
    const Vector3& GetBoxMin() const { return boxMin; }
    const Vector3& GetBoxMax() const { return boxMax; }
    const std::array<Vector3, 8>& GetCorners() const { return corners; }
    const Vector3& GetCentre() const { return centre; }

private:
    void DrawWithMaterial(plat::gl::Device* device, std::uint32_t subset);
    void ComputeCorners();

    std::string fileName;
    std::unique_ptr<SceneMesh> systemMesh;
    std::unique_ptr<SceneMesh> deviceMesh;
    std::uint32_t subsetCount = 0;
    std::vector<plat::gl::Material> materials;
    std::vector<plat::gl::Texture*> textures;
    bool useMaterials = true;
    std::string name;
    std::vector<float> positions;
    std::vector<std::uint16_t> indices;
    std::uint32_t vertexCount = 0;
    std::uint32_t faceCount = 0;
    Vector3 boxMin{};
    Vector3 boxMax{};
    Vector3 cornerMin{};
    Vector3 cornerMax{};
    std::array<Vector3, 8> corners{};
    Vector3 centre{};
};

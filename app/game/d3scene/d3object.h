#pragma once
// D3Object: one mesh of the 3-D scenes, loaded from a ".x" file or from the ".rzx" cache file
// beside it, with its materials, a texture and an optional bump map per subset, its bounding
// box and a copy of its positions and indices for picking and physics. Nodes own objects,
// draw them subset by subset and release them with Destroy before their device goes.
#include "app/game/d3scene/meshcachefile.h"
#include "app/game/d3scene/scenemesh.h"
#include "app/game/d3scene/xfilereader.h"
#include "framework/base/sstring.h"
#include "platform/gl/graphicsdevice.h"
#include "platform/gl/textureimage.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class D3Object {
public:
    static constexpr std::size_t kMaterialRecords = 125;
    static constexpr std::uint32_t kLoadedMaterials = 25;
    static constexpr std::uint32_t kLitMaterials = 100;
    // The catalog message shown when a cache file is missing.
    static constexpr std::int32_t kMissingCacheMessage = 1043;
    // Bump-map formats.
    static constexpr std::uint32_t kV8U8 = 60;
    static constexpr std::uint32_t kL6V5U5 = 61;
    static constexpr std::uint32_t kX8L8V8U8 = 62;
    // Texture-stage arguments.
    static constexpr std::uint32_t kArgDiffuse = 0;
    static constexpr std::uint32_t kArgTexture = 2;

    D3Object() = default;
    virtual ~D3Object();
    D3Object(const D3Object&) = delete;
    D3Object& operator=(const D3Object&) = delete;

    // ---- Loading ----
    // Loads the mesh of the ".x" file entry for the device (may be null: no textures): from the
    // cache file beside it when readable, else from the ".x" file, writing the cache. A cache
    // that cannot be written beside the ".x" file goes to the user's cache folder under the
    // same path (MeshCacheFile::UserCachePath) and is read from there. The entry ends with the
    // extension "x". 0 when loaded or attempted, 1 when neither file exists.
    virtual std::int32_t Create(plat::gl::Device* device, std::filesystem::path& entry,
                                bool centre);
    // Texture names are joined to textureFolder (empty: the cache file's folder).
    bool ReadCache(const std::filesystem::path& entry,
                   const std::filesystem::path& textureFolder = {});
    void WriteCache(const std::filesystem::path& entry);
    bool LoadFromX(const std::filesystem::path& entry);

    // ---- Drawing ----
    virtual void Destroy();
    virtual plat::gl::Result Render(plat::gl::Texture* override);
    virtual plat::gl::Result CreateBumpMaps(std::uint32_t format);
    plat::gl::Texture* GetTexture(std::uint32_t subset) const;
    plat::gl::Material* GetMaterial(std::uint32_t subset);
    plat::gl::Result DrawSubset(std::uint32_t subset);
    plat::gl::Result RenderSubset(std::uint32_t subset);
    plat::gl::Result RenderWithMaterials();
    plat::gl::Result RenderWithFinalMaterial(plat::gl::Material& final);
    // The same drawing by the name the piece passes call it: the last subset in the material.
    plat::gl::Result RenderWithMaterial(plat::gl::Material& material) {
        return RenderWithFinalMaterial(material);
    }

    // ---- Geometry ----
    plat::gl::Result SetVertexFormat(std::uint32_t format);
    bool TessellateNPatches(std::uint32_t segments);
    plat::gl::Result FlipXZ();
    void CopyGeometry();
    plat::gl::Result ShadeSubsetByX(std::uint32_t subset, float r, float g, float b, float a);
    plat::gl::Result SetSubsetColour(std::uint32_t subset, float r, float g, float b, float a);
    // The piece sets' name of the shaded colouring: ShadeSubsetByX.
    plat::gl::Result SetSubsetColourShaded(std::uint32_t subset, float r, float g, float b,
                                           float a) {
        return ShadeSubsetByX(subset, r, g, b, a);
    }

    // The bump texels of a height picture (height = each texel's alpha byte): 2 bytes per
    // texel for V8U8 and L6V5U5, 4 for X8L8V8U8, rows packed.
    static std::vector<std::uint8_t> MakeBumpTexels(const plat::gl::TextureImage& heights,
                                                    std::uint32_t format);

    // ---- State ----
    SceneMesh* GetMesh() const { return mesh.get(); }
    std::uint32_t GetSubsetCount() const { return subsetCount; }
    std::uint32_t GetPatchSegments() const { return patchSegments; }
    const Vector3& GetBoundsMin() const { return boundsMin; }
    const Vector3& GetBoundsMax() const { return boundsMax; }
    const Vector3& GetCentre() const { return centre; }
    const std::vector<float>& GetPositions() const { return positions; }
    const std::vector<std::uint16_t>& GetIndices() const { return indices; }
    std::uint32_t GetVertexCount() const { return vertexCount; }
    std::uint32_t GetFaceCount() const { return faceCount; }
    const std::vector<AttributeRange>& GetAttributeRanges() const { return attributeRanges; }
    const std::vector<LoadedMaterial>& GetLoadedMaterials() const { return loadedMaterials; }
    plat::gl::Texture* GetBumpTexture(std::uint32_t subset) const;
    std::uint32_t GetContentKey() const { return contentKey; }
    const SString& GetFileName() const { return fileName; }

protected:
    // For the objects that make their bump maps their own way: a subset's texture picture
    // (null when it has none), its bump texture slot and the device.
    const plat::gl::TextureImage* GetTextureImage(std::uint32_t subset) const {
        return subset < textureImages.size() ? &textureImages[subset] : nullptr;
    }
    void SetBumpTexture(std::uint32_t subset, std::unique_ptr<plat::gl::Texture> texture);
    plat::gl::Device* GetObjectDevice() const { return device; }

private:
    plat::gl::Result BindStage(std::uint32_t stage, plat::gl::Texture* texture);
    plat::gl::Result SetColourArgument(std::uint32_t value);
    plat::gl::Result ApplyLitMaterial(std::uint32_t subset);
    void LoadTexture(std::uint32_t subset, const std::filesystem::path& path);
    void ComputeBounds(bool shiftToCentre);
    void ResetSubsets(std::uint32_t count);
    plat::gl::Result ColourFaces(std::uint32_t subset, std::uint32_t vertexBytes,
                                 const std::array<float, 4>& rgba, bool shadeByX);

    std::unique_ptr<SceneMesh> mesh;
    std::uint32_t subsetCount = 0;
    std::vector<LoadedMaterial> loadedMaterials;
    std::vector<std::unique_ptr<plat::gl::Texture>> textures;
    std::vector<plat::gl::TextureImage> textureImages;
    std::uint32_t patchSegments = 1;
    SString label;
    Vector3 boundsMin{};
    Vector3 boundsMax{};
    std::vector<float> positions;
    std::vector<std::uint16_t> indices;
    std::uint32_t vertexCount = 0;
    std::uint32_t faceCount = 0;
    std::vector<AttributeRange> attributeRanges;
    std::array<plat::gl::Material, kMaterialRecords> materials{};
    std::vector<std::unique_ptr<plat::gl::Texture>> bumpTextures;
    plat::gl::Device* device = nullptr;
    SString fileName;
    Vector3 centre{};
    bool centreOnLoad = false;
    std::uint32_t contentKey = 0;
};

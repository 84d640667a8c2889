/*
 * Turns a model on disk into a mesh with a texture and material per subset, then draws, recolours
 * or reshapes it. Create tries the cache through ReadCache and falls back to LoadFromX, which
 * writes a new cache for the next load; both routes end in CopyGeometry. Both loaders size the
 * per-subset lists through ResetSubsets, and subsetCount then bounds the draw loops.
 * CreateBumpMaps works from the pictures LoadTexture keeps, so it has to follow a load. Methods
 * that change the mesh afterwards leave the copied positions and indices as they were until
 * CopyGeometry runs again.
 */
#include "app/game/d3scene/d3object.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/d3scene/texturefile.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {

// The vertex records whose colours ShadeSubsetByX and SetSubsetColour change.
constexpr std::uint32_t kColouredVertexBytes = 16;
constexpr std::uint32_t kLitColouredVertexBytes = 36;

// Clamps before scaling, since ColourFaces subtracts a shade and can pass values below 0 or above
// 1. In between it rounds to nearest: 0.5 gives floor(127.5 + 0.5) = 128.
std::uint8_t ColourByte(float value) {
    if (value >= 1)
        return 255;
    if (value <= 0)
        return 0;
    return std::uint8_t(std::floor(value * 255 + 0.5f));
}

// Alpha lands in the top byte and blue in the lowest: (1, 0.5, 0, 0) gives 0xFF800000.
std::uint32_t Argb(float a, float r, float g, float b) {
    return std::uint32_t(ColourByte(a)) << 24 | std::uint32_t(ColourByte(r)) << 16 |
           std::uint32_t(ColourByte(g)) << 8 | ColourByte(b);
}

// Without a global generator a function-local static one serves; being static, it carries on its
// sequence from call to call instead of starting anew.
std::uint32_t NewContentKey() {
    if (RandomGenerator* global = RandomGenerator::GetGlobal())
        return global->GetRandom(0xFFFFFFFFu) + 1;
    static RandomGenerator local;
    return local.GetRandom(0xFFFFFFFFu) + 1;
}

// The buffer starts zeroed, so the answer is an empty path when the search writes nothing into it.
std::filesystem::path ResolveMedia(const std::filesystem::path& name) {
    char found[1024] = {};
    FindMediaFile(found, sizeof found, name.string().c_str());
    return found;
}

} // namespace

D3Object::~D3Object() = default;

// ---- Loading ----

std::int32_t D3Object::Create(plat::gl::Device* target, std::filesystem::path& entry, bool centre) {
    device = target;
    centreOnLoad = centre;
    fileName = SString(entry.stem().string().c_str());
    std::int32_t answer = 1;
    // The caller's own path is changed in place, so each way out below has to put the "x"
    // extension back first.
    entry.replace_extension("rzx");
    std::error_code error;
    // A cache that could not be written beside its ".x" file lies in the user's cache folder.
    const std::filesystem::path userCache = MeshCacheFile::UserCachePath(entry.string());
    const bool besideExists = std::filesystem::is_regular_file(entry, error);
    // The user's cache is taken only when no regular file lies beside the ".x" file; a cache
    // beside it wins even if both exist.
    const std::filesystem::path cache =
        !besideExists && !userCache.empty() && std::filesystem::exists(userCache, error) ? userCache
                                                                                         : entry;
    // The answer becomes 0 as soon as a cache is found, before it is read. The texture folder
    // passed on is the entry's own, because a cache in the user's folder has no textures next to
    // it.
    if (std::filesystem::exists(cache, error)) {
        answer = 0;
        if (ReadCache(cache, entry.parent_path())) {
            CopyGeometry();
            entry.replace_extension("x");
            return 0;
        }
        // ReadCache can fail after it has already set the mesh, subsets and textures, so the
        // partial load is cleared before the ".x" file is tried.
        Destroy();
    } else if (FeedBackManager* feedback = GetFeedBackManager()) {
        SString text = GetPlainMessageText(kMissingCacheMessage, 2);
        text += ": ";
        text += entry.string().c_str();
        feedback->ShowInfo(text);
    }
    entry.replace_extension("x");
    // The result of LoadFromX is not passed on: 0 tells that a file was found, not that a mesh
    // exists. GetMesh tells the latter.
    if (std::filesystem::exists(entry, error)) {
        LoadFromX(entry);
        answer = 0;
    }
    CopyGeometry();
    return answer;
}

bool D3Object::LoadFromX(const std::filesystem::path& entry) {
    const std::filesystem::path path = ResolveMedia(entry);
    XFileContent content;
    std::string why;
    if (!ReadXFile(path.string(), content, why)) {
        mesh.reset();
        return false;
    }
    mesh = std::make_unique<SceneMesh>(std::move(content.mesh));
    // Optimise comes before the bounds, the attribute table and the cache, so all three describe
    // the optimised mesh.
    if (!mesh->Optimise()) {
        loadedMaterials.clear();
        return false;
    }
    ComputeBounds(false);
    // A mesh without materials keeps its geometry and bounds, but no subsets are set up and no
    // cache is written for it.
    if (content.materials.empty())
        return false;
    loadedMaterials = std::move(content.materials);
    ResetSubsets(std::uint32_t(loadedMaterials.size()));
    // Material records are copied for the first 25 subsets only, while textures are loaded for all
    // of them. The filename test skips a name that ends in a separator and so names a folder.
    for (std::uint32_t i = 0; i < subsetCount; ++i) {
        if (i < kLoadedMaterials)
            materials[i] = loadedMaterials[i].material;
        const std::filesystem::path joined = path.parent_path() / loadedMaterials[i].textureName;
        if (!loadedMaterials[i].textureName.empty() && !joined.filename().empty())
            LoadTexture(i, ResolveMedia(joined));
    }
    attributeRanges = mesh->GetAttributeTable();
    // The cache is named after the entry as passed, not after the resolved path, because that is
    // the name Create looks for next time.
    std::filesystem::path cache = entry;
    WriteCache(cache.replace_extension("rzx"));
    return true;
}

void D3Object::WriteCache(const std::filesystem::path& entry) {
    if (!mesh)
        return;
    // The clone brings the mesh to the cache's vertex format without touching the mesh in use.
    // Each vertex becomes five floats, x y z u v, the same record that ReadCache takes apart.
    const std::unique_ptr<SceneMesh> clone = mesh->Clone(0, MeshCacheFile::kVertexFormat);
    if (!clone)
        return;
    MeshCacheContent content;
    content.contentKey = NewContentKey();
    for (std::uint32_t v = 0; v < clone->GetVertexCount(); ++v) {
        const Vector3 p = clone->GetPosition(v);
        const auto uv = clone->GetTexCoord(v);
        content.vertices.insert(content.vertices.end(), {p[0], p[1], p[2], uv[0], uv[1]});
    }
    for (const std::uint32_t index : clone->Indices())
        content.indices.push_back(std::uint16_t(index));
    content.materials = loadedMaterials;
    content.materials.resize(subsetCount);
    content.ranges = clone->GetAttributeTable();
    // One range per subset, in subset order: an unused subset's range is empty.
    std::vector<AttributeRange> ranges(subsetCount);
    // With three subsets and a table holding only ids 0 and 2, the result is range 0, an empty
    // range for 1, then range 2. ReadCache relies on this order when it skips the first entry.
    for (std::uint32_t k = 0; k < subsetCount; ++k) {
        ranges[k] = {k, 0, 0, 0, 0};
        for (const AttributeRange& range : content.ranges)
            if (range.attributeId == k)
                ranges[k] = range;
    }
    content.ranges = std::move(ranges);
    // The object takes over the new key only once a cache carrying it has been written; if both
    // places fail, contentKey keeps its former value.
    if (MeshCacheFile::WriteFile(entry.string(), content)) {
        contentKey = content.contentKey;
        return;
    }
    // The ".x" file's folder cannot be written: the user's cache folder takes the cache.
    const std::string userCache = MeshCacheFile::UserCachePath(entry.string());
    std::error_code error;
    if (userCache.empty())
        return;
    std::filesystem::create_directories(std::filesystem::path(userCache).parent_path(), error);
    if (error)
        return;
    if (MeshCacheFile::WriteFile(userCache, content))
        contentKey = content.contentKey;
}

bool D3Object::ReadCache(const std::filesystem::path& entry,
                         const std::filesystem::path& textureFolder) {
    MeshCacheContent content;
    if (!MeshCacheFile::ReadFile(entry.string(), content))
        return false;
    // Five floats make a vertex and three indices a face: 20 floats and 6 indices give 4 vertices
    // and 2 faces.
    const auto vertexTotal = std::uint32_t(content.vertices.size() / 5);
    const auto faces = std::uint32_t(content.indices.size() / 3);
    mesh = std::make_unique<SceneMesh>();
    if (!mesh->Create(faces, vertexTotal, 0, MeshCacheFile::kVertexFormat))
        return false;
    for (std::uint32_t v = 0; v < vertexTotal; ++v) {
        const float* record = &content.vertices[std::size_t(v) * 5];
        mesh->SetPosition(v, {record[0], record[1], record[2]});
        mesh->SetTexCoord(v, {record[3], record[4]});
    }
    std::copy(content.indices.begin(), content.indices.end(), mesh->Indices().begin());
    // Centring uses the flag Create stored; when ReadCache is called on an object that never went
    // through Create, the flag is false and the vertices stay where they are.
    ComputeBounds(centreOnLoad);
    contentKey = content.contentKey;
    loadedMaterials = content.materials;
    ResetSubsets(std::uint32_t(content.materials.size()));
    attributeRanges = content.ranges;
    const std::filesystem::path folder =
        textureFolder.empty() ? entry.parent_path() : textureFolder;
    for (std::uint32_t i = 0; i < subsetCount; ++i) {
        if (i < kLoadedMaterials)
            materials[i] = loadedMaterials[i].material;
        const std::filesystem::path joined = folder / loadedMaterials[i].textureName;
        if (!loadedMaterials[i].textureName.empty() && !joined.filename().empty())
            LoadTexture(i, joined);
    }
    // The faces of the first range keep attribute 0.
    for (std::size_t r = 1; r < attributeRanges.size(); ++r) {
        // A range with id 2, faceStart 4 and faceCount 3 marks faces 4, 5 and 6 with attribute 2;
        // an empty range marks none.
        const AttributeRange& range = attributeRanges[r];
        for (std::uint32_t face = range.faceStart; face < range.faceStart + range.faceCount; ++face)
            mesh->Attributes()[face] = range.attributeId;
    }
    // Runs after the attributes are in place, and its outcome is the method's answer: a failure
    // here sends Create to the ".x" file.
    return mesh->Optimise();
}

// Each list is cleared before it is resized, since resizing alone would keep the old textures and
// pictures in the slots that remain.
void D3Object::ResetSubsets(std::uint32_t count) {
    subsetCount = count;
    textures.clear();
    textures.resize(count);
    bumpTextures.clear();
    bumpTextures.resize(count);
    textureImages.clear();
    textureImages.resize(count);
}

// An unreadable picture leaves the subset without a texture. A readable one is kept even when
// there is no device or the texture fails; it is moved into its slot last because CreateTexture
// reads its texels first.
void D3Object::LoadTexture(std::uint32_t subset, const std::filesystem::path& path) {
    plat::gl::TextureImage image;
    if (!ReadTextureFile(path, image))
        return;
    if (device && device->CreateTexture(image.width, image.height, plat::gl::kA8R8G8B8,
                                        image.argb.data(), textures[subset]) < 0)
        textures[subset].reset();
    textureImages[subset] = std::move(image);
}

// When no box can be computed the former bounds stay. With shifting, x from 2 to 6 has its middle
// at 4, so the vertices move to -2 to 2; the box is then measured again and the centre comes out
// near 0.
void D3Object::ComputeBounds(bool shiftToCentre) {
    if (!mesh || !mesh->ComputeBoundingBox(boundsMin, boundsMax))
        return;
    if (shiftToCentre) {
        const Vector3 middle = {(boundsMin[0] + boundsMax[0]) / 2,
                                (boundsMin[1] + boundsMax[1]) / 2,
                                (boundsMin[2] + boundsMax[2]) / 2};
        for (std::uint32_t v = 0; v < mesh->GetVertexCount(); ++v) {
            Vector3 p = mesh->GetPosition(v);
            for (std::size_t k = 0; k < 3; ++k)
                p[k] -= middle[k];
            mesh->SetPosition(v, p);
        }
        mesh->ComputeBoundingBox(boundsMin, boundsMax);
    }
    for (std::size_t k = 0; k < 3; ++k)
        centre[k] = (boundsMin[k] + boundsMax[k]) / 2;
}

// ---- Drawing ----

void D3Object::Destroy() {
    // Clearing the lists deletes the textures they own, which is why this has to run while the
    // device still exists. With subsetCount at 0 the render loops do nothing and GetTexture and
    // GetMaterial give null. A second call does no harm.
    textures.clear();
    bumpTextures.clear();
    textureImages.clear();
    mesh.reset();
    loadedMaterials.clear();
    positions.clear();
    indices.clear();
    attributeRanges.clear();
    subsetCount = 0;
}

// The pointer stays owned by the object and ends with the next Destroy or ResetSubsets.
plat::gl::Texture* D3Object::GetTexture(std::uint32_t subset) const {
    return subset < subsetCount && subset < textures.size() ? textures[subset].get() : nullptr;
}

// The list grows as needed, even past subsetCount, and a map already in the slot is deleted when
// the new one takes its place.
void D3Object::SetBumpTexture(std::uint32_t subset, std::unique_ptr<plat::gl::Texture> texture) {
    if (bumpTextures.size() <= subset)
        bumpTextures.resize(std::size_t(subset) + 1);
    bumpTextures[subset] = std::move(texture);
}

plat::gl::Texture* D3Object::GetBumpTexture(std::uint32_t subset) const {
    return subset < bumpTextures.size() ? bumpTextures[subset].get() : nullptr;
}

// Points into the object's own record, so a change made through it reaches the device the next
// time ApplyLitMaterial handles this subset. Null from subset 125 on, however many subsets there
// are.
plat::gl::Material* D3Object::GetMaterial(std::uint32_t subset) {
    return subset < subsetCount && subset < kMaterialRecords ? &materials[subset] : nullptr;
}

// The runtime object is preferred and the bare device is the fallback; with neither, nothing is
// bound and the call still succeeds.
plat::gl::Result D3Object::BindStage(std::uint32_t stage, plat::gl::Texture* texture) {
    if (DXRuntime* runtime = GetDXRuntime())
        return runtime->SetTexture(stage, texture);
    return device ? device->SetTexture(stage, texture) : plat::gl::kOk;
}

plat::gl::Result D3Object::SetColourArgument(std::uint32_t value) {
    if (DXRuntime* runtime = GetDXRuntime())
        return runtime->SetColorArg1(0, value);
    return device ? device->SetTextureStageState(0, plat::gl::kColorArg1, value) : plat::gl::kOk;
}

// A missing mesh or an index out of range counts as success, so callers can loop without checking
// first.
plat::gl::Result D3Object::DrawSubset(std::uint32_t subset) {
    if (!mesh || subset >= subsetCount)
        return plat::gl::kOk;
    mesh->DrawSubset(device, subset);
    return plat::gl::kOk;
}

// Sets textures only, no material. A stage is left as it is when the subset has no texture for it.
plat::gl::Result D3Object::RenderSubset(std::uint32_t subset) {
    if (subset >= subsetCount)
        return plat::gl::kOk;
    if (plat::gl::Texture* texture = GetTexture(subset))
        BindStage(0, texture);
    if (plat::gl::Texture* bump = GetBumpTexture(subset))
        BindStage(1, bump);
    return DrawSubset(subset);
}

plat::gl::Result D3Object::Render(plat::gl::Texture* override) {
    for (std::uint32_t i = 0; i < subsetCount; ++i) {
        // The override replaces stage 0 for all subsets, while stage 1 still takes each subset's
        // own bump map.
        if (plat::gl::Texture* texture = override ? override : GetTexture(i))
            BindStage(0, texture);
        if (plat::gl::Texture* bump = GetBumpTexture(i))
            BindStage(1, bump);
        DrawSubset(i);
    }
    return plat::gl::kOk;
}

// Step 1 of RenderWithMaterials: the material with ambient from diffuse and a grey specular,
// and stage 0 taking the texture or the diffuse colour.
plat::gl::Result D3Object::ApplyLitMaterial(std::uint32_t subset) {
    // This is a reference to the stored record, so the ambient and specular changes last beyond
    // the draw. The index has to be below 125; both callers stay under that with limits of 100 and
    // 25.
    plat::gl::Material& material = materials[subset];
    for (std::size_t k = 0; k < 3; ++k) {
        material.ambient[k] = material.diffuse[k];
        material.specular[k] = 0.6f;
    }
    const plat::gl::Result result = device ? device->SetMaterial(material) : plat::gl::kOk;
    if (plat::gl::Texture* texture = GetTexture(subset)) {
        SetColourArgument(kArgTexture);
        BindStage(0, texture);
    } else {
        // Stage 0 may still hold an earlier subset's texture, so the colour argument is switched
        // to diffuse instead of unbinding it.
        SetColourArgument(kArgDiffuse);
    }
    return result;
}

plat::gl::Result D3Object::RenderWithMaterials() {
    plat::gl::Result result = plat::gl::kOk;
    for (std::uint32_t i = 0; i < subsetCount; ++i) {
        // Subsets from 100 on are drawn with the material and texture state left by subset 99. The
        // result returned is that of the last material set.
        if (i < kLitMaterials)
            result = ApplyLitMaterial(i);
        DrawSubset(i);
    }
    return result;
}

plat::gl::Result D3Object::RenderWithFinalMaterial(plat::gl::Material& final) {
    plat::gl::Result result = plat::gl::kOk;
    for (std::uint32_t i = 0; i < subsetCount; ++i) {
        if (plat::gl::Texture* bump = GetBumpTexture(i))
            BindStage(1, bump);
        // With three subsets, 0 and 1 use their own lit materials and 2 takes the caller's; a
        // single subset takes the caller's alone. The specular and power values are written into
        // the caller's material and remain there after the call.
        if (i + 1 == subsetCount) {
            final.specular[0] = final.specular[1] = final.specular[2] = 0.9f;
            final.power = 10.0f;
            result = device ? device->SetMaterial(final) : plat::gl::kOk;
            if (plat::gl::Texture* texture = GetTexture(i)) {
                SetColourArgument(kArgTexture);
                BindStage(0, texture);
            }
        } else if (i < kLoadedMaterials) {
            result = ApplyLitMaterial(i);
        }
        DrawSubset(i);
    }
    return result;
}

std::vector<std::uint8_t> D3Object::MakeBumpTexels(const plat::gl::TextureImage& heights,
                                                   std::uint32_t format) {
    const std::uint32_t w = heights.width, h = heights.height;
    const std::size_t bytesPerTexel = format == kX8L8V8U8 ? 4 : 2;
    std::vector<std::uint8_t> texels(std::size_t(w) * h * bytesPerTexel);
    if (heights.argb.size() < std::size_t(w) * h)
        return {};
    auto height = [&](std::uint32_t x, std::uint32_t y) {
        return std::uint8_t(heights.argb[std::size_t(y) * w + x] >> 24);
    };
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            // Slopes are the left neighbour minus the right and the upper minus the lower, with
            // the edges wrapping round so the map tiles: at x = 0 and w = 4 the left neighbour is
            // (0 + 3) % 4 = 3. Adding w before subtracting keeps the unsigned value from
            // underflowing. Heights 10 and 20 give -10, stored as the byte 246.
            const auto du = std::uint8_t(height((x + w - 1) % w, y) - height((x + 1) % w, y));
            const auto dv = std::uint8_t(height(x, (y + h - 1) % h) - height(x, (y + 1) % h));
            const std::uint8_t luminance = height(x, y) == 0 ? 63 : 0;
            std::uint8_t* out = &texels[(std::size_t(y) * w + x) * bytesPerTexel];
            if (format == kL6V5U5) {
                // The top five bits of each slope and the luminance share one 16-bit word, low
                // byte first. du 246, dv 16 and luminance 63 become 30, 2 and 15, so the word is
                // 0x3C5E and the bytes are 5E, 3C.
                const auto word = std::uint16_t(((du >> 3) & 31) | ((dv >> 3) & 31) << 5 |
                                                (luminance >> 2) << 10);
                out[0] = std::uint8_t(word);
                out[1] = std::uint8_t(word >> 8);
            } else {
                out[0] = du;
                out[1] = dv;
                if (format == kX8L8V8U8) {
                    out[2] = luminance;
                    out[3] = 0;
                }
            }
        }
    return texels;
}

plat::gl::Result D3Object::CreateBumpMaps(std::uint32_t format) {
    for (std::uint32_t i = 0; i < subsetCount; ++i) {
        // Both the texture and its kept picture are needed; a subset lacking either is passed over
        // and is not a failure.
        if (!GetTexture(i) || textureImages[i].argb.empty())
            continue;
        const plat::gl::TextureImage& image = textureImages[i];
        const std::vector<std::uint8_t> texels = MakeBumpTexels(image, format);
        // The device takes 32-bit texels: the bump bytes in the low bytes of each.
        const std::size_t bytesPerTexel = format == kX8L8V8U8 ? 4 : 2;
        // In a two-byte format, du 246 and dv 16 pack to 0x000010F6, with the upper half left
        // zero.
        std::vector<std::uint32_t> packed(std::size_t(image.width) * image.height);
        for (std::size_t t = 0; t < packed.size(); ++t)
            for (std::size_t b = 0; b < bytesPerTexel; ++b)
                packed[t] |= std::uint32_t(texels[t * bytesPerTexel + b]) << (8 * b);
        if (!device || device->CreateTexture(image.width, image.height, format, packed.data(),
                                             bumpTextures[i]) < 0) {
            // The first failure ends the loop; maps already made for earlier subsets stay in
            // place.
            bumpTextures[i].reset();
            return plat::gl::kFail;
        }
    }
    return plat::gl::kOk;
}

// ---- Geometry ----

plat::gl::Result D3Object::SetVertexFormat(std::uint32_t format) {
    if (!mesh)
        return plat::gl::kFail;
    std::unique_ptr<SceneMesh> clone = mesh->Clone(mesh->GetOptions(), format);
    if (!clone)
        return plat::gl::kFail;
    // The mesh is replaced only after the clone succeeded, so a failure leaves the old one usable.
    // Pointers taken earlier from GetMesh are no longer valid after this line.
    mesh = std::move(clone);
    if (format & kFormatNormal)
        mesh->ComputeNormals();
    return plat::gl::kOk;
}

// The work is done on a copy, so a failed attempt keeps the present mesh and patchSegments.
// Without a mesh it answers true and does nothing.
bool D3Object::TessellateNPatches(std::uint32_t segments) {
    if (!mesh)
        return true;
    // N-patches curve the surface by the vertex normals, so these are brought up to date with the
    // positions first.
    if (mesh->HasNormals())
        mesh->ComputeNormals();
    auto tessellated = std::make_unique<SceneMesh>(*mesh);
    if (!tessellated->TessellateNPatches(segments)) {
        // Retried with 32-bit indices, kept only when the result fits 16-bit ones again.
        tessellated = mesh->Clone(mesh->GetOptions() | kMeshIndices32, mesh->GetFormat());
        if (!tessellated || !tessellated->TessellateNPatches(segments) ||
            tessellated->GetVertexCount() > kMaxIndex16Vertices)
            return false;
        // The result is cloned back to the options of the present mesh, which has not been
        // replaced yet and still holds them.
        tessellated = tessellated->Clone(mesh->GetOptions(), mesh->GetFormat());
        if (!tessellated)
            return false;
    }
    mesh = std::move(tessellated);
    patchSegments = segments;
    return true;
}

plat::gl::Result D3Object::FlipXZ() {
    if (!mesh)
        return plat::gl::kOk;
    // Negating both x and z is a half turn about the y axis, (1, 2, 3) to (-1, 2, -3), and not a
    // mirror image, so the faces keep their winding.
    for (std::uint32_t v = 0; v < mesh->GetVertexCount(); ++v) {
        Vector3 p = mesh->GetPosition(v);
        p[0] = -p[0];
        p[2] = -p[2];
        mesh->SetPosition(v, p);
    }
    return plat::gl::kOk;
}

// Positions are stored flat, vertex v starting at element 3 * v. Without a mesh the former copy is
// left alone.
void D3Object::CopyGeometry() {
    if (!mesh)
        return;
    faceCount = mesh->GetFaceCount();
    indices.assign(mesh->Indices().begin(), mesh->Indices().end());
    vertexCount = mesh->GetVertexCount();
    positions.clear();
    positions.reserve(std::size_t(vertexCount) * 3);
    for (std::uint32_t v = 0; v < vertexCount; ++v) {
        const Vector3 p = mesh->GetPosition(v);
        positions.insert(positions.end(), p.begin(), p.end());
    }
}

plat::gl::Result D3Object::ColourFaces(std::uint32_t subset, std::uint32_t vertexBytes,
                                       const std::array<float, 4>& rgba, bool shadeByX) {
    // A mesh whose vertex size differs or that has no diffuse colour is left unchanged and still
    // reported as success, so the fitting format has to be set beforehand.
    if (!mesh || mesh->GetVertexSize() != vertexBytes || !(mesh->GetFormat() & kFormatDiffuse))
        return plat::gl::kOk;
    const auto& faceIndices = mesh->Indices();
    for (std::uint32_t face = 0; face < mesh->GetFaceCount(); ++face) {
        // The third index is checked here and drops the whole face; the loop below checks each
        // index again and skips only the vertex concerned.
        if (mesh->Attributes()[face] != subset ||
            faceIndices[std::size_t(face) * 3 + 2] >= mesh->GetVertexCount())
            continue;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = faceIndices[std::size_t(face) * 3 + std::size_t(k)];
            if (v >= mesh->GetVertexCount())
                continue;
            // The shade grows with x: 0 at x = -0.5 and about 1 at x = 0.8, where even white turns
            // black. Left of -0.5 it is negative and brightens. The colour depends only on the
            // vertex and the arguments, so writing a vertex shared by several faces repeatedly
            // gives the same result.
            const float t = shadeByX ? (mesh->GetPosition(v)[0] + 0.5f) / 1.3f : 0.0f;
            mesh->SetColour(v, Argb(rgba[3], rgba[0] - t, rgba[1] - t, rgba[2] - t));
        }
    }
    return plat::gl::kOk;
}

// Takes effect only on 16-byte vertices, whereas SetSubsetColour needs 36-byte ones, so one mesh
// format never answers to both.
plat::gl::Result D3Object::ShadeSubsetByX(std::uint32_t subset, float r, float g, float b,
                                          float a) {
    return ColourFaces(subset, kColouredVertexBytes, {r, g, b, a}, true);
}

plat::gl::Result D3Object::SetSubsetColour(std::uint32_t subset, float r, float g, float b,
                                           float a) {
    return ColourFaces(subset, kLitColouredVertexBytes, {r, g, b, a}, false);
}

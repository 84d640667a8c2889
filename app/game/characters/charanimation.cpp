/*
 * Loads a character's frame hierarchy, bends its meshes to the animated bones, draws them and
 * tests rays against them. Load builds the frames and links the skin bones to the combined
 * matrices of the frames with their names; UpdateFrames reads those matrices and rewrites a
 * skinned mesh when a bone has moved. Render and HitTest work on the skinned result, so the
 * frames' matrices have to be current before UpdateFrames, and UpdateFrames has to come before
 * both. The skinChanged flag passes the news of a rewrite on to the picking copies.
 */
#include "app/game/characters/charanimation.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/callocatehierarchy.h"
#include "app/game/d3scene/d3object.h"
#include "app/game/direct3d/dxruntime.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr std::uint32_t kWorldTransform = 256;
constexpr std::uint32_t kBlendSrcColor = 3;
constexpr std::uint32_t kBlendDestColor = 9;
constexpr std::uint32_t kBumpEnvMapLuminance = 23;
constexpr int kBumpPreset = 3;
constexpr int kPlainPreset = 2;
constexpr int kAttachedObjectPreset = 8;
constexpr std::uint32_t kTexCoordSetBit = 0x100;

void ShowAnimationError(const std::string& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text.c_str()));
}

// The message of a failed load: the reader's reason when it gave one.
std::string LoadFailureText(plat::gl::Result code, const std::string& why) {
    constexpr plat::gl::Result kInvalidCall = std::int32_t(0x8876086C);
    if (code == plat::gl::kFail)
        return why.empty() ? "Loading character, UNSPECIFIED ERROR?" : "Loading character, " + why;
    if (code == plat::gl::kOutOfMemory)
        return "Loading character, out of memory";
    if (code == kInvalidCall)
        return "Loading character, invalid call";
    return "Loading character, hr = " + std::to_string(code);
}

// A matrix no real transform equals bit for bit, so the first update always skins.
dxmath::Matrix NoTransformYet() {
    dxmath::Matrix m;
    for (auto& row : m.m)
        for (float& value : row)
            value = std::numeric_limits<float>::quiet_NaN();
    return m;
}

// The ray (origin + t direction, t >= 0) against the triangle (Moeller and Trumbore).
bool RayHitsTriangle(const float* p0, const float* p1, const float* p2,
                     const dxmath::Vector3f& origin, const dxmath::Vector3f& direction) {
    // The test solves origin + t d = p0 + u e1 + v e2 for t, u and v. Points on the edges count as
    // hits, and a triangle is hit from either side, since only the size of det is compared and not
    // its sign.
    const float e1[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const float e2[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2],
                        d[0] * e2[1] - d[1] * e2[0]};
    const float det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (std::fabs(det) < 1e-12f)
        return false;
    const float inverse = 1.0f / det;
    const float s[3] = {origin.x - p0[0], origin.y - p0[1], origin.z - p0[2]};
    const float u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inverse;
    if (u < 0 || u > 1)
        return false;
    const float q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                        s[0] * e1[1] - s[1] * e1[0]};
    const float v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) * inverse;
    if (v < 0 || u + v > 1)
        return false;
    return (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inverse >= 0;
}

} // namespace

CharAnimation::~CharAnimation() {
    Release();
}

// A failure is shown to the user and not returned: the result is kOk in either case, and a caller
// tells a failed load by the null rootFrame.
plat::gl::Result CharAnimation::Load(plat::gl::Device* device, const std::string& path) {
    (void)device;
    // A second load replaces the first hierarchy instead of losing it.
    Release();
    CAllocateHierarchy allocator(this);
    std::string why;
    const plat::gl::Result result = LoadMeshHierarchyFromX(path, allocator, rootFrame, why);
    if (result < 0)
        ShowAnimationError(LoadFailureText(result, why));
    if (rootFrame && SetupBoneMatrixPointers(rootFrame) < 0)
        ShowAnimationError("SetupBoneMatrixPointers");
    return plat::gl::kOk;
}

void CharAnimation::Release() {
    if (!rootFrame)
        return;
    CAllocateHierarchy allocator(this);
    DestroyFrameHierarchy(rootFrame, allocator);
    rootFrame = nullptr;
    // This points into the destroyed hierarchy, and UpdateFrames sets it only when it is null, so
    // leaving it would keep a dangling pointer even after the next load.
    firstMeshContainer = nullptr;
}

// Siblings are taken by the loop and children by recursion. The pointers go to the frames' own
// combinedMatrix, so they follow the animation without being set again and hold as long as the
// frames do. A bone whose name matches no frame keeps null, and UpdateSkinnedMesh then uses its
// offset matrix alone.
plat::gl::Result CharAnimation::SetupBoneMatrixPointers(D3FrameEx* frame) {
    for (; frame; frame = frame->sibling) {
        CharMeshContainer* container = frame->meshContainer;
        if (container && container->skinInfo) {
            const SkinInfo& skin = *container->skinInfo;
            try {
                container->boneMatrixPointers.assign(skin.GetNumBones(), nullptr);
            } catch (const std::bad_alloc&) {
                return plat::gl::kOutOfMemory;
            }
            for (std::uint32_t bone = 0; bone < skin.GetNumBones(); ++bone)
                if (D3FrameEx* found =
                        rootFrame->FindFrame(SString(skin.GetBoneName(bone).c_str())))
                    container->boneMatrixPointers[bone] = &found->combinedMatrix;
        }
        if (frame->firstChild) {
            const plat::gl::Result result = SetupBoneMatrixPointers(frame->firstChild);
            if (result < 0)
                return result;
        }
    }
    return plat::gl::kOk;
}

plat::gl::Result CharAnimation::GenerateSkinnedMesh(plat::gl::Device*,
                                                    CharMeshContainer* container) {
    if (!container->skinInfo)
        return plat::gl::kOk;
    try {
        // Skinning overwrites skinnedMesh, so the bind pose is kept apart as the source; skinning
        // from the last result would pile one pose on another.
        container->sourceMesh = std::make_shared<SceneMesh>(*container->skinnedMesh);
        const SceneMesh& source = *container->sourceMesh;
        container->attributeTable.clear();
        // Each run of neighbouring faces with one attribute becomes an entry. Attributes 0, 0, 1,
        // 0 give three: two faces of 0, one of 1, one of 0, so an attribute occurs more than once
        // unless its faces lie together.
        for (std::uint32_t face = 0; face < source.GetFaceCount(); ++face) {
            const std::uint32_t attribute = source.Attributes()[face];
            if (container->attributeTable.empty() ||
                container->attributeTable.back().attributeId != attribute)
                container->attributeTable.push_back(
                    {attribute, face, 0, 0, source.GetVertexCount()});
            ++container->attributeTable.back().faceCount;
        }
        const std::uint32_t bones = container->skinInfo->GetNumBones();
        container->previousBoneTransforms.assign(bones, NoTransformYet());
        if (boneMatricesMax < bones) {
            boneMatricesMax = bones;
            boneMatrices.assign(bones, dxmath::Matrix::Identity());
        }
    } catch (const std::bad_alloc&) {
        ShowAnimationError("GenerateSkinned Mesh 16 hr=" + std::to_string(plat::gl::kOutOfMemory));
        return plat::gl::kOutOfMemory;
    }
    return plat::gl::kOk;
}

// Visits the frame, its later siblings and everything below them, a frame's containers before its
// children's. Handing in a frame thus covers more than its own subtree, and null covers nothing.
template <typename Step> void CharAnimation::WalkContainers(D3FrameEx* frame, const Step& step) {
    for (; frame; frame = frame->sibling) {
        for (CharMeshContainer* c = frame->meshContainer; c; c = c->nextMeshContainer)
            step(*frame, *c);
        if (frame->firstChild)
            WalkContainers(frame->firstChild, step);
    }
}

// The matrix is not used; the placement has to be in the frames' combined matrices already.
// UpdateSkinnedMesh fails for a container without a skin, which is normal for a rigid mesh, so its
// result is ignored and 0 returned.
int CharAnimation::UpdateFrames(D3FrameEx* frame, const dxmath::Matrix*) {
    WalkContainers(frame, [&](D3FrameEx&, CharMeshContainer& container) {
        if (!firstMeshContainer)
            firstMeshContainer = &container;
        UpdateSkinnedMesh(&container);
    });
    return 0;
}

plat::gl::Result CharAnimation::UpdateSkinnedMesh(CharMeshContainer* container) {
    if (!container->sourceMesh || !container->skinnedMesh || !container->skinInfo ||
        container->boneTransforms.empty() || container->boneMatrixPointers.empty())
        return plat::gl::kFail;
    // RefreshPickingCopy reads this flag, so it has to run after an update and before the next
    // one, which clears the flag again.
    container->skinChanged = false;
    const SkinInfo& skin = *container->skinInfo;
    for (std::uint32_t bone = 0; bone < skin.GetNumBones(); ++bone) {
        dxmath::Matrix& transform = container->boneTransforms[bone];
        // The offset matrix takes a vertex from the bind pose into the bone's space, and the
        // combined matrix takes it on to where the bone is now, so the order of the product
        // matters.
        transform = skin.GetBoneOffsetMatrix(bone);
        if (const dxmath::Matrix* combined = container->boneMatrixPointers[bone])
            transform = transform * *combined;
        dxmath::Matrix& previous = container->previousBoneTransforms[bone];
        // The loop goes on after the first difference, because the skinning needs the transforms
        // of all bones and previous has to be brought up to date for each; stopping early would
        // leave old matrices behind.
        if (std::memcmp(transform.m, previous.m, sizeof transform.m) != 0)
            container->skinChanged = true;
        previous = transform;
    }
    if (container->skinChanged) {
        skin.UpdateSkinnedMesh(container->boneTransforms.data(), *container->sourceMesh,
                               *container->skinnedMesh);
        ++container->skinWrites;
    }
    return plat::gl::kOk;
}

void CharAnimation::Render(plat::gl::Device* device, D3FrameEx* frame,
                           plat::gl::Texture* environmentTexture, dxmath::Matrix, bool opaqueOnly) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !device)
        return;
    if (useEffect) {
        runtime->SetTexCoordIndex(0, 0);
        runtime->SetTexCoordIndex(1, 1);
    }
    runtime->SetAlphaBlend(false, kBlendSrcColor, kBlendDestColor);
    if (!useEffect) {
        DrawFrame(device, frame, environmentTexture, false, opaqueOnly);
    } else if (effect) {
        // The frames already carry the character's placement.
        runtime->SetEffectMatrix(SString("g_mWorldView"), viewMatrix);
        if (!opaqueOnly)
            runtime->SetEffectTechnique(SString("RenderScene"));
        auto drawPasses = [&](bool passOpaqueOnly) {
            std::uint32_t passes = 0;
            effect->Begin(passes);
            for (std::uint32_t pass = 0; pass < passes; ++pass) {
                effect->BeginPass(pass);
                DrawFrame(device, frame, environmentTexture, false, passOpaqueOnly);
                effect->EndPass();
            }
            effect->End();
        };
        // shadingPass tells DrawSubsetWithMaterial which meshes to let through: first the textured
        // ones under RenderScene, then the others under RenderSceneDiffuse. It has to change
        // together with the technique.
        shadingPass = true;
        drawPasses(opaqueOnly);
        if (opaqueOnly)
            return;
        runtime->SetEffectTechnique(SString("RenderSceneDiffuse"));
        shadingPass = false;
        drawPasses(false);
    }
    if (opaqueOnly)
        return;
    runtime->SetAlphaBlend(true, kBlendSrcColor, kBlendDestColor);
    DrawFrame(device, frame, environmentTexture, true, false);
    runtime->SetAlphaBlend(false, kBlendSrcColor, kBlendDestColor);
}

void CharAnimation::DrawFrame(plat::gl::Device* device, D3FrameEx* frame,
                              plat::gl::Texture* environmentTexture, bool transparent,
                              bool opaqueOnly) {
    if (!frame)
        return;
    for (CharMeshContainer* c = frame->meshContainer; c; c = c->nextMeshContainer)
        DrawMeshContainer(device, c, environmentTexture, transparent, opaqueOnly);
    DrawFrame(device, frame->sibling, environmentTexture, transparent, opaqueOnly);
    DrawFrame(device, frame->firstChild, environmentTexture, transparent, opaqueOnly);
    DXRuntime* runtime = GetDXRuntime();
    if (!frame->attachedObject || !runtime)
        return;
    plat::gl::Matrix previous;
    runtime->GetTransform(kWorldTransform, previous);
    // Only the translation of the current world transform is added to the frame's matrix; its
    // rotation and scale are left out. A frame at (1, 2, 3) with the world moved by (10, 0, 0)
    // puts the object at (11, 2, 3).
    plat::gl::Matrix world = frame->combinedMatrix;
    for (int a = 0; a < 3; ++a)
        world.m[3][a] += previous.m[3][a];
    runtime->SetTransform(kWorldTransform, world);
    runtime->SetTextureStageMode(kAttachedObjectPreset);
    frame->attachedObject->RenderWithMaterials();
    runtime->SetTransform(kWorldTransform, previous);
}

plat::gl::Result CharAnimation::DrawMeshContainer(plat::gl::Device* device,
                                                  CharMeshContainer* container,
                                                  plat::gl::Texture* environmentTexture,
                                                  bool transparent, bool opaqueOnly) {
    if (!container || !container->sourceMesh || container->materialCount == 0 ||
        container->materials.size() < container->materialCount)
        return plat::gl::kFail;
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !device)
        return plat::gl::kFail;
    const SceneMesh& mesh =
        container->skinnedMesh ? *container->skinnedMesh : *container->sourceMesh;
    for (std::uint32_t subset = container->materialCount; subset-- > 0;) {
        const plat::gl::Material& material = container->materials[subset].material;
        plat::gl::Texture* texture = container->textures[subset];
        // The test is exact: an alpha of 0.99 already makes a subset transparent. The two kinds of
        // pass ask it the opposite way, so this loop draws a subset in one kind only.
        const bool opaque = material.diffuse[3] == 1.0f;
        if (transparent) {
            if (opaque)
                continue;
            device->SetMaterial(material);
            if (useEffect && effect) {
                effect->SetTexture("g_txScene", texture);
                effect->CommitChanges();
            } else {
                runtime->SetTexture(0, texture);
            }
            mesh.DrawSubset(device, subset);
            continue;
        }
        if (!opaque)
            continue;
        runtime->SetTexture(2, environmentTexture);
        const bool reflective = material.specular[1] != 0;
        plat::gl::Texture* stageTexture = reflective ? environmentTexture : nullptr;
        // With a bump texture stage 1 does the bump operation and the environment goes to stage 2;
        // otherwise it goes to stage 1. A null texture there clears what an earlier subset set.
        if (container->bumpTextures[subset]) {
            runtime->SetTextureStageMode(kBumpPreset);
            runtime->SetColorOp(1, kBumpEnvMapLuminance);
            runtime->SetTexture(2, stageTexture);
        } else {
            runtime->SetTexture(1, stageTexture);
        }
        DrawSubsetWithMaterial(device, texture, mesh, subset, reflective, material, opaqueOnly);
    }
    if (!container->skinInfo)
        for (std::uint32_t subset = 0; subset < container->materialCount; ++subset) {
            device->SetMaterial(container->materials[subset].material);
            runtime->SetTexture(0, container->textures[subset]);
            container->sourceMesh->DrawSubset(device, subset);
        }
    return plat::gl::kOk;
}

void CharAnimation::DrawSubsetWithMaterial(plat::gl::Device* device, plat::gl::Texture* texture,
                                           const SceneMesh& mesh, std::uint32_t subset,
                                           bool reflective, const plat::gl::Material& material,
                                           bool opaqueOnly) {
    DXRuntime* runtime = GetDXRuntime();
    if (!useEffect) {
        runtime->SetTexture(0, texture);
        runtime->SetTextureStageMode(kPlainPreset, kPlainPreset);
        device->SetMaterial(material);
        mesh.DrawSubset(device, subset);
        return;
    }
    if (!opaqueOnly) {
        const bool textured = (mesh.GetFormat() & kTexCoordSetBit) != 0;
        if (textured != shadingPass)
            return;
        runtime->SetEffectVector(SString("g_vMaterial"), {material.diffuse[0], material.diffuse[1],
                                                          material.diffuse[2], 0.0f});
        runtime->SetEffectTexture(SString("g_txScene"), texture);
        // Null has to be set for a subset without reflection, or the cube map of the last
        // reflective one would stay set.
        runtime->SetEffectSecondTexture(SString("g_txCube"), reflective ? cubeTexture : nullptr);
    }
    runtime->CommitEffectChanges();
    mesh.DrawSubset(device, subset);
}

// Turning the effect off leaves the other values in place, since useEffect is what switches the
// path. Render hands on the view matrix stored here, so a moved camera takes a new call before the
// next Render.
void CharAnimation::SetEffect(bool on, plat::gl::Effect* sceneEffect, const dxmath::Matrix& matrix0,
                              const dxmath::Matrix& view, const dxmath::Matrix& matrix2,
                              plat::gl::Texture* cube) {
    useEffect = on;
    if (!on)
        return;
    effect = sceneEffect;
    effectMatrix0 = matrix0;
    viewMatrix = view;
    effectMatrix2 = matrix2;
    cubeTexture = cube;
}

bool CharAnimation::CopyForPicking(CharMeshContainer* container) {
    const SceneMesh& mesh = *container->skinnedMesh;
    // Picking indices are 16 bits wide, so those of a larger mesh would be cut off. The check
    // precedes the writes, and a refused mesh keeps the copy it had.
    if (mesh.GetVertexCount() > kMaxIndex16Vertices)
        return false;
    container->pickVertexCount = mesh.GetVertexCount();
    container->pickFaceCount = mesh.GetFaceCount();
    container->pickIndices.assign(mesh.Indices().begin(), mesh.Indices().end());
    container->pickPositions.resize(std::size_t(container->pickVertexCount) * 3);
    for (std::uint32_t v = 0; v < container->pickVertexCount; ++v) {
        const Vector3 p = mesh.GetPosition(v);
        std::memcpy(&container->pickPositions[std::size_t(v) * 3], p.data(), sizeof(float) * 3);
    }
    return true;
}

// The skinned positions are copied afresh for each test, so a hit is judged on the current pose
// whether or not RefreshPickingCopies ran. The ray has to be in the space of those positions.
bool CharAnimation::HitTestMeshContainer(CharMeshContainer* container,
                                         const dxmath::Vector3f& rayDirection,
                                         const dxmath::Vector3f& rayOrigin) {
    if (!container->skinnedMesh || !CopyForPicking(container))
        return false;
    const float* positions = container->pickPositions.data();
    const std::uint16_t* indices = container->pickIndices.data();
    for (std::uint32_t face = 0; face < container->pickFaceCount; ++face) {
        const std::uint16_t* corner = indices + std::size_t(face) * 3;
        // Origin and direction change places in this call; both have the same type, so the
        // compiler would not notice a mix-up.
        if (RayHitsTriangle(positions + corner[0] * 3, positions + corner[1] * 3,
                            positions + corner[2] * 3, rayOrigin, rayDirection))
            return true;
    }
    return false;
}

// The first hit in walk order wins, which need not be the nearest: the frame, then its siblings,
// then its children. A hit on a frame without a name does not count and the search goes on. On a
// miss hitFrameName keeps its earlier value.
bool CharAnimation::HitTest(D3FrameEx* frame, const dxmath::Vector3f& rayDirection,
                            const dxmath::Vector3f& rayOrigin) {
    if (!frame)
        return false;
    bool hit = false;
    for (CharMeshContainer* c = frame->meshContainer; c; c = c->nextMeshContainer)
        if (HitTestMeshContainer(c, rayDirection, rayOrigin) && frame->name.Len() > 0) {
            hitFrameName = frame->name;
            hit = true;
        }
    if (!hit)
        hit = HitTest(frame->sibling, rayDirection, rayOrigin);
    if (!hit)
        hit = HitTest(frame->firstChild, rayDirection, rayOrigin);
    return hit;
}

void CharAnimation::RefreshPickingCopy(CharMeshContainer* container) {
    if (!container->skinChanged || !container->skinnedMesh)
        return;
    // Cleared before the copy, so a second call does nothing until the next change, and a mesh too
    // large to copy is not tried again each time.
    container->skinChanged = false;
    CopyForPicking(container);
}

void CharAnimation::RefreshPickingCopies(D3FrameEx* frame) {
    WalkContainers(frame, [&](D3FrameEx&, CharMeshContainer& c) { RefreshPickingCopy(&c); });
}

// count is added to and not reset, so the caller has to set it first. Containers beyond capacity
// are left out: with capacity 4 and count 3, one more is recorded. The records point into the
// containers' own vectors, so a later picking copy or Release can leave them stale.
void CharAnimation::CollectPickingMeshes(D3FrameEx* frame, PickingMeshRecord* records,
                                         std::size_t capacity, std::size_t& count) {
    WalkContainers(frame, [&](D3FrameEx&, CharMeshContainer& c) {
        if (count >= capacity)
            return;
        records[count++] = {c.pickVertexCount, c.pickFaceCount, c.pickPositions.data(),
                            c.pickIndices.data()};
    });
}

/*
 * Turns the frame tree read from an X file into linked frames and mesh containers, and takes such
 * a tree down again. LoadMeshHierarchyFromX reads the file and passes its data to BuildFrame,
 * which recurses through the children and gets its objects from the allocator. CreateMeshContainer
 * completes a mesh with normals, materials and textures and lets the owner prepare a skinned one.
 * When a creation call reports failure, BuildFrame releases the partial tree through
 * DestroyFrameHierarchy and the result code travels up.
 */
#include "app/game/characters/callocatehierarchy.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/charanimation.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <utility>

namespace {

// Marks an edge that no other face shares.
constexpr std::uint32_t kNoNeighbour = 0xFFFFFFFF;
constexpr std::uint32_t kNormalAndOneTexCoordSet = 0x110;

// The texture's path in the owner's texture folder when the file is there; empty otherwise.
std::string TextureInFolder(const CharAnimation* owner, const std::string& texture) {
    // An empty result makes the caller fall back to the bare texture name.
    if (!owner || owner->GetTextureFolder().empty())
        return {};
    const std::filesystem::path path = std::filesystem::path(owner->GetTextureFolder()) / texture;
    // The overload with an error code does not throw for an unreadable path; it counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

void ShowHierarchyError(const std::string& text) {
    // Without a feedback manager the message is dropped, and the caller still returns its error
    // code.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text.c_str()));
}

std::string WithCode(const char* text, plat::gl::Result code) {
    return text + std::to_string(code);
}

// The frame's or container's own copy of a name (empty for none).
SString AllocateName(const char* name) {
    return SString(name ? name : "");
}

// Per face, the face across each of its three edges (the first other face sharing the edge).
std::vector<std::uint32_t> FaceAdjacency(const SceneMesh& mesh) {
    const std::vector<std::uint32_t>& indices = mesh.Indices();
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::uint32_t>> facesOfEdge;
    const std::uint32_t faces = mesh.GetFaceCount();
    auto edge = [&](std::uint32_t face, std::uint32_t k) {
        const std::uint32_t a = indices[face * 3 + k], b = indices[face * 3 + (k + 1) % 3];
        // The smaller index comes first, so two faces that run along an edge in opposite
        // directions get the same key. Faces (0, 1, 2) and (2, 1, 3) both file their shared edge
        // under (1, 2), so entry 1 becomes face 1 and entry 3 becomes face 0. Vertices count as
        // shared by index, not by position.
        return std::make_pair(std::min(a, b), std::max(a, b));
    };
    for (std::uint32_t f = 0; f < faces; ++f)
        for (std::uint32_t k = 0; k < 3; ++k)
            facesOfEdge[edge(f, k)].push_back(f);
    std::vector<std::uint32_t> adjacency(std::size_t(faces) * 3, kNoNeighbour);
    for (std::uint32_t f = 0; f < faces; ++f)
        for (std::uint32_t k = 0; k < 3; ++k)
            for (const std::uint32_t other : facesOfEdge[edge(f, k)])
                if (other != f) {
                    adjacency[f * 3 + k] = other;
                    break;
                }
    return adjacency;
}

// The grey material of a mesh that brings none: diffuse and specular 0.5 grey, alpha 0.
LoadedMaterial GreyMaterial() {
    LoadedMaterial grey;
    grey.material.diffuse = {0.5f, 0.5f, 0.5f, 0.0f};
    grey.material.specular = grey.material.diffuse;
    return grey;
}

// Builds the frame of the data with its meshes and child frames; null (nothing left built)
// on a failure, with the reason.
D3FrameEx* BuildFrame(const XFrameData& data, CAllocateHierarchy& allocator,
                      plat::gl::Result& result, std::string& why) {
    D3FrameEx* frame = nullptr;
    result = allocator.CreateFrame(data.name.empty() ? nullptr : data.name.c_str(), frame);
    if (result < 0 || !frame) {
        why = "cannot create frame " + data.name;
        return nullptr;
    }
    // Replaces the identity set by CreateFrame. It copies as many bytes as localMatrix holds, so
    // data.matrix must have the same size and element order.
    std::memcpy(frame->localMatrix.m, data.matrix.data(), sizeof frame->localMatrix.m);
    // Points at the link to fill next, which keeps the meshes in file order without a special case
    // for the first. Each container is linked as soon as it exists, so a later failure finds it in
    // the tree.
    CharMeshContainer** nextContainer = &frame->meshContainer;
    for (const XMeshData& mesh : data.meshes) {
        auto drawn = std::make_shared<SceneMesh>(mesh.content.mesh);
        const std::vector<std::uint32_t> adjacency = FaceAdjacency(*drawn);
        // No skin data means a null skin, which CreateMeshContainer takes as a plain mesh.
        const auto skin = mesh.skin.empty() ? nullptr : std::make_shared<SkinInfo>(mesh.skin);
        CharMeshContainer* container = nullptr;
        result = allocator.CreateMeshContainer(
            mesh.name.empty() ? nullptr : mesh.name.c_str(), drawn,
            mesh.hasMaterials ? mesh.content.materials.data() : nullptr,
            mesh.hasMaterials ? std::uint32_t(mesh.content.materials.size()) : 0, adjacency.data(),
            skin, container);
        if (result < 0 || !container) {
            why = "cannot create mesh " + mesh.name;
            // The new frame has no sibling yet, so this releases just the frame and what hangs
            // below it.
            DestroyFrameHierarchy(frame, allocator);
            return nullptr;
        }
        *nextContainer = container;
        nextContainer = &container->nextMeshContainer;
    }
    D3FrameEx** nextChild = &frame->firstChild;
    for (const XFrameData& childData : data.children) {
        // A failed child has already released its own part and set result and why; here the parent
        // goes, with the children linked before.
        D3FrameEx* child = BuildFrame(childData, allocator, result, why);
        if (!child) {
            DestroyFrameHierarchy(frame, allocator);
            return nullptr;
        }
        *nextChild = child;
        nextChild = &child->sibling;
    }
    return frame;
}

} // namespace

plat::gl::Result CAllocateHierarchy::CreateFrame(const char* name, D3FrameEx*& out) {
    out = nullptr;
    // The non-throwing new yields null when memory runs out, so the failure can be returned as a
    // code.
    D3FrameEx* frame = new (std::nothrow) D3FrameEx();
    if (!frame) {
        ShowHierarchyError("CreateFrame failed");
        return plat::gl::kOutOfMemory;
    }
    frame->name = AllocateName(name);
    frame->localMatrix = dxmath::Matrix::Identity();
    frame->combinedMatrix = dxmath::Matrix::Identity();
    frame->animatedCombinedMatrix = dxmath::Matrix::Identity();
    frame->animatedLocalMatrix = dxmath::Matrix::Identity();
    frame->meshContainer = nullptr;
    frame->sibling = nullptr;
    frame->firstChild = nullptr;
    out = frame;
    return plat::gl::kOk;
}

// Builds the container in steps: a mesh with normals, then materials and textures, then the skin.
// The out pointer stays null until the last step has succeeded; from then on the caller owns the
// container and releases it through DestroyMeshContainer.
plat::gl::Result CAllocateHierarchy::CreateMeshContainer(
    const char* name, const std::shared_ptr<SceneMesh>& mesh, const LoadedMaterial* materials,
    std::uint32_t materialCount, const std::uint32_t* adjacency,
    const std::shared_ptr<SkinInfo>& skinInfo, CharMeshContainer*& out) {
    out = nullptr;
    if (!mesh || mesh->GetFormat() == 0) {
        ShowHierarchyError("CreateMeshContainer 2");
        return plat::gl::kFail;
    }
    auto* container = new (std::nothrow) CharMeshContainer();
    if (!container) {
        ShowHierarchyError("CreateMeshContainer 3");
        return plat::gl::kOutOfMemory;
    }
    plat::gl::Result result = plat::gl::kOk;
    try {
        container->name = AllocateName(name);
        if (mesh->HasNormals()) {
            container->sourceMesh = mesh;
        } else {
            // Works on a clone because the mesh is shared with the caller and must keep its
            // format. The clone keeps the options and adds room for normals, which still have to
            // be computed.
            std::unique_ptr<SceneMesh> withNormals =
                mesh->Clone(mesh->GetOptions(), mesh->GetFormat() | kNormalAndOneTexCoordSet);
            if (!withNormals) {
                ShowHierarchyError("CreateMeshContainer 5");
                DestroyMeshContainer(container);
                return plat::gl::kFail;
            }
            withNormals->ComputeNormals();
            container->sourceMesh = std::move(withNormals);
        }
        const SceneMesh& source = *container->sourceMesh;
        container->meshType = CharMeshContainer::kPlainMesh;
        // A count of 0 becomes 1, so that the grey material set below has its texture slot.
        container->materialCount = std::max<std::uint32_t>(1, materialCount);
        container->textures.assign(container->materialCount, nullptr);
        container->bumpTextures.resize(container->materialCount);
        // The array must hold three entries per face, as FaceAdjacency produces them: 12 faces
        // need 36.
        if (adjacency)
            container->adjacency.assign(adjacency,
                                        adjacency + std::size_t(source.GetFaceCount()) * 3);
        if (materials && materialCount > 0) {
            container->materials.assign(materials, materials + materialCount);
            DXRuntime* runtime = GetDXRuntime();
            for (std::uint32_t i = 0; i < materialCount; ++i) {
                std::string& texture = container->materials[i].textureName;
                if (texture.empty())
                    continue;
                // Zeroed, so it reads as an empty string if nothing is written to it.
                char resolved[260] = {};
                const std::string inFolder = TextureInFolder(owner, texture);
                FindMediaFile(resolved, sizeof resolved,
                              inFolder.empty() ? texture.c_str() : inFolder.c_str());
                plat::gl::Texture* found = nullptr;
                // A texture that cannot be loaded is no error: its slot stays null and the
                // container is still built.
                if (runtime && runtime->LoadTextureCached(SString(resolved), found) >= 0)
                    container->textures[i] = found;
                // Clears the name in the container's own copy; the caller's materials keep theirs.
                texture.clear();
            }
        } else {
            container->materials.assign(1, GreyMaterial());
        }
        if (skinInfo) {
            container->skinInfo = skinInfo;
            // Starts as the same mesh object as the source, not a copy. This and the two matrix
            // arrays, one entry per bone, are in place before the owner gets the container.
            container->skinnedMesh = container->sourceMesh;
            container->boneTransforms.resize(skinInfo->GetNumBones());
            container->previousBoneTransforms.resize(skinInfo->GetNumBones());
            // Without an owner this step is skipped and counts as a success.
            result = owner ? owner->GenerateSkinnedMesh(nullptr, container) : plat::gl::kOk;
            if (result < 0)
                ShowHierarchyError(WithCode("CreateMeshContainer 8 hr=", result));
        }
    } catch (const std::bad_alloc&) {
        ShowHierarchyError("CreateMeshContainer 6");
        result = plat::gl::kOutOfMemory;
    }
    // Running out of memory and a failed skinning step both end here, where the half-built
    // container is released.
    if (result < 0) {
        DestroyMeshContainer(container);
        ShowHierarchyError(WithCode("CreateMeshContainer failed hr=", result));
        return result;
    }
    out = container;
    return plat::gl::kOk;
}

plat::gl::Result CAllocateHierarchy::DestroyFrame(D3FrameEx* frame) {
    delete frame;
    return plat::gl::kOk;
}

plat::gl::Result CAllocateHierarchy::DestroyMeshContainer(CharMeshContainer* container) {
    // The textures belong to the run-time object's cache; the bump textures are the
    // container's own and go with it.
    delete container;
    return plat::gl::kOk;
}

plat::gl::Result LoadMeshHierarchyFromX(const std::string& path, CAllocateHierarchy& allocator,
                                        D3FrameEx*& root, std::string& why) {
    root = nullptr;
    XFrameData file;
    if (!ReadXFileHierarchy(path, file, why))
        return plat::gl::kFail;
    plat::gl::Result result = plat::gl::kOk;
    try {
        // A top level that holds nothing but one frame is dropped, along with its name and matrix,
        // and that frame becomes the root. With two frames, or with meshes of its own, the top
        // level stays as the frame around them.
        const bool oneTopFrame = file.meshes.empty() && file.children.size() == 1;
        root = BuildFrame(oneTopFrame ? file.children[0] : file, allocator, result, why);
    } catch (const std::bad_alloc&) {
        why = "out of memory";
        return plat::gl::kOutOfMemory;
    }
    // A missing root is reported as a failure even if the last result code was not negative.
    return root ? plat::gl::kOk : (result < 0 ? result : plat::gl::kFail);
}

// Walks the siblings in a loop and the children by recursion, so the depth of the calls follows
// the depth of the tree. Siblings after the given frame are destroyed too; null does nothing.
void DestroyFrameHierarchy(D3FrameEx* frame, CAllocateHierarchy& allocator) {
    while (frame) {
        for (CharMeshContainer* container = frame->meshContainer; container;) {
            // Read before the container is deleted, as the link goes with it.
            CharMeshContainer* next = container->nextMeshContainer;
            allocator.DestroyMeshContainer(container);
            container = next;
        }
        DestroyFrameHierarchy(frame->firstChild, allocator);
        // The sibling link, too, must be saved before its frame is deleted.
        D3FrameEx* sibling = frame->sibling;
        allocator.DestroyFrame(frame);
        frame = sibling;
    }
}

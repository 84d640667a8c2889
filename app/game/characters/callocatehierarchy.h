#pragma once
// CAllocateHierarchy: the allocator the hierarchy loader builds a character's frames and mesh
// containers with. The frames are the program's animated bones (D3FrameEx); a mesh without
// normals gets them computed, a mesh without materials one grey material, and a skinned mesh
// its bind-pose copy and bone workspace from the owning CharAnimation. It owns nothing: one is
// made for each load and each release.
//
// LoadMeshHierarchyFromX reads a ".x" file's frames and builds them with an allocator;
// DestroyFrameHierarchy gives a built hierarchy back to one.
#include "app/game/characters/charmeshcontainer.h"
#include "app/game/characters/d3frameex.h"
#include "app/game/characters/skininfo.h"
#include "app/game/d3scene/xfilereader.h"
#include "platform/gl/graphicsdevice.h"

#include <cstdint>
#include <memory>
#include <string>

class CharAnimation;

class CAllocateHierarchy {
public:
    explicit CAllocateHierarchy(CharAnimation* owner) : owner(owner) {}

    plat::gl::Result CreateFrame(const char* name, D3FrameEx*& out);
    // The mesh, its materials (none: one grey material), three adjacency entries per face and,
    // for a skinned mesh, its bones.
    plat::gl::Result CreateMeshContainer(const char* name, const std::shared_ptr<SceneMesh>& mesh,
                                         const LoadedMaterial* materials,
                                         std::uint32_t materialCount,
                                         const std::uint32_t* adjacency,
                                         const std::shared_ptr<SkinInfo>& skinInfo,
                                         CharMeshContainer*& out);
    plat::gl::Result DestroyFrame(D3FrameEx* frame);
    plat::gl::Result DestroyMeshContainer(CharMeshContainer* container);

private:
    CharAnimation* owner;
};

// Builds the frames of the ".x" file at the path with the allocator: the file's one top-level
// frame is the root, otherwise a nameless root holds the top-level frames and meshes. On a
// failure nothing stays built: root is null and why holds the reason. 0, kFail or
// kOutOfMemory.
plat::gl::Result LoadMeshHierarchyFromX(const std::string& path, CAllocateHierarchy& allocator,
                                        D3FrameEx*& root, std::string& why);
// Destroys the frame, its siblings and children and all their mesh containers.
void DestroyFrameHierarchy(D3FrameEx* frame, CAllocateHierarchy& allocator);

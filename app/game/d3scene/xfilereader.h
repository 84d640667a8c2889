#pragma once
// Reading DirectX ".x" mesh files in their text form ("xof 0303txt 0032") or their binary form
// ("xof 0303bin 0032", its tokens turned into the text form's first): every Mesh of the
// file (inside Frames, with their transforms applied) is merged into one mesh of positions,
// normals and one pair of texture coordinates, its faces fanned into triangles and tagged with
// their material; materials keep their colours, power and texture file name. Counts are
// checked against the text, so damaged or hostile files are refused with a reason. The frames
// can also be read as they are, each with its own meshes and their skin weights.
#include "app/game/d3scene/scenemesh.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A material as a mesh file gives it: the colours and the texture file name (empty: none).
struct LoadedMaterial {
    plat::gl::Material material;
    std::string textureName;
    bool operator==(const LoadedMaterial&) const = default;
};

// What a ".x" file holds.
struct XFileContent {
    SceneMesh mesh;
    std::vector<LoadedMaterial> materials;
};

// One bone's part of a skinned mesh: the name of the bone's frame, the vertices it moves with
// their weights, and the offset matrix from the mesh's space into the bone's.
struct XSkinWeights {
    std::string boneName;
    std::vector<std::uint32_t> vertices;
    std::vector<float> weights;
    std::array<float, 16> offset{};
};

// One Mesh of a frame, alone: its mesh and materials, and its bones with vertex numbers of that
// mesh (the file's vertices are split where faces give them different normals).
struct XMeshData {
    std::string name;
    XFileContent content;
    // False when the file gives the mesh no materials (content then holds a default one).
    bool hasMaterials = false;
    std::vector<XSkinWeights> skin;
};

// One Frame of a ".x" file with its transform (row vectors, relative to the parent), its
// meshes in file order and its child frames. The root of a file is a nameless frame holding
// the file's top-level frames and meshes.
struct XFrameData {
    std::string name;
    std::array<float, 16> matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<XMeshData> meshes;
    std::vector<XFrameData> children;
};

// Reads the text of a ".x" file; false, with the reason in why, when it is not a text ".x"
// file, is damaged, holds no mesh or more vertices than 16-bit indices reach.
bool ReadXFileText(std::string_view text, XFileContent& content, std::string& why);
// Reads the ".x" file at the path (at most 64 MB).
bool ReadXFile(const std::string& path, XFileContent& content, std::string& why);
// Reads the frames of a ".x" file with their meshes kept apart and untransformed; false, with
// the reason, as ReadXFileText, and also when a skin names a vertex the mesh does not have.
bool ReadXFileHierarchyText(std::string_view text, XFrameData& root, std::string& why);
bool ReadXFileHierarchy(const std::string& path, XFrameData& root, std::string& why);

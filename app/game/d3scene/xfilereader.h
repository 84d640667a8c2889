#pragma once
// Reading DirectX ".x" mesh files in their text form ("xof 0303txt 0032") or their binary form
// ("xof 0303bin 0032", its tokens turned into the text form's first): every Mesh of the
// file (inside Frames, with their transforms applied) is merged into one mesh of positions,
// normals and one pair of texture coordinates, its faces fanned into triangles and tagged with
// their material; materials keep their colours, power and texture file name. Counts are
// checked against the text, so damaged or hostile files are refused with a reason.
#include "app/game/d3scene/scenemesh.h"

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

// Reads the text of a ".x" file; false, with the reason in why, when it is not a text ".x"
// file, is damaged, holds no mesh or more vertices than 16-bit indices reach.
bool ReadXFileText(std::string_view text, XFileContent& content, std::string& why);
// Reads the ".x" file at the path (at most 64 MB).
bool ReadXFile(const std::string& path, XFileContent& content, std::string& why);

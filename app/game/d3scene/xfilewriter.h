#pragma once
// Writing a mesh as a text ".x" file ("xof 0303txt 0032"): one frame with the identity
// transform holding one mesh of triangles with a normal per vertex (and texture coordinates
// when given) and one material (with its texture when given), as the program's own mesh assets
// are made.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

struct XFileMesh {
    std::vector<std::array<float, 3>> positions;
    // One per position.
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<int, 3>> triangles;
    // The material: diffuse colour with alpha, specular power and colour.
    std::array<float, 4> colour{1, 1, 1, 1};
    float power = 8;
    std::array<float, 3> specular{0.5f, 0.5f, 0.5f};
    // Optional: one texture coordinate pair per position, and the material's texture file.
    std::vector<std::array<float, 2>> texCoords;
    std::string texture;
};

// The text of the file.
std::string XFileText(const XFileMesh& mesh);
// Writes the file; false when it cannot be written.
bool WriteXFile(const std::filesystem::path& path, const XFileMesh& mesh);

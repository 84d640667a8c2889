/*
 * Builds the whole ".x" text in memory and then writes it out in one go. XFileText puts the
 * material first, because the mesh's material list refers to it by name, then the frame with its
 * mesh. The mesh holds positions, triangles, normals, optional texture coordinates and material
 * numbers, each list preceded by its count.
 */
#include "app/game/d3scene/xfilewriter.h"

#include <cstdio>
#include <fstream>

namespace {

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", double(value));
    return text;
}

// The vectors as the format lists them: "x;y;z;" separated by commas, ended by a semicolon.
std::string VectorList(const std::vector<std::array<float, 3>>& vectors) {
    std::string text = "  " + std::to_string(vectors.size()) + ";\n";
    for (std::size_t i = 0; i < vectors.size(); ++i)
        text += "  " + Number(vectors[i][0]) + ";" + Number(vectors[i][1]) + ";" +
                Number(vectors[i][2]) + ";" + (i + 1 < vectors.size() ? ",\n" : ";\n");
    return text;
}

// Each face is its corner count and indices: (0, 1, 2) gives "3;0,1,2;," or, as the last one,
// "3;0,1,2;;".
std::string TriangleList(const std::vector<std::array<int, 3>>& triangles) {
    std::string text = "  " + std::to_string(triangles.size()) + ";\n";
    for (std::size_t i = 0; i < triangles.size(); ++i)
        text += "  3;" + std::to_string(triangles[i][0]) + "," + std::to_string(triangles[i][1]) +
                "," + std::to_string(triangles[i][2]) +
                (i + 1 < triangles.size() ? ";,\n" : ";;\n");
    return text;
}

} // namespace

std::string XFileText(const XFileMesh& mesh) {
    std::string text = "xof 0303txt 0032\n\nMaterial Body {\n ";
    for (const float c : mesh.colour)
        text += Number(c) + ";";
    // The loop has ended each component with a semicolon; this extra one closes the colour itself.
    text += ";\n " + Number(mesh.power) + ";\n ";
    for (const float c : mesh.specular)
        text += Number(c) + ";";
    text += ";\n 0.000000;0.000000;0.000000;;\n";
    if (!mesh.texture.empty())
        text += " TextureFilename { \"" + mesh.texture + "\"; }\n";
    text += "}\n";
    text += "Frame Root {\n FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, "
            "0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }\n Mesh Shape {\n";
    text += VectorList(mesh.positions) + TriangleList(mesh.triangles);
    // Normals run parallel to positions, so the same index triples serve as the normals' faces.
    text += "  MeshNormals {\n" + VectorList(mesh.normals) + TriangleList(mesh.triangles) + "  }\n";
    if (!mesh.texCoords.empty()) {
        text += "  MeshTextureCoords {\n  " + std::to_string(mesh.texCoords.size()) + ";\n";
        for (std::size_t i = 0; i < mesh.texCoords.size(); ++i)
            text += "  " + Number(mesh.texCoords[i][0]) + ";" + Number(mesh.texCoords[i][1]) + ";" +
                    (i + 1 < mesh.texCoords.size() ? ",\n" : ";\n");
        text += "  }\n";
    }
    text += "  MeshMaterialList {\n  1;\n  " + std::to_string(mesh.triangles.size()) + ";\n";
    // One number per triangle, all 0, the only material in the list.
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i)
        text += std::string("  0") + (i + 1 < mesh.triangles.size() ? ",\n" : ";\n");
    text += "  { Body }\n  }\n }\n}\n";
    return text;
}

bool WriteXFile(const std::filesystem::path& path, const XFileMesh& mesh) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << XFileText(mesh);
    // A failed open or write leaves the stream in a failed state, which the flush brings to light
    // before the answer is given.
    return bool(file.flush());
}

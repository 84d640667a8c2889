/*
 * Builds small meshes in memory and turns them into ".x" text for tests to write to disk. The
 * shape functions each fill a FixtureMesh; XText serialises it and WriteText puts the text in a
 * file. Pawn, Piece and Glass all go through Lathe, so a change to its vertex or face order moves
 * their faces too, and Glass picks its materials by face number. Nothing checks a mesh on the way:
 * face corners must index positions, and faceMaterials must index materials with one entry per
 * face.
 */
#pragma once
// Mesh fixtures of the scene tests, made here as ".x" text: a single triangle, a cube of two
// textured materials, a piece lathed from a profile, a glass of three subsets (alpha 1.0, 0.5
// and 2.0) and a strip of one material per triangle.
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace meshfixtures {

struct FixtureMaterial {
    std::array<float, 4> colour{1, 1, 1, 1};
    float power = 8;
    std::string texture;
};

// Faces may have any number of corners from three up, as in the cube's quads; the normals are
// worked out from the first three, so a face should be flat. With normals false no normals block
// is written at all, and smoothNormals then has no effect.
struct FixtureMesh {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 2>> texCoords; // empty or one per position
    std::vector<std::vector<int>> faces;
    std::vector<int> faceMaterials;
    std::vector<FixtureMaterial> materials;
    bool normals = true;
    // Normals per vertex (the sum of its faces' normals) instead of one per face.
    bool smoothNormals = false;
};

// Fixed notation with six decimals never yields an exponent: 0.1f becomes "0.100000" and
// 0.0000004f becomes "0.000000". The buffer suits the small coordinates used here; snprintf would
// cut a text of more than 31 characters.
inline std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", double(value));
    return text;
}

// The text of a ".x" file holding the mesh in a frame, normals by face as a writer of the
// format gives them.
inline std::string XText(const FixtureMesh& m) {
    std::string t = "xof 0303txt 0032\n// made by the scene tests\n\n";
    for (std::size_t k = 0; k < m.materials.size(); ++k) {
        const FixtureMaterial& mat = m.materials[k];
        t += "Material Mat" + std::to_string(k) + " {\n ";
        for (const float c : mat.colour)
            t += Number(c) + ";";
        t += ";\n " + Number(mat.power) + ";\n 0.500000;0.500000;0.500000;;\n 0.0;0.0;0.0;;\n";
        // An untextured material leaves the whole block out instead of naming an empty file.
        if (!mat.texture.empty())
            t += " TextureFilename { \"" + mat.texture + "\"; }\n";
        t += "}\n";
    }
    // The frame's matrix is the identity, so the positions read back are the ones in the fixture.
    t += "Frame Root {\n FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, "
         "0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }\n Mesh Body {\n  ";
    t += std::to_string(m.positions.size()) + ";\n";
    for (std::size_t i = 0; i < m.positions.size(); ++i)
        t += "  " + Number(m.positions[i][0]) + ";" + Number(m.positions[i][1]) + ";" +
             Number(m.positions[i][2]) + ";" + (i + 1 < m.positions.size() ? ",\n" : ";\n");
    // Writes a face list in one of two ways. By corner, the cube's first quad becomes
    // "4;0,2,3,1;,"; by face, each corner repeats the face's own number, so face 2 of a triangle
    // mesh becomes "3;2,2,2;", which points all its corners at normal 2. The last face ends in
    // ";;" to close the list.
    auto faceList = [&](bool byFace) {
        std::string list = "  " + std::to_string(m.faces.size()) + ";\n";
        for (std::size_t f = 0; f < m.faces.size(); ++f) {
            list += "  " + std::to_string(m.faces[f].size()) + ";";
            for (std::size_t k = 0; k < m.faces[f].size(); ++k)
                list += std::to_string(byFace ? int(f) : m.faces[f][k]) +
                        (k + 1 < m.faces[f].size() ? "," : "");
            list += f + 1 < m.faces.size() ? ";,\n" : ";;\n";
        }
        return list;
    };
    t += faceList(false);
    if (m.normals) {
        std::vector<std::array<float, 3>> normals;
        std::vector<std::array<float, 3>> sums(m.positions.size(), std::array<float, 3>{});
        for (std::size_t f = 0; f < m.faces.size(); ++f) {
            const auto& a = m.positions[std::size_t(m.faces[f][0])];
            const auto& b = m.positions[std::size_t(m.faces[f][1])];
            const auto& c = m.positions[std::size_t(m.faces[f][2])];
            const std::array<float, 3> u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const std::array<float, 3> v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            // The cross product is left unnormalised on purpose of the sums below: its length is
            // twice the area of the triangle of the first three corners, so larger faces weigh
            // more in a vertex's normal. For Triangle() it is (0, 0, 1).
            const std::array<float, 3> n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                         u[0] * v[1] - u[1] * v[0]};
            normals.push_back(n);
            for (const int corner : m.faces[f])
                for (std::size_t k = 0; k < 3; ++k)
                    sums[std::size_t(corner)][k] += n[k];
        }
        if (m.smoothNormals)
            normals = sums;
        t += "  MeshNormals {\n  " + std::to_string(normals.size()) + ";\n";
        for (std::size_t i = 0; i < normals.size(); ++i) {
            std::array<float, 3> n = normals[i];
            const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // A zero sum, from a vertex no face uses or from faces that cancel out, stays zero
            // instead of being divided by zero.
            if (l > 0)
                n = {n[0] / l, n[1] / l, n[2] / l};
            t += "  " + Number(n[0]) + ";" + Number(n[1]) + ";" + Number(n[2]) + ";" +
                 (i + 1 < normals.size() ? ",\n" : ";\n");
        }
        // The index list has to match the normals just written: smooth normals are one per
        // position and reuse the corner indices, flat ones are one per face and use the face's
        // number.
        t += (m.smoothNormals ? faceList(false) : faceList(true)) + "  }\n";
    }
    if (!m.texCoords.empty()) {
        t += "  MeshTextureCoords {\n  " + std::to_string(m.texCoords.size()) + ";\n";
        for (std::size_t i = 0; i < m.texCoords.size(); ++i)
            t += "  " + Number(m.texCoords[i][0]) + ";" + Number(m.texCoords[i][1]) + ";" +
                 (i + 1 < m.texCoords.size() ? ",\n" : ";\n");
        t += "  }\n";
    }
    // The counts come first, then one material index per face, then the references in index order.
    // They name the Mat0, Mat1 and so on defined at the top of the text, so both loops must number
    // the materials alike.
    t += "  MeshMaterialList {\n  " + std::to_string(m.materials.size()) + ";\n  " +
         std::to_string(m.faceMaterials.size()) + ";\n";
    for (std::size_t f = 0; f < m.faceMaterials.size(); ++f)
        t += "  " + std::to_string(m.faceMaterials[f]) +
             (f + 1 < m.faceMaterials.size() ? ",\n" : ";\n");
    for (std::size_t k = 0; k < m.materials.size(); ++k)
        t += "  { Mat" + std::to_string(k) + " }\n";
    t += "  }\n }\n}\n";
    return t;
}

inline FixtureMesh Triangle() {
    FixtureMesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.texCoords = {{0, 0}, {1, 0}, {0, 1}};
    m.faces = {{0, 1, 2}};
    m.faceMaterials = {0};
    m.materials = {{{0.8f, 0.2f, 0.1f, 1}, 10, ""}};
    return m;
}

// A cube of six quads, the top and bottom of the second material; both textured.
inline FixtureMesh Cube(const std::string& texture) {
    FixtureMesh m;
    // The bits of i choose the corner: bit 0 gives x, bit 1 y, bit 2 z. Corner 5 is (1, 0, 1). The
    // cube spans -1 to 1 in x and z but 0 to 2 in y, so it stands on the ground plane.
    for (int i = 0; i < 8; ++i)
        m.positions.push_back(
            {float(i & 1) * 2 - 1, float((i >> 1) & 1) * 2, float(i >> 2) * 2 - 1});
    // Taken from x and z, so the top and bottom show the whole image, while each side face has one
    // coordinate constant.
    for (const auto& p : m.positions)
        m.texCoords.push_back({(p[0] + 1) / 2, (p[2] + 1) / 2});
    // The corner order makes each cross product in XText point outwards: the first face, at z =
    // -1, gives (0, 0, -4). Faces 2 and 3 are the bottom and the top, which is why they carry
    // material 1 below.
    m.faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    m.faceMaterials = {0, 0, 1, 1, 0, 0};
    m.materials = {{{0.9f, 0.9f, 0.8f, 1}, 20, texture}, {{0.3f, 0.2f, 0.1f, 1}, 5, texture}};
    return m;
}

// A body of revolution about the y axis: the profile's (radius, height) points, segments
// around; the top closed by a fan. An odd segment count gives an odd face count.
inline FixtureMesh Lathe(const std::vector<std::array<float, 2>>& profile, int segments,
                         const std::string& texture) {
    FixtureMesh m;
    constexpr float kPi = 3.14159265f;
    // The profile needs at least two points, as rings - 1 divides the texture coordinate, and must
    // run from bottom to top, or the side faces turn inwards. The bottom stays open.
    const int rings = int(profile.size());
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * kPi * float(s) / float(segments);
            m.positions.push_back({profile[std::size_t(r)][0] * std::cos(a),
                                   profile[std::size_t(r)][1],
                                   profile[std::size_t(r)][0] * std::sin(a)});
            m.texCoords.push_back({float(s) / float(segments), float(r) / float(rings - 1)});
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The modulo joins the last segment to the ring's first vertex, so no vertex is
            // doubled at the seam and smooth normals run across it. With 15 segments, s = 14 gives
            // b = r * 15.
            const int a = r * segments + s, b = r * segments + (s + 1) % segments;
            m.faces.push_back({a, a + segments, b + segments});
            m.faces.push_back({a, b + segments, b});
        }
    // The fan's centre is added after all rings, so it does not disturb the r * segments + s
    // numbering. Pawn's 7 rings of 15 give 106 positions and 2 * 15 * 6 + 15 = 195 faces.
    m.positions.push_back({0, profile.back()[1], 0});
    m.texCoords.push_back({0.5f, 1});
    const int top = int(m.positions.size()) - 1;
    for (int s = 0; s < segments; ++s)
        m.faces.push_back(
            {(rings - 1) * segments + s, top, (rings - 1) * segments + (s + 1) % segments});
    m.faceMaterials.assign(m.faces.size(), 0);
    m.materials = {{{0.85f, 0.8f, 0.7f, 1}, 30, texture}};
    m.smoothNormals = true;
    return m;
}

inline FixtureMesh Pawn(const std::string& texture) {
    return Lathe({{0.45f, 0},
                  {0.45f, 0.1f},
                  {0.3f, 0.2f},
                  {0.15f, 0.5f},
                  {0.25f, 0.6f},
                  {0.2f, 0.75f},
                  {0.05f, 0.95f}},
                 15, texture);
}

// The six kinds of piece as bodies of revolution (pawn, knight, bishop, rook, queen, king),
// segments around.
inline FixtureMesh Piece(int kind, int segments, const std::string& texture) {
    static const std::vector<std::array<float, 2>> kProfiles[6] = {
        {{0.45f, 0},
         {0.45f, 0.1f},
         {0.3f, 0.2f},
         {0.15f, 0.5f},
         {0.25f, 0.6f},
         {0.2f, 0.75f},
         {0.05f, 0.95f}},
        {{0.5f, 0},
         {0.5f, 0.12f},
         {0.3f, 0.25f},
         {0.25f, 0.6f},
         {0.35f, 0.9f},
         {0.2f, 1.2f},
         {0.05f, 1.3f}},
        {{0.5f, 0},
         {0.5f, 0.12f},
         {0.3f, 0.25f},
         {0.15f, 0.8f},
         {0.3f, 1.1f},
         {0.2f, 1.35f},
         {0.05f, 1.5f}},
        {{0.5f, 0},
         {0.5f, 0.12f},
         {0.35f, 0.25f},
         {0.3f, 0.9f},
         {0.42f, 1.0f},
         {0.42f, 1.2f},
         {0.3f, 1.25f}},
        {{0.55f, 0},
         {0.55f, 0.12f},
         {0.35f, 0.3f},
         {0.18f, 1.1f},
         {0.38f, 1.45f},
         {0.2f, 1.6f},
         {0.06f, 1.75f}},
        {{0.55f, 0},
         {0.55f, 0.12f},
         {0.35f, 0.3f},
         {0.2f, 1.2f},
         {0.36f, 1.5f},
         {0.15f, 1.7f},
         {0.1f, 1.95f}},
    };
    // The remainder lets a kind past 5 wrap round, so 6 is a pawn again; kind must not be
    // negative.
    return Lathe(kProfiles[kind % 6], segments, texture);
}

// The kinds of the 32 pieces of the opening position.
inline int OpeningPieceKind(int piece) {
    // Pieces 0 to 7 and 16 to 23 are pawns, the others take their file's entry: piece 27 has 27 %
    // 16 = 11 and 27 % 8 = 3, which gives 4, the queen.
    static const int kBackRank[8] = {3, 1, 2, 4, 5, 2, 1, 3};
    return piece % 16 < 8 ? 0 : kBackRank[piece % 8];
}

// Three subsets: an opaque base (alpha 1.0), a half-transparent bowl (0.5) and a rim of
// alpha 2.0.
inline FixtureMesh Glass() {
    FixtureMesh m =
        Lathe({{0.3f, 0}, {0.05f, 0.1f}, {0.05f, 0.5f}, {0.35f, 0.8f}, {0.4f, 1.1f}}, 12, "");
    // Twelve segments make 24 faces per band. Faces 0 to 23 are the base, 24 to 71 the stem and
    // bowl, and 72 to 107 the upper band with the 12 faces of the closing fan. Changing the
    // profile or the segment count means changing these limits.
    for (std::size_t f = 0; f < m.faces.size(); ++f)
        m.faceMaterials[f] = f < 24 ? 0 : (f < 72 ? 1 : 2);
    m.materials = {{{0.9f, 0.9f, 1, 1.0f}, 40, ""},
                   {{0.7f, 0.8f, 1, 0.5f}, 40, ""},
                   {{0.9f, 0.9f, 1, 2.0f}, 40, ""}};
    return m;
}

// Count separate triangles in a row, triangle k of material k.
inline FixtureMesh Strip(int count) {
    FixtureMesh m;
    for (int k = 0; k < count; ++k) {
        const float x = float(k);
        // Triangles share no vertices, so each subset has three of its own: triangle 2 uses
        // vertices 6, 7 and 8.
        const int base = int(m.positions.size());
        m.positions.insert(m.positions.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
        m.faces.push_back({base, base + 1, base + 2});
        m.faceMaterials.push_back(k);
        m.materials.push_back({{float(k) / float(count), 0.5f, 0.5f, 1}, 1, ""});
    }
    m.normals = false;
    return m;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns. Binary mode keeps the line ends as written.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace meshfixtures

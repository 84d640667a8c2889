#pragma once
// SceneMesh: the program's own indexed triangle mesh in memory, in the manner of a Direct3D
// helper-library mesh. Vertices are records of a flexible vertex format (position, then
// optionally a normal, a 32-bit colour and texture coordinate pairs); every face has three
// vertex indices and an attribute (its subset). The operations are the ones the 3-D scene
// needs: cloning to another format, normals, sorting the faces by subset with an attribute
// table, linear N-patch tessellation, the bounding box and drawing one subset on a device.
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The vertex format bits.
constexpr std::uint32_t kFormatPosition = 0x002;
constexpr std::uint32_t kFormatNormal = 0x010;
constexpr std::uint32_t kFormatDiffuse = 0x040;
constexpr std::uint32_t kFormatTexCountShift = 8;
constexpr std::uint32_t kFormatTexCountMask = 0xF00;
// The mesh options: bit 0 marks 32-bit indices.
constexpr std::uint32_t kMeshIndices32 = 0x001;
// The most vertices a mesh with 16-bit indices holds.
constexpr std::uint32_t kMaxIndex16Vertices = 65535;

// Bytes per vertex of a format.
std::uint32_t GetFormatVertexSize(std::uint32_t format);

// One subset's range in a mesh whose faces are sorted by attribute.
struct AttributeRange {
    std::uint32_t attributeId = 0;
    std::uint32_t faceStart = 0;
    std::uint32_t faceCount = 0;
    std::uint32_t vertexStart = 0;
    std::uint32_t vertexCount = 0;
    bool operator==(const AttributeRange&) const = default;
};

using Vector3 = std::array<float, 3>;

class SceneMesh {
public:
    // An empty mesh of the sizes; false (and an empty mesh) for a format without positions,
    // no faces or vertices, or more vertices than 16-bit indices reach.
    bool Create(std::uint32_t faces, std::uint32_t vertices, std::uint32_t options,
                std::uint32_t format);

    std::uint32_t GetFormat() const { return format; }
    std::uint32_t GetOptions() const { return options; }
    std::uint32_t GetVertexSize() const { return vertexSize; }
    std::uint32_t GetVertexCount() const { return vertexCount; }
    std::uint32_t GetFaceCount() const { return std::uint32_t(attributes.size()); }
    bool HasNormals() const { return (format & kFormatNormal) != 0; }

    // The vertex records, GetVertexSize() bytes each.
    std::uint8_t* Vertices() { return vertices.data(); }
    const std::uint8_t* Vertices() const { return vertices.data(); }
    // Three indices per face.
    std::vector<std::uint32_t>& Indices() { return indices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    // The attribute of every face.
    std::vector<std::uint32_t>& Attributes() { return attributes; }
    const std::vector<std::uint32_t>& Attributes() const { return attributes; }
    const std::vector<AttributeRange>& GetAttributeTable() const { return attributeTable; }

    Vector3 GetPosition(std::uint32_t vertex) const;
    void SetPosition(std::uint32_t vertex, const Vector3& position);
    Vector3 GetNormal(std::uint32_t vertex) const;
    void SetNormal(std::uint32_t vertex, const Vector3& normal);
    std::array<float, 2> GetTexCoord(std::uint32_t vertex) const;
    void SetTexCoord(std::uint32_t vertex, const std::array<float, 2>& uv);
    std::uint32_t GetColour(std::uint32_t vertex) const;
    void SetColour(std::uint32_t vertex, std::uint32_t argb);

    // A copy in the format (and options): the parts both formats have are copied, the others
    // are zero. Null when the copy cannot be made.
    std::unique_ptr<SceneMesh> Clone(std::uint32_t options, std::uint32_t format) const;
    // Vertex normals: the sum of the adjacent faces' normals weighted by their area, made unit.
    // False without a normal in the format.
    bool ComputeNormals();
    // Sorts the faces by attribute (keeping their order within a subset), renumbers the
    // vertices in the order the faces first use them, drops unused vertices and builds the
    // attribute table. False when an index is out of range.
    bool Optimise();
    // Splits every triangle into segments x segments triangles, interpolating every vertex
    // part linearly; segments 1 keeps the mesh. False for 0 segments or when the result
    // needs more vertices than the indices reach (then the mesh is unchanged).
    bool TessellateNPatches(std::uint32_t segments);
    // The box around all positions; false without vertices.
    bool ComputeBoundingBox(Vector3& min, Vector3& max) const;
    // Draws the faces of the attribute as scene triangles; nothing for no such face.
    plat::gl::Result DrawSubset(plat::gl::Device* device, std::uint32_t attribute) const;

private:
    std::uint32_t PartOffset(std::uint32_t part) const;
    void BuildAttributeTable();

    std::uint32_t format = 0;
    std::uint32_t options = 0;
    std::uint32_t vertexSize = 0;
    std::uint32_t vertexCount = 0;
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> attributes;
    std::vector<AttributeRange> attributeTable;
};

#pragma once
// GlobeDevice: what a planet on the 3D globe asks of the globe's drawing device: vertex
// buffers, textures from files, the world transform and one triangle strip. The globe's 3D
// base fills it in; tests record the calls. Resources are named by ids (0: none).
#include <cstdint>
#include <string>

// A 4 x 4 transform of row vectors (the translation in the last row).
struct GlobeMatrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    // A translation to (x, y, z).
    static GlobeMatrix Translation(float x, float y, float z);
    // This transform followed by the other.
    GlobeMatrix operator*(const GlobeMatrix& other) const;
};

class GlobeDevice {
public:
    virtual ~GlobeDevice() = default;

    // A managed vertex buffer of the bytes in the vertex format; its id, 0 when refused.
    virtual std::uint32_t CreateVertexBuffer(std::size_t bytes, std::uint32_t format) = 0;
    // Fills the buffer with the bytes; false for an unknown buffer.
    virtual bool FillVertexBuffer(std::uint32_t buffer, const void* bytes, std::size_t size) = 0;
    // A texture from a picture file; its id, 0 when the file cannot be read.
    virtual std::uint32_t CreateTextureFromFile(const std::string& path) = 0;
    virtual void SetWorldTransform(const GlobeMatrix& matrix) = 0;
    virtual void SetTexture(int stage, std::uint32_t texture) = 0;
    virtual void SetStreamSource(int stream, std::uint32_t buffer, std::uint32_t stride) = 0;
    virtual void SetVertexFormat(std::uint32_t format) = 0;
    // Draws a triangle strip of `triangles` triangles from the first vertex; its result.
    virtual long DrawTriangleStrip(std::uint32_t first, std::uint32_t triangles) = 0;
    // Frees a buffer or a texture.
    virtual void Release(std::uint32_t resource) = 0;
};

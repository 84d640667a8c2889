/*
 * Hands out numbers for vertex buffers and textures and turns a planet's calls into draws on the
 * 3-D device. Both kinds draw their numbers from one counter that starts at 1, which leaves 0 to
 * mean that no texture was made. Vertices stay in memory until DrawTriangleStrip reads the buffer
 * named by the last SetStreamSource. Transform and texture go straight to the runtime, so they
 * have to be set before the draw they are meant for.
 */
#include "app/toolkit/worldmap/globescenedevice.h"

#include "app/game/direct3d/dxruntime.h"

#include <algorithm>
#include <cstring>

namespace {

// A planet's vertex: position, normal and one texture coordinate pair, eight floats.
constexpr std::size_t kGlobeVertexFloats = 8;

} // namespace

GlobeSceneDevice::GlobeSceneDevice(plat::gl::Device& deviceIn, DXRuntime& runtimeIn,
                                   TextureLoader loaderIn)
    : device(deviceIn), runtime(runtimeIn), loader(std::move(loaderIn)) {}

std::uint32_t GlobeSceneDevice::CreateVertexBuffer(std::size_t bytes, std::uint32_t) {
    const std::uint32_t id = nextId++;
    // The size becomes a count of whole 32-byte vertices and a remainder is dropped: 100 bytes
    // make 3.
    buffers[id].resize(bytes / (kGlobeVertexFloats * sizeof(float)));
    return id;
}

bool GlobeSceneDevice::FillVertexBuffer(std::uint32_t buffer, const void* bytes, std::size_t size) {
    const auto found = buffers.find(buffer);
    if (found == buffers.end())
        return false;
    std::vector<plat::gl::SceneVertex>& vertices = found->second;
    // Takes the smaller of room and data, so 128 bytes offered to a buffer of 3 vertices fill just
    // those 3.
    const std::size_t count =
        std::min(vertices.size(), size / (kGlobeVertexFloats * sizeof(float)));
    const auto* floats = static_cast<const float*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        const float* v = floats + i * kGlobeVertexFloats;
        vertices[i] = plat::gl::SceneVertex{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    }
    return true;
}

std::uint32_t GlobeSceneDevice::CreateTextureFromFile(const std::string& path) {
    plat::gl::Texture* texture = loader ? loader(path) : nullptr;
    if (!texture)
        return 0;
    const std::uint32_t id = nextId++;
    textures[id] = texture;
    return id;
}

plat::gl::Matrix GlobeSceneDevice::ToDeviceMatrix(const GlobeMatrix& matrix) {
    plat::gl::Matrix out;
    std::memcpy(out.m, matrix.m, sizeof matrix.m);
    return out;
}

void GlobeSceneDevice::SetWorldTransform(const GlobeMatrix& matrix) {
    runtime.SetTransform(plat::gl::kWorld, ToDeviceMatrix(matrix));
}

void GlobeSceneDevice::SetTexture(int stage, std::uint32_t texture) {
    // A number that is not in the map, such as the 0 of a failed load, clears the stage.
    const auto found = textures.find(texture);
    runtime.SetTexture(std::uint32_t(stage), found == textures.end() ? nullptr : found->second);
}

void GlobeSceneDevice::SetStreamSource(int, std::uint32_t buffer, std::uint32_t) {
    streamBuffer = buffer;
}

long GlobeSceneDevice::DrawTriangleStrip(std::uint32_t first, std::uint32_t triangles) {
    const auto found = buffers.find(streamBuffer);
    if (found == buffers.end() || triangles == 0)
        return plat::gl::kFail;
    const std::vector<plat::gl::SceneVertex>& strip = found->second;
    // A strip of n triangles uses n + 2 vertices: 3 triangles from vertex 4 read vertices 4 to 8,
    // so the buffer must hold at least 9.
    if (std::size_t(first) + triangles + 2 > strip.size())
        return plat::gl::kFail;
    std::vector<plat::gl::SceneVertex> list;
    list.reserve(std::size_t(triangles) * 3);
    // From the third vertex on, each one closes a triangle with the two before it: vertices 0 to 3
    // give (0, 1, 2) and (1, 2, 3).
    for (std::uint32_t i = first + 2; i < first + triangles + 2; ++i)
        list.insert(list.end(), {strip[i - 2], strip[i - 1], strip[i]});
    return device.DrawSceneTriangles(list.data(), std::uint32_t(list.size()));
}

// A number is in one of the maps at most, so erasing from both needs no test of its kind. Only the
// pointer to a texture is dropped, not the texture. Drawing from a released buffer returns kFail.
void GlobeSceneDevice::Release(std::uint32_t resource) {
    buffers.erase(resource);
    textures.erase(resource);
}

#pragma once
// GlobeSceneDevice: the planets' drawing device on the globe's 3-D device. Vertex buffers are
// kept as scene vertices here (the device draws triangle lists from memory), textures are made
// from picture files by the loader the globe hands in, and a strip is drawn as the triangles
// it closes, with the world transform and texture the planet set before.
#include "app/core/sky/globedevice.h"
#include "platform/gl/graphicsdevice.h"

#include <functional>
#include <map>
#include <vector>

class DXRuntime;

class GlobeSceneDevice : public GlobeDevice {
public:
    // Makes a texture from a picture file; null when the file cannot be read. The texture
    // stays the loader's.
    using TextureLoader = std::function<plat::gl::Texture*(const std::string& path)>;

    GlobeSceneDevice(plat::gl::Device& device, DXRuntime& runtime, TextureLoader loader);

    std::uint32_t CreateVertexBuffer(std::size_t bytes, std::uint32_t format) override;
    bool FillVertexBuffer(std::uint32_t buffer, const void* bytes, std::size_t size) override;
    std::uint32_t CreateTextureFromFile(const std::string& path) override;
    void SetWorldTransform(const GlobeMatrix& matrix) override;
    void SetTexture(int stage, std::uint32_t texture) override;
    void SetStreamSource(int stream, std::uint32_t buffer, std::uint32_t stride) override;
    void SetVertexFormat(std::uint32_t) override {}
    long DrawTriangleStrip(std::uint32_t first, std::uint32_t triangles) override;
    void Release(std::uint32_t resource) override;

    // The matrix as the 3-D device takes it.
    static plat::gl::Matrix ToDeviceMatrix(const GlobeMatrix& matrix);

private:
    plat::gl::Device& device;
    DXRuntime& runtime;
    TextureLoader loader;
    std::map<std::uint32_t, std::vector<plat::gl::SceneVertex>> buffers;
    std::map<std::uint32_t, plat::gl::Texture*> textures;
    std::uint32_t nextId = 1;
    std::uint32_t streamBuffer = 0;
};

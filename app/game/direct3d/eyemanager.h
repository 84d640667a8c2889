#pragma once
// EyeManager: the manager of the characters' animated eyes, as far as its two arrows go (a
// red and a green textured quad): it hands each quad its device before the quad makes its
// objects, releases them with its own device objects and deletes the quads with itself.
#include "app/game/direct3d/texturedquad.h"

#include <memory>

class EyeManager {
public:
    // The arrows' textures: "arrowred.tga" and "ArrowGreen.tga" of the media folders.
    EyeManager(const DirEntry& redTexture, const DirEntry& greenTexture);

    // Each arrow on the device, then its texture and vertex buffer there; the first failure.
    plat::gl::Result InitDeviceObjects(plat::gl::Device* device);
    // Releases both arrows' objects.
    void DeleteDeviceObjects();

    const TexturedQuad& GetRedArrow() const { return *redArrow; }
    const TexturedQuad& GetGreenArrow() const { return *greenArrow; }

private:
    std::unique_ptr<TexturedQuad> redArrow;
    std::unique_ptr<TexturedQuad> greenArrow;
};

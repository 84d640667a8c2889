#pragma once
// TextureFont: text on a 3-D device from one texture that holds the printable ASCII
// characters. The characters are painted once with a platform font into a bitmap, copied into
// an alpha texture, and every string is drawn as textured quads, on the screen or as flat text
// in the scene. InitMaterial and SetDeviceCursor are the two device helpers beside it.
#include "framework/base/sstring.h"
#include "platform/gl/graphicsdevice.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"

#include <array>
#include <memory>
#include <vector>

class TextureFont {
public:
    // Font flags.
    static constexpr std::uint32_t kBold = 1;
    static constexpr std::uint32_t kItalic = 2;
    static constexpr std::uint32_t kDepthTest = 4;
    // Draw flags.
    static constexpr std::uint32_t kCentreX = 1;
    static constexpr std::uint32_t kCentreY = 2;
    static constexpr std::uint32_t kTwoSided = 4;
    static constexpr std::uint32_t kFiltered = 8;
    // Vertices of the buffer, and the count beyond which a batch is drawn.
    static constexpr std::uint32_t kBufferVertices = 300;
    static constexpr std::uint32_t kFlushAbove = 294;

    struct Size {
        int width = 0;
        int height = 0;
    };

    TextureFont(const SString& name, int height, std::uint32_t flags);
    ~TextureFont();
    TextureFont(const TextureFont&) = delete;
    TextureFont& operator=(const TextureFont&) = delete;

    // Builds the character texture on the device.
    plat::gl::Result InitDeviceObjects(plat::gl::Device* device);
    // Makes the vertex buffer and sets the alpha test.
    plat::gl::Result RestoreDeviceObjects();
    plat::gl::Result InvalidateDeviceObjects();
    // Releases the texture and forgets the device.
    plat::gl::Result DeleteDeviceObjects();
    void Destroy();

    plat::gl::Result GetTextExtent(const char* text, Size* size) const;
    plat::gl::Result DrawText(float x, float y, std::uint32_t colour, const char* text,
                              std::uint32_t flags = 0);
    plat::gl::Result Render3DText(const char* text, std::uint32_t flags = 0);

    float GetTextScale() const { return textScale; }
    std::uint32_t GetTextureWidth() const { return textureWidth; }
    std::uint32_t GetTextureHeight() const { return textureHeight; }
    int GetSpacing() const { return spacing; }
    // How many batches the last DrawText or Render3DText drew.
    int GetLastBatchCount() const { return lastBatches; }
    const plat::gl::Texture* GetTexture() const { return texture.get(); }

private:
    // Lays the alphabet out (and paints it when dc has a bitmap to paint into); kMoreData when
    // it does not fit the texture size.
    plat::gl::Result PaintAlphabet(plat::HDC dc, bool paint);
    plat::HFONT MakeFont(plat::HDC dc) const;
    void SetTextStates(std::uint32_t flags, bool screen);

    char fontName[80] = {};
    int height;
    std::uint32_t flags;
    plat::gl::Device* device = nullptr;
    std::unique_ptr<plat::gl::Texture> texture;
    std::unique_ptr<plat::gl::VertexBuffer> vertexBuffer;
    std::uint32_t textureWidth = 0;
    std::uint32_t textureHeight = 0;
    float textScale = 1.0f;
    std::array<std::array<float, 4>, 96> texCoords{};
    int spacing = 0;
    int lastBatches = 0;
};

// The name the board frame, the scene and the clocks know the font by.
using SceneFont = TextureFont;
// The name of a font for text on the screen (a face name, a size and the bold flag), with the
// same device life cycle.
using ScreenFont = TextureFont;

// The material of the colour: diffuse and ambient (r, g, b, a), the rest 0.
struct Material {
    float diffuse[4] = {};
    float ambient[4] = {};
    float specular[4] = {};
    float emissive[4] = {};
    float power = 0;
};
void InitMaterial(Material& material, float r, float g, float b, float a);

// A cursor picture: the AND mask and the colour (or XOR) pixels, 32-bit ARGB rows top-down,
// and its hot spot.
struct CursorImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> andMask;
    std::vector<std::uint32_t> colour;
    int hotX = 0;
    int hotY = 0;
};
// Makes the cursor the device's cursor (transparent where the mask is set, the colour opaque
// elsewhere); with watermark the first 12 columns of the first 5 rows carry the mark.
plat::gl::Result SetDeviceCursor(plat::gl::Device* device, const CursorImage& cursor,
                                 bool watermark);

/*
 * Turns a platform font into one texture and draws strings from it as batches of textured
 * triangles. InitDeviceObjects finds a texture size by dry runs of PaintAlphabet, then paints for
 * real, which fills the coordinate table that measuring and drawing read. RestoreDeviceObjects
 * comes after it, because it needs the device stored there. DrawText and Render3DText set their
 * states through SetTextStates and walk the string in the same way, one in pixels with y
 * downwards, the other in scene units with y upwards. Two free functions fill a material and hand
 * a cursor picture to the device.
 */
#include "app/game/direct3d/texturefont.h"

#include "app/game/direct3d/dxruntime.h"
#include "platform/window/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using plat::gl::Device;
using plat::gl::DeviceCapsRecord;
using plat::gl::kA4R4G4B4;
using plat::gl::kAlphaArg1;
using plat::gl::kAlphaArg2;
using plat::gl::kAlphaBlendEnable;
using plat::gl::kAlphaFunc;
using plat::gl::kAlphaOp;
using plat::gl::kAlphaRef;
using plat::gl::kAlphaTestEnable;
using plat::gl::kClipping;
using plat::gl::kClipPlaneEnable;
using plat::gl::kColorArg1;
using plat::gl::kColorArg2;
using plat::gl::kColorOp;
using plat::gl::kColorWriteEnable;
using plat::gl::kCullMode;
using plat::gl::kDestBlend;
using plat::gl::kFail;
using plat::gl::kFillMode;
using plat::gl::kFogEnable;
using plat::gl::kIndexedVertexBlendEnable;
using plat::gl::kMagFilter;
using plat::gl::kMinFilter;
using plat::gl::kMipFilter;
using plat::gl::kMoreData;
using plat::gl::kOk;
using plat::gl::kSceneVertexFormat;
using plat::gl::kScreenVertexFormat;
using plat::gl::kSrcBlend;
using plat::gl::kStencilEnable;
using plat::gl::kVertexBlend;
using plat::gl::kZEnable;
using plat::gl::Result;
using plat::gl::SceneVertex;
using plat::gl::ScreenVertex;

namespace {

// Character c uses entry c - 32 of texCoords: 'A' (65) is entry 33, and the last character, 126,
// is entry 94.
constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr float kScreenDepth = 0.9f;
// Texels to one scene unit in Render3DText: a glyph rectangle 20 texels high becomes 2 units high.
constexpr float kUnitTexels = 10.0f;

// The cache of the run-time object when it drives this device, else the device itself.
DXRuntime* RuntimeOf(Device* device) {
    DXRuntime* runtime = GetDXRuntime();
    // Null tells the caller to set states on the device directly; a run-time object that drives
    // another device gives null too.
    return runtime && runtime->Device() == device ? runtime : nullptr;
}

} // namespace

TextureFont::TextureFont(const SString& name, int height, std::uint32_t flags)
    : height(height), flags(flags) {
    // At most 79 characters go into the zeroed array, so a longer name is cut but still
    // terminated.
    std::strncpy(fontName, name.GetStr(), sizeof fontName - 1);
}

TextureFont::~TextureFont() {
    Destroy();
}

// Reads textScale, so InitDeviceObjects can ask for ever smaller fonts until the alphabet fits.
// The caller owns the handle and must delete it.
plat::HFONT TextureFont::MakeFont(plat::HDC dc) const {
    plat::LOGFONT description;
    const int dpi = int(float(plat::GetDeviceCaps(dc, plat::LOGPIXELSY)) * textScale);
    // A negative height asks GDI for character height, not cell height. 12 points at 96 DPI give
    // -16; with textScale 0.5 the DPI drops to 48 and the result is -8.
    description.lfHeight = -int(std::lround(double(height) * dpi / 72.0));
    description.lfWeight = (flags & kBold) ? 700 : 400;
    description.lfItalic = (flags & kItalic) ? 1 : 0;
    description.lfQuality = 4; // anti-aliased
    std::strncpy(description.lfFaceName, fontName, sizeof description.lfFaceName - 1);
    return plat::CreateFontIndirect(&description);
}

// Dry run and painting share one layout, so a size the dry run accepts also holds the painted
// characters. The font must already be selected into dc. Only painting writes texCoords, but both
// passes set spacing.
Result TextureFont::PaintAlphabet(plat::HDC dc, bool paint) {
    plat::SIZE size{};
    plat::GetTextExtentPoint32A(dc, "x", 1, &size);
    // The margin on each side of a glyph follows the font's height: an extent 16 high gives
    // ceil(4.8) = 5.
    spacing = int(std::ceil(0.3 * size.cy));
    int x = spacing;
    int y = 0;
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        const char text[2] = {char(c), 0};
        plat::GetTextExtentPoint32A(dc, text, 1, &size);
        if (x + size.cx + spacing > int(textureWidth)) {
            x = spacing;
            y += size.cy + 1;
        }
        // Tested before the character is painted, after any move to a new row, so nothing is drawn
        // below the bitmap's lower edge.
        if (y + size.cy > int(textureHeight))
            return kMoreData;
        if (paint) {
            plat::ExtTextOutA(dc, x, y, text, 1, nullptr);
            std::array<float, 4>& coords = texCoords[std::size_t(c - kFirstChar)];
            // The rectangle includes both side margins: with spacing 5, a glyph 7 wide at x = 5
            // covers texels 0 to 17. Measuring subtracts the two margins again, 17 - 10 = 7.
            coords = {float(x - spacing) / float(textureWidth), float(y) / float(textureHeight),
                      float(x + size.cx + spacing) / float(textureWidth),
                      float(y + size.cy) / float(textureHeight)};
        }
        // Continuing the example, the next glyph starts at 5 + 7 + 10 = 22 and its rectangle at
        // 17, exactly where this one ends.
        x += size.cx + 2 * spacing;
    }
    return kOk;
}

// The scale returns to 1 before the first MakeFont, so a reduction made for an earlier device does
// not carry over. Every GDI object made here is released before the texture is created.
Result TextureFont::InitDeviceObjects(Device* target) {
    textScale = 1.0f;
    device = target;
    if (!device)
        return kFail;
    DeviceCapsRecord caps;
    device->GetDeviceCaps(caps);
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HFONT font = MakeFont(dc);
    plat::HGDIOBJ oldFont = plat::SelectObject(dc, font);
    textureWidth = textureHeight = 128;
    // The square's side doubles, 128, 256, 512 and so on, until a dry run fits.
    while (PaintAlphabet(dc, false) == kMoreData)
        textureWidth = textureHeight = textureWidth * 2;
    // A reported maximum of 0 counts as no limit. If 512 is needed and 256 is allowed, the scale
    // starts at 0.5 and then falls to 0.45, 0.405 and so on until the alphabet fits.
    if (caps.maxTextureWidth && textureWidth > caps.maxTextureWidth) {
        textScale = float(caps.maxTextureWidth) / float(textureWidth);
        textureWidth = textureHeight = caps.maxTextureWidth;
        for (bool first = true;; first = false) {
            if (!first)
                textScale *= 0.9f;
            // The old font goes back into the DC first, because GDI objects should not be deleted
            // while selected.
            plat::SelectObject(dc, oldFont);
            plat::DeleteObject(font);
            font = MakeFont(dc);
            plat::SelectObject(dc, font);
            // The lower bound on the scale ends the loop even when no size fits.
            if (PaintAlphabet(dc, false) != kMoreData || textScale < 0.01f)
                break;
        }
    }
    plat::HBITMAP bitmap =
        plat::CreateBitmap(int(textureWidth), int(textureHeight), 1, 32, nullptr);
    plat::HGDIOBJ oldBitmap = plat::SelectObject(dc, bitmap);
    // White on black makes each colour channel a measure of glyph coverage, which is why one
    // channel is enough for the alpha below.
    plat::SetTextColor(dc, 0xFFFFFF);
    plat::SetBkColor(dc, 0);
    plat::SetBkMode(dc, plat::OPAQUE);
    PaintAlphabet(dc, true);
    std::vector<std::uint32_t> pixels(std::size_t(textureWidth) * textureHeight);
    plat::BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = int(textureWidth);
    // A negative height asks for rows from the top down, in step with the v coordinates
    // PaintAlphabet stored.
    header.biHeight = -int(textureHeight);
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biSizeImage = std::uint32_t(pixels.size() * 4);
    // GetDIBits requires that the bitmap is not selected into a DC, so it is taken out before the
    // read.
    plat::SelectObject(dc, oldBitmap);
    plat::GetDIBits(bitmap, header, nullptr, reinterpret_cast<plat::BYTE*>(pixels.data()));
    // Alpha from the upper four bits of blue: (a << 12) | 0x0FFF in A4R4G4B4, 0 without alpha;
    // handed to the device as the same colour in eight bits a channel.
    for (std::uint32_t& pixel : pixels) {
        // Multiplying by 17 repeats the four bits: blue 0x9C gives alpha 9, then 0x99, and the
        // pixel 0x99FFFFFF. Blue below 0x10 gives 0, a fully transparent pixel.
        const std::uint32_t alpha = (pixel & 0xFF) >> 4;
        pixel = alpha ? ((alpha * 17) << 24) | 0xFFFFFF : 0;
    }
    plat::DeleteObject(bitmap);
    plat::SelectObject(dc, oldFont);
    plat::DeleteObject(font);
    plat::DeleteDC(dc);
    return device->CreateTexture(textureWidth, textureHeight, kA4R4G4B4, pixels.data(), texture);
}

// Needs InitDeviceObjects first, as only that stores a device. The result is that of the vertex
// buffer; the two states are set either way.
Result TextureFont::RestoreDeviceObjects() {
    if (!device)
        return kFail;
    const Result result =
        device->CreateVertexBuffer(kBufferVertices * sizeof(SceneVertex), vertexBuffer);
    device->SetRenderState(kAlphaRef, 8);
    device->SetRenderState(kAlphaFunc, 7); // greater or equal
    return result;
}

// Texture and device stay, so RestoreDeviceObjects can follow without painting the alphabet again.
Result TextureFont::InvalidateDeviceObjects() {
    vertexBuffer.reset();
    return kOk;
}

Result TextureFont::DeleteDeviceObjects() {
    texture.reset();
    device = nullptr;
    return kOk;
}

// May be called repeatedly, since resetting empty pointers does nothing; the destructor relies on
// this after an explicit Destroy.
void TextureFont::Destroy() {
    InvalidateDeviceObjects();
    DeleteDeviceObjects();
}

// Measures in texels, before any conversion to screen or scene units. Characters outside 32 to 126
// add no width.
Result TextureFont::GetTextExtent(const char* text, Size* size) const {
    if (!text || !size)
        return kFail;
    // The space stands for the row height of the whole font.
    const std::array<float, 4>& blank = texCoords[0];
    const float rowHeight = (blank[3] - blank[1]) * float(textureHeight);
    float width = 0;
    float rowWidth = 0;
    float total = rowHeight;
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            // A newline always adds a row, even at the end: "A\n" is two rows high. The width is
            // that of the widest row.
            rowWidth = 0;
            total += rowHeight;
        }
        if (c < kFirstChar || c > kLastChar)
            continue;
        const std::array<float, 4>& coords = texCoords[c - kFirstChar];
        rowWidth += (coords[2] - coords[0]) * float(textureWidth) - 2.0f * float(spacing);
        width = std::max(width, rowWidth);
    }
    size->width = int(width);
    size->height = int(total);
    return kOk;
}

// Both branches make the same basic settings; going through the run-time object when it drives
// this device keeps its record in step. The stream stride must match the vertex format: 28 bytes
// for screen vertices, 32 for scene vertices.
void TextureFont::SetTextStates(std::uint32_t drawFlags, bool screen) {
    DXRuntime* runtime = RuntimeOf(device);
    if (runtime) {
        runtime->SetTexture(0, texture.get());
        runtime->SetAlphaBlend(true, 5, 6);
        runtime->SetCullMode((drawFlags & kTwoSided) ? 1 : 2);
        runtime->SetZEnable((flags & kDepthTest) ? 1 : 0);
        runtime->SetColorArg1(0, 2);
        runtime->SetColorArg2(0, 0);
        runtime->SetColorOp(0, 4);
        runtime->SetAlphaArg1(0, 2);
        runtime->SetAlphaArg2(0, 0);
        runtime->SetAlphaOp(0, 4);
        runtime->SetTexCoordIndex(0, 0);
        runtime->SetTextureTransformFlags(0, 0);
        runtime->SetColorOp(1, 1);
        runtime->SetAlphaOp(1, 1);
        runtime->SetFVF(screen ? kScreenVertexFormat : kSceneVertexFormat);
        runtime->SetStreamSource0(vertexBuffer.get(), screen ? 28 : 32);
    } else {
        device->SetTexture(0, texture.get());
        device->SetRenderState(kAlphaBlendEnable, 1);
        device->SetRenderState(kSrcBlend, 5);
        device->SetRenderState(kDestBlend, 6);
        device->SetRenderState(kCullMode, (drawFlags & kTwoSided) ? 1 : 2);
        device->SetRenderState(kZEnable, (flags & kDepthTest) ? 1 : 0);
        device->SetTextureStageState(0, kColorArg1, 2);
        device->SetTextureStageState(0, kColorArg2, 0);
        device->SetTextureStageState(0, kColorOp, 4);
        device->SetTextureStageState(0, kAlphaArg1, 2);
        device->SetTextureStageState(0, kAlphaArg2, 0);
        device->SetTextureStageState(0, kAlphaOp, 4);
        device->SetTextureStageState(1, kColorOp, 1);
        device->SetTextureStageState(1, kAlphaOp, 1);
        device->SetFVF(screen ? kScreenVertexFormat : kSceneVertexFormat);
        device->SetStreamSource(0, vertexBuffer.get(), 0, screen ? 28 : 32);
    }
    // These states are set on the device in both cases.
    device->SetRenderState(kAlphaTestEnable, 1);
    device->SetRenderState(kAlphaRef, 8);
    device->SetRenderState(kAlphaFunc, 7);
    device->SetRenderState(kFillMode, 3);
    device->SetRenderState(kStencilEnable, 0);
    device->SetRenderState(kClipping, 1);
    device->SetRenderState(kClipPlaneEnable, 0);
    device->SetRenderState(kVertexBlend, 0);
    device->SetRenderState(kIndexedVertexBlendEnable, 0);
    device->SetRenderState(kFogEnable, 0);
    device->SetRenderState(kColorWriteEnable, 0xF);
    const std::uint32_t filter = (drawFlags & kFiltered) ? 2 : 1;
    device->SetSamplerState(0, kMinFilter, filter);
    device->SetSamplerState(0, kMagFilter, filter);
    device->SetSamplerState(0, kMipFilter, 0);
}

Result TextureFont::DrawText(float x, float y, std::uint32_t colour, const char* text,
                             std::uint32_t drawFlags) {
    if (!device)
        return kFail;
    if (!text)
        return kOk;
    // Set before the string is walked, because a long string already draws batches inside the
    // loop.
    SetTextStates(drawFlags, true);
    const std::array<float, 4>& blank = texCoords[0];
    const float rowHeight = (blank[3] - blank[1]) * float(textureHeight);
    std::uint32_t viewportWidth = 0;
    std::uint32_t viewportHeight = 0;
    std::uint32_t format = 0;
    device->GetBackBufferDesc(viewportWidth, viewportHeight, format);
    if (drawFlags & kCentreX) {
        // Only the first line is measured for centring; later lines begin at the same left edge.
        const char* end = std::strchr(text, '\n');
        const std::string first = end ? std::string(text, end) : std::string(text);
        Size size;
        GetTextExtent(first.c_str(), &size);
        x = (float(viewportWidth) - float(size.width)) / 2;
    }
    if (drawFlags & kCentreY)
        y = (float(viewportHeight) - rowHeight) / 2;
    // The glyph rectangle begins one margin left of the visible character, so the pen starts that
    // much earlier and the character itself lands on x.
    const float startX = x - float(spacing);
    x = startX;
    std::vector<ScreenVertex> pending;
    lastBatches = 0;
    // An empty batch is neither drawn nor counted, so a string of spaces leaves lastBatches at 0.
    const auto flush = [&] {
        if (pending.empty())
            return;
        device->DrawScreenTriangles(pending.data(), std::uint32_t(pending.size()));
        pending.clear();
        ++lastBatches;
    };
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            x = startX;
            y += rowHeight;
        }
        // The newline has moved the pen by now and is skipped here with the other characters that
        // have no table entry.
        if (c < kFirstChar || c > kLastChar)
            continue;
        const std::array<float, 4>& t = texCoords[c - kFirstChar];
        const float w = (t[2] - t[0]) * float(textureWidth) / textScale;
        const float h = (t[3] - t[1]) * float(textureHeight) / textScale;
        if (c != ' ') {
            const auto corner = [&](float cx, float cy, float u, float v) {
                ScreenVertex vertex;
                // Direct3D 9 puts pixel centres on whole coordinates, so the half-pixel shift
                // lines texels up with pixels and keeps the text sharp.
                vertex.x = cx - 0.5f;
                vertex.y = cy - 0.5f;
                vertex.z = kScreenDepth;
                vertex.rhw = 1.0f;
                vertex.colour = colour;
                vertex.u = u;
                vertex.v = v;
                return vertex;
            };
            // Two triangles with the same winding. If one were reversed, culling would drop half
            // of each glyph unless kTwoSided is given.
            pending.insert(pending.end(),
                           {corner(x, y + h, t[0], t[3]), corner(x, y, t[0], t[1]),
                            corner(x + w, y + h, t[2], t[3]), corner(x + w, y, t[2], t[1]),
                            corner(x + w, y + h, t[2], t[3]), corner(x, y, t[0], t[1])});
            // Six vertices a glyph make the test first true at 300, after 50 glyphs. The remainder
            // goes out after the loop.
            if (pending.size() > kFlushAbove)
                flush();
        }
        x += w - 2 * float(spacing);
    }
    flush();
    // SetTextStates may have turned depth testing off for this text, so it is turned on again, and
    // the run-time object is told as well to keep its record right.
    device->SetRenderState(kZEnable, 1);
    if (DXRuntime* runtime = RuntimeOf(device))
        runtime->SetZEnable(1);
    return kOk;
}

// Lays the text in the plane of the current transforms, with no position or colour of its own; the
// colour comes from the states and material already set on the device.
Result TextureFont::Render3DText(const char* text, std::uint32_t drawFlags) {
    if (!device)
        return kFail;
    if (!text)
        return kOk;
    SetTextStates(drawFlags, false);
    Size size;
    GetTextExtent(text, &size);
    float x = 0;
    float y = 0;
    if (drawFlags & kCentreX)
        x = -0.5f * float(size.width) / kUnitTexels;
    if (drawFlags & kCentreY)
        y = -0.5f * float(size.height) / kUnitTexels;
    const std::array<float, 4>& blank = texCoords[0];
    const float rowHeight = (blank[3] - blank[1]) * float(textureHeight) / kUnitTexels;
    const float startX = x - float(spacing) / kUnitTexels;
    x = startX;
    std::vector<SceneVertex> pending;
    lastBatches = 0;
    const auto flush = [&] {
        if (pending.empty())
            return;
        device->DrawSceneTriangles(pending.data(), std::uint32_t(pending.size()));
        pending.clear();
        ++lastBatches;
    };
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            x = startX;
            // Scene y points upwards, so the next row lies lower.
            y -= rowHeight;
        }
        if (c < kFirstChar || c > kLastChar)
            continue;
        const std::array<float, 4>& t = texCoords[c - kFirstChar];
        const float w = (t[2] - t[0]) * float(textureWidth) / kUnitTexels;
        const float h = (t[3] - t[1]) * float(textureHeight) / kUnitTexels;
        if (c != ' ') {
            const auto corner = [](float cx, float cy, float u, float v) {
                SceneVertex vertex;
                vertex.x = cx;
                vertex.y = cy;
                // The normal points towards negative z, the side from which the text reads the
                // right way round.
                vertex.nz = -1;
                vertex.u = u;
                vertex.v = v;
                return vertex;
            };
            pending.insert(pending.end(),
                           {corner(x, y, t[0], t[3]), corner(x, y + h, t[0], t[1]),
                            corner(x + w, y, t[2], t[3]), corner(x + w, y + h, t[2], t[1]),
                            corner(x + w, y, t[2], t[3]), corner(x, y + h, t[0], t[1])});
            if (pending.size() > kFlushAbove)
                flush();
        }
        x += w - 2 * float(spacing) / kUnitTexels;
    }
    flush();
    return kOk;
}

void InitMaterial(Material& material, float r, float g, float b, float a) {
    // Starts from a zeroed material, so specular, emissive and power left from an earlier use are
    // cleared.
    material = Material{};
    material.diffuse[0] = material.ambient[0] = r;
    material.diffuse[1] = material.ambient[1] = g;
    material.diffuse[2] = material.ambient[2] = b;
    material.diffuse[3] = material.ambient[3] = a;
}

Result SetDeviceCursor(Device* device, const CursorImage& cursor, bool watermark) {
    // Sizes are tested before the product below, where a negative value would turn into a huge
    // unsigned one.
    if (!device || cursor.width <= 0 || cursor.height <= 0)
        return kFail;
    const std::size_t count = std::size_t(cursor.width) * std::size_t(cursor.height);
    // Both pixel arrays must cover the whole picture, as the loop reads them at the same index.
    if (cursor.andMask.size() < count || cursor.colour.size() < count)
        return kFail;
    static constexpr std::uint16_t kMark[5] = {0xCCC0, 0xA2A0, 0xA4A0, 0xA2A0, 0xCCC0};
    std::vector<std::uint32_t> surface(count);
    for (int row = 0; row < cursor.height; ++row)
        for (int column = 0; column < cursor.width; ++column) {
            const std::size_t at =
                std::size_t(row) * std::size_t(cursor.width) + std::size_t(column);
            std::uint32_t pixel = cursor.andMask[at] ? 0 : (cursor.colour[at] | 0xFF000000u);
            // Column 0 reads bit 15 of the row's word and column 11 reads bit 4. The OR makes a
            // marked pixel opaque even where the mask is set: 0 becomes 0xFF808080.
            if (watermark && row < 5 && column < 12 && (kMark[row] >> (15 - column)) & 1)
                pixel |= 0xFF808080u;
            surface[at] = pixel;
        }
    return device->SetCursorProperties(std::uint32_t(cursor.width), std::uint32_t(cursor.height),
                                       surface.data(), std::uint32_t(cursor.hotX),
                                       std::uint32_t(cursor.hotY));
}

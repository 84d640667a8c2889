/*
 * Draws the digital clock in one fixed sequence: body subsets under the environment map, display
 * subsets, rocker, then the two texts. The meshes and the font follow the device through the Init,
 * Restore, Invalidate and Delete calls, while the texts and the bump format are plain state that
 * Render reads afresh. Render shares the device's texture stages and world transform with its
 * caller, so it switches stages 1 and 2 off before the text and puts the saved transform back at
 * the end.
 */
#include "app/game/d3clocks/d3framedgtclock.h"

#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/dxruntime.h"

namespace {

// The display's face and height; the text is drawn filtered.
constexpr int kLcdHeight = 72;
constexpr std::uint32_t kLcdTextFlags = 8;
// The texture operations of the stages (the device's numbering of them).
constexpr std::uint32_t kDgtOpDisable = 1;
constexpr std::uint32_t kDgtOpBumpEnvMap = 22;
constexpr std::uint32_t kDgtOpBumpEnvMapLuminance = 23;

// Diffuse and ambient get the same grey, so 0 is black and 1 is white; the specular part is
// separate, which lets a black surface still show highlights.
plat::gl::Material ColourMaterial(float grey, float specular = 0) {
    plat::gl::Material material;
    material.diffuse = {grey, grey, grey, 1};
    material.ambient = {grey, grey, grey, 1};
    material.specular = {specular, specular, specular, 1};
    return material;
}

} // namespace

// The font object exists from construction on, so the device methods use it without a null check;
// it meets the device in InitDeviceObjects.
D3FrameDgtClock::D3FrameDgtClock(D3Scene* scene)
    : D3FrameClock(scene), lcdFont(std::make_unique<SceneFont>(SString("lcdD"), kLcdHeight, 0)) {}

plat::gl::Result D3FrameDgtClock::InitDeviceObjects() {
    // Resets the completeness flag, which either LoadPart below may clear; the rocker is tried
    // even when the body fails.
    BeginLoading();
    LoadPart(body, "body.x");
    LoadPart(rocker, "rocker.x");
    if (device)
        lcdFont->InitDeviceObjects(device);
    return 0;
}

plat::gl::Result D3FrameDgtClock::RestoreDeviceObjects() {
    if (device)
        lcdFont->RestoreDeviceObjects();
    return 0;
}

plat::gl::Result D3FrameDgtClock::InvalidateDeviceObjects() {
    lcdFont->InvalidateDeviceObjects();
    return 0;
}

plat::gl::Result D3FrameDgtClock::DeleteDeviceObjects() {
    body.Destroy();
    rocker.Destroy();
    lcdFont->DeleteDeviceObjects();
    return 0;
}

void D3FrameDgtClock::DrawBodySubsets(std::initializer_list<BodySubset> subsets) {
    for (const BodySubset& part : subsets) {
        // A body with fewer subsets than the lists name draws those it has.
        if (part.subset >= body.GetSubsetCount())
            continue;
        device->SetMaterial(ColourMaterial(part.grey, part.specular));
        body.DrawSubset(part.subset);
    }
}

plat::gl::Result D3FrameDgtClock::Render(ClockRenderRecord record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!device || !runtime)
        return 0;
    device->SetMaterial(ColourMaterial(1));
    // Without the body neither the rocker nor the times are drawn; this exit comes before the
    // world transform is changed.
    if (!body.GetMesh())
        return 0;
    plat::gl::Matrix saved;
    runtime->GetTransform(plat::gl::kWorld, saved);
    runtime->SetTransform(plat::gl::kWorld, record.world);
    // The body's subsets: the case black, the keys white and black with their textures, the
    // display's frame; the environment map shines on them.
    runtime->SetTextureStageMode(2, 2);
    runtime->SetTexture(1, record.environment);
    DrawBodySubsets({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {4, 1, 0}, {6, 0, 1.1f}});
    // The display's glass and frame: bumped under the environment where the device can.
    if (bumpFormat != 0) {
        runtime->SetTextureStageMode(3);
        // In Direct3D a bump stage shifts the texture coordinates of the stage after it, which is
        // why the operation goes on stage 1 and the environment map on stage 2.
        runtime->SetColorOp(1, bumpFormat == D3Object::kV8U8 ? kDgtOpBumpEnvMap
                                                             : kDgtOpBumpEnvMapLuminance);
        runtime->SetTexture(2, record.environment);
    }
    DrawBodySubsets({{5, 0.5f, 0}, {3, 0.4f, 0}});
    if (rocker.GetMesh()) {
        device->SetMaterial(ColourMaterial(0.7f));
        rocker.DrawSubset(0);
    }
    // These resets run with or without a bump format, so the text is drawn without the environment
    // map.
    runtime->SetColorOp(2, kDgtOpDisable);
    runtime->SetTexture(2, nullptr);
    runtime->SetTexture(1, nullptr);
    runtime->SetColorOp(1, kDgtOpDisable);
    // The two times on the display, in black.
    device->SetMaterial(ColourMaterial(0, 1.1f));
    runtime->SetTransform(plat::gl::kWorld, dxmath::MatrixTranslation(-4.2f, 5, -5.5f));
    lcdFont->Render3DText(leftText.GetStr(), kLcdTextFlags);
    runtime->SetTransform(plat::gl::kWorld, dxmath::MatrixTranslation(4.2f, 5, -5.5f));
    lcdFont->Render3DText(rightText.GetStr(), kLcdTextFlags);
    runtime->SetTransform(plat::gl::kWorld, saved);
    device->SetMaterial(ColourMaterial(0));
    return 0;
}

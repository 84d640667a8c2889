/*
 * Draws the eye's view into an off-screen texture and lays that texture on the screen. BeginRender
 * saves the device's target and transforms, SetTransforms then loads the panel's own for the
 * board's drawing, and EndRender restores what was saved, after which DrawPanel can show the
 * picture. The size step feeds Layout, whose rectangle places the quad, outline and buttons; a
 * changed field of view takes effect at the next BeginRender.
 */
#include "app/game/eye/eyeviewpanel.h"

#include "app/game/direct3d/dxruntime.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The device's blend, texture-stage and render-state values the panel sets.
constexpr std::uint32_t kPanelArgTexture = 2;
constexpr std::uint32_t kPanelOpDisable = 1;
constexpr std::uint32_t kPanelOpSelectArg1 = 2;
constexpr float kPanelNear = 1.0f, kPanelFar = 200.0f;

plat::gl::ScreenVertex PanelVertex(float x, float y, std::uint32_t colour, float u, float v) {
    return {x, y, 0, 1, colour, u, v};
}

// A filled screen rectangle from (x0, y0) to (x1, y1) as two triangles.
void PanelBar(plat::gl::Device* device, float x0, float y0, float x1, float y1,
              std::uint32_t colour) {
    const plat::gl::ScreenVertex triangles[6] = {
        PanelVertex(x0, y1, colour, 0, 0), PanelVertex(x0, y0, colour, 0, 0),
        PanelVertex(x1, y1, colour, 0, 0), PanelVertex(x1, y1, colour, 0, 0),
        PanelVertex(x0, y0, colour, 0, 0), PanelVertex(x1, y0, colour, 0, 0)};
    device->DrawScreenTriangles(triangles, 6);
}

// The reach is a square with its ends included: 5 pixels either way accept 11 by 11 pixels.
bool PanelNear(const Point& point, const Point& button) {
    return std::abs(point.X() - button.X()) <= EyeViewPanel::kButtonReach &&
           std::abs(point.Y() - button.Y()) <= EyeViewPanel::kButtonReach;
}

} // namespace

EyeViewPanel::EyeViewPanel() {
    Layout();
}

EyeViewPanel::~EyeViewPanel() = default;

void EyeViewPanel::Layout() {
    rect.left = kLeft;
    rect.top = kTop;
    // The starting step 2 gives 25 + 70 * 3 = 235; step 0 is 70 pixels wide and step 3 is 280.
    rect.right = rect.left + kStepPixels * (sizeStep + 1);
    rect.bottom = rect.top + kStepPixels * (sizeStep + 1);
    const float l = float(rect.left), t = float(rect.top), r = float(rect.right),
                b = float(rect.bottom);
    // The device's render targets keep their rows bottom-up: the picture's top is at v = 1.
    quad[0] = PanelVertex(l, b, kQuadColour, 0, 0);
    quad[1] = PanelVertex(l, t, kQuadColour, 0, 1);
    quad[2] = PanelVertex(r, b, kQuadColour, 1, 0);
    quad[3] = PanelVertex(r, t, kQuadColour, 1, 1);
}

Point EyeViewPanel::MinusButton() const {
    // Multiplying before the integer division keeps the fraction. At width 210 the buttons sit at
    // x = 109 and 151; at the smallest width, 70, they sit at 53 and 67, so their reaches (up to
    // 58, from 62) still do not meet.
    return {rect.left + (rect.right - rect.left) * 2 / 5, rect.bottom + kButtonDrop};
}

Point EyeViewPanel::PlusButton() const {
    return {rect.left + (rect.right - rect.left) * 3 / 5, rect.bottom + kButtonDrop};
}

bool EyeViewPanel::HandleMousePress(const Point& point) {
    if (point.X() >= rect.left && point.X() < rect.right && point.Y() >= rect.top &&
        point.Y() < rect.bottom) {
        // Step 3 wraps to 0. Layout must follow at once, because later presses are tested against
        // the rectangle and the buttons placed from it.
        sizeStep = (sizeStep + 1) % kSizeSteps;
        Layout();
        return false;
    }
    if (PanelNear(point, MinusButton())) {
        fieldOfView = std::max(kFieldMin, fieldOfView - kFieldStep);
        return true;
    }
    if (PanelNear(point, PlusButton())) {
        fieldOfView = std::min(kFieldMax, fieldOfView + kFieldStep);
        return true;
    }
    return false;
}

bool EyeViewPanel::InitDeviceObjects(plat::gl::Device* device) {
    return device && device->CreateVertexBuffer(kQuadBytes, quadBuffer) >= 0 && quadBuffer;
}

void EyeViewPanel::RestoreDeviceObjects(plat::gl::Device* device) {
    Layout();
    if (!enabled || !device)
        return;
    if (device->CreateRenderTarget(kTargetSize, kTargetSize, plat::gl::kX8R8G8B8, renderTexture) <
            0 ||
        !renderTexture ||
        device->CreateDepthStencilSurface(kTargetSize, kTargetSize, plat::gl::kD16, depthSurface) <
            0 ||
        !depthSurface) {
        // Releasing both, even when just the depth surface failed, lets BeginRender and EndRender
        // test renderTexture alone for the pair.
        enabled = false;
        renderTexture.reset();
        depthSurface.reset();
    }
}

void EyeViewPanel::InvalidateDeviceObjects() {
    if (!enabled)
        return;
    depthSurface.reset();
    renderTexture.reset();
}

void EyeViewPanel::DeleteDeviceObjects() {
    quadBuffer.reset();
}

plat::gl::Result EyeViewPanel::BeginRender(plat::gl::Device* device,
                                           const dxmath::Matrix& lookMatrix) {
    if (!enabled || !device || !renderTexture)
        return plat::gl::kFail;
    // Row 3 of the matrix holds the lens's position. The identity matrix gives the eye (0, 0, 0)
    // and the target (0, 0, -10); only the direction between them matters to the view, not the
    // distance.
    const dxmath::Vector3f eye{lookMatrix.m[3][0], lookMatrix.m[3][1], lookMatrix.m[3][2]};
    // The point (0, 0, -10) of the lens's frame: where the lens looks.
    const dxmath::Vector3f target{-10 * lookMatrix.m[2][0] + lookMatrix.m[3][0],
                                  -10 * lookMatrix.m[2][1] + lookMatrix.m[3][1],
                                  -10 * lookMatrix.m[2][2] + lookMatrix.m[3][2]};
    view = dxmath::MatrixLookAtLH(eye, target, {0, 1, 0});
    // The aspect ratio of 1 fits the square target and the square panel, so the picture is not
    // stretched.
    projection = dxmath::MatrixPerspectiveFovLH(float(fieldOfView), 1.0f, kPanelNear, kPanelFar);
    // The scene begins first: a failure leaves the device's own target in place.
    if (const plat::gl::Result begun = device->BeginScene(); begun < 0)
        return begun;
    device->GetRenderTarget(previousTarget);
    device->GetDepthStencilSurface(previousDepth);
    device->GetTransform(plat::gl::kView, previousView);
    device->GetTransform(plat::gl::kProjection, previousProjection);
    device->SetRenderTarget(renderTexture.get());
    device->SetDepthStencilSurface(depthSurface.get());
    return 0;
}

void EyeViewPanel::SetTransforms(plat::gl::Device* device) const {
    device->SetTransform(plat::gl::kView, view);
    device->SetTransform(plat::gl::kProjection, projection);
}

// Call this only after a BeginRender that returned 0, since the saved target, depth surface and
// transforms come from that call.
void EyeViewPanel::EndRender(plat::gl::Device* device) {
    if (!enabled || !device || !renderTexture)
        return;
    device->EndScene();
    device->SetRenderTarget(previousTarget);
    device->SetDepthStencilSurface(previousDepth);
    device->SetTransform(plat::gl::kView, previousView);
    device->SetTransform(plat::gl::kProjection, previousProjection);
}

void EyeViewPanel::DrawPanel(plat::gl::Device* device) {
    DXRuntime* runtime = GetDXRuntime();
    if (!device || !runtime)
        return;
    runtime->SetTexture(0, renderTexture.get());
    runtime->SetTextureStageMode(6);
    runtime->SetAlphaBlend(false, 0, 0);
    runtime->SetColorArg1(0, kPanelArgTexture);
    // Stage 0 passes the texture's colour alone, so the quad's green does not tint the picture;
    // with blending off, its alpha of 63 has no effect either.
    runtime->SetColorOp(0, kPanelOpSelectArg1);
    runtime->SetColorOp(1, kPanelOpDisable);
    plat::gl::Material white;
    white.diffuse = {1, 1, 1, 1};
    device->SetMaterial(white);
    runtime->SetFVF(plat::gl::kScreenVertexFormat);
    // The corners are stored in strip order; the second triangle starts with 2, 1 so that both
    // wind the same way.
    const plat::gl::ScreenVertex triangles[6] = {quad[0], quad[1], quad[2],
                                                 quad[2], quad[1], quad[3]};
    device->DrawScreenTriangles(triangles, 6);
    DrawOutline(device);
}

// The outline and the marks as one-pixel bars in the outline colour, untextured.
void EyeViewPanel::DrawOutline(plat::gl::Device* device) {
    // Relies on DrawPanel for the null check of the runtime and for the screen vertex format, and
    // runs after the picture so that the bars cover its edge pixels.
    DXRuntime* runtime = GetDXRuntime();
    runtime->SetTexture(0, nullptr);
    // With stage 0 disabled, the bars show their own vertex colour.
    runtime->SetColorOp(0, kPanelOpDisable);
    runtime->SetAlphaOp(0, kPanelOpDisable);
    plat::gl::Material pale;
    pale.diffuse = {1.0f, 1.0f, 95 / 255.0f, 1.0f};
    device->SetMaterial(pale);
    const float l = float(rect.left), t = float(rect.top), r = float(rect.right),
                b = float(rect.bottom);
    PanelBar(device, l, t, r, t + 1, kOutlineColour);
    // Right and bottom lie just outside the square, so their bars start one pixel inside: a bottom
    // of 235 fills row 234.
    PanelBar(device, l, b - 1, r, b, kOutlineColour);
    PanelBar(device, l, t, l + 1, b, kOutlineColour);
    PanelBar(device, r - 1, t, r, b, kOutlineColour);
    for (const Point& button : {MinusButton(), PlusButton()}) {
        const float x = float(button.X()), y = float(button.Y());
        // The extra 1 centres the mark on its button: x = 109 gives 104 to 115, eleven pixels with
        // five on each side.
        PanelBar(device, x - kMarkHalf, y, x + kMarkHalf + 1, y + 1, kOutlineColour);
    }
    const float px = float(PlusButton().X()), py = float(PlusButton().Y());
    PanelBar(device, px, py - kMarkHalf, px + 1, py + kMarkHalf + 1, kOutlineColour);
}

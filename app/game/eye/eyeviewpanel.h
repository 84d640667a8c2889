#pragma once
// EyeViewPanel: the small panel in the window's top left corner that shows the board as the
// watching eye sees it. The scene draws the board into the panel's render target from the
// eye's lens; the panel then lays that picture on a square with a pale outline and a "-" and a
// "+" button below it that narrow and widen the eye's field of view. A press inside the panel
// steps its size through four sizes.
#include "app/game/direct3d/dxmath.h"
#include "framework/draw/geometry.h"
#include "platform/gl/graphicsdevice.h"

#include <cstdint>
#include <memory>

class EyeViewPanel {
public:
    // The panel's square on the screen, in pixels (right and bottom outside).
    struct Bounds {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    static constexpr std::uint32_t kTargetSize = 512;
    static constexpr std::uint32_t kQuadBytes = 112;
    static constexpr int kLeft = 25, kTop = 25;
    // One size step's width and height, and the steps.
    static constexpr int kStepPixels = 70;
    static constexpr int kSizeSteps = 4;
    // The buttons: their distance below the panel, how near a press must come and the marks'
    // half-length.
    static constexpr int kButtonDrop = 13;
    static constexpr int kButtonReach = 5;
    static constexpr int kMarkHalf = 5;
    static constexpr double kFieldStep = 0.05, kFieldMin = 0.2, kFieldMax = 1.0;
    // The quad's colour (alpha 63, green) and the outline's (pale yellow).
    static constexpr std::uint32_t kQuadColour = 0x3F00FF00;
    static constexpr std::uint32_t kOutlineColour = 0xFFFFFF5F;

    EyeViewPanel();
    ~EyeViewPanel();
    EyeViewPanel(const EyeViewPanel&) = delete;
    EyeViewPanel& operator=(const EyeViewPanel&) = delete;

    // The quad's buffer; false when the device cannot make it.
    bool InitDeviceObjects(plat::gl::Device* device);
    // The render target and its depth surface; a failure disables the panel for good.
    void RestoreDeviceObjects(plat::gl::Device* device);
    void InvalidateDeviceObjects();
    void DeleteDeviceObjects();

    // The rectangle and the quad's corners from the size step.
    void Layout();
    // A press inside steps the size (not handled); on "-" or "+" the field of view changes
    // (handled).
    bool HandleMousePress(const Point& point);

    // Starts drawing into the render target from the look matrix: below 0 when the panel is
    // disabled or has no target.
    plat::gl::Result BeginRender(plat::gl::Device* device, const dxmath::Matrix& lookMatrix);
    // The panel camera's view and projection on the device.
    void SetTransforms(plat::gl::Device* device) const;
    // Puts the device's own target, depth surface and transforms back.
    void EndRender(plat::gl::Device* device);
    // The picture on the panel's square, its outline and the buttons' marks.
    void DrawPanel(plat::gl::Device* device);

    bool IsEnabled() const { return enabled; }
    int GetSizeStep() const { return sizeStep; }
    double GetFieldOfView() const { return fieldOfView; }
    const Bounds& GetRect() const { return rect; }
    Point MinusButton() const;
    Point PlusButton() const;
    const plat::gl::ScreenVertex* GetQuad() const { return quad; }
    const dxmath::Matrix& GetView() const { return view; }
    const dxmath::Matrix& GetProjection() const { return projection; }

private:
    void DrawOutline(plat::gl::Device* device);

    std::unique_ptr<plat::gl::Texture> renderTexture;
    std::unique_ptr<plat::gl::Texture> depthSurface;
    std::unique_ptr<plat::gl::VertexBuffer> quadBuffer;
    plat::gl::Texture* previousTarget = nullptr;
    plat::gl::Texture* previousDepth = nullptr;
    dxmath::Matrix previousView = dxmath::Matrix::Identity();
    dxmath::Matrix previousProjection = dxmath::Matrix::Identity();
    bool enabled = true;
    plat::gl::ScreenVertex quad[4];
    dxmath::Matrix view = dxmath::Matrix::Identity();
    dxmath::Matrix projection = dxmath::Matrix::Identity();
    Bounds rect;
    int sizeStep = 2;
    double fieldOfView = 0.6;
};

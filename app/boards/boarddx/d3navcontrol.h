#pragma once
// D3NavControl: the navigation pad of the 3-D board, a 150 x 150 pixel picture over the
// scene's lower-left corner. Its buttons move the camera's target, zoom (repeating while held,
// faster the longer) and fit the board into the view; dragging its ball turns the camera. The
// scene offers it every mouse event first and draws it after the scene.
#include "framework/base/link.h"
#include "framework/window/timer.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class D3Scene;
class D3SceneryParams;
class MouseEvent;
class Point;

class D3NavControl : public LinkHdl {
public:
    static constexpr int kSide = 150;
    static constexpr unsigned long kRepeatMilliseconds = 30;
    static constexpr int kPictures = 12;
    // The picture of the ball while it is hovered or dragged.
    static constexpr int kBallPicture = 10;
    static constexpr std::uint32_t kQuadColour = 0x3F00FF00;
    // The catalog-free report of a quad that could not be made.
    static constexpr const char* kNoQuadText = "Failed to create Control vertexbuffer";

    // The pad of the scene (not owned), reading "ShowControl" from the scenery settings (not
    // owned; null: shown).
    D3NavControl(D3Scene* scene, const D3SceneryParams* scenery);
    virtual ~D3NavControl();
    D3NavControl(const D3NavControl&) = delete;
    D3NavControl& operator=(const D3NavControl&) = delete;

    // ---- Device ----
    void SetDevice(plat::gl::Device* value) { device = value; }
    // The folder holding "3d" (until set: the scenery settings' design root).
    void SetDataRoot(const std::filesystem::path& folder) { dataRoot = folder; }
    // The twelve pictures of "3d/Control" and the quad's buffer; a failed buffer is reported.
    plat::gl::Result InitDeviceObjects();
    // The quad at the viewport's lower-left corner.
    void RestoreDeviceObjects();
    void DeleteDeviceObjects();
    // The shown picture over the scene (nothing while a screenshot leaves out the frame).
    void Render();

    // ---- Mouse ----
    // A press on a button starts its action, on region 9 fits the board, on the ball starts
    // the drag; false when the pad is hidden or the press misses it.
    bool OnMouseButtonDown(const MouseEvent& event);
    // The drag turns the camera; otherwise the hovered part is shown; false when off the pad.
    bool OnMouseMove(const MouseEvent& event);
    void OnMouseButtonUp(const MouseEvent&) { speed = 1.0; }
    // The press ended: the held action stops repeating and the ball is let go.
    void StopRepeat() {
        repeatTimer.Stop();
        dragging = false;
    }
    // One step of the held action (the repeat timer's handler).
    long OnRepeatTimer(void* = nullptr);

    // ---- State ----
    // The region (1 to 10) at the point, in the order the presses test them; 0 none.
    int HitRegion(const Point& point, bool pressOrder) const;
    double GetSpeed() const { return speed; }
    int GetAction() const { return action; }
    bool IsDragging() const { return dragging; }
    int GetShownPicture() const { return shownPicture; }
    bool IsRepeating() const { return repeatTimer.IsActive(); }
    const plat::gl::Texture* GetPicture(int index) const {
        return pictures[std::size_t(index % kPictures)].get();
    }
    const std::array<plat::gl::ScreenVertex, 4>& GetQuad() const { return quad; }
    // Where the milliseconds of the presses come from (until set: the system's tick count).
    void SetTickSource(std::function<std::uint32_t()> source) { ticks = std::move(source); }
    // The viewport height the pad's corner is measured from (until set: the back buffer's).
    void SetViewportHeight(int height) { viewportHeight = height; }

private:
    bool IsShown() const;
    int ViewportHeight() const;
    std::uint32_t Now() const;
    void RunAction(int step) const;

    Timer repeatTimer;
    std::array<std::unique_ptr<plat::gl::Texture>, kPictures> pictures;
    std::unique_ptr<plat::gl::VertexBuffer> quadBuffer;
    std::array<plat::gl::ScreenVertex, 4> quad{};
    plat::gl::Device* device = nullptr;
    std::uint32_t sinceLastPress = 0;
    std::uint32_t lastPress = 0;
    double speed = 1.0;
    int action = -1;
    bool dragging = false;
    int dragX = 0, dragY = 0;
    D3Scene* scene;
    int shownPicture = 0;
    const D3SceneryParams* scenery;
    std::filesystem::path dataRoot;
    std::function<std::uint32_t()> ticks;
    int viewportHeight = -1;
};

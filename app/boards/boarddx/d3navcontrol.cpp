/*
 * Turns presses, held buttons and drags on a corner picture into camera moves of the owning scene,
 * and draws that picture over the frame. OnMouseButtonDown asks HitRegion for a region; a button's
 * number becomes the held action, whose first step runs at once and whose later steps come from
 * the repeat timer until StopRepeat. OnMouseMove turns the camera while the ball is dragged and
 * otherwise records the hovered region, which is also the index of the picture Render shows. The
 * device must be set before InitDeviceObjects, and RestoreDeviceObjects must run before Render,
 * since it fills the quad.
 */
#include "app/boards/boarddx/d3navcontrol.h"

#include "app/boards/boarddx/d3scene.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3scene/texturefile.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "framework/draw/geometry.h"
#include "framework/window/inputevent.h"
#include "platform/system/clock.h"

#include <cmath>
#include <string>

namespace {

// The quad's bytes: four pre-transformed vertices of 28 bytes.
constexpr std::uint32_t kPadQuadBytes = 112;
// The camera steps of the buttons.
constexpr double kPadTargetStep = 0.25;
constexpr double kPadTurnStep = 0.025;
// Presses closer than this start faster.
constexpr std::uint32_t kPadQuickPress = 500;
constexpr double kPadSpeedGrowth = 0.4;

// A region of the pad relative to its origin: a rectangle, or the ellipse inside it.
struct PadRegion {
    int left, top, right, bottom;
    bool ellipse;
};
// The index is the region number, so the order is fixed; entry 0 stands for "no region" and is not
// tested. Coordinates are offsets from the pad's upper-left corner and may leave the picture:
// region 4 starts at -25, so only its part from x = 0 on lies in the window.
constexpr PadRegion kPadRegions[11] = {
    {0, 0, 0, 0, false},        {50, 0, 100, 30, false},     {125, 40, 165, 90, false},
    {55, 105, 100, 155, false}, {-25, 40, 25, 90, false},    {0, 0, 1, 1, false},
    {0, 0, 1, 1, false},        {115, 105, 150, 190, false}, {0, 110, 40, 135, false},
    {0, 0, 40, 35, false},      {45, 45, 105, 105, true}};
// The regions 5 and 6 are absolute (never under the pad).
bool RegionIsAbsolute(int region) {
    return region == 5 || region == 6;
}
// The first match wins. Regions 5 and 6 are left out, so a press does not return them.
constexpr int kPressOrder[] = {1, 3, 4, 2, 7, 8, 9, 10};

// Rectangles leave out their right and bottom edges, while the ellipse includes its outline.
// Region 10 spans 45 to 105 both ways, so its centre is (75, 75) and its radii are 30.
bool RegionContains(int region, int x0, int y0, int x, int y) {
    const PadRegion& r = kPadRegions[region];
    const int ox = RegionIsAbsolute(region) ? 0 : x0, oy = RegionIsAbsolute(region) ? 0 : y0;
    const int left = ox + r.left, top = oy + r.top, right = ox + r.right, bottom = oy + r.bottom;
    if (!r.ellipse)
        return x >= left && x < right && y >= top && y < bottom;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

} // namespace

D3NavControl::D3NavControl(D3Scene* owner, const D3SceneryParams* settings)
    : scene(owner), scenery(settings) {
    repeatTimer.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&D3NavControl::OnRepeatTimer)));
    repeatTimer.ChangeTimeout(kRepeatMilliseconds);
}

D3NavControl::~D3NavControl() {
    repeatTimer.Stop();
}

bool D3NavControl::IsShown() const {
    return !scenery || scenery->ShowControl;
}

std::uint32_t D3NavControl::Now() const {
    return ticks ? ticks() : plat::GetTickCount();
}

// A height set by the owner wins, then the back buffer's. With neither, the result is the pad's
// own side, which puts its origin at y = 0.
int D3NavControl::ViewportHeight() const {
    if (viewportHeight >= 0)
        return viewportHeight;
    std::uint32_t width = 0, height = 0, format = 0;
    if (device && device->GetBackBufferDesc(width, height, format) == 0)
        return int(height);
    return kSide;
}

// ---- Device ----

plat::gl::Result D3NavControl::InitDeviceObjects() {
    std::filesystem::path root = dataRoot;
    if (root.empty())
        root = std::filesystem::path(D3SceneryParams::GetDesignRoot().GetFull().GetStr());
    const std::filesystem::path folder = FindFileNoCase(root, "3d/Control");
    for (int i = 1; i <= kPictures; ++i) {
        auto& picture = pictures[std::size_t(i - 1)];
        // File numbers start at 1 and slots at 0: region 3 shows slot 3, which is the file
        // numbered 4, and slot 0 is the pad with nothing hovered. A picture that is missing or
        // fails to load leaves an empty slot and does not fail the call.
        const std::filesystem::path file =
            FindFileNoCase(folder, "nbutton.1." + std::to_string(i) + ".tga");
        std::error_code error;
        if (!device || !std::filesystem::exists(file, error) ||
            LoadTextureFile(device, file, picture) != 0)
            picture.reset();
    }
    if (!device || device->CreateVertexBuffer(kPadQuadBytes, quadBuffer) != 0 || !quadBuffer) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString(kNoQuadText));
        return plat::gl::kFail;
    }
    return 0;
}

void D3NavControl::RestoreDeviceObjects() {
    // The corners are stored in strip order: lower left, upper left, lower right, upper right. A
    // viewport 600 high gives y0 = 450. The positions are fixed here, so a new viewport height
    // needs another call.
    const float x0 = 0, y0 = float(ViewportHeight() - kSide), side = float(kSide);
    quad = {{{x0, y0 + side, 0, 1, kQuadColour, 0, 1},
             {x0, y0, 0, 1, kQuadColour, 0, 0},
             {x0 + side, y0 + side, 0, 1, kQuadColour, 1, 1},
             {x0 + side, y0, 0, 1, kQuadColour, 1, 0}}};
}

void D3NavControl::DeleteDeviceObjects() {
    quadBuffer.reset();
    for (auto& picture : pictures)
        picture.reset();
}

void D3NavControl::Render() {
    DXRuntime* runtime = GetDXRuntime();
    if ((scene && !scene->IsShowingBoardFrame()) || !device || !runtime || !IsShown())
        return;
    runtime->SetAlphaBlend(false, 0, 0);
    runtime->SetColorOp(0, d3state::kOpDisable);
    runtime->SetAlphaOp(0, d3state::kOpDisable);
    plat::gl::Material black;
    black.diffuse = {0, 0, 0, 1};
    device->SetMaterial(black);
    runtime->SetTexture(0, pictures[std::size_t(shownPicture % kPictures)].get());
    runtime->SetTextureStageMode(6);
    // The picture's colour is added as it is and its alpha weakens what lies behind, which suits
    // colours already multiplied by their alpha.
    runtime->SetAlphaBlend(true, d3state::kBlendOne, d3state::kBlendInvSrcAlpha);
    runtime->SetColorArg1(0, d3state::kArgTexture);
    runtime->SetColorOp(0, d3state::kOpSelectArg1);
    runtime->SetAlphaArg1(0, d3state::kArgTexture);
    runtime->SetAlphaOp(0, d3state::kOpSelectArg1);
    plat::gl::Material white;
    white.diffuse = {1, 1, 1, 1};
    device->SetMaterial(white);
    runtime->SetFVF(plat::gl::kScreenVertexFormat);
    // The strip of two triangles as a list.
    const plat::gl::ScreenVertex triangles[6] = {quad[0], quad[1], quad[2],
                                                 quad[2], quad[1], quad[3]};
    device->DrawScreenTriangles(triangles, 6);
    runtime->SetAlphaBlend(false, 0, 0);
}

// ---- Mouse ----

int D3NavControl::HitRegion(const Point& point, bool pressOrder) const {
    const int x0 = 0, y0 = ViewportHeight() - kSide;
    if (pressOrder) {
        for (const int region : kPressOrder)
            if (RegionContains(region, x0, y0, int(point.X()), int(point.Y())))
                return region;
        return 0;
    }
    // Here the last match wins, unlike in the press order. At the pad point (75, 105), region 3
    // and the ball's outline both match: a press gives 3, hovering gives 10.
    int hit = 0;
    for (int region = 1; region <= 10; ++region)
        if (RegionContains(region, x0, y0, int(point.X()), int(point.Y())))
            hit = region;
    return hit;
}

bool D3NavControl::OnMouseButtonDown(const MouseEvent& event) {
    if (!IsShown())
        return false;
    const std::uint32_t now = Now();
    speed = 1.0;
    // The difference is unsigned, so it stays right when the tick count wraps. A press 100 ms
    // after the last one starts at 400 / 500 * 0.01 + 1 = 1.008, which is enough for three target
    // steps instead of two.
    sinceLastPress = now - lastPress;
    lastPress = now;
    if (sinceLastPress < kPadQuickPress)
        speed = double(kPadQuickPress - sinceLastPress) / kPadQuickPress * 0.01 + 1;
    dragging = false;
    // The old action is cleared before the hit test, so a press that misses the pad leaves nothing
    // repeating.
    action = -1;
    repeatTimer.Stop();
    const int region = HitRegion(event.GetPosPixel(), true);
    switch (region) {
    case 0:
        return false;
    case 9:
        if (scene)
            scene->FitBoardInView();
        return true;
    case 10:
        dragging = true;
        dragX = int(event.GetPosPixel().X());
        dragY = int(event.GetPosPixel().Y());
        return true;
    default:
        action = region;
        OnRepeatTimer();
        return true;
    }
}

void D3NavControl::RunAction(int step) const {
    if (!scene)
        return;
    switch (step) {
    case 1:
        scene->MoveTargetY(-kPadTargetStep);
        break;
    case 2:
        scene->MoveTargetX(-kPadTargetStep);
        break;
    case 3:
        scene->MoveTargetY(kPadTargetStep);
        break;
    case 4:
        scene->MoveTargetX(kPadTargetStep);
        break;
    case 5:
        scene->MoveTargetZ(-kPadTargetStep);
        break;
    case 6:
        scene->MoveTargetZ(kPadTargetStep);
        break;
    case 7:
        scene->Zoom(1 + speed * 0.01);
        break;
    case 8:
        scene->Zoom(1 - speed * 0.01);
        break;
    default:
        break;
    }
}

// Runs one step, restarts the timer and raises the speed for the next. Target moves repeat ceil(2
// * speed) times: 2 at speed 1.0, 3 at 1.4, 4 at 1.8. The 1e-9 keeps rounding noise just above a
// whole number from adding a step.
long D3NavControl::OnRepeatTimer(void*) {
    if (action >= 1 && action <= 6) {
        const int times = int(std::ceil(2 * speed - 1e-9));
        for (int k = 0; k < times; ++k)
            RunAction(action);
    } else if (action == 7 || action == 8) {
        // Zooming runs once because RunAction already has the speed in its factor: 1.014 at speed
        // 1.4.
        RunAction(action);
    }
    repeatTimer.Start();
    speed += kPadSpeedGrowth;
    return 0;
}

bool D3NavControl::OnMouseMove(const MouseEvent& event) {
    shownPicture = 0;
    if (!IsShown())
        return false;
    const int x = int(event.GetPosPixel().X()), y = int(event.GetPosPixel().Y());
    // The drag needs the left button alone. Each event turns by one fixed step per axis, whatever
    // the distance moved; only the direction counts.
    if (event.GetButtons() == MouseLeft && dragging) {
        shownPicture = kBallPicture;
        if (scene) {
            if (x != dragX)
                scene->AddYaw(x > dragX ? kPadTurnStep : -kPadTurnStep);
            if (y != dragY)
                scene->AddPitch(y > dragY ? kPadTurnStep : -kPadTurnStep);
        }
        dragX = x;
        dragY = y;
        return true;
    }
    shownPicture = HitRegion(event.GetPosPixel(), false);
    // True tells the scene that the pad took the event, and the scene then repaints.
    return shownPicture != 0;
}

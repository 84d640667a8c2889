/*
 * Runs the 3-D device for one clock model and an orbiting camera. Start makes the device, and the
 * device hooks further down then load, set up and release what the model and the environment map
 * need on it. Clock events and texts go straight to the model but are not drawn by themselves: a
 * picture comes from Refresh, a resize or the mouse. Drawing is held back by the ready mark, which
 * Start sets as its last step. Mouse handling changes the camera only, and Render reads the
 * camera's view for each frame.
 */
#include "app/clocks/windows/dxclockwin.h"

#include "app/clocks/windows/directxchessclockwindow.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3clocks/d3frameanaclock.h"
#include "app/game/d3clocks/d3framedgtclock.h"
#include "app/game/d3scene/texturefile.h"
#include "app/game/direct3d/devicestartpanel.h"
#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/dxruntime.h"
#include "framework/window/inputevent.h"

#include <numbers>

namespace {

// The camera's start: in front of the analogue clock's dials, turned 60 degrees.
constexpr double kTargetX = -15.0, kTargetY = 3.0, kTargetZ = 0.0;
constexpr double kStartYaw = -1.0471975803375244;
constexpr double kStartPitch = 0.3;
constexpr double kStartDistance = 13.0;
// The frame clears to dark grey.
constexpr std::uint32_t kClearColour = 0x40404040;
constexpr std::uint8_t kAmbientGrey = 192;
// The render states the clock sets (the device's numbering of them).
constexpr std::uint32_t kStateShadeMode = 9;
constexpr std::uint32_t kStateLighting = 137;
constexpr std::uint32_t kStateAmbient = 139;
constexpr std::uint32_t kShadeGouraud = 2;
constexpr std::uint32_t kOpDisable = 1;

} // namespace

DxClockWin::DxClockWin(DirectXChessClockWindow* owner, bool analogueModel)
    : DX3DWindow(owner), parent(owner), analogue(analogueModel) {
    camera.SetTarget(kTargetX, kTargetY, kTargetZ);
    camera.SetYaw(kStartYaw);
    camera.SetPitch(kStartPitch);
    camera.SetDistance(kStartDistance);
    // The model starts without a device; InitDeviceObjects hands it over once there is one.
    if (analogue)
        model = std::make_unique<D3FrameAnaClock>(nullptr);
    else
        model = std::make_unique<D3FrameDgtClock>(nullptr);
}

DxClockWin::~DxClockWin() {
    // This has to happen here and not be left to the base destructor: by then the overrides of
    // this class, the model and the environment map would be gone.
    DestroyDevice();
}

void DxClockWin::ShowReport(const char* text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(SString(text));
}

bool DxClockWin::Start(const std::filesystem::path& root) {
    // The panel names the clock being prepared and closes however the start ends.
    const DeviceStartPanel panel(SString(analogue ? kAnaloguePanelText : kDigitalPanelText));
    // Kept as a member because InitDeviceObjects looks for the environment picture under it later.
    dataRoot = root;
    if (CreateInitializerWindow(nullptr, std::uintptr_t(GetHWND())) != 0 || !direct3D) {
        // The device test runs twice before it gives up.
        ShowReport(DirectXChessClockWindow::kNoAcceleratorText);
        ShowReport(DirectXChessClockWindow::kIncompatibleText);
        return false;
    }
    std::error_code error;
    // The error code overload makes a missing or unreadable folder count as false instead of
    // throwing.
    const std::filesystem::path data = FindFileNoCase(dataRoot, "3d");
    if (!std::filesystem::is_directory(data, error)) {
        ShowReport(kNoDataFolderText);
        return false;
    }
    // The model needs its data root before InitDevice, since its device objects are made from the
    // data. InitDevice is skipped when no device could be chosen.
    model->SetDataRoot(dataRoot);
    if (EnumerateAndChoose() < 0 || InitDevice() < 0) {
        ShowReport(kInitFailedText);
        return false;
    }
    // Set only after each step has succeeded; before this, Refresh returns at once and Resize
    // draws nothing.
    ready = true;
    Invalidate();
    return true;
}

void DxClockWin::SetTexts(const SString& white, const SString& black) {
    whiteText = white;
    blackText = black;
    // The cast gives null for the analogue model, which takes no texts. They are stored above in
    // either case, so the getters answer for both models.
    if (auto* digital = dynamic_cast<D3FrameDgtClock*>(model.get()))
        digital->SetTexts(white, black);
}

void DxClockWin::SendEvent(const D3ClockEvent& event) {
    model->SetClockState(event);
}

void DxClockWin::SetView() {
    if (DXRuntime* runtime = GetDXRuntime(); runtime && GetDevice())
        runtime->SetTransform(plat::gl::kView, camera.GetView());
}

void DxClockWin::Refresh() {
    if (!ready)
        return;
    // The view is set before the frame is drawn, so a camera change shows in this very picture.
    SetView();
    DrawFrame();
    // The window shows the new picture at its next paint.
    Invalidate();
}

void DxClockWin::Zoom(double factor) {
    // The factor multiplies the distance: from 13, one nearer step gives 12.61. A farther step
    // after it gives about 12.99, not exactly 13.
    camera.Zoom(factor);
    Refresh();
}

// ---- Window ----

void DxClockWin::Resize() {
    OnResize();
    if (ready)
        DrawFrame();
    Invalidate();
}

void DxClockWin::TurnByDrag(const Point& point) {
    const Size size = GetOutputSizePixel();
    // A minimised or empty window can have size 0; at least 1 keeps the divisions below defined.
    const double width = std::max(1L, long(size.Width())),
                 height = std::max(1L, long(size.Height()));
    // Normalised window coordinates: -1 to 1 across, 1 to -1 down.
    const auto nx = [&](long x) { return 2.0 * double(x) / width - 1; };
    const auto ny = [&](long y) { return 1 - 2.0 * double(y) / height; };
    // The turn depends on the share of the window crossed, not on pixels. In a window 200 wide, 50
    // pixels change nx by 0.5, and the factor 2 makes that a turn of 1.0. The old position must
    // still be in lastMouse here.
    camera.AddYaw((ny(lastMouse.Y()) - ny(point.Y())) * 2);
    camera.AddPitch((nx(point.X()) - nx(lastMouse.X())) * 2);
}

void DxClockWin::MouseButtonDown(const MouseEvent& event) {
    dragging = true;
    const Point point = event.GetPosPixel();
    // With the modifier held, left and right zoom and also turn by the way moved since the last
    // known position. The camera is changed directly, not through Zoom, so that one Refresh draws
    // both changes. Another button only stores the position.
    if (event.IsMod1()) {
        if (event.IsLeft())
            camera.Zoom(kNearer);
        else if (event.IsRight())
            camera.Zoom(kFarther);
        else {
            lastMouse = point;
            return;
        }
        TurnByDrag(point);
        lastMouse = point;
        Refresh();
        return;
    }
    // Stored before the menu opens, so the next drag is measured from this press. The parent may
    // be null, and then no menu is raised.
    lastMouse = point;
    if (event.IsRight() && parent)
        parent->RaiseMenu(MouseEvent(event.GetPClickWin(), point));
}

void DxClockWin::MouseButtonUp(const MouseEvent&) {
    dragging = false;
}

void DxClockWin::MouseMove(const MouseEvent& event) {
    const Point point = event.GetPosPixel();
    if (dragging) {
        // Turn first, store afterwards: with the order swapped the drag would have length zero.
        // The position is also kept while no button is down, which gives the next press its
        // starting point.
        TurnByDrag(point);
        lastMouse = point;
        Refresh();
    }
    lastMouse = point;
}

// ---- 3-D window ----

plat::gl::Result DxClockWin::InitDeviceObjects() {
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->SetDevice(GetDevice());
    model->SetDevice(GetDevice());
    model->InitDeviceObjects();
    // An incomplete model is reported but does not stop the start; the hook still returns 0.
    if (!model->IsComplete())
        ShowReport(D3FrameClock::kIncompleteText);
    const std::filesystem::path map = FindFileNoCase(dataRoot, "3d/Clock/Digital/environment.jpg");
    // The environment picture is optional: when it fails to load, the pointer is emptied and
    // Render passes null to the model.
    if (LoadTextureFile(GetDevice(), map, environmentMap) != 0)
        environmentMap.reset();
    return 0;
}

plat::gl::Result DxClockWin::RestoreDeviceObjects() {
    model->RestoreDeviceObjects();
    plat::gl::Device* target = GetDevice();
    DXRuntime* runtime = GetDXRuntime();
    if (!target || !runtime)
        return 0;
    runtime->SetDevice(target);
    plat::gl::Material white;
    white.diffuse = white.ambient = white.specular = white.emissive = {1, 1, 1, 1};
    target->SetMaterial(white);
    target->SetRenderState(plat::gl::kMultisampleAntialias, 0);
    runtime->SetColorOp(2, kOpDisable);
    runtime->SetAlphaOp(2, kOpDisable);
    target->SetRenderState(plat::gl::kZEnable, 1);
    target->SetRenderState(kStateLighting, 1);
    target->SetRenderState(kStateAmbient, 0xFF000000u | DXRuntime::MakeGrey(kAmbientGrey));
    target->SetRenderState(kStateShadeMode, kShadeGouraud);
    const auto& parameters = GetPresentParameters();
    // A back buffer of 800 by 600 gives 1.33; a height of 0 falls back to 1 to avoid dividing by
    // zero.
    const float aspect = parameters.backBufferHeight ? float(parameters.backBufferWidth) /
                                                           float(parameters.backBufferHeight)
                                                     : 1.0f;
    // The view is 45 degrees high, and only what lies between 1 and 1000 units from the camera is
    // drawn. The starting distance of 13 is well inside.
    const plat::gl::Matrix projection =
        dxmath::MatrixPerspectiveFovLH(float(std::numbers::pi / 4), aspect, 1, 1000);
    runtime->SetTransform(plat::gl::kWorld, plat::gl::Matrix::Identity());
    runtime->SetTransform(plat::gl::kView, camera.GetView());
    runtime->SetTransform(plat::gl::kProjection, projection);
    return 0;
}

plat::gl::Result DxClockWin::Render() {
    plat::gl::Device* target = GetDevice();
    DXRuntime* runtime = GetDXRuntime();
    if (!target || !runtime)
        return 0;
    target->Clear(kClearColour, 1.0f);
    // When the scene cannot begin, the frame is skipped without EndScene, which belongs only to a
    // scene that was begun.
    if (target->BeginScene() < 0)
        return 0;
    runtime->SetDevice(target);
    runtime->SetTransform(plat::gl::kView, camera.GetView());
    // The world transform is saved and put back, so whatever the model sets while drawing does not
    // carry over into later frames.
    plat::gl::Matrix saved;
    runtime->GetTransform(plat::gl::kWorld, saved);
    ClockRenderRecord record;
    record.environment = environmentMap.get();
    model->Render(record);
    runtime->SetTransform(plat::gl::kWorld, saved);
    target->EndScene();
    return 0;
}

plat::gl::Result DxClockWin::InvalidateDeviceObjects() {
    // Only the model gives something up here; the environment map stays until DeleteDeviceObjects.
    return model->InvalidateDeviceObjects();
}

plat::gl::Result DxClockWin::DeleteDeviceObjects() {
    model->DeleteDeviceObjects();
    environmentMap.reset();
    return 0;
}

plat::gl::Result DxClockWin::FinalCleanup() {
    // Resetting a pointer that is already empty does nothing, so this may follow
    // DeleteDeviceObjects.
    environmentMap.reset();
    return 0;
}

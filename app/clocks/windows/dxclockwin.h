#pragma once
// DxClockWin: the 3-D device window inside the 3D clock window. It owns the camera, the
// environment map and one clock model (the analogue or the digital clock), draws a frame when
// the clock changes, the window is resized or the mouse turns the camera, and hands the clock
// events and texts of its parent on to the model.
#include "app/game/d3clocks/d3frameclock.h"
#include "app/game/direct3d/dx3dwindow.h"
#include "app/game/direct3d/orbitcamera.h"
#include "framework/base/sstring.h"

#include <filesystem>
#include <memory>

class DirectXChessClockWindow;

class DxClockWin : public DX3DWindow {
public:
    // What construction reports when the data folder is missing or the device fails later.
    static constexpr const char* kNoDataFolderText = "The folder of the 3-D data is missing.";
    static constexpr const char* kInitFailedText = "The 3-D clock could not be prepared.";
    // The start panel's text for the analogue and the digital clock.
    static constexpr const char* kAnaloguePanelText = "Analogue clock";
    static constexpr const char* kDigitalPanelText = "Digital clock";
    // The zoom steps of the tool bar and the Ctrl presses.
    static constexpr double kNearer = 0.97;
    static constexpr double kFarther = 1.03;

    // The render window of the parent (null: no platform window, for tests) with the
    // analogue or the digital model.
    DxClockWin(DirectXChessClockWindow* parent, bool analogue);
    ~DxClockWin() override;

    // Makes the device, the model and its device objects from the data root (the folder
    // holding "3d"); false, with the reports shown, when the clock cannot be drawn.
    bool Start(const std::filesystem::path& dataRoot);

    // The parent's texts (the digital model shows them) and its clock events.
    void SetTexts(const SString& white, const SString& black);
    void SendEvent(const D3ClockEvent& event);
    // Sets the camera's view and draws the clock.
    void Refresh();
    // The camera distance times the factor, then a frame.
    void Zoom(double factor);

    OrbitCamera& GetCamera() { return camera; }
    D3FrameClock& GetModel() { return *model; }
    bool IsAnalogue() const { return analogue; }
    const SString& GetWhiteText() const { return whiteText; }
    const SString& GetBlackText() const { return blackText; }
    bool IsDragging() const { return dragging; }

    // ---- Window ----
    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;

    // ---- 3-D window ----
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result Render() override;
    plat::gl::Result InvalidateDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result FinalCleanup() override;

private:
    void ShowReport(const char* text);
    // Turns the camera by the drag from the last position to the point.
    void TurnByDrag(const Point& point);
    void SetView();

    DirectXChessClockWindow* parent;
    bool analogue;
    std::unique_ptr<D3FrameClock> model;
    OrbitCamera camera;
    std::unique_ptr<plat::gl::Texture> environmentMap;
    std::filesystem::path dataRoot;
    SString whiteText, blackText;
    bool dragging = false;
    Point lastMouse;
};

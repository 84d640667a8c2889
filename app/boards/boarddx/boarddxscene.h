#pragma once
// BoardDXScene: the device window of the accelerated board. It draws the 64 squares on the
// 3-D device seen through an orbit camera, the pieces as letters over their squares and the
// frame rate in the corner, and turns and zooms the camera with the mouse.
#include "app/chess/board.h"
#include "app/game/direct3d/dx3dwindow.h"
#include "app/game/direct3d/orbitcamera.h"
#include "app/game/direct3d/texturefont.h"

#include <memory>

class BoardDXScene : public DX3DWindow {
public:
    // The background behind the board.
    static constexpr std::uint32_t kBackground = 0xFF203040;
    static constexpr float kTurnPerPixel = 0.01f;
    // The squares' texture in the 3-D data folder: a dark and a light texel.
    static constexpr const char* kSquaresTexture = "boardsquares.png";

    // A child of the parent.
    explicit BoardDXScene(Window* parent);
    // A scene without a platform window (tests).
    BoardDXScene();
    ~BoardDXScene() override;

    // Makes the device for the window's size; false (with the errors shown) when it cannot.
    bool Start();
    void ShowBoard(const Board& board);
    void SetFlipped(bool on);
    bool IsFlipped() const { return flipped; }
    OrbitCamera& GetCamera() { return camera; }
    // The frames drawn so far.
    int GetFrameCount() const { return frames; }

    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result FrameMove() override;
    plat::gl::Result Render() override;
    plat::gl::Result InvalidateDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;

    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;

private:
    void DrawSquares();
    void DrawPieces();
    void DrawFrameRate();

    Board shown;
    bool flipped = false;
    OrbitCamera camera;
    // The texture of the squares: the run-time object's cached one or the scene's own.
    plat::gl::Texture* squares = nullptr;
    std::unique_ptr<plat::gl::Texture> ownSquares;
    std::unique_ptr<TextureFont> pieceFont;
    std::unique_ptr<TextureFont> statsFont;
    bool dragging = false;
    int lastX = 0;
    int lastY = 0;
    double frameRate = 0;
    int frames = 0;
};

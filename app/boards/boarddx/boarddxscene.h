#pragma once
// BoardDXScene: the device window of the accelerated board. It draws the 64 squares on the
// 3-D device seen through an orbit camera, the pieces as meshes standing on their squares with
// the shadows they cast (as letters when the meshes are missing), and the frame rate in the
// corner, and turns and zooms the camera with the mouse. The design's shadow mode chooses the
// shadows: 2 a shadow map from the light, 0 none, every other mode stencil shadow volumes (and
// so does mode 2 where the device cannot make the map). With physics on, the pieces of
// a position shown fall onto the board from above and come to rest where the world lets them.
#include "app/chess/board.h"
#include "app/game/d3physics/physicsbody.h"
#include "app/game/d3physics/physicsworld.h"
#include "app/game/d3scene/d3object.h"
#include "app/game/d3scene/renderparams.h"
#include "app/game/d3scene/shadowmapper.h"
#include "app/game/d3scene/shadowvolume.h"
#include "app/game/direct3d/dx3dwindow.h"
#include "app/game/direct3d/orbitcamera.h"
#include "app/game/direct3d/texturefont.h"

#include <array>
#include <memory>

class BoardDXScene : public DX3DWindow {
public:
    // The background behind the board.
    static constexpr std::uint32_t kBackground = 0xFF203040;
    static constexpr float kTurnPerPixel = 0.01f;
    // The squares' texture in the 3-D data folder: a dark and a light texel.
    static constexpr const char* kSquaresTexture = "boardsquares.png";
    // The light the shadows are cast from, as a direction towards it.
    static constexpr float kLight[3] = {0.4f, 1.0f, 0.3f};
    // How far from the board's centre the shadow map's light stands along kLight.
    static constexpr float kLightDistance = 14.0f;
    // How high above its square a piece starts to fall.
    static constexpr float kDropHeight = 1.5f;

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
    // Whether the pieces fall under the physics world (the design's "Physics" setting).
    void SetPhysics(bool on);
    // The design's shadow mode ("ShowShadow"); takes effect when the device is made.
    void SetShadowMode(std::int32_t mode) { shadowMode = mode; }
    // Whether the shadows come from the shadow map (mode 2 on a device that made it).
    bool UsesShadowMap() const;
    const RenderParams& GetRenderParams() const { return renderParams; }
    // Whether the piece meshes were loaded (else the pieces are letters).
    bool HasPieceMeshes() const { return piecesLoaded; }
    // Where the piece of the square stands: the foot's height above the board (0 without
    // physics) and its place in board units.
    std::array<float, 3> GetPiecePlace(int square) const;
    // Runs the physics world for the elapsed seconds; the frames call it with theirs.
    void StepPhysics(double seconds);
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
    bool LoadPieceMeshes();
    D3Object* PieceMesh(std::uint8_t code) const;
    // The world matrix of the piece of the square: its body's when it falls, else the square's.
    plat::gl::Matrix PieceMatrix(int square) const;
    // The pieces' meshes; with the shadow map's effect running each piece's world goes to it.
    void DrawPieceMeshes(ShadowMapper* mapper = nullptr);
    void DrawShadows();
    // The scene in two passes of the shadow map's effect: the pieces' depths from the light
    // into the map, then the board and pieces lit where the map shows the light reaches.
    void DrawShadowMapped();
    SceneLight ShadowLight() const;
    void DropPieces();
    void EndPhysics();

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
    // The meshes by piece kind (1 king ... 6 pawn, as the board codes them) and colour.
    std::array<std::array<std::unique_ptr<D3Object>, 2>, 7> pieceMeshes;
    bool piecesLoaded = false;
    ShadowVolume shadows;
    std::int32_t shadowMode = 1;
    // The render parameters with the shadow map, made with the device in shadow mode 2.
    RenderParams renderParams;
    std::unique_ptr<ShadowMapper> shadowMapper;
    bool physicsOn = false;
    std::unique_ptr<PhysicsWorld> physics;
    // A falling piece's body and its mesh's centre (the body is a box round the mesh).
    struct FallingPiece {
        std::unique_ptr<PhysicsBody> body;
        std::array<float, 3> centre{};
    };
    std::array<FallingPiece, 64> falling;
};

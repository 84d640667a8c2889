#pragma once
// EyeManager: the watching eye of a 3-D scene. It owns the eye's seven parts, the gold and glow
// effects they are drawn with, the green and red arrow pictures, the eye-view panel and the
// machinery of the eye's movements: played moves, a new game and the squares to look at become
// movement commands in the queue, whose worker turns each into a key-frame pose; every frame
// the current pose is eased out of the key frames and drawn. When nothing moves for a while
// the eye follows the engine's line, kept under its own lock.
#include "app/core/threads/critseclock.h"
#include "app/game/d3scene/gloweffect.h"
#include "app/game/direct3d/arrowmarker.h"
#include "app/game/direct3d/orbitcamera.h"
#include "app/game/eye/eye.h"
#include "app/game/eye/eyekeyframes.h"
#include "app/game/eye/eyepose.h"
#include "app/game/eye/eyequeue.h"
#include "app/game/eye/eyeviewpanel.h"
#include "framework/base/link.h"
#include "framework/window/timer.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class D3Scene;

class EyeManager : public LinkHdl {
public:
    using Vec3 = dxmath::Vector3f;

    static constexpr unsigned long kLookDelay = 1000;
    static constexpr unsigned long kIdleDelay = 5000;
    // The squares looked at first.
    static constexpr std::int32_t kFirstLookSquares[2] = {24, 26};
    // The most moves of the engine's line the eye follows.
    static constexpr std::size_t kLineMoves = 3;
    // The glow around the lens.
    static constexpr float kGlowThickness = 0.04025f;

    // The manager of the scene's eye, whose parts, pictures and textures are in the folder
    // ("3d/Eye"); the camera tells the side the eye stands on and the arrows' facing, the
    // square size places the squares. The worker starts at once and the look timer runs.
    EyeManager(D3Scene* scene, const OrbitCamera* camera, float squareSize,
               std::filesystem::path folder);
    // Stops the worker (the queue waits for it) before the key frames go.
    virtual ~EyeManager();
    EyeManager(const EyeManager&) = delete;
    EyeManager& operator=(const EyeManager&) = delete;

    // ---- Device life cycle ----
    // The device for the manager and the parts, then the cube texture, the arrows, the
    // panel's quad, both effects and the seven parts; 0, or kFail when the panel's quad
    // cannot be made ("Failed to create Control vertexbuffer" is reported).
    virtual plat::gl::Result InitDeviceObjects(plat::gl::Device* device);
    virtual plat::gl::Result DeleteDeviceObjects();
    virtual plat::gl::Result RestoreDeviceObjects();
    virtual plat::gl::Result InvalidateDeviceObjects();
    // The square the scene reports after its device operations; the eye does nothing with it.
    virtual void NotifySquare(std::int32_t) {}
    // New squares to look at (-1 none; others out of 0 to 63 count as none) restart the look
    // timer; the same squares change nothing. Answers a.
    virtual std::int32_t SetLookSquares(std::int32_t a, std::int32_t b);
    void SetDevice(plat::gl::Device* value);

    // ---- Each frame ----
    // Eases the current pose out of the key frames; true.
    bool FrameMove(double elapsedSeconds);
    // Whether the last FrameMove moved the eye (it had more than one key frame).
    bool IsMoving() const { return moving; }
    // Draws the current pose with the scene's matrices.
    void Render(const dxmath::Matrix& world, const dxmath::Matrix& view,
                const dxmath::Matrix& projection);
    // The eye-view panel over the picture.
    void DrawPanel();
    const dxmath::Matrix& GetLookMatrix() const { return current.lookMatrix; }
    EyeViewPanel& GetViewPanel() { return *viewPanel; }
    // The panel's buttons; true when one took the press.
    bool HandleMousePress(const Point& point);

    // ---- What the scene tells ----
    // A played move (from and to square): the eye holds its pose a second, then turns to the
    // move and shows its arrows. A move from or to -1 only ends the new game's quiet.
    void OnMoves(std::int32_t from, std::int32_t to);
    // The eye turns back to the board's middle and stays quiet until the next move.
    void OnNewGame();
    // The engine's evaluation in pawns and the from and to squares of its line's first moves
    // (pairs with a square out of 0 to 63 are left out), under the line's lock.
    void SetEngineLine(float value, const std::vector<std::int32_t>& squares);
    void SetIdleSuppressed(bool on) { idleSuppressed = on; }

    // ---- The timers' work ----
    long OnLookTimer(void*);
    long OnIdleTimer(void*);

    // The eye's point of the square: a quarter square towards -x and +z from its centre.
    Vec3 SquarePoint(std::int32_t square) const;

    // ---- Drawing a pose (EyePose::Compose with a manager) ----
    // The device's world transform of this frame (identity without a device).
    dxmath::Matrix GetDeviceWorld() const;
    void DrawPose(const EyePose& pose);

    const std::int32_t* GetLookSquares() const { return lookSquares.data(); }
    bool IsIdleSuppressed() const { return idleSuppressed; }
    float GetEvaluation() const { return evaluation; }
    std::vector<std::int32_t> GetEngineLine() const;
    const ArrowPicture& GetRedArrow() const { return *redArrow; }
    const ArrowPicture& GetGreenArrow() const { return *greenArrow; }
    const EyePose& GetCurrentPose() const { return current; }
    EyeKeyframes& GetKeyframes() { return *keyframes; }
    EyeQueue& GetQueue() { return *queue; }
    const Timer& GetLookTimer() const { return lookTimer; }
    const Timer& GetIdleTimer() const { return idleTimer; }
    Eye* GetPart(int part) const { return parts[std::size_t(part)].get(); }
    const std::filesystem::path& GetFolder() const { return folder; }

private:
    // Queues a movement with the camera's side of this moment.
    void QueueMove(const Vec3& from, const Vec3& to, double duration, bool arrows,
                   const Vec3& jitter);
    void LookAtSquares();
    static Vec3 NewJitter();
    void DrawGold(Eye& part, const dxmath::Matrix& world);
    void DrawLens(const dxmath::Matrix& world);
    void DrawArrowTrail(ArrowPicture& picture, const Vec3& origin, const Vec3& target,
                        const Vec3& cameraEye);

    std::array<std::unique_ptr<Eye>, EyePose::kPartCount> parts;
    D3Scene* scene;
    const OrbitCamera* camera;
    float squareSize;
    std::filesystem::path folder;
    plat::gl::Device* device = nullptr;
    std::unique_ptr<plat::gl::Texture> envTexture;
    std::unique_ptr<EyeViewPanel> viewPanel;
    EyePose current;
    std::array<std::int32_t, 2> lookSquares{kFirstLookSquares[0], kFirstLookSquares[1]};
    std::unique_ptr<EyeKeyframes> keyframes;
    std::unique_ptr<EyeQueue> queue;
    Timer lookTimer;
    Timer idleTimer;
    Vec3 pointA{}, pointB{};
    Vec3 lastFrom{}, lastTo{}, lastJitter{};
    std::unique_ptr<ArrowPicture> redArrow;
    std::unique_ptr<ArrowPicture> greenArrow;
    std::unique_ptr<GlowManager> glowEffect;
    std::unique_ptr<Goldmanager> goldEffect;
    std::unique_ptr<plat::gl::Texture> cubeTexture;
    bool idleSuppressed = false;
    bool moving = false;
    float evaluation = 0;
    std::vector<std::int32_t> engineLine;
    mutable CritSecLock lineLock;
    dxmath::Matrix renderWorld = dxmath::Matrix::Identity();
    dxmath::Matrix renderView = dxmath::Matrix::Identity();
    dxmath::Matrix renderProjection = dxmath::Matrix::Identity();
};

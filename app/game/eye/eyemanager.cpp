/*
 * Turns square numbers into board points and queues them as timed movement commands, whose poses
 * come back through the key frames. FrameMove fetches the current pose; Render stores the scene's
 * matrices and composes that pose, which calls back into DrawPose. A batch of commands opens by
 * repeating the last from, to and jitter, so these three must be brought up to date after it. The
 * look timer turns the eye to the chosen squares, and the idle timer walks through the engine's
 * line.
 */
#include "app/game/eye/eyemanager.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3scene/texturefile.h"
#include "app/game/direct3d/dxruntime.h"

#include <cmath>
#include <cstdlib>

namespace {

// The device values the eye's drawing sets.
constexpr std::uint32_t kEyeBlendOne = 2;
constexpr std::uint32_t kEyeBlendSrcAlpha = 5;
constexpr std::uint32_t kEyeArgTexture = 2;
constexpr std::uint32_t kEyeOpSelectArg1 = 2;
constexpr int kEyeStagePreset = 6;
// The gold program's colour, highlight and light, and the lens's size.
constexpr std::array<float, 4> kGoldColour{1.0f, 0.76f, 0.3f, 1.0f};
constexpr std::array<float, 4> kGoldSpecularPower{24, 0, 0, 0};
constexpr std::array<float, 4> kGoldLight{0.3f, -0.6f, 0.75f, 0};
constexpr float kLensScale = 2.0f;
constexpr int kLensPart = 6;
constexpr int kLidPart = 5;

bool EyeValidSquare(std::int32_t square) {
    return square >= 0 && square < 64;
}

void ReportEyeError(const char* text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text));
}

// Draws every subset of the mesh through the effect's passes, the subset's texture given to
// the effect's texture parameter first.
void DrawEffectSubsets(plat::gl::Device* device, plat::gl::Effect& effect, const CD3DMesh& mesh,
                       const char* textureParameter) {
    const SceneMesh* deviceMesh = mesh.GetDeviceMesh();
    if (!deviceMesh)
        return;
    std::uint32_t passes = 0;
    effect.Begin(passes);
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
        effect.BeginPass(pass);
        for (std::uint32_t subset = 0; subset < mesh.GetSubsetCount(); ++subset) {
            if (textureParameter)
                effect.SetTexture(textureParameter, mesh.GetTexture(subset));
            // A texture set inside an open pass reaches the device only with CommitChanges, so
            // this has to come before the subset is drawn.
            effect.CommitChanges();
            deviceMesh->DrawSubset(device, subset);
        }
        effect.EndPass();
    }
    effect.End();
}

} // namespace

// The queue is built on *keyframes. Members are initialised in the order of the class, not of this
// list, so keyframes must stay declared ahead of queue.
EyeManager::EyeManager(D3Scene* scene, const OrbitCamera* camera, float squareSize,
                       std::filesystem::path folder)
    : scene(scene), camera(camera), squareSize(squareSize), folder(std::move(folder)),
      viewPanel(std::make_unique<EyeViewPanel>()), keyframes(std::make_unique<EyeKeyframes>()),
      queue(std::make_unique<EyeQueue>(*keyframes)),
      redArrow(std::make_unique<ArrowPicture>(DirEntry())),
      greenArrow(std::make_unique<ArrowPicture>(DirEntry())),
      glowEffect(std::make_unique<GlowManager>()), goldEffect(std::make_unique<Goldmanager>()) {
    lookTimer.Start(Link(this, static_cast<Link::Function>(&EyeManager::OnLookTimer)), kLookDelay);
    // The idle timer only gets its handler and delay here; OnLookTimer and FrameMove start it.
    idleTimer.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&EyeManager::OnIdleTimer)));
    idleTimer.ChangeTimeout(kIdleDelay);
}

EyeManager::~EyeManager() {
    // The timers go first because their handlers push into the queue; the queue goes while the key
    // frames it refers to still exist.
    lookTimer.Stop();
    idleTimer.Stop();
    queue.reset();
}

// ---- Device life cycle ----

void EyeManager::SetDevice(plat::gl::Device* value) {
    device = value;
    for (auto& part : parts)
        if (part)
            part->SetDevice(value);
}

plat::gl::Result EyeManager::InitDeviceObjects(plat::gl::Device* value) {
    SetDevice(value);
    if (LoadTextureFile(device, FindFileNoCase(folder, "Cube.dds"), cubeTexture) < 0)
        cubeTexture.reset();
    // The arrow pictures are Targa files, which the program's texture files read.
    const std::pair<ArrowPicture*, const char*> pictures[] = {{redArrow.get(), "arrowred.tga"},
                                                              {greenArrow.get(), "ArrowGreen.tga"}};
    // A picture that cannot be loaded leaves its arrow without a new texture and the setup goes
    // on, as it does for the cube texture; only the panel's failure below ends it.
    for (const auto& [picture, name] : pictures) {
        picture->SetDevice(device);
        picture->CreateDeviceObjects();
        std::unique_ptr<plat::gl::Texture> texture;
        if (LoadTextureFile(device, FindFileNoCase(folder, name), texture) >= 0)
            picture->SetTexture(std::move(texture));
    }
    // A failure returns before the effects are loaded and the parts are made. On a first call the
    // parts then stay null, which is why the other methods test each part before using it.
    if (!viewPanel->InitDeviceObjects(device)) {
        ReportEyeError("Failed to create Control vertexbuffer");
        return plat::gl::kFail;
    }
    glowEffect->SetDevice(device);
    glowEffect->Load();
    goldEffect->SetDevice(device);
    goldEffect->Load();
    for (int i = 0; i < EyePose::kPartCount; ++i) {
        parts[std::size_t(i)] = std::make_unique<Eye>(scene, i, folder);
        parts[std::size_t(i)]->SetDevice(device);
        parts[std::size_t(i)]->InitDeviceObjects();
    }
    const std::filesystem::path environment = FindFileNoCase(folder, "EnvMapEye.jpg");
    if (std::filesystem::exists(environment) &&
        LoadTextureFile(device, environment, envTexture) < 0)
        envTexture.reset();
    return 0;
}

plat::gl::Result EyeManager::RestoreDeviceObjects() {
    viewPanel->RestoreDeviceObjects(device);
    glowEffect->FetchHandles();
    for (int i = 0; i < EyePose::kPartCount; ++i)
        if (Eye* part = GetPart(i)) {
            part->RestoreDeviceObjects();
            // Tangents let DrawPose choose the gold effect for a part. The lens is left out
            // because DrawLens draws it with the glow effect.
            if (i != kLensPart)
                part->PrepareTangents();
        }
    return 0;
}

plat::gl::Result EyeManager::InvalidateDeviceObjects() {
    glowEffect->OnLostDevice();
    goldEffect->OnLostDevice();
    viewPanel->InvalidateDeviceObjects();
    for (auto& part : parts)
        if (part)
            part->InvalidateDeviceObjects();
    return 0;
}

// Only the device objects go: the Eye objects stay in the array, and GetPart still answers them
// until InitDeviceObjects puts new ones in their place.
plat::gl::Result EyeManager::DeleteDeviceObjects() {
    viewPanel->DeleteDeviceObjects();
    cubeTexture.reset();
    redArrow->DeleteDeviceObjects();
    greenArrow->DeleteDeviceObjects();
    glowEffect->Release();
    goldEffect->Release();
    for (auto& part : parts)
        if (part) {
            part->InvalidateDeviceObjects();
            part->DeleteDeviceObjects();
        }
    envTexture.reset();
    return 0;
}

// ---- What the scene tells ----

std::int32_t EyeManager::SetLookSquares(std::int32_t a, std::int32_t b) {
    // Squares are normalised before the comparison: 70 and 12 become -1 and 12, so a later call
    // with 99 and 12 counts as unchanged and leaves the timer alone.
    const std::array<std::int32_t, 2> squares{EyeValidSquare(a) ? a : -1,
                                              EyeValidSquare(b) ? b : -1};
    if (squares != lookSquares) {
        lookSquares = squares;
        lookTimer.Start(kLookDelay);
    }
    return a;
}

EyeManager::Vec3 EyeManager::SquarePoint(std::int32_t square) const {
    // The board's middle is the origin, x follows square / 8 and z follows square % 8. With a
    // square size of 4, square 26 has file 3 and rank 2, so x = -4 + 2 - 1 = -3 and z = -8 + 2 + 1
    // = -5.
    const float s = squareSize;
    const float file = float(square / 8), rank = float(square % 8);
    return {s * (file - 4) + s / 2 - s / 4, 0, s * (rank - 4) + s / 2 + s / 4};
}

EyeManager::Vec3 EyeManager::NewJitter() {
    // The offsets come in steps of a tenth: x from -2 to 1.9, y from -1.5 to 1.4 and z from -1 to
    // 0.9.
    const float x = float(std::rand() % 40) * 0.1f - 2;
    const float y = float(std::rand() % 30) * 0.1f - 1.5f;
    const float z = float(std::rand() % 20) * 0.1f - 1;
    return {x, y, z};
}

void EyeManager::QueueMove(const Vec3& from, const Vec3& to, double duration, bool arrows,
                           const Vec3& jitter) {
    // Without a camera the side is taken as true, the same as in a reset pose.
    const bool side = camera ? camera->IsEyeZNegative() : true;
    queue->Push(EyeCommand(from, to, duration, side ? 1 : 0, arrows ? 1 : 0, jitter));
}

void EyeManager::OnMoves(std::int32_t from, std::int32_t to) {
    idleSuppressed = false;
    if (!EyeValidSquare(from) || !EyeValidSquare(to))
        return;
    pointA = SquarePoint(from);
    pointB = SquarePoint(to);
    const Vec3 jitter = NewJitter();
    // The first command repeats the last pose, so the eye holds still before it turns. The second
    // turns to the move, and the third has the same aim but carries the arrows. Interpolate keeps
    // the older pose's flags, so the arrows do not show during the turn, only once the third key
    // frame is reached. As the batch ends there, they stay until further commands move the eye on.
    QueueMove(lastFrom, lastTo, 1.0, false, lastJitter);
    QueueMove(pointA, pointB, 2.0, false, jitter);
    QueueMove(pointA, pointB, 0.1, true, jitter);
    lastFrom = pointA;
    lastTo = pointB;
    lastJitter = jitter;
}

void EyeManager::OnNewGame() {
    idleSuppressed = true;
    pointA = pointB = Vec3{};
    QueueMove(lastFrom, lastTo, 0.5, false, lastJitter);
    const Vec3 jitter = NewJitter();
    // Equal from and to points at the origin aim the eye at the middle of the board, without
    // arrows.
    QueueMove({}, {}, 2.0, false, jitter);
    lastFrom = lastTo = Vec3{};
    lastJitter = jitter;
}

void EyeManager::SetEngineLine(float value, const std::vector<std::int32_t>& squares) {
    evaluation = value;
    const CritSecGuard guard(lineLock);
    engineLine.clear();
    // The limit counts squares, so three moves are six entries. Pairs are stored whole or not at
    // all, an odd square at the end is ignored, and a rejected pair does not use up the limit: 12,
    // 28, -1, 5, 52, 36 is stored as 12, 28, 52, 36.
    for (std::size_t i = 0; i + 1 < squares.size() && engineLine.size() < 2 * kLineMoves; i += 2)
        if (EyeValidSquare(squares[i]) && EyeValidSquare(squares[i + 1])) {
            engineLine.push_back(squares[i]);
            engineLine.push_back(squares[i + 1]);
        }
}

std::vector<std::int32_t> EyeManager::GetEngineLine() const {
    const CritSecGuard guard(lineLock);
    return engineLine;
}

// ---- The timers' work ----

long EyeManager::OnLookTimer(void*) {
    // Stopped so that one change of squares gives one look; the idle wait is counted from here.
    lookTimer.Stop();
    idleTimer.Start();
    LookAtSquares();
    return 0;
}

void EyeManager::LookAtSquares() {
    // A missing first square keeps the earlier pointA, while a missing second one falls back to
    // pointA. With -1 and 12 the eye looks from the old point to square 12; with two missing
    // squares both points are the old pointA.
    if (lookSquares[0] != -1)
        pointA = SquarePoint(lookSquares[0]);
    pointB = lookSquares[1] != -1 ? SquarePoint(lookSquares[1]) : pointA;
    QueueMove(lastFrom, lastTo, 0.2, false, lastJitter);
    const Vec3 jitter = NewJitter();
    if (lookSquares[0] == -1 && lookSquares[1] == -1) {
        QueueMove(pointA, pointB, 1.0, false, jitter);
        QueueMove(pointA, pointB, 0.1, false, jitter);
    } else {
        QueueMove(pointA, pointB, 2.0, false, jitter);
        QueueMove(pointA, pointB, 0.1, true, jitter);
        // The arrow pose is the older key frame while it is eased towards this identical pose
        // without arrows. The arrows therefore show for these 2.0 and vanish when the arrow pose
        // is dropped.
        QueueMove(pointA, pointB, 2.0, false, jitter);
    }
    lastFrom = pointA;
    lastTo = pointB;
    lastJitter = jitter;
}

long EyeManager::OnIdleTimer(void*) {
    idleTimer.Stop();
    if (idleSuppressed)
        return 0;
    const CritSecGuard guard(lineLock);
    if (engineLine.size() > 1) {
        for (std::size_t i = 0; i + 1 < engineLine.size(); i += 2) {
            // Written directly, not through SetLookSquares, so the look timer is not restarted.
            // Later calls of SetLookSquares are compared with the last move of the line. The
            // line's lock is held throughout, so the line cannot change while it is walked.
            lookSquares = {engineLine[i], engineLine[i + 1]};
            LookAtSquares();
        }
        QueueMove(lastFrom, lastTo, 0.5, false, lastJitter);
    }
    return 0;
}

// ---- Each frame ----

bool EyeManager::FrameMove(double elapsedSeconds) {
    if (camera) {
        redArrow->SetView(*camera);
        greenArrow->SetView(*camera);
    }
    // Counted before Advance, which may drop a key frame. Starting the idle timer in each moving
    // frame keeps putting its timeout off until the eye stands still.
    moving = keyframes->GetCount() > 1;
    if (moving)
        idleTimer.Start();
    keyframes->Advance(elapsedSeconds, current);
    // Advance overwrites the whole pose, so the camera's eye and the closed-over lid angle have to
    // be set after it. Composing without a manager then rebuilds the matrices for that lid without
    // drawing.
    if (camera) {
        const D3Vector eye = camera->GetEye();
        current.cameraEye = {float(eye.x), float(eye.y), float(eye.z)};
    }
    current.lid = 0;
    current.Compose(nullptr);
    return true;
}

void EyeManager::Render(const dxmath::Matrix& world, const dxmath::Matrix& view,
                        const dxmath::Matrix& projection) {
    // Stored before Compose, which reads the world matrix back through GetDeviceWorld and then
    // reaches drawing code that uses the view and projection.
    renderWorld = world;
    renderView = view;
    renderProjection = projection;
    if (device)
        current.Compose(this);
}

void EyeManager::DrawPanel() {
    viewPanel->DrawPanel(device);
}

bool EyeManager::HandleMousePress(const Point& point) {
    return viewPanel->HandleMousePress(point);
}

// ---- Drawing a pose ----

dxmath::Matrix EyeManager::GetDeviceWorld() const {
    return renderWorld;
}

void EyeManager::DrawPose(const EyePose& pose) {
    DXRuntime* runtime = GetDXRuntime();
    if (!device || !runtime)
        return;
    // Parts 0 to 4 are drawn gold when they have tangents and the effect is loaded, otherwise by
    // their own Render. The lid follows plainly, then the arrows, and the lens comes last.
    for (int i = 0; i < kLidPart; ++i)
        if (Eye* part = GetPart(i)) {
            if (part->HasTangents() && goldEffect->GetEffect())
                DrawGold(*part, pose.GetPartMatrix(i));
            else
                part->Render(pose.GetPartMatrix(i));
        }
    runtime->SetTextureStageMode(kEyeStagePreset);
    runtime->SetTexture(1, nullptr);
    if (Eye* lid = GetPart(kLidPart))
        lid->Render(pose.GetPartMatrix(kLidPart));
    runtime->SetTextureStageMode(kEyeStagePreset);
    device->SetRenderState(plat::gl::kMultisampleAntialias, 1);
    if (pose.flags & EyePose::kDrawArrows) {
        runtime->SetAlphaBlend(false, 0, 0);
        DrawArrowTrail(*greenArrow, pose.greenOrigin, pose.greenTarget, pose.cameraEye);
        DrawArrowTrail(*redArrow, pose.redOrigin, pose.redTarget, pose.cameraEye);
    }
    dxmath::Matrix lensWorld = renderWorld;
    // This matrix is applied before the look matrix, which already holds the lens's place. Its
    // translation is cleared so that the place is not shifted; with an identity world the lens
    // simply doubles in size about its own origin.
    lensWorld.m[3][0] = lensWorld.m[3][1] = lensWorld.m[3][2] = 0;
    lensWorld.m[0][0] = lensWorld.m[1][1] = lensWorld.m[2][2] = kLensScale;
    DrawLens(lensWorld * pose.lookMatrix);
}

// The gold program has no fixed-function fallback of its own: its colour, highlight and light
// are set with the matrices, and each subset's texture tints it.
void EyeManager::DrawGold(Eye& part, const dxmath::Matrix& world) {
    // DrawPose has checked that the effect exists before it comes here.
    plat::gl::Effect& effect = *goldEffect->GetEffect();
    // Through the state cache, which must know the format the device draws with.
    GetDXRuntime()->SetFVF(0);
    effect.SetMatrix("WorldViewMatrix", world * renderView);
    effect.SetMatrix("ProjectionMatrix", renderProjection);
    effect.SetVector("GoldColor", kGoldColour.data());
    effect.SetVector("SpecularPower", kGoldSpecularPower.data());
    effect.SetVector("LightDirection", kGoldLight.data());
    DrawEffectSubsets(device, effect, *part.GetMesh(), "GoldTexture");
}

void EyeManager::DrawLens(const dxmath::Matrix& world) {
    Eye* lens = GetPart(kLensPart);
    plat::gl::Effect* effect = glowEffect->GetEffect();
    // The lens has no other way of being drawn: without its mesh or the glow effect it is left out
    // of the picture.
    if (!lens || !lens->GetMesh() || !effect)
        return;
    const float e = evaluation;
    // Red takes the size of a negative evaluation and green that of a positive one. An evaluation
    // of 0 gives pure blue, 0.5 gives green 0.5 and blue 0.5, and -0.5 gives red 0.5 and blue 0.5.
    const float r = e < 0 ? std::fabs(e) : 0, g = e > 0 ? e : 0, b = e < 1 ? 1 - std::fabs(e) : 0;
    const float colour[4] = {r, g, b, 0.7f};
    const float ambient[4] = {r / 2, g / 2, b / 2, 0};
    const float thickness[4] = {kGlowThickness, 0, 0, 0};
    effect->SetTechnique(GlowManager::kGlowTechnique);
    effect->SetMatrix("WorldView", world * renderView);
    effect->SetMatrix("Projection", renderProjection);
    effect->SetVector("GlowColor", colour);
    effect->SetVector("GlowAmbient", ambient);
    effect->SetVector("GlowThickness", thickness);
    effect->SetTexture("Tex0", lens->GetMesh()->GetTexture(0));
    // With no parameter name given, the texture of subset 0 set above serves all the subsets.
    DrawEffectSubsets(device, *effect, *lens->GetMesh(), nullptr);
}

void EyeManager::DrawArrowTrail(ArrowPicture& picture, const Vec3& origin, const Vec3& target,
                                const Vec3& cameraEye) {
    DXRuntime* runtime = GetDXRuntime();
    runtime->SetTextureStageMode(kEyeStagePreset);
    // Source alpha with a destination factor of one adds each sprite to what is already drawn. The
    // stage settings below take colour and alpha from the texture alone.
    runtime->SetAlphaBlend(true, kEyeBlendSrcAlpha, kEyeBlendOne);
    runtime->SetColorArg1(0, kEyeArgTexture);
    runtime->SetColorOp(0, kEyeOpSelectArg1);
    runtime->SetAlphaArg1(0, kEyeArgTexture);
    runtime->SetAlphaOp(0, kEyeOpSelectArg1);
    for (const Vec3& point : ArrowTrailPoints(origin, target, cameraEye))
        picture.Render(point.x, point.y, point.z);
    // Blending is switched off again so that it does not carry over into what is drawn next.
    runtime->SetAlphaBlend(false, 0, 0);
}

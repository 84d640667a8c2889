/*
 * Draws a chess position as a flat 3-D board with letters for pieces, seen through a camera the
 * mouse turns and zooms. Start opens the device and sets ready, without which Render leaves out
 * the board and the letters. Setters and mouse handlers change the stored position or the camera
 * and call Invalidate, and the next Render draws from that state. Textures and fonts live in the
 * device callbacks, made in InitDeviceObjects and dropped in DeleteDeviceObjects.
 */
#include "app/boards/boarddx/boarddxscene.h"

#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/hirestimer.h"

#include <cmath>
#include <cstdio>

namespace {

// A quarter of pi, which is 45 degrees in radians.
constexpr float kFieldOfView = 0.785398f;
constexpr double kStartPitch = 0.95;
constexpr double kStartDistance = 11.5;
constexpr std::uint32_t kLightSquare = 0xFFE8D8B0;
constexpr std::uint32_t kDarkSquare = 0xFF8A6440;
constexpr std::uint32_t kWhitePiece = 0xFFFFFFF0;
constexpr std::uint32_t kBlackPiece = 0xFF101010;
constexpr std::uint32_t kStatsColour = 0xFFFFFF60;

// The letter of a piece code: upper case for White, lower case for Black.
char PieceLetter(std::uint8_t code) {
    // Indexed by piece kind from 1 to 6; the blank fills index 0. A black knight takes 'N', which
    // becomes 'N' - 'A' + 'a' = 'n'. Other kinds give 0, which DrawPieces reads as an empty
    // square.
    static const char letters[] = " KQNBRP";
    const int kind = Piece::KindOf(code);
    if (kind < 1 || kind > 6)
        return 0;
    const char letter = letters[kind];
    return Piece::ColourOf(code) ? char(letter - 'A' + 'a') : letter;
}

} // namespace

BoardDXScene::BoardDXScene(Window* parent) : DX3DWindow(parent) {
    camera.SetDistance(kStartDistance);
    camera.SetPitch(kStartPitch);
}

BoardDXScene::BoardDXScene() {
    camera.SetDistance(kStartDistance);
    camera.SetPitch(kStartPitch);
}

BoardDXScene::~BoardDXScene() {
    // Called here because the fonts and textures are members, already destroyed by the time a base
    // destructor runs.
    DestroyDevice();
}

bool BoardDXScene::Start() {

    // Without the device library the run-time object has told the user already.
    if (CreateInitializerWindow(nullptr, std::uintptr_t(GetHWND())) != 0 || !direct3D)
        return false;
    if (EnumerateAndChoose() < 0)
        return false;
    if (InitDevice() < 0)
        return false;
    HiResTimer::GetGlobalTimer().Start();
    // This reading is thrown away, so the first FrameMove does not count the set-up as frame time.
    HiResTimer::GetGlobalTimer().GetElapsedTime();
    ready = true;
    return true;
}

void BoardDXScene::ShowBoard(const Board& board) {
    shown = board;
    Invalidate();
}

void BoardDXScene::SetFlipped(bool on) {
    // The half turn is added on a change only, so repeating the same value does not spin the
    // board. It adds to the angle the user has dragged to, which is kept.
    if (on != flipped)
        camera.AddYaw(M_PI);
    flipped = on;
    Invalidate();
}

plat::gl::Result BoardDXScene::InitDeviceObjects() {
    plat::gl::Device* target = GetDevice();
    // The squares' texture of the 3-D data folder, else the two colours of its own.
    DXRuntime* runtime = GetDXRuntime();
    if (runtime) {
        runtime->SetDevice(target);
        runtime->LoadTextureCached(SString(kSquaresTexture), squares);
    }
    if (!squares) {
        // Texel 0 is dark and texel 1 light; their centres at 0.25 and 0.75 are the u values
        // DrawSquares uses.
        const std::uint32_t colours[2] = {kDarkSquare, kLightSquare};
        if (const plat::gl::Result result =
                target->CreateTexture(2, 1, plat::gl::kA8R8G8B8, colours, ownSquares);
            result < 0)
            return result;
        // squares is a plain pointer used for drawing; the fallback texture belongs to ownSquares.
        squares = ownSquares.get();
    }
    pieceFont = std::make_unique<TextureFont>(SString("DejaVu Sans"), 20, TextureFont::kBold);
    statsFont = std::make_unique<TextureFont>(SString("DejaVu Sans"), 10, 0);
    if (const plat::gl::Result result = pieceFont->InitDeviceObjects(target); result < 0)
        return result;
    return statsFont->InitDeviceObjects(target);
}

plat::gl::Result BoardDXScene::RestoreDeviceObjects() {
    pieceFont->RestoreDeviceObjects();
    statsFont->RestoreDeviceObjects();
    // The sizes are raised to at least 1, so an empty back buffer cannot cause a division by zero.
    // 640 x 480 gives a ratio of 1.33.
    camera.SetProjection(
        kFieldOfView, float(std::max(backBufferWidth, 1u)) / float(std::max(backBufferHeight, 1u)),
        0.5f, 200.0f);
    return 0;
}

plat::gl::Result BoardDXScene::InvalidateDeviceObjects() {
    // The fonts are missing before InitDeviceObjects, after DeleteDeviceObjects and when creating
    // the fallback texture fails.
    if (pieceFont)
        pieceFont->InvalidateDeviceObjects();
    if (statsFont)
        statsFont->InvalidateDeviceObjects();
    return 0;
}

plat::gl::Result BoardDXScene::DeleteDeviceObjects() {
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->ReleaseTextureCache();
    pieceFont.reset();
    statsFont.reset();
    // Must be cleared along with the cache: a stale pointer would make the next InitDeviceObjects
    // skip the fallback.
    squares = nullptr;
    ownSquares.reset();
    return 0;
}

plat::gl::Result BoardDXScene::FrameMove() {
    const double seconds = HiResTimer::GetGlobalTimer().GetElapsedTime();
    // A running average that starts from the first reading. At 50 fps a single frame of 0.1 s
    // gives 0.9 * 50 + 0.1 / 0.1 = 46. A zero interval is skipped, as it cannot be divided by.
    if (seconds > 0)
        frameRate = frameRate == 0 ? 1 / seconds : 0.9 * frameRate + 0.1 / seconds;
    return 0;
}

plat::gl::Result BoardDXScene::Render() {
    plat::gl::Device* target = GetDevice();
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime)
        return plat::gl::kFail;
    runtime->SetDevice(target);
    runtime->SyncStateCache();
    target->Clear(kBackground, 1);
    target->BeginScene();
    if (ready) {
        DrawSquares();
        DrawPieces();
    }
    // Drawn last, so the figures lie over the board, and drawn even while ready is false.
    DrawFrameRate();
    target->EndScene();
    ++frames;
    return 0;
}

void BoardDXScene::DrawSquares() {
    DXRuntime& runtime = *GetDXRuntime();
    runtime.SetTransform(plat::gl::kWorld, plat::gl::Matrix::Identity());
    runtime.SetTransform(plat::gl::kView, camera.GetView());
    runtime.SetTransform(plat::gl::kProjection, camera.GetProjection());
    runtime.SetAlphaBlend(false, 5, 6);
    runtime.SetZEnable(1);
    runtime.SetZWriteEnable(true);
    runtime.SetTextureStageMode(6);
    runtime.SetTexture(0, squares);
    std::vector<plat::gl::SceneVertex> vertices;
    for (int square = 0; square < 64; ++square) {
        // Shifting by 4 centres the board on the origin: file 0 covers x from -4 to -3, file 7
        // from 3 to 4.
        const float x = float(FileOfSquare(square)) - 4;
        const float z = float(RankOfSquare(square)) - 4;
        // The dark texel's centre for a1's colour, the light one's for the others.
        const float u = (FileOfSquare(square) + RankOfSquare(square)) % 2 == 0 ? 0.25f : 0.75f;
        // All corners of a square share one u and v, so it gets a single flat colour instead of a
        // blend. The normal points straight up.
        const auto corner = [u](float cx, float cz) {
            plat::gl::SceneVertex vertex;
            vertex.x = cx;
            vertex.z = cz;
            vertex.ny = 1;
            vertex.u = u;
            vertex.v = 0.5f;
            return vertex;
        };
        // Two triangles share the diagonal from (x, z + 1) to (x + 1, z), six vertices a square
        // and 384 for the board.
        vertices.insert(vertices.end(), {corner(x, z), corner(x, z + 1), corner(x + 1, z),
                                         corner(x + 1, z), corner(x, z + 1), corner(x + 1, z + 1)});
    }
    GetDevice()->DrawSceneTriangles(vertices.data(), std::uint32_t(vertices.size()));
}

// The letters are flat screen text, so each square's centre is projected by hand with the camera
// that DrawSquares uses.
void BoardDXScene::DrawPieces() {
    const plat::gl::Matrix viewProjection = camera.GetView() * camera.GetProjection();
    for (int square = 0; square < 64; ++square) {
        const char letter = PieceLetter(shown.squares[square]);
        if (!letter)
            continue;
        // The square's centre on the screen.
        const float x = float(FileOfSquare(square)) - 3.5f;
        const float z = float(RankOfSquare(square)) - 3.5f;
        float clip[4];
        // The point (x, 0.3, z, 1) as a row vector times the matrix; 0.3 lifts the letter a little
        // above the board.
        for (int c = 0; c < 4; ++c)
            clip[c] = x * viewProjection.m[0][c] + 0.3f * viewProjection.m[1][c] +
                      z * viewProjection.m[2][c] + viewProjection.m[3][c];
        // Such a point is not in front of the eye, and dividing by its w would mirror it or fail.
        if (clip[3] <= 0)
            continue;
        // Maps -1..1 to pixels: 0.5 at a width of 640 gives 1.5 / 2 * 640 = 480. The y line is
        // turned over because screen rows count downwards.
        const float screenX = (clip[0] / clip[3] + 1) / 2 * float(backBufferWidth);
        const float screenY = (1 - clip[1] / clip[3]) / 2 * float(backBufferHeight);
        const char text[2] = {letter, 0};
        TextureFont::Size size;
        pieceFont->GetTextExtent(text, &size);
        pieceFont->DrawText(screenX - float(size.width) / 2, screenY - float(size.height) / 2,
                            Piece::ColourOf(shown.squares[square]) ? kBlackPiece : kWhitePiece,
                            text);
    }
}

void BoardDXScene::DrawFrameRate() {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f fps", frameRate);
    statsFont->DrawText(4, 4, kStatsColour, text);
    statsFont->DrawText(4, 20, kStatsColour, deviceStats.GetStr());
}

void BoardDXScene::Resize() {
    // Goes first, so the ratio below uses the back buffer size as it stands after the resize.
    OnResize();
    camera.SetProjection(
        kFieldOfView, float(std::max(backBufferWidth, 1u)) / float(std::max(backBufferHeight, 1u)),
        0.5f, 200.0f);
    Invalidate();
}

void BoardDXScene::MouseButtonDown(const MouseEvent& event) {
    dragging = true;
    lastX = event.GetPosPixel().X();
    lastY = event.GetPosPixel().Y();
    // Keeps moves and the release coming here when the pointer leaves the window, so a drag ends
    // properly.
    CaptureMouse();
}

void BoardDXScene::MouseButtonUp(const MouseEvent&) {
    dragging = false;
    ReleaseMouse();
}

void BoardDXScene::MouseMove(const MouseEvent& event) {
    if (!dragging)
        return;
    const int x = event.GetPosPixel().X();
    const int y = event.GetPosPixel().Y();
    camera.AddYaw(double(x - lastX) * kTurnPerPixel);
    camera.AddPitch(double(y - lastY) * kTurnPerPixel);
    // Each move turns by the distance since the last event. Without this update, earlier distances
    // would be added again.
    lastX = x;
    lastY = y;
    Invalidate();
}

bool BoardDXScene::MouseWheel(const MouseEvent& event) {
    // The sign alone counts, not the size of the wheel step; a delta of zero takes the 1.1 branch.
    camera.Zoom(event.GetWheelDelta() > 0 ? 0.9 : 1.1);
    Invalidate();
    return true;
}

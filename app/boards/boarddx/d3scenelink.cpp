#include "app/boards/boarddx/d3scenelink.h"

#include "app/boards/boarddx/boarddxwin.h"
#include "app/boards/boarddx/boardwindow3d.h"
#include "platform/window/window.h"

D3SceneLink::D3SceneLink() {
    marks.Clear();
}

D3SceneLink::~D3SceneLink() = default;

// The repaint comes with the window's next paint: the scene asks for it also from inside the
// device's life cycle, where no frame may be drawn. The picture covers the whole window, so
// the background is not erased first: a moving eye asks for a repaint from inside the frame a
// paint draws, and an erase marked there left the screen showing the window's blank white.
void BoardDXWinSceneLink::Repaint() {
    plat::InvalidateRect(window->GetHWND(), nullptr, 0);
}

void BoardDXWinSceneLink::PaintNow() {
    // A window on the screen paints at once; one without draws its picture.
    if (!window->GetHWND()) {
        window->DrawFrame();
        return;
    }
    window->Invalidate();
    plat::ShowWindowNow(window->GetHWND());
}

void BoardDXWinSceneLink::SetMoveSoundPosition(float x, float y, float z) {
    window->moveSoundPosition = {x, y, z};
}

void BoardDXWinSceneLink::SetMoveSoundDirection(float x, float y, float z) {
    window->moveSoundDirection = {x, y, z};
}

bool BoardDXWinSceneLink::IsPieceLifted() const {
    return window->GetHost() && window->GetHost()->IsPieceLifted();
}

const std::uint8_t* BoardDXWinSceneLink::GetPositionBytes() const {
    return window->GetShown().squares;
}

std::uintptr_t BoardDXWinSceneLink::GetWindowHandle() const {
    return std::uintptr_t(window->GetHWND());
}

Size BoardDXWinSceneLink::GetWindowSize() const {
    return window->GetOutputSizePixel();
}

SurfaceDescription BoardDXWinSceneLink::GetBackBufferDesc() const {
    const plat::gl::PresentParameters& present = window->GetPresentParameters();
    SurfaceDescription description;
    description.format = present.backBufferFormat;
    description.multiSampleType = present.multiSampleType;
    description.multiSampleQuality = present.multiSampleQuality;
    description.width = present.backBufferWidth;
    description.height = present.backBufferHeight;
    return description;
}

plat::gl::Result BoardDXWinSceneLink::CheckTextureFormat(std::uint32_t format) const {
    return window->CheckTextureFormat(format);
}

plat::gl::PresentParameters BoardDXWinSceneLink::GetPresentParameters() const {
    return window->GetPresentParameters();
}

bool BoardDXWinSceneLink::IsBoardTurned() const {
    return window->boardTurned;
}

void BoardDXWinSceneLink::SetPointer(unsigned id) {
    window->ChangePointer(id, true);
}

SquareMap BoardDXWinSceneLink::GetSquareMarks() const {
    return window->GetHost() ? window->GetHost()->marks.squares : marks;
}

bool BoardDXWinSceneLink::IsWindowed() const {
    return window->windowed;
}

void BoardDXWinSceneLink::SetBackgroundColour(std::uint32_t colorref) {
    window->SetBackgroundColour(colorref);
}

void BoardDXWinSceneLink::ApplyGamma() {
    window->ApplyGammaRamp();
}

ShadowTechnique* BoardDXWinSceneLink::GetShadowTechnique() const {
    return window->GetRenderParams().shadowMap;
}

DepthOfFieldEffect* BoardDXWinSceneLink::GetDepthOfField() const {
    return window->GetDepthOfField();
}

bool BoardDXWinSceneLink::PlaySoundAt(std::int32_t sound, float x, float y, float z) {
    BoardWindow3D* host = window->GetHost();
    return host && host->PlaySoundAt(sound, x, y, z);
}

plat::gl::Result BoardDXWinSceneLink::Render() {
    return window->Render();
}

BoardParams* BoardDXWinSceneLink::GetBoardParams() {
    return window->GetHost() ? window->GetHost()->GetBoardSettings() : &boardParams;
}

void BoardDXWinSceneLink::SetBoardTurned(bool on) {
    window->boardTurned = on;
}

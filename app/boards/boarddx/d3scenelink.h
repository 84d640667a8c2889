#pragma once
// The scene's link to its window. The scene never calls its window: every question it has of
// it (size, back buffer, position shown, board settings) and every request (repaint, gamma,
// background colour, sounds) goes through one link. D3SceneLink is the stand-alone link with
// default data of its own, so that a scene can exist without a window (its size is 0 by 0: a
// scene that divides by it must not be driven by it); BoardDXWinSceneLink is the device
// window's, each operation one read or call of that window or, through it, its host.
#include "app/chess/board.h"
#include "app/core/data/boardmarks.h"
#include "app/looks/boardsettings/boardparams.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"
#include "platform/gl/graphicsdevice.h"

#include <cstdint>

class BoardDXWin;
class DepthOfFieldEffect;
class ShadowMapper;
using ShadowTechnique = ShadowMapper;

// The back buffer as the scene asks for it.
struct SurfaceDescription {
    std::uint32_t format = 0;
    std::uint32_t type = 0;
    std::uint32_t usage = 0;
    std::uint32_t pool = 0;
    std::uint32_t multiSampleType = 0;
    std::uint32_t multiSampleQuality = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

class D3SceneLink {
public:
    // Default board settings, no marks, an empty position.
    D3SceneLink();
    virtual ~D3SceneLink();
    D3SceneLink(const D3SceneLink&) = delete;
    D3SceneLink& operator=(const D3SceneLink&) = delete;

    virtual void Repaint() {}
    // Draws and shows a frame at once (a glide's step, which no event waits for).
    virtual void PaintNow() {}
    virtual void SetMoveSoundPosition(float, float, float) {}
    virtual void SetMoveSoundDirection(float, float, float) {}
    virtual bool IsPieceLifted() const { return false; }
    // One piece code per square of the position shown.
    virtual const std::uint8_t* GetPositionBytes() const { return position.squares; }
    virtual std::uintptr_t GetWindowHandle() const { return 0; }
    virtual Size GetWindowSize() const { return Size(0, 0); }
    virtual SurfaceDescription GetBackBufferDesc() const { return backBuffer; }
    // Whether the window's device makes textures of the format (the bump-map formats);
    // without a window none.
    virtual plat::gl::Result CheckTextureFormat(std::uint32_t) const {
        return plat::gl::kNotAvailable;
    }
    virtual plat::gl::PresentParameters GetPresentParameters() const { return presentation; }
    virtual bool IsBoardTurned() const { return false; }
    // A system pointer (32644 size-all, 32512 arrow).
    virtual void SetPointer(unsigned) {}
    // A copy of the marks.
    virtual SquareMap GetSquareMarks() const { return marks; }
    virtual bool IsWindowed() const { return false; }
    // The colour as 0x00BBGGRR.
    virtual void SetBackgroundColour(std::uint32_t) {}
    virtual void ApplyGamma() {}
    // The window's shadow technique; null without one.
    virtual ShadowTechnique* GetShadowTechnique() const { return nullptr; }
    // The window's depth-of-field object; null without one.
    virtual DepthOfFieldEffect* GetDepthOfField() const { return nullptr; }
    // A sound of the board sounds at (x, y, z); whether it was played (never without a window).
    virtual bool PlaySoundAt(std::int32_t, float, float, float) { return false; }
    virtual plat::gl::Result Render() { return 0; }
    virtual BoardParams* GetBoardParams() { return &boardParams; }
    virtual void SetBoardTurned(bool) {}

protected:
    BoardParams boardParams;
    SquareMap marks;
    std::int32_t spare = 0;
    SString text;
    SurfaceDescription backBuffer;
    plat::gl::PresentParameters presentation;
    Board position;
};

class BoardDXWinSceneLink : public D3SceneLink {
public:
    // The link of the window (not owned).
    explicit BoardDXWinSceneLink(BoardDXWin* window) : window(window) {}

    void Repaint() override;
    void PaintNow() override;
    void SetMoveSoundPosition(float x, float y, float z) override;
    void SetMoveSoundDirection(float x, float y, float z) override;
    bool IsPieceLifted() const override;
    const std::uint8_t* GetPositionBytes() const override;
    std::uintptr_t GetWindowHandle() const override;
    Size GetWindowSize() const override;
    SurfaceDescription GetBackBufferDesc() const override;
    plat::gl::Result CheckTextureFormat(std::uint32_t format) const override;
    plat::gl::PresentParameters GetPresentParameters() const override;
    bool IsBoardTurned() const override;
    void SetPointer(unsigned id) override;
    SquareMap GetSquareMarks() const override;
    bool IsWindowed() const override;
    void SetBackgroundColour(std::uint32_t colorref) override;
    void ApplyGamma() override;
    ShadowTechnique* GetShadowTechnique() const override;
    DepthOfFieldEffect* GetDepthOfField() const override;
    bool PlaySoundAt(std::int32_t sound, float x, float y, float z) override;
    plat::gl::Result Render() override;
    BoardParams* GetBoardParams() override;
    void SetBoardTurned(bool on) override;

private:
    BoardDXWin* window;
};

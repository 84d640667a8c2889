#pragma once
// QuarnBoardDXWin: the device window of the product's accelerated board. It is the base's
// device window whose scene is the product's (QuarnD3Scene), so that the character designs
// seat their character at the board.
#include "app/boards/boarddx/boarddxwin.h"

class QuarnD3Scene;

class QuarnBoardDXWin : public BoardDXWin {
public:
    // The device's picture fills the whole client area: a repaint asked for while the
    // character moves erases nothing first.
    explicit QuarnBoardDXWin(Window* parent) : BoardDXWin(parent) { eraseSuppressed = true; }
    // The scene without a platform window (tests).
    QuarnBoardDXWin() { eraseSuppressed = true; }

    // The product's scene; null before the first design was set.
    QuarnD3Scene* GetQuarnScene() const;
    // Makes the product's scene; a set-up that throws shows "Quarn app InitScene failed" and,
    // unlike the base's, schedules no rebuild.
    void InitScene() override;

protected:
    // The scene InitScene makes; the base's plain scene when it failed.
    std::unique_ptr<D3Scene> CreateScene(D3SceneLink* link, D3DesignSettings* settings,
                                         const DeviceCaps* caps, RenderParams* params) override;

private:
    // The product's scene; a failure is shown ("Ardenix InitScene failed") and answers null.
    static std::unique_ptr<D3Scene> InitScene(D3SceneLink* link, D3DesignSettings* settings,
                                              const DeviceCaps* caps, RenderParams* params);
};

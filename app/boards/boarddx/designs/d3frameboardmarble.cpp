/*
 * Keeps the base frame's drawing and replaces two things: the arrows, which go to the base's
 * textured ones, and the design name, which is "marble" without settings.
 */
#include "app/boards/boarddx/designs/d3frameboardmarble.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardMarble::D3FrameBoardMarble(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings) {}

void D3FrameBoardMarble::RenderArrows(const plat::gl::Matrix& world) {
    RenderTexturedArrows(world);
}

SString D3FrameBoardMarble::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("marble");
}

/*
 * Prepares bump maps for the pieces and draws them on the base's board. InitDeviceObjects settles
 * the bump format before the pieces make their maps from it, and a piece pass ends with the arrows
 * and with blending off.
 */
#include "app/boards/boarddx/designs/d3frameboardmetal.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3scene.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardMetal::D3FrameBoardMetal(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings) {}

plat::gl::Result D3FrameBoardMetal::InitDeviceObjects() {
    D3FrameBoard::InitDeviceObjects();
    // Without a scene the format given to SetBumpFormat stays, so it has to be set before this
    // call.
    if (const D3Scene* scene = GetScene())
        bumpFormat = scene->GetBumpFormat();
    GetPieces().CreateBumpMaps(bumpFormat);
    return 0;
}

plat::gl::Result D3FrameBoardMetal::RenderBoard(BoardPassRecord record) {
    const plat::gl::Result result = D3FrameBoard::RenderBoard(record);
    // Stages 0 to 2 are switched off after the board, so its texture operations do not carry over
    // into what is drawn next.
    if (DXRuntime* runtime = DrawingRuntime())
        for (std::uint32_t stage = 0; stage < 3; ++stage) {
            runtime->SetColorOp(stage, d3state::kOpDisable);
            runtime->SetAlphaOp(stage, d3state::kOpDisable);
        }
    return result;
}

std::int32_t D3FrameBoardMetal::RenderPieces(PiecePassRecord record) {
    const std::int32_t result = GetPieces().RenderMetalPieces(record);
    RenderArrows(record.world);
    if (DXRuntime* runtime = DrawingRuntime())
        runtime->SetAlphaBlend(false, 0, 0);
    return result;
}

void D3FrameBoardMetal::RenderArrows(const plat::gl::Matrix& world) {
    RenderColourBlendedArrows(world, 0.35f, 0.39f);
}

SString D3FrameBoardMetal::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("metal");
}

/*
 * Draws the wood design with a mesh board where the design has one and with the base's board
 * otherwise. InitDeviceObjects makes that choice by loading boardMesh or leaving it null, and
 * RenderBoard and RenderBoardEffect follow it.
 */
#include "app/boards/boarddx/designs/d3frameboardwood.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardWood::D3FrameBoardWood(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings) {}

plat::gl::Result D3FrameBoardWood::DeleteDeviceObjects() {
    D3FrameBoard::DeleteDeviceObjects();
    if (boardMesh)
        boardMesh->Destroy();
    return 0;
}

plat::gl::Result D3FrameBoardWood::InitDeviceObjects() {
    D3FrameBoard::InitDeviceObjects();
    // Cleared first, so a mesh from an earlier call does not remain when the file is no longer
    // there.
    boardMesh.reset();
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // checked also means the base's board.
    std::error_code error;
    if (std::filesystem::exists(DesignFile("board.x"), error))
        LoadDesignMesh(boardMesh, "board.x");
    return 0;
}

plat::gl::Result D3FrameBoardWood::RenderBoard(BoardPassRecord record) {
    if (!boardMesh)
        return D3FrameBoard::RenderBoard(record);
    return RenderMeshBoard(boardMesh.get(), record, d3state::kBlendInvSrcAlpha,
                           d3state::kBlendSrcAlpha, true);
}

std::int32_t D3FrameBoardWood::RenderBoardEffect(EffectPassRecord record) {
    if (!boardMesh)
        return D3FrameBoard::RenderBoardEffect(record);
    RenderMeshEffect(boardMesh.get(), record, 0.1f);
    return 0;
}

void D3FrameBoardWood::RenderArrows(const plat::gl::Matrix& world) {
    RecordHook("RenderArrows flat 0.25 0.195 SRCCOLOR/ONE ambient");
    FlatArrowStyle style;
    style.height = 0.25f;
    style.widthFactor = 0.195f;
    style.opaque = false;
    style.source = d3state::kBlendSrcColor;
    // The squared arrow colour is added to the full board colour: 0.5 over 0.6 gives 0.25 + 0.6 =
    // 0.85, so arrows never darken the board.
    style.destination = d3state::kBlendOne;
    style.ambientOverride = true;
    RenderFlatArrows(world, style);
}

SString D3FrameBoardWood::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("wood");
}

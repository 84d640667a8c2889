/*
 * Draws the ice design from a mesh board, translucent pieces and lit arrow squares. RenderPieces
 * draws the squares after the pieces and then switches blending off, so the next drawing starts
 * without it. The effect path reuses the same mesh.
 */
#include "app/boards/boarddx/designs/d3frameboardice.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardIce::D3FrameBoardIce(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoardMeshed(scene, settings) {}

plat::gl::Result D3FrameBoardIce::RenderBoard(BoardPassRecord record) {
    // The factors are the reverse of usual alpha blending: an alpha of 0.25 keeps 75 % of the mesh
    // colour and 25 % of what lies behind.
    return RenderMeshBoard(BoardMesh(), record, d3state::kBlendInvSrcAlpha, d3state::kBlendSrcAlpha,
                           true);
}

std::int32_t D3FrameBoardIce::RenderPieces(PiecePassRecord record) {
    const std::int32_t result = GetPieces().RenderIcePieces(record);
    RenderArrows(record.world);
    if (DXRuntime* runtime = DrawingRuntime())
        runtime->SetAlphaBlend(false, 0, 0);
    return result;
}

std::int32_t D3FrameBoardIce::RenderBoardEffect(EffectPassRecord record) {
    RenderMeshEffect(BoardMesh(), record, 0.1f);
    return 0;
}

void D3FrameBoardIce::RenderArrows(const plat::gl::Matrix& world) {
    RecordHook("RenderArrows lit 0.1 cull-off zwrite-off");
    LitSquareStyle style;
    style.height = 0.1f;
    style.cullAndDepthOff = true;
    style.stageZeroSetup = false;
    style.inset = true;
    style.leaveBlending = false;
    RenderLitSquares(world, style, ArrowCopies());
}

SString D3FrameBoardIce::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("ice");
}

/*
 * Draws sculpted pieces on a mesh board, with the black ones rotated once at construction. A piece
 * pass draws the pieces, then the lit arrow squares, and turns blending off at the end.
 */
#include "app/boards/boarddx/designs/d3frameboardsculpture.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardSculpture::D3FrameBoardSculpture(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoardMeshed(scene, settings) {
    // The base has already been constructed here, so its pieces can be set. 3.14 is about 0.0016
    // radians short of a half turn.
    GetPieces().SetBlackRotation(3.14);
}

plat::gl::Result D3FrameBoardSculpture::RenderBoard(BoardPassRecord record) {
    // Reversed alpha factors: alpha 0 shows the mesh in full, alpha 1 only what lies behind it.
    return RenderMeshBoard(BoardMesh(), record, d3state::kBlendInvSrcAlpha, d3state::kBlendSrcAlpha,
                           true);
}

std::int32_t D3FrameBoardSculpture::RenderPieces(PiecePassRecord record) {
    // The fixed false takes the place of the pass's mirrored flag, so that flag has no effect on
    // these pieces.
    const std::int32_t result =
        GetPieces().RenderPieces(record.whiteTexture, record.blackTexture, false);
    RenderArrows(record.world);
    if (DXRuntime* runtime = DrawingRuntime())
        runtime->SetAlphaBlend(false, 0, 0);
    return result;
}

std::int32_t D3FrameBoardSculpture::RenderBoardEffect(EffectPassRecord record) {
    RenderMeshEffect(BoardMesh(), record, 0.1f);
    return 0;
}

void D3FrameBoardSculpture::RenderArrows(const plat::gl::Matrix& world) {
    RecordHook("RenderArrows lit 0.01 cull-off zwrite-off");
    LitSquareStyle style;
    style.height = 0.01f;
    style.cullAndDepthOff = true;
    style.stageZeroSetup = false;
    style.inset = false;
    style.leaveBlending = false;
    RenderLitSquares(world, style, ArrowCopies());
}

SString D3FrameBoardSculpture::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("sculpture");
}

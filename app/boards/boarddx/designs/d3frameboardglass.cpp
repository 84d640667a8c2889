/*
 * Draws the glass design: a mesh board blended over the scene, then the pieces with remembered
 * sphere maps, then the lit squares of the arrows. RenderPieces runs RenderArrows itself and
 * afterwards switches off the blending that the squares leave on.
 */
#include "app/boards/boarddx/designs/d3frameboardglass.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardGlass::D3FrameBoardGlass(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoardMeshed(scene, settings) {}

plat::gl::Result D3FrameBoardGlass::RenderBoard(BoardPassRecord record) {
    return RenderMeshBoard(BoardMesh(), record, d3state::kBlendSrcAlpha, d3state::kBlendInvSrcAlpha,
                           true);
}

std::int32_t D3FrameBoardGlass::RenderPieces(PiecePassRecord record) {
    // A pass without a map keeps the one from an earlier pass; the pointers are borrowed, so those
    // textures must outlive later passes.
    if (record.whiteTexture)
        lastWhiteSphereMap = record.whiteTexture;
    if (record.blackTexture)
        lastBlackSphereMap = record.blackTexture;
    const std::int32_t result =
        GetPieces().RenderGlassPieces(lastWhiteSphereMap, lastBlackSphereMap, record.mirrored);
    RenderArrows(record.world);
    if (DXRuntime* runtime = DrawingRuntime())
        runtime->SetAlphaBlend(false, 0, 0);
    return result;
}

void D3FrameBoardGlass::RenderArrows(const plat::gl::Matrix& world) {
    RecordHook("RenderArrows lit 0.1");
    LitSquareStyle style;
    style.height = 0.1f;
    style.cullAndDepthOff = false;
    style.stageZeroSetup = false;
    style.inset = false;
    style.leaveBlending = true;
    RenderLitSquares(world, style, ArrowCopies());
}

float D3FrameBoardGlass::GetSquareSize() const {
    // A base size of 10 gives 10.2.
    return D3FrameBoard::GetSquareSize() * 1.02f;
}

SString D3FrameBoardGlass::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("glass");
}

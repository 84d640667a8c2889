#include "app/boards/boarddx/designs/d3frameboardglass.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardGlass::D3FrameBoardGlass(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings), boardMesh(std::make_unique<D3Object>()) {}

plat::gl::Result D3FrameBoardGlass::DeleteDeviceObjects() {
    D3FrameBoard::DeleteDeviceObjects();
    for (auto& texture : arrowCopies)
        texture.reset();
    if (boardMesh)
        boardMesh->Destroy();
    return 0;
}

plat::gl::Result D3FrameBoardGlass::InitDeviceObjects() {
    const plat::gl::Result result = LoadArrowCopies(arrowCopies, D3FrameBoard::InitDeviceObjects());
    LoadDesignMesh(boardMesh, "board.x");
    return result;
}

plat::gl::Result D3FrameBoardGlass::RenderBoard(BoardPassRecord record) {
    return RenderMeshBoard(boardMesh.get(), record, d3state::kBlendSrcAlpha,
                           d3state::kBlendInvSrcAlpha, true);
}

std::int32_t D3FrameBoardGlass::RenderPieces(PiecePassRecord record) {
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

void D3FrameBoardGlass::RenderArrows(const plat::gl::Matrix&) {
    RecordHook("RenderArrows lit 0.1");
}

float D3FrameBoardGlass::GetSquareSize() const {
    return D3FrameBoard::GetSquareSize() * 1.02f;
}

SString D3FrameBoardGlass::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("glass");
}

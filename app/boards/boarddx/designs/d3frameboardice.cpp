#include "app/boards/boarddx/designs/d3frameboardice.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardIce::D3FrameBoardIce(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings), boardMesh(std::make_unique<D3Object>()) {}

plat::gl::Result D3FrameBoardIce::DeleteDeviceObjects() {
    D3FrameBoard::DeleteDeviceObjects();
    for (auto& texture : arrowCopies)
        texture.reset();
    if (boardMesh)
        boardMesh->Destroy();
    return 0;
}

plat::gl::Result D3FrameBoardIce::InitDeviceObjects() {
    const plat::gl::Result result = LoadArrowCopies(arrowCopies, D3FrameBoard::InitDeviceObjects());
    LoadDesignMesh(boardMesh, "board.x");
    return result;
}

plat::gl::Result D3FrameBoardIce::RenderBoard(BoardPassRecord record) {
    return RenderMeshBoard(boardMesh.get(), record, d3state::kBlendInvSrcAlpha,
                           d3state::kBlendSrcAlpha, true);
}

std::int32_t D3FrameBoardIce::RenderPieces(PiecePassRecord record) {
    const std::int32_t result = GetPieces().RenderIcePieces(record);
    RenderArrows(record.world);
    if (DXRuntime* runtime = DrawingRuntime())
        runtime->SetAlphaBlend(false, 0, 0);
    return result;
}

std::int32_t D3FrameBoardIce::RenderBoardEffect(EffectPassRecord record) {
    RenderMeshEffect(boardMesh.get(), record, 0.1f);
    return 0;
}

void D3FrameBoardIce::RenderArrows(const plat::gl::Matrix&) {
    RecordHook("RenderArrows lit 0.1 cull-off zwrite-off");
}

SString D3FrameBoardIce::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("ice");
}

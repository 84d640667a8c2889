/*
 * Ties a design's own board mesh and three arrow textures to the device: InitDeviceObjects loads
 * them after the base's objects, DeleteDeviceObjects releases them.
 */
#include "app/boards/boarddx/designs/d3frameboardmeshed.h"

D3FrameBoardMeshed::D3FrameBoardMeshed(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings), boardMesh(std::make_unique<D3Object>()) {}

plat::gl::Result D3FrameBoardMeshed::DeleteDeviceObjects() {
    D3FrameBoard::DeleteDeviceObjects();
    for (auto& texture : arrowCopies)
        texture.reset();
    // The object itself stays in place, so BoardMesh() does not turn null here.
    if (boardMesh)
        boardMesh->Destroy();
    return 0;
}

plat::gl::Result D3FrameBoardMeshed::InitDeviceObjects() {
    const plat::gl::Result result = LoadArrowCopies(arrowCopies, D3FrameBoard::InitDeviceObjects());
    LoadDesignMesh(boardMesh, "board.x");
    return result;
}

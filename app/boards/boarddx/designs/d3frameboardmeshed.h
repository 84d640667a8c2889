#pragma once
// D3FrameBoardMeshed: the designs whose board is a mesh of their own ("board.x") instead of
// the textured surface, with their copies of the arrow textures. The mesh and the copies live
// with the device objects; drawing the board is each design's.
#include "app/boards/boarddx/d3frameboard.h"

#include <array>
#include <memory>

class D3FrameBoardMeshed : public D3FrameBoard {
public:
    explicit D3FrameBoardMeshed(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result LoadBoardTexture() override { return 0; }

protected:
    D3Object* BoardMesh() const { return boardMesh.get(); }
    // The design's copies of the red, green and yellow arrow textures its lit squares use.
    const std::array<std::unique_ptr<plat::gl::Texture>, 3>& ArrowCopies() const {
        return arrowCopies;
    }

private:
    std::array<std::unique_ptr<plat::gl::Texture>, 3> arrowCopies;
    std::unique_ptr<D3Object> boardMesh;
};

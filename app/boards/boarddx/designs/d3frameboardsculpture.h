#pragma once
// D3FrameBoardSculpture: the board of sculpted stone whose black pieces face their white
// opponents (turned by 3.14 radians).
#include "app/boards/boarddx/d3frameboard.h"

#include <array>
#include <memory>

class D3FrameBoardSculpture : public D3FrameBoard {
public:
    explicit D3FrameBoardSculpture(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result LoadBoardTexture() override { return 0; }
    plat::gl::Result RenderBoard(BoardPassRecord record) override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    std::int32_t RenderBoardEffect(EffectPassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;

private:
    std::array<std::unique_ptr<plat::gl::Texture>, 3> arrowCopies;
    std::unique_ptr<D3Object> boardMesh;
};

#pragma once
// D3FrameBoardSculpture: the board of sculpted stone whose black pieces face their white
// opponents (turned by 3.14 radians).
#include "app/boards/boarddx/designs/d3frameboardmeshed.h"

class D3FrameBoardSculpture : public D3FrameBoardMeshed {
public:
    explicit D3FrameBoardSculpture(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result RenderBoard(BoardPassRecord record) override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    std::int32_t RenderBoardEffect(EffectPassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;
};

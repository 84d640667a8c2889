#pragma once
// D3FrameBoardIce: the board of ice: translucent pieces whose alpha comes from their
// textures, optionally with the sphere maps as reflections.
#include "app/boards/boarddx/designs/d3frameboardmeshed.h"

class D3FrameBoardIce : public D3FrameBoardMeshed {
public:
    explicit D3FrameBoardIce(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result RenderBoard(BoardPassRecord record) override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    std::int32_t RenderBoardEffect(EffectPassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;
};

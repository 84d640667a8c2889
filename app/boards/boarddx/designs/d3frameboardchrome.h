#pragma once
// D3FrameBoardChrome: the board of polished chrome (also "silver" and "gold"): its board mesh
// and a plane beneath it, the pieces without reflections, the base's textured arrows.
#include "app/boards/boarddx/designs/d3frameboardmeshed.h"

#include <memory>

class D3FrameBoardChrome : public D3FrameBoardMeshed {
public:
    explicit D3FrameBoardChrome(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RenderBoard(BoardPassRecord record) override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    std::int32_t RenderBoardEffect(EffectPassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;

private:
    std::unique_ptr<D3Object> planeMesh;
};

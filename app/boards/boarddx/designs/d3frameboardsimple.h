#pragma once
// D3FrameBoardSimple: the plain board in flat shading whose pieces carry their colours in
// their vertices and cast no decals.
#include "app/boards/boarddx/d3frameboard.h"

#include <array>
#include <memory>

class D3FrameBoardSimple : public D3FrameBoard {
public:
    explicit D3FrameBoardSimple(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result RestoreDeviceObjects() override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    std::int32_t RenderPiecesEffect(EffectPassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;
};

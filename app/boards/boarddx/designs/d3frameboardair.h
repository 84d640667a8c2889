#pragma once
// D3FrameBoardAir: the board floating in the sky: an environment sphere drawn with its own
// materials around a translucent surface, the pieces in the design's plain colours with a
// specular shine, and a light of its own following the camera.
#include "app/boards/boarddx/d3frameboard.h"

#include <array>
#include <memory>

class D3FrameBoardAir : public D3FrameBoard {
public:
    explicit D3FrameBoardAir(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RenderBoard(BoardPassRecord record) override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    std::int32_t RenderPiecesEffect(EffectPassRecord record) override;
    std::int32_t RenderBoardEffect(EffectPassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;

private:
    std::unique_ptr<D3Object> environmentSphere;
};

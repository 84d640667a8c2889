#pragma once
// D3FrameBoardVexmor: the board in a chrome room: an environment sphere in the file's own
// vertex format around the board, pieces drawn in four walks (colour, then the chrome sphere
// maps), and a spot light placed at the camera's eye whenever the scene makes its lights.
#include "app/boards/boarddx/d3frameboard.h"

#include <array>
#include <memory>

class D3FrameBoardVexmor : public D3FrameBoard {
public:
    explicit D3FrameBoardVexmor(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result InitDeviceObjects() override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    std::int32_t RenderPiecesEffect(EffectPassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;
    void ApplyLights() override;
    // The spot light the last ApplyLights gave slot 0.
    const plat::gl::Light& GetLightZero() const { return lightZero; }

private:
    std::array<std::unique_ptr<plat::gl::Texture>, 3> arrowCopies;
    std::unique_ptr<plat::gl::Texture> whiteChromeSphereMap;
    std::unique_ptr<plat::gl::Texture> blackChromeSphereMap;
    std::unique_ptr<D3Object> environmentSphere;
    plat::gl::Light lightZero;
};

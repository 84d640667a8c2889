#pragma once
// D3FrameBoardEgypt: the board of carved stone in a lit tomb: its own board mesh under a
// spot light of its own; as "woodalternative" (a wooden look of the same mesh) its physics box
// is the board mesh's bounding box.
#include "app/boards/boarddx/d3frameboard.h"

#include <array>
#include <memory>

class D3FrameBoardEgypt : public D3FrameBoard {
public:
    explicit D3FrameBoardEgypt(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result LoadBoardTexture() override { return 0; }
    plat::gl::Result RenderBoard(BoardPassRecord record) override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    std::int32_t RenderBoardEffect(EffectPassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;
    plat::gl::Result RestoreDeviceObjects() override;
    void CreatePhysicsBody() override;

private:
    std::unique_ptr<D3Object> boardMesh;
    bool IsWoodAlternative() const;
};

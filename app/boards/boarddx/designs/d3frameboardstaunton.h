#pragma once
// D3FrameBoardStaunton: the board of turned wood with its own meshes: the board, its sides
// lit with the scene's sphere map as a reflection, and a sphere around the room unless the
// design keeps a single-coloured background. Its pieces' decals lie centred under them.
#include "app/boards/boarddx/d3frameboard.h"

#include <array>
#include <memory>

class D3FrameBoardStaunton : public D3FrameBoard {
public:
    explicit D3FrameBoardStaunton(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result LoadBoardTexture() override { return 0; }
    plat::gl::Result RenderBoard(BoardPassRecord record) override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    std::int32_t RenderBoardEffect(EffectPassRecord record) override;
    std::int32_t RenderBoardMeshEffect(EffectPassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;
    plat::gl::Texture* GetSceneSphereMap() const { return sceneSphereMap.get(); }

private:
    bool MonoColourBackground() const;

    std::unique_ptr<D3Object> boardMesh;
    std::unique_ptr<D3Object> sideMesh;
    std::unique_ptr<D3Object> sphereMesh;
    std::unique_ptr<plat::gl::Texture> sceneSphereMap;
};

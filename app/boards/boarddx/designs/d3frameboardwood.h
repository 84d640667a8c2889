#pragma once
// D3FrameBoardWood: the board of wood, the design of every name the factory does not know: its
// board mesh when the design folder has one, else the base board frame's surface.
#include "app/boards/boarddx/d3frameboard.h"

#include <array>
#include <memory>

class D3FrameBoardWood : public D3FrameBoard {
public:
    explicit D3FrameBoardWood(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RenderBoard(BoardPassRecord record) override;
    std::int32_t RenderBoardEffect(EffectPassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;
    bool HasBoardMesh() const { return boardMesh != nullptr; }

private:
    std::unique_ptr<D3Object> boardMesh;
};

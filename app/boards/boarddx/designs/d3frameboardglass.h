#pragma once
// D3FrameBoardGlass: the board of glass blocks: the pieces of glass blend their colour over
// the board with the sphere maps of the last call that brought any, and the squares are 2 %
// larger than the setting says.
#include "app/boards/boarddx/designs/d3frameboardmeshed.h"

class D3FrameBoardGlass : public D3FrameBoardMeshed {
public:
    explicit D3FrameBoardGlass(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result RenderBoard(BoardPassRecord record) override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;
    float GetSquareSize() const override;
    // The sphere maps the pieces were last drawn with.
    plat::gl::Texture* GetLastWhiteSphereMap() const { return lastWhiteSphereMap; }
    plat::gl::Texture* GetLastBlackSphereMap() const { return lastBlackSphereMap; }

private:
    plat::gl::Texture* lastWhiteSphereMap = nullptr; // not owned
    plat::gl::Texture* lastBlackSphereMap = nullptr; // not owned
};

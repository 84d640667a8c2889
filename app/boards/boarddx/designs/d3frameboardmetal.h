#pragma once
// D3FrameBoardMetal: the board of brushed metal whose pieces are bump-mapped against the
// sphere maps where the device can and the design asks for environment mapping.
#include "app/boards/boarddx/d3frameboard.h"

#include <array>
#include <memory>

class D3FrameBoardMetal : public D3FrameBoard {
public:
    explicit D3FrameBoardMetal(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RenderBoard(BoardPassRecord record) override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;
    // The bump-map format of a frame without a scene (a scene's own is taken at
    // InitDeviceObjects; 0: none).
    void SetBumpFormat(std::uint32_t format) { bumpFormat = format; }

private:
    std::uint32_t bumpFormat = 0;
};

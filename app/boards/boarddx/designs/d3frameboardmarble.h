#pragma once
// D3FrameBoardMarble: the board of marble: the plain board frame with the base's textured
// arrows.
#include "app/boards/boarddx/d3frameboard.h"

#include <array>
#include <memory>

class D3FrameBoardMarble : public D3FrameBoard {
public:
    explicit D3FrameBoardMarble(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    void RenderArrows(const plat::gl::Matrix& world) override;
};

#pragma once
// D3FrameBoardSymbols: the board of symbol pieces ("symbolswood", "symbolsmetal",
// "symbolsmarble"): flat symbols that turn, both colours together, to face the side the
// viewer looks from, and are never mirrored.
#include "app/boards/boarddx/d3frameboard.h"

#include <array>
#include <memory>

class D3FrameBoardSymbols : public D3FrameBoard {
public:
    explicit D3FrameBoardSymbols(D3Scene* scene = nullptr, D3DesignSettings* settings = nullptr);
    SString GetDesign() const override;
    std::int32_t RenderPieces(PiecePassRecord record) override;
    void RenderArrows(const plat::gl::Matrix& world) override;
    bool ToggleSide() override;
    void SetSide(bool white) override;
    bool IsSymbolsTurned() const { return symbolsTurned; }

private:
    void TurnSymbols(double angle);

    bool symbolsTurned = true;
};

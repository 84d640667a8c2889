/*
 * Draws flat symbols on the base's board and gives both colours one common rotation. ToggleSide
 * and SetSide let the base change the side first, then hand an angle of 0 or 3.14 radians to
 * TurnSymbols.
 */
#include "app/boards/boarddx/designs/d3frameboardsymbols.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

namespace {

// The turn of the symbols seen from Black's side ("3.14" as the design has it, not pi).
constexpr double kSymbolsHalfTurn = 3.14;

} // namespace

D3FrameBoardSymbols::D3FrameBoardSymbols(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings) {}

std::int32_t D3FrameBoardSymbols::RenderPieces(PiecePassRecord record) {
    // The record is this call's own copy, so the caller's flag is untouched while the base draws
    // the symbols unmirrored.
    record.mirrored = false;
    return D3FrameBoard::RenderPieces(record);
}

void D3FrameBoardSymbols::RenderArrows(const plat::gl::Matrix& world) {
    RenderColourBlendedArrows(world, 0.25f, 0.39f);
}

void D3FrameBoardSymbols::TurnSymbols(double angle) {
    GetPieces().SetWhiteRotation(angle);
    GetPieces().SetBlackRotation(angle);
}

bool D3FrameBoardSymbols::ToggleSide() {
    D3FrameBoard::ToggleSide();
    symbolsTurned = !symbolsTurned;
    TurnSymbols(symbolsTurned ? kSymbolsHalfTurn : 0);
    return symbolsTurned;
}

void D3FrameBoardSymbols::SetSide(bool white) {
    D3FrameBoard::SetSide(white);
    symbolsTurned = white;
    TurnSymbols(white ? 0 : kSymbolsHalfTurn);
}

SString D3FrameBoardSymbols::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("symbols");
}

/*
 * Draws the plain design with flat shading, simple pieces and opaque flat arrows. The shading is
 * set when the device is restored; the piece pass then draws pieces before arrows, and the effect
 * pass uses the diffuse variant.
 */
#include "app/boards/boarddx/designs/d3frameboardsimple.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardSimple::D3FrameBoardSimple(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings) {}

plat::gl::Result D3FrameBoardSimple::RestoreDeviceObjects() {
    const plat::gl::Result result = D3FrameBoard::RestoreDeviceObjects();
    // A device reset returns render states to their defaults, so flat shading is set on each
    // restore, after the base's own restore so that this cannot override it.
    if (device)
        device->SetRenderState(d3state::kShadeMode, d3state::kShadeFlat);
    return result;
}

std::int32_t D3FrameBoardSimple::RenderPieces(PiecePassRecord record) {
    const std::int32_t result = GetPieces().RenderSimplePieces(record);
    RenderArrows(record.world);
    return result;
}

std::int32_t D3FrameBoardSimple::RenderPiecesEffect(EffectPassRecord record) {
    return GetPieces().RenderPiecesEffectDiffuse(record);
}

void D3FrameBoardSimple::RenderArrows(const plat::gl::Matrix& world) {
    RecordHook("RenderArrows flat 0.15 0.39 opaque");
    FlatArrowStyle style;
    style.height = 0.15f;
    style.widthFactor = 0.39f;
    style.opaque = true;
    // Opaque arrows need no blend factors.
    style.source = 0;
    style.destination = 0;
    style.ambientOverride = false;
    RenderFlatArrows(world, style);
}

SString D3FrameBoardSimple::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("simple");
}

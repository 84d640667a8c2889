/*
 * Draws a single board mesh under a light of its own, set up in RestoreDeviceObjects. The same
 * class also serves the design named "woodalternative", which differs in its physics: its body is
 * built from the loaded mesh in InitDeviceObjects, and CreatePhysicsBody then leaves it alone.
 * Other designs get the base class's body.
 */
#include "app/boards/boarddx/designs/d3frameboardegypt.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardEgypt::D3FrameBoardEgypt(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings), boardMesh(std::make_unique<D3Object>()) {}

plat::gl::Result D3FrameBoardEgypt::DeleteDeviceObjects() {
    D3FrameBoard::DeleteDeviceObjects();
    if (boardMesh)
        boardMesh->Destroy();
    return 0;
}

// False when there are no settings, so such a board takes the base class's physics body.
bool D3FrameBoardEgypt::IsWoodAlternative() const {
    return GetSettings() && GetSettings()->GetDesignName() == SString("woodalternative");
}

plat::gl::Result D3FrameBoardEgypt::InitDeviceObjects() {
    D3FrameBoard::InitDeviceObjects();
    LoadDesignMesh(boardMesh, "board.x");
    // Has to follow the loading above, because the body takes its shape from the mesh. A body
    // already in the slot is replaced.
    if (GetSettings() && GetSettings()->GetPhysics() && IsWoodAlternative() && boardMesh) {
        auto& body = PhysicsBodySlot();
        body = std::make_unique<PhysicsBody>();
        body->Reset();
        body->CreateFromObject(*boardMesh, GetPhysicsWorld());
    }
    return 0;
}

plat::gl::Result D3FrameBoardEgypt::RenderBoard(BoardPassRecord record) {
    // The factors are the reverse of the usual order, so alpha acts as transparency: at 0.25 the
    // board would count 75% and the background 25%.
    return RenderMeshBoard(boardMesh.get(), record, d3state::kBlendInvSrcAlpha,
                           d3state::kBlendSrcAlpha, true);
}

std::int32_t D3FrameBoardEgypt::RenderPieces(PiecePassRecord record) {
    const std::int32_t result =
        GetPieces().RenderPieces(record.whiteTexture, record.blackTexture, false);
    RenderArrows(record.world);
    if (DXRuntime* runtime = DrawingRuntime())
        runtime->SetAlphaBlend(false, 0, 0);
    return result;
}

std::int32_t D3FrameBoardEgypt::RenderBoardEffect(EffectPassRecord record) {
    RenderMeshEffect(boardMesh.get(), record, 0.1f);
    return 0;
}

void D3FrameBoardEgypt::RenderArrows(const plat::gl::Matrix& world) {
    RenderColourBlendedArrows(world, 0.15f, 0.39f);
}

plat::gl::Result D3FrameBoardEgypt::RestoreDeviceObjects() {
    // The base class goes first, so the states and light 0 set below have the last word. Without a
    // device its result is returned and nothing more is set.
    const plat::gl::Result result = D3FrameBoard::RestoreDeviceObjects();
    if (!device)
        return result;
    device->SetRenderState(d3state::kLighting, 1);
    device->SetRenderState(d3state::kDitherEnable, 1);
    plat::gl::Light light;
    light.type = 2;
    light.diffuse = {1, 1, 1, 0};
    light.specular = {0.6f, 0.6f, 0.6f, 0};
    light.position = {-20, 15, -20};
    light.direction = {1, 0, -1};
    light.range = 125;
    light.falloff = 105;
    light.attenuation0 = 1;
    // Both angles are a quarter turn, 90 degrees. With the inner and outer cone equal there is no
    // band between them for the falloff to shade.
    light.theta = 1.5707964f;
    light.phi = 1.5707964f;
    device->SetLight(0, light);
    device->LightEnable(0, true);
    device->SetRenderState(d3state::kSpecularEnable, 1);
    return result;
}

// Does nothing for "woodalternative", so the base class cannot put its own body in place of the
// one made from the mesh.
void D3FrameBoardEgypt::CreatePhysicsBody() {
    if (!IsWoodAlternative())
        D3FrameBoard::CreatePhysicsBody();
}

SString D3FrameBoardEgypt::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("egypt");
}

/*
 * Draws the chrome-room design. InitDeviceObjects loads the arrow textures, two chrome sphere maps
 * and the environment sphere; RenderPieces draws the sphere, hands both maps to the pieces and
 * ends with the arrows. ApplyLights places a spot light at the camera's eye and keeps its values
 * for GetLightZero.
 */
#include "app/boards/boarddx/designs/d3frameboardvexmor.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardVexmor::D3FrameBoardVexmor(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings), environmentSphere(std::make_unique<D3Object>()) {}

plat::gl::Result D3FrameBoardVexmor::DeleteDeviceObjects() {
    D3FrameBoard::DeleteDeviceObjects();
    if (environmentSphere)
        environmentSphere->Destroy();
    for (auto& texture : arrowCopies)
        texture.reset();
    whiteChromeSphereMap.reset();
    blackChromeSphereMap.reset();
    return 0;
}

plat::gl::Result D3FrameBoardVexmor::InitDeviceObjects() {
    // The argument is evaluated first, so the base's objects are made before the arrow copies are
    // loaded.
    plat::gl::Result result = LoadArrowCopies(arrowCopies, D3FrameBoard::InitDeviceObjects());
    // A chrome map that is not found leaves the result alone; any other outcome replaces it.
    for (const auto& [texture, name] :
         {std::pair{&whiteChromeSphereMap, "SphereMapWhiteChrome.bmp"},
          std::pair{&blackChromeSphereMap, "SphereMapBlackChrome.bmp"}})
        if (const plat::gl::Result loaded = LoadDesignTexture(*texture, name);
            loaded != plat::gl::kFileNotFound)
            result = loaded;
    LoadDesignMesh(environmentSphere, "environmentsphere.x", true);
    return result;
}

std::int32_t D3FrameBoardVexmor::RenderPieces(PiecePassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (runtime) {
        runtime->SetTransform(plat::gl::kWorld, record.world);
        if (environmentSphere)
            environmentSphere->Render(nullptr);
    }
    // The record is a copy, so filling its third and fourth textures does not reach the caller.
    record.thirdTexture = whiteChromeSphereMap.get();
    record.fourthTexture = blackChromeSphereMap.get();
    const std::int32_t result = GetPieces().RenderVexmorPieces(record);
    RenderArrows(record.world);
    if (runtime)
        runtime->SetAlphaBlend(false, 0, 0);
    return result;
}

std::int32_t D3FrameBoardVexmor::RenderPiecesEffect(EffectPassRecord record) {
    return GetPieces().RenderPiecesEffectDiffuse(record);
}

void D3FrameBoardVexmor::RenderArrows(const plat::gl::Matrix& world) {
    RecordHook("RenderArrows lit 0.01 cull-off zwrite-off stage0");
    LitSquareStyle style;
    style.height = 0.01f;
    style.cullAndDepthOff = true;
    style.stageZeroSetup = true;
    style.inset = false;
    style.leaveBlending = false;
    RenderLitSquares(world, style, arrowCopies);
}

void D3FrameBoardVexmor::ApplyLights() {
    if (!device)
        return;
    const dxmath::Vector3f eye = GetCameraEye();
    plat::gl::Light& light = lightZero;
    // Starting from a fresh light keeps nothing of the previous call.
    light = plat::gl::Light{};
    light.type = 2;
    light.diffuse = {0.4f, 0.4f, 0.4f, 0};
    light.position = {eye.x, eye.y, eye.z};
    // The negated eye position points at the origin: an eye at (0, 10, -10) shines along (0, -10,
    // 10).
    light.direction = {-eye.x, -eye.y, -eye.z};
    light.range = 75;
    light.falloff = 75;
    light.attenuation0 = 1;
    // Both cones are a quarter turn, 90 degrees, wide; with equal angles the light has no soft
    // edge.
    light.theta = 1.5707964f;
    light.phi = 1.5707964f;
    device->SetLight(0, light);
    device->LightEnable(0, true);
}

SString D3FrameBoardVexmor::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("vexmor");
}

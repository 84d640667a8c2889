/*
 * Works out a planar mirror from four corners and renders the scene through it. The constructor
 * fixes the geometry once; the mesh and the two render surfaces come and go separately with the
 * device calls. In a frame BeginScene comes first: it places the mirrored camera, keeps the
 * device's targets and transforms and sets its own. The caller then draws the scene, EndScene puts
 * the kept ones back, and a draw call blends the picture onto the mesh. A cleared enabled flag or
 * a missing texture turns these frame steps into no-ops.
 */
#include "app/boards/boarddx/scenemirror.h"

#include "app/boards/boarddx/d3statevalues.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {

using dxmath::Vector3f;

Vector3f MirrorSub(const Vector3f& a, const Vector3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3f MirrorCross(const Vector3f& a, const Vector3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float MirrorDot(const Vector3f& a, const Vector3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// For row vectors: the y axis (0, 1, 0) turns to (0, cos, sin), so a quarter turn takes it to z.
plat::gl::Matrix MirrorRotationX(float angle) {
    plat::gl::Matrix m = plat::gl::Matrix::Identity();
    const float c = std::cos(angle), s = std::sin(angle);
    m.m[1][1] = c;
    m.m[1][2] = s;
    m.m[2][1] = -s;
    m.m[2][2] = c;
    return m;
}

// Row vector times matrix, with the translation in row 3. There is no division by w, so it suits a
// view matrix but not a projection.
Vector3f MirrorTransform(const Vector3f& p, const plat::gl::Matrix& m) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// The left-handed perspective of the near plane's rectangle (l, r, b, t).
plat::gl::Matrix MirrorOffCentre(float l, float r, float b, float t, float zn, float zf) {
    plat::gl::Matrix m;
    m.m[0][0] = 2 * zn / (r - l);
    m.m[1][1] = 2 * zn / (t - b);
    m.m[2][0] = (l + r) / (l - r);
    m.m[2][1] = (t + b) / (b - t);
    // Together with m[3][2] this maps the near plane to depth 0 and the far plane to 1. For zn 10
    // and zf 350 they are about 1.029 and -10.29: z = 10 gives 0, and z = 350 gives 350, which w =
    // z divides to 1.
    m.m[2][2] = zf / (zf - zn);
    m.m[2][3] = 1;
    m.m[3][2] = zn * zf / (zn - zf);
    return m;
}

} // namespace

SceneMirror::SceneMirror(std::filesystem::path file, bool on, const Vector3f& corner1,
                         const Vector3f& corner2, const Vector3f& corner3, const Vector3f& corner4)
    : meshFile(std::move(file)), enabled(on), corners{corner1, corner2, corner3, corner4},
      mesh(std::make_unique<D3Object>()) {
    static constexpr float kUv[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    side = dxmath::Vec3Normalize(MirrorSub(corner1, corner4));
    const Vector3f across = dxmath::Vec3Normalize(MirrorSub(corner4, corner3));
    // The corners' order decides which face reflects. With corners (1,0,1), (-1,0,1), (-1,0,-1),
    // (1,0,-1), across is (1,0,0), side is (0,0,1) and the normal is (0,1,0), upwards; the reverse
    // order would turn it down. Corner 2 takes no part, so it has to lie in the plane of the
    // others.
    normal = dxmath::Vec3Normalize(MirrorCross(across, MirrorSub(corner4, corner1)));
    for (std::size_t i = 0; i < 4; ++i)
        quad[i] = {corners[i].x, corners[i].y, corners[i].z, normal.x,
                   normal.y,     normal.z,     kUv[i][0],    kUv[i][1]};
    // The mirror's axes turned into the view's: about y by the across direction, then about x
    // by the side's rise; turned the other way when its z axis looks away from the normal.
    float yaw = std::acos(std::clamp(across.x, -1.0f, 1.0f));
    // The clamp keeps a rounded component just above 1 from making acos return NaN.
    const float pitch = std::acos(std::clamp(side.y, -1.0f, 1.0f));
    frame = dxmath::MatrixRotationY(yaw) * MirrorRotationX(pitch);
    const Vector3f zAxis{frame.m[0][2], frame.m[1][2], frame.m[2][2]};
    // acos gives no sign, so the yaw may turn the wrong way; the z axis, read from the third
    // column, shows it.
    if (MirrorDot(zAxis, normal) < 0) {
        yaw = -yaw;
        frame = dxmath::MatrixRotationY(yaw) * MirrorRotationX(pitch);
    }
    // A table at height 2 gives (0, 1, 0, -2), so a point at height 5 lies 5 - 2 = 3 above it.
    plane = {normal.x, normal.y, normal.z, -MirrorDot(normal, corner1)};
    const float n[3] = {normal.x, normal.y, normal.z};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            reflection.m[row][column] = (row == column ? 1.0f : 0.0f) - 2 * n[row] * n[column];
        // The translation makes the reflection turn about the plane instead of the origin. For
        // that table at height 2, m[1][1] is -1 and m[3][1] is 4, so height 5 goes to -1. The
        // normal must have length 1.
        reflection.m[3][row] = -2 * plane[3] * n[row];
    }
}

SceneMirror::~SceneMirror() = default;

// Answers 0 even when the mesh is missing or fails to load; mesh is then null, which HasMesh
// reports.
plat::gl::Result SceneMirror::InitDeviceObjects(plat::gl::Device* device) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(meshFile, error)) {
        mesh.reset();
        return 0;
    }
    // An earlier call without a usable file has dropped the object, so a later one makes it anew.
    if (!mesh)
        mesh = std::make_unique<D3Object>();
    std::filesystem::path entry = meshFile;
    if (mesh->Create(device, entry, false) != 0 || !mesh->GetMesh()) {
        mesh.reset();
        return 0;
    }
    mesh->SetVertexFormat(kMeshFormat);
    if (plat::gl::Material* material = mesh->GetMaterial(0)) {
        material->diffuse = {kMeshGrey, kMeshGrey, kMeshGrey, 0};
        material->ambient = material->diffuse;
    }
    return 0;
}

plat::gl::Result SceneMirror::RestoreDeviceObjects(plat::gl::Device* device) {
    if (!enabled || !device)
        return 0;
    if (const plat::gl::Result made =
            device->CreateRenderTarget(kRenderSize, kRenderSize, plat::gl::kX8R8G8B8, texture);
        made < 0 || !texture) {
        // Nothing in the class sets enabled again, so one failure also stops later calls from
        // trying. A call that succeeds but yields no surface is answered as kFail.
        enabled = false;
        texture.reset();
        return made < 0 ? made : plat::gl::kFail;
    }
    if (const plat::gl::Result made =
            device->CreateDepthStencilSurface(kRenderSize, kRenderSize, plat::gl::kD16, depth);
        made < 0 || !depth) {
        enabled = false;
        // The colour target goes too, so the mirror has both surfaces or neither.
        texture.reset();
        depth.reset();
        return made < 0 ? made : plat::gl::kFail;
    }
    return 0;
}

// Leaves enabled and the mesh alone, so RestoreDeviceObjects can make the surfaces again.
plat::gl::Result SceneMirror::InvalidateDeviceObjects() {
    depth.reset();
    texture.reset();
    return 0;
}

plat::gl::Result SceneMirror::DeleteDeviceObjects() {
    if (mesh)
        mesh->Destroy();
    return 0;
}

plat::gl::Result SceneMirror::BeginScene(plat::gl::Device* device,
                                         const plat::gl::Matrix& eyeMatrix) {
    if (!enabled || !device || !texture)
        return 0;
    hidden = false;
    const Vector3f eye{eyeMatrix.m[3][0], eyeMatrix.m[3][1], eyeMatrix.m[3][2]};
    // The eye's height above the mirror is also the near distance: the mirrored camera's near
    // plane then lies in the mirror itself and cuts off what is behind it.
    nearPlane = MirrorDot(normal, MirrorSub(eye, corners[0]));
    if (nearPlane <= 0) {
        // The eye is behind the mirror.
        hidden = true;
        return 0;
    }
    // The eye mirrored behind the plane looks through it, towards the scene.
    const Vector3f mirrored{eye.x - 2 * nearPlane * normal.x, eye.y - 2 * nearPlane * normal.y,
                            eye.z - 2 * nearPlane * normal.z};
    // For a level table the normal is the up direction itself, from which no view can be built, so
    // the side serves instead.
    const Vector3f upward = std::fabs(MirrorDot(up, normal)) > 0.99f ? side : up;
    view = dxmath::MatrixLookAtLH(
        mirrored, {mirrored.x + normal.x, mirrored.y + normal.y, mirrored.z + normal.z}, upward);
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (const Vector3f& corner : corners) {
        const Vector3f v = MirrorTransform(corner, view);
        // A corner in the mirror's plane has z equal to nearPlane, so the scaling leaves it almost
        // unchanged; the lower limit prevents a division by zero.
        const float z = std::max(v.z, 1e-4f);
        left = std::min(left, v.x * nearPlane / z);
        right = std::max(right, v.x * nearPlane / z);
        bottom = std::min(bottom, v.y * nearPlane / z);
        top = std::max(top, v.y * nearPlane / z);
    }
    // MirrorOffCentre divides by this width and height. Leaving before the device is touched, with
    // hidden set, means EndScene has nothing to put back.
    if (right - left < 1e-6f || top - bottom < 1e-6f) {
        hidden = true;
        return 0;
    }
    projection = MirrorOffCentre(left, right, bottom, top, nearPlane, kFarPlane);
    // There is one set of kept values, so every BeginScene that gets this far needs its EndScene
    // before the next.
    device->GetRenderTarget(previousTarget);
    device->GetDepthStencilSurface(previousDepth);
    device->GetTransform(plat::gl::kView, previousView);
    device->GetTransform(plat::gl::kProjection, previousProjection);
    device->SetRenderTarget(texture.get());
    device->SetDepthStencilSurface(depth.get());
    device->SetTransform(plat::gl::kProjection, projection);
    device->SetTransform(plat::gl::kView, view);
    return device->Clear(0, 1);
}

void SceneMirror::EndScene(plat::gl::Device* device) {
    // Has to skip whenever BeginScene left early, or it would restore targets and transforms kept
    // from an earlier frame.
    if (!enabled || !device || !texture || hidden)
        return;
    device->SetRenderTarget(previousTarget);
    device->SetDepthStencilSurface(previousDepth);
    device->SetTransform(plat::gl::kView, previousView);
    device->SetTransform(plat::gl::kProjection, previousProjection);
}

void SceneMirror::Draw(plat::gl::Device* device) {
    DrawWithBlend(device, d3state::kBlendSrcAlpha, d3state::kBlendOne);
}

// A channel of 0.5 over 0.4 gives 0.5 * 0.5 + 0.4 * 0.5 = 0.45, so bright reflections cover the
// table instead of adding to it.
void SceneMirror::DrawShadowMapped(plat::gl::Device* device) {
    // Source colour over the inverse source colour (4).
    DrawWithBlend(device, d3state::kBlendSrcColor, 4);
}

void SceneMirror::DrawWithBlend(plat::gl::Device* device, std::uint32_t source,
                                std::uint32_t destination) {
    // hidden is not tested here: after a hidden BeginScene the texture still holds its earlier
    // content, and IsHidden tells the caller so.
    if (!enabled || !device || !texture)
        return;
    device->SetTexture(0, texture.get());
    device->SetTexture(1, nullptr);
    device->SetTextureStageState(0, plat::gl::kColorOp, d3state::kOpModulate);
    device->SetTextureStageState(0, plat::gl::kColorArg1, d3state::kArgTexture);
    device->SetTextureStageState(0, plat::gl::kColorArg2, d3state::kArgDiffuse);
    device->SetTextureStageState(0, plat::gl::kAlphaOp, d3state::kOpSelectArg1);
    device->SetTextureStageState(0, plat::gl::kAlphaArg1, d3state::kArgTexture);
    device->SetTextureStageState(1, plat::gl::kColorOp, d3state::kOpDisable);
    device->SetRenderState(plat::gl::kAlphaBlendEnable, 1);
    device->SetRenderState(plat::gl::kSrcBlend, source);
    device->SetRenderState(plat::gl::kDestBlend, destination);
    device->SetFVF(kMeshFormat);
    if (HasMesh())
        mesh->DrawSubset(0);
    // Blending alone is switched back; the texture, stage states, blend factors and vertex format
    // stay set for whatever is drawn next.
    device->SetRenderState(plat::gl::kAlphaBlendEnable, 0);
}

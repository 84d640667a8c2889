/*
 * Finds a clock's folder, loads its meshes and draws them in place for the concrete clocks.
 * LoadPart looks the folder up through GetClockFolder on each call and clears the completeness
 * flag when a file fails, so a loading run has to start with BeginLoading, which sets it. DrawPart
 * places a loaded part through PlacePart, which leaves the device's world transform changed for
 * whatever is drawn next.
 */
#include "app/game/d3clocks/d3frameclock.h"

#include "app/core/system/systeminfo.h"
#include "app/game/d3scene/texturefile.h"
#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/dxruntime.h"

#include <cmath>
#include <cstdlib>

namespace {

// The lit vertex format (position, normal, one texture pair: 32 bytes a vertex) the clock
// meshes are drawn in.
constexpr std::uint32_t kClockVertexFormat = 0x112;

// The matrices act on row vectors, so a positive angle turns the y axis towards z.
plat::gl::Matrix ClockRotationX(float angle) {
    plat::gl::Matrix m = plat::gl::Matrix::Identity();
    m.m[1][1] = std::cos(angle);
    m.m[1][2] = std::sin(angle);
    m.m[2][1] = -std::sin(angle);
    m.m[2][2] = std::cos(angle);
    return m;
}

plat::gl::Matrix ClockRotationZ(float angle) {
    plat::gl::Matrix m = plat::gl::Matrix::Identity();
    m.m[0][0] = std::cos(angle);
    m.m[0][1] = std::sin(angle);
    m.m[1][0] = -std::sin(angle);
    m.m[1][1] = std::cos(angle);
    return m;
}

} // namespace

ClockTimeParts ClockTimeParts::Of(std::int32_t time) {
    // Widening first keeps the lowest 32-bit value from overflowing when its sign is dropped. For
    // -12345600 the parts are 12, 1234 % 100 = 34 and 123456 % 100 = 56; the hundredths are lost.
    const std::int64_t value = std::llabs(std::int64_t(time));
    return {int(value / 1000000), int(value / 10000 % 100), int(value / 100 % 100)};
}

std::filesystem::path D3FrameClock::GetClockFolder() const {
    std::filesystem::path root = dataRoot;
    if (root.empty())
        if (SystemInfo* info = GetSystemInfo())
            root = std::filesystem::path(info->GetDataParentFolder().GetFull().GetStr());
    const std::filesystem::path folder =
        FindFileNoCase(root, std::string("3d/Clock/") + FolderName());
    // With an error code the check answers false on a failure instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

plat::gl::Matrix& D3FrameClock::PlacePart(plat::gl::Matrix& out, const plat::gl::Matrix& base,
                                          float x, float y, float z, float pitch, float yaw,
                                          float roll) {
    out = ClockRotationZ(roll) * ClockRotationX(pitch) * dxmath::MatrixRotationY(yaw) *
          dxmath::MatrixTranslation(x, y, z) * base;
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->SetTransform(plat::gl::kWorld, out);
    return out;
}

bool D3FrameClock::LoadPart(D3Object& object, const std::string& file) {
    const std::filesystem::path folder = GetClockFolder();
    std::filesystem::path entry =
        folder.empty() ? std::filesystem::path() : FindFileNoCase(folder, file);
    std::error_code error;
    // The tests run in this order so that Create gets an existing path.
    if (entry.empty() || !std::filesystem::exists(entry, error) ||
        object.Create(device, entry, false) != 0 || !object.GetMesh()) {
        complete = false;
        return false;
    }
    object.SetVertexFormat(kClockVertexFormat);
    return true;
}

void D3FrameClock::DrawPart(D3Object& part, const plat::gl::Matrix& base, float x, float y, float z,
                            float pitch, float yaw, float roll) {
    // A part that failed to load leaves the world transform untouched.
    if (!part.GetMesh())
        return;
    plat::gl::Matrix placed;
    PlacePart(placed, base, x, y, z, pitch, yaw, roll);
    // The clock's own meshes carry their colours in their materials.
    part.RenderWithMaterials();
}

/*
 * Resolves media names against an ordered folder list, builds device textures from the pictures
 * found and turns a cursor position into a rotation. The list is one function-local static,
 * replaced by SetMediaFolders and filled with defaults by GetMediaFolders. CreateTextureFromFile
 * goes from FindMediaFile to the picture reader to the device and stops at the first step that
 * fails.
 */
#include "app/game/direct3d/mediafiles.h"

#include "app/core/system/systeminfo.h"
#include "app/game/direct3d/dxruntime.h"
#include "framework/base/direntry.h"
#include "platform/gl/textureimage.h"

#include <cmath>
#include <cstring>
#include <system_error>

using plat::gl::Result;

namespace {

std::vector<std::filesystem::path>& MediaFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

bool IsReadableFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

Result CopyInto(char* result, int size, const std::string& text) {
    // The closing zero needs a byte too: 259 characters fit a buffer of 260, 260 do not.
    if (int(text.size()) >= size)
        return kMediaInvalidArgument;
    std::memcpy(result, text.c_str(), text.size() + 1);
    return plat::gl::kOk;
}

} // namespace

void SetMediaFolders(std::vector<std::filesystem::path> folders) {
    MediaFolders() = std::move(folders);
}

const std::vector<std::filesystem::path>& GetMediaFolders() {
    // An empty list counts as not set. Without a SystemInfo it stays empty, and the next call
    // tries again.
    if (MediaFolders().empty())
        if (const SystemInfo* system = GetSystemInfo()) {
            const std::filesystem::path program = system->GetProgramFolder().GetFull(true).GetStr();
            const std::filesystem::path data = system->GetDataParentFolder().GetFull().GetStr();
            MediaFolders() = {data / "3d", program / "resources"};
        }
    return MediaFolders();
}

Result FindMediaFile(char* result, int size, const char* name) {
    if (!result || !name || size < 1)
        return kMediaInvalidArgument;
    const std::filesystem::path given(name);
    if (given.is_absolute() && IsReadableFile(given))
        return CopyInto(result, size, given.string());
    // Absolute names are kept out because joining one to a folder would drop the folder.
    if (!given.empty() && !given.is_absolute())
        for (const std::filesystem::path& folder : GetMediaFolders())
            if (IsReadableFile(folder / given))
                return CopyInto(result, size, (folder / given).string());
    CopyStringBounded(result, name, size);
    return kMediaFileNotFound;
}

Result GetSdkMediaFolder(char* buffer, int size) {
    if (!buffer || size <= 0)
        return kMediaInvalidArgument;
    buffer[0] = 0;
    const auto& folders = GetMediaFolders();
    if (folders.empty())
        return plat::gl::kFail;
    return CopyInto(buffer, size, (folders.front() / "").string());
}

Result CreateTextureFromFile(plat::gl::Device* device, const SString& name,
                             std::unique_ptr<plat::gl::Texture>& texture, std::uint32_t format) {
    char path[260];
    if (const Result found = FindMediaFile(path, sizeof path, name.GetStr()); found < 0)
        return found;
    if (!device)
        return plat::gl::kInvalidCall;
    plat::gl::TextureImage image;
    std::string why;
    if (!plat::gl::ReadTextureImage(path, image, &why))
        return ReportDXError(SString("The texture ") + SString(path) +
                                 SString(" cannot be used: ") + SString(why.c_str()),
                             plat::gl::kInvalidCall);
    return device->CreateTexture(image.width, image.height,
                                 format == plat::gl::kFormatUnknown ? plat::gl::kA8R8G8B8 : format,
                                 image.argb.data(), texture);
}

dxmath::Quaternion RotationFromCursor(int x, int y, int width, int height, void*, float radius) {
    const float sx = float(2 * x) / float(width) - 1;
    const float sy = float(2 * y) / float(height) - 1;
    // The exact centre would give a rotation axis of length zero.
    if (sx == 0 && sy == 0)
        return {};
    const float d = std::sqrt(sx * sx + sy * sy);
    // The depth follows a sphere near the centre and a hyperbola farther out; both agree at radius
    // / sqrt(2), so the rotation does not jump there. For radius 1, d = 0.6 gives 0.8 and d = 1
    // gives 0.5.
    const float sz =
        radius * 0.70710678f > d ? std::sqrt(radius * radius - d * d) : radius * radius / (2 * d);
    const dxmath::Vector3f axis{sy * radius, -sx * radius, 0};
    const float dx = -sx;
    const float dy = -sy;
    const float dz = radius - sz;
    float t = std::sqrt(dx * dx + dy * dy + dz * dz) / (2 * radius);
    // asin takes only -1 to 1, and a point far outside a small radius exceeds that: radius 0.5
    // with d = 1 gives about 1.07.
    t = std::fmax(-1.0f, std::fmin(1.0f, t));
    return dxmath::QuaternionRotationAxis(axis, 2 * std::asin(t));
}

Result CopyStringBounded(char* destination, const char* source, int size) {
    if (!destination || !source || size < 1)
        return kMediaInvalidArgument;
    // strncpy writes no zero when the source fills all size - 1 characters, hence the store below.
    std::strncpy(destination, source, std::size_t(size - 1));
    destination[size - 1] = 0;
    return plat::gl::kOk;
}

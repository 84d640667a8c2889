#include "app/game/d3scene/texturefile.h"

#include "app/game/d3scene/ddsimage.h"
#include "app/game/d3scene/tgaimage.h"

#include <algorithm>
#include <cctype>

namespace {

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::filesystem::path FindEntryNoCase(const std::filesystem::path& folder,
                                      const std::string& name) {
    std::error_code error;
    const std::filesystem::path exact = folder / name;
    if (std::filesystem::exists(exact, error))
        return exact;
    const std::string wanted = LowerCase(name);
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (LowerCase(it->path().filename().string()) == wanted)
            return it->path();
    return exact;
}

} // namespace

std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path found = folder;
    for (const std::filesystem::path& part : std::filesystem::path(name))
        found = FindEntryNoCase(found, part.string());
    return found;
}

bool ReadTextureFile(const std::filesystem::path& path, plat::gl::TextureImage& image,
                     std::string* why) {
    const std::string extension = LowerCase(path.extension().string());
    if (extension == ".dds")
        return DdsImage::Read(path.string(), image, why);
    if (extension == ".tga")
        return TgaImage::Read(path.string(), image, why);
    return plat::gl::ReadTextureImage(path.string(), image, why);
}

plat::gl::Result LoadTextureFile(plat::gl::Device* device, const std::filesystem::path& path,
                                 std::unique_ptr<plat::gl::Texture>& texture, std::string* why) {
    texture.reset();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return plat::gl::kFileNotFound;
    plat::gl::TextureImage image;
    if (!device || !ReadTextureFile(path, image, why))
        return plat::gl::kInvalidCall;
    const plat::gl::Result result = device->CreateTexture(
        image.width, image.height, plat::gl::kA8R8G8B8, image.argb.data(), texture);
    if (result < 0)
        texture.reset();
    return result;
}

#pragma once
// Texture files of the 3-D designs: finding a file of the design folders whatever the case of
// its name (the data names "3D" and "3d", "ArrowGreen.tga" and "arrowgreen.tga" alike, while
// Linux names are case-sensitive), reading a texture picture of any of the designs' formats
// (".dds" and ".tga" by the program's own readers, ".bmp", ".jpg" and ".png" by the
// platform's) and making a device texture of it.
#include "platform/gl/graphicsdevice.h"
#include "platform/gl/textureimage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// The path of the folder's entry named name, the exact name first, else the first entry whose
// name differs only in case; folder / name when there is none. Each part of a name with
// separators is looked up in turn.
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, const std::string& name);

// Reads the texture picture by its extension (any case); false, with the reason, when it
// cannot be read or is damaged.
bool ReadTextureFile(const std::filesystem::path& path, plat::gl::TextureImage& image,
                     std::string* why = nullptr);

// The width and height the texture file's header gives, without reading its pixels; false
// when it cannot be read.
bool ReadTextureFileSize(const std::filesystem::path& path, std::uint32_t& width,
                         std::uint32_t& height);

// The device texture of the file: kFileNotFound when it is missing, kInvalidCall when it
// cannot be read (the reason in *why), else the device's result.
plat::gl::Result LoadTextureFile(plat::gl::Device* device, const std::filesystem::path& path,
                                 std::unique_ptr<plat::gl::Texture>& texture,
                                 std::string* why = nullptr);

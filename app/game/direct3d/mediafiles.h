#pragma once
// Small services of the 3-D code: finding a media file (texture, mesh or sound) in the
// program's data folders, making a device texture from a picture file, turning a mouse
// position into a trackball rotation and a bounded text copy.
#include "app/game/direct3d/dxmath.h"
#include "framework/base/sstring.h"
#include "platform/gl/graphicsdevice.h"

#include <filesystem>
#include <memory>
#include <vector>

// Result codes of these services.
constexpr plat::gl::Result kMediaInvalidArgument = plat::gl::kInvalidArgument;
constexpr plat::gl::Result kMediaFileNotFound = plat::gl::kFileNotFound;

// The folders FindMediaFile searches, in order. Until set: the "3d" folder beside the program
// folder and the program's resource folder.
void SetMediaFolders(std::vector<std::filesystem::path> folders);
const std::vector<std::filesystem::path>& GetMediaFolders();

// Puts into result (size bytes) the path under which the named file opens: an absolute name
// that exists as it is, else the first data folder holding the name. Only the program's data
// folders are searched, never the current folder. Not found: the name itself and
// kMediaFileNotFound. E_INVALIDARG for a missing name or buffer or a size below 1.
plat::gl::Result FindMediaFile(char* result, int size, const char* name);
// The first of the data folders, with a closing separator; E_FAIL without one.
plat::gl::Result GetSdkMediaFolder(char* buffer, int size);
// The device texture of the picture file found by FindMediaFile; a damaged or too large
// picture gives no texture and an error box naming the file. The format is
// plat::gl::kFormatUnknown (the file's) or plat::gl::kA8R8G8B8.
plat::gl::Result CreateTextureFromFile(plat::gl::Device* device, const SString& name,
                                       std::unique_ptr<plat::gl::Texture>& texture,
                                       std::uint32_t format);
// The trackball rotation of the point (x, y) of a window of the size, for the radius.
dxmath::Quaternion RotationFromCursor(int x, int y, int width, int height, void* window,
                                      float radius);
// Copies at most size - 1 characters and ends the copy with a zero; E_INVALIDARG for a missing
// text or a size below 1.
plat::gl::Result CopyStringBounded(char* destination, const char* source, int size);

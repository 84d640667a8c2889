#pragma once
// The OpenGL 3.3 core device on EGL: the EGL library is opened by name at run time (dlopen),
// every OpenGL function is looked up through it, and each device draws into a framebuffer of
// its own without any window (Mesa's surfaceless platform, llvmpipe in software). Present
// finishes the frame and reads its picture back, which the window that owns the device shows.
#include "platform/gl/graphicsdevice.h"

#include <memory>
#include <string>

namespace plat::gl {

// The EGL library the program opens.
constexpr const char* kEglLibraryName = "libEGL.so.1";

// The graphics system of one EGL display with its one adapter; null, with the reason in
// *failure, when the library does not open, lacks a function, or no OpenGL 3.3 core context
// can be made.
std::unique_ptr<GraphicsSystem> OpenEglSystem(const std::string& libraryName,
                                              std::string* failure = nullptr);

// Tells the EGL systems the size and rate of the desktop (what their adapter reports as its
// current display mode); 1024 x 768 at 60 Hz until then.
void SetEglDesktopMode(const DisplayMode& mode);

} // namespace plat::gl

#include "platform/browser/browsercontrol.h"

#include "platform/window/gdi_qt.h"

#include <QCoreApplication>

#include <dlfcn.h>
#include <filesystem>

namespace plat {

namespace {

constexpr const char* kModuleName = "libardenixbrowser.so";
constexpr const char* kModuleFunction = "ArdenixCreateBrowserEngine";
constexpr const char* kVersionFunction = "ArdenixBrowserVersion";

using CreateFunction = BrowserEngine* (*)(BrowserEvents*);
using VersionFunction = const char* (*)();

// The module, opened once; null when it is missing. It lies in "lib/ardenix" of the
// installation or build folder, which is the program's folder's parent, or further up for the
// test programs deeper in the build folder.
void* OpenModule() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return nullptr;
    for (std::filesystem::path folder = program.parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        const std::filesystem::path module = folder / "lib" / "ardenix" / kModuleName;
        if (!std::filesystem::exists(module, error))
            continue;
        return ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    return nullptr;
}

void* Module() {
    static void* const handle = OpenModule();
    return handle;
}

// The module's factory; null when the module or its function is missing.
CreateFunction ModuleFactory() {
    static const CreateFunction function =
        Module() ? reinterpret_cast<CreateFunction>(::dlsym(Module(), kModuleFunction)) : nullptr;
    return function;
}

} // namespace

bool IsBrowserAvailable() {
    return ModuleFactory() != nullptr;
}

std::string GetBrowserVersion() {
    const auto version =
        Module() ? reinterpret_cast<VersionFunction>(::dlsym(Module(), kVersionFunction)) : nullptr;
    const char* text = version ? version() : nullptr;
    return text ? std::string(text) : std::string();
}

std::unique_ptr<BrowserEngine> CreateBrowserEngine(BrowserEvents& events) {
    if (!QCoreApplication::instance())
        return nullptr;
    const CreateFunction create = ModuleFactory();
    if (create == nullptr)
        return nullptr;
    return std::unique_ptr<BrowserEngine>(create(&events));
}

void DrawBrowserFrame(HDC dc, const BrowserFrame& frame, int x, int y) {
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0)
        return;
    ContextPainter painter(dc);
    if (!painter.IsOpen())
        return;
    const QImage image(frame.pixels, frame.width, frame.height, frame.stride,
                       QImage::Format_ARGB32_Premultiplied);
    painter.Get().drawImage(x, y, image);
}

} // namespace plat

#include "platform/browser/browsercontrol.h"

#include "platform/system/module.h"
#include "platform/window/gdi_qt.h"

#include <QGuiApplication>
#include <QOpenGLContext>

#include <dlfcn.h>
#include <filesystem>

// Qt Gui's context that every context made with Qt::AA_ShareOpenGLContexts shares with
// (exported by Qt Gui, declared in none of its public headers).
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace plat {

namespace {

constexpr const char* kModuleName = "libardenixbrowser.so";
constexpr const char* kModuleFunction = "ArdenixCreateBrowserEngine";
constexpr const char* kVersionFunction = "ArdenixBrowserVersion";

using CreateFunction = BrowserEngine* (*)(BrowserEvents*);
using VersionFunction = const char* (*)();

// Qt WebEngine draws its pages with contexts that share with Qt's global context. Qt makes that
// context with the application object only when asked to before, and making it sets up OpenGL
// (the driver and its threads), which the program's start does not need: it is made here
// instead, before the engine's library is loaded (which looks for it then), as the engine's
// own start does when the application object came first. Qt logs that the attribute was set
// after the application object; the engine reads it only when it starts, after this, and
// setting it before would bring OpenGL into every start.
void ShareGraphicsContextsWithTheEngine() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr || qt_gl_global_share_context() != nullptr)
        return;
    auto* context = new QOpenGLContext(application); // lives as long as the application
    context->create();
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The module, opened once; null when it is missing. It lies in "lib/ardenix" of the
// installation or build folder.
void* OpenModule() {
    const std::filesystem::path module =
        FindAboveProgram(std::filesystem::path("lib") / "ardenix" / kModuleName);
    if (module.empty())
        return nullptr;
    ShareGraphicsContextsWithTheEngine();
    return ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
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

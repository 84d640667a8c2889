#include "platform/network/reachability.h"

#include <QCoreApplication>

#include <dlfcn.h>
#include <filesystem>

namespace plat {

namespace {

// The module that asks Qt's network information: "lib/ardenix/libardenixnetwork.so" beside the
// program's folder, as the build folder and an installation lay it out.
constexpr const char* kModuleName = "libardenixnetwork.so";
constexpr const char* kModuleFunction = "ArdenixNetworkReachability";

using ReachabilityFunction = int (*)();

// The module's function, opened once; null when the module or its function is missing.
ReachabilityFunction OpenModule() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return nullptr;
    const std::filesystem::path module =
        program.parent_path().parent_path() / "lib" / "ardenix" / kModuleName;
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    return reinterpret_cast<ReachabilityFunction>(::dlsym(handle, kModuleFunction));
}

} // namespace

Reachability GetNetworkReachability() {
    // The backends need the application object of the process: without it the module stays
    // closed.
    if (!QCoreApplication::instance())
        return Reachability::Unknown;
    static const ReachabilityFunction function = OpenModule();
    if (function == nullptr)
        return Reachability::Unknown;
    const int value = function();
    if (value < static_cast<int>(Reachability::Unknown) ||
        value > static_cast<int>(Reachability::Online))
        return Reachability::Unknown;
    return static_cast<Reachability>(value);
}

bool ReachesInternet(Reachability reachability) {
    return reachability == Reachability::Online || reachability == Reachability::Unknown;
}

} // namespace plat

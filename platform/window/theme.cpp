/*
 * Wraps the dynamic loader's calls in library handles, with null for failure.
 */
#include "platform/window/theme.h"

#include <dlfcn.h>

namespace plat {

HMODULE LoadLibrary(const std::string& name) {
    // Binding at once makes an unresolved function fail the load, not a later call.
    return static_cast<HMODULE>(::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL));
}

void FreeLibrary(HMODULE module) {
    if (module != nullptr)
        ::dlclose(module);
}

FARPROC GetProcAddress(HMODULE module, const std::string& name) {
    if (module == nullptr)
        return nullptr;
    return reinterpret_cast<FARPROC>(::dlsym(module, name.c_str()));
}

} // namespace plat

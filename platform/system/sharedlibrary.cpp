/*
 * Wraps one loader handle: a null handle means that nothing is loaded, and Load, Find and Unload
 * all go by it.
 */
#include "platform/system/sharedlibrary.h"

#include <dlfcn.h>

namespace plat {

bool SharedLibrary::Load(const std::string& absolutePath, bool shareSymbols) {
    // Loading over an open handle would lose it, and that library could never be closed.
    if (handle) {
        error = "a library is loaded already";
        return false;
    }
    // A name without a slash would be searched for along the library path.
    if (absolutePath.empty() || absolutePath.front() != '/') {
        error = "not an absolute path";
        return false;
    }
    handle = dlopen(absolutePath.c_str(), RTLD_NOW | (shareSymbols ? RTLD_GLOBAL : RTLD_LOCAL));
    if (!handle) {
        // The loader's text is copied at once, as a later loader call may overwrite it.
        const char* text = dlerror();
        error = text ? text : "cannot load";
        return false;
    }
    return true;
}

void* SharedLibrary::Find(const char* name) const {
    return handle && name ? dlsym(handle, name) : nullptr;
}

void SharedLibrary::Unload() {
    if (handle)
        dlclose(handle);
    // Makes a second Unload, such as the destructor's, do nothing, and lets Load be used again.
    handle = nullptr;
}

} // namespace plat

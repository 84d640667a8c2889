#pragma once
// Loading the sound libraries at run time. OpenAL Soft, eSpeak NG and FluidSynth bring audio
// servers and window-system libraries along; loading them only when a sound is first made keeps
// every program that links the sound layer free of them until then.
#include <dlfcn.h>

#include <initializer_list>

namespace plat {

// The first of the library names that loads; null when none does.
inline void* OpenLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))
            return handle;
    return nullptr;
}

// Looks the function up; false when the library lacks it.
template <class Function> bool ResolveFunction(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

} // namespace plat

// Declares a pointer member for each function of the list.
#define ARDENIX_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;
// Resolves each function of the list into its member; `complete` tells whether all were found.
#define ARDENIX_RESOLVE_FUNCTION(name)                                                             \
    complete = ::plat::ResolveFunction(handle, #name, name) && complete;

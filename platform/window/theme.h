#pragma once
// Loading shared libraries by name and looking their functions up by name, for the visual
// styles of the framework. Linux has neither the theme library ("uxtheme.dll") nor the
// common-controls library of the original platform: loading them fails, so callers answer
// their defaults.
#include <string>

namespace plat {

// A loaded library; null when loading failed.
struct HMODULE__;
using HMODULE = HMODULE__*;
// A function looked up by name; called only after a cast to its real type.
using FARPROC = void (*)();

// Options of DrawThemeBackgroundEx: size 24, flags, clip rectangle.
struct DTBGOPTS {
    unsigned long dwSize = 24;
    unsigned long dwFlags = 0;
    long rcClip[4] = {0, 0, 0, 0};
};

// Loads the named library with a reference count; null when there is none of that name.
HMODULE LoadLibrary(const std::string& name);
// Drops one reference of a loaded library; nothing for null.
void FreeLibrary(HMODULE module);
// The exported function of that name; null when the library or the function is missing.
FARPROC GetProcAddress(HMODULE module, const std::string& name);

} // namespace plat

#pragma once
// A shared object loaded into the process by its absolute path (never searched for along the
// library path), with look-up of its exported functions by name.
#include <string>

namespace plat {

class SharedLibrary {
public:
    SharedLibrary() = default;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    // Unloads the library.
    ~SharedLibrary() { Unload(); }

    // Loads the library with all its symbols bound at once; false for a relative path, a file
    // that cannot be loaded, or when one is loaded already (Error() then tells why). With
    // shareSymbols, libraries loaded later may use its exported functions.
    bool Load(const std::string& absolutePath, bool shareSymbols = false);
    // The address of the exported symbol, or null.
    void* Find(const char* name) const;
    void Unload();
    // Forgets the library without unloading it: for a library whose code may still run on a
    // thread that could not be stopped.
    void Leave() { handle = nullptr; }
    bool IsLoaded() const { return handle != nullptr; }
    // The loader's text for the last failure.
    const std::string& Error() const { return error; }

private:
    void* handle = nullptr;
    std::string error;
};

} // namespace plat

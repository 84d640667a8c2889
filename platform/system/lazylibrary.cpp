#include "platform/system/lazylibrary.h"

#include "platform/system/module.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <dlfcn.h>

namespace {

std::mutex& LazyLibrariesLock() {
    static std::mutex lock;
    return lock;
}

// The libraries opened so far, by soname; they stay open for the rest of the run.
std::vector<std::pair<std::string, void*>>& OpenedLazyLibraries() {
    static std::vector<std::pair<std::string, void*>> opened;
    return opened;
}

[[noreturn]] void EndForMissingLibrary(const char* soname, const char* what) {
    std::fprintf(stderr, "Ardenix: %s cannot be used: %s\n", soname, what);
    std::fflush(stderr);
    std::abort();
}

// The program's own libraries lie in its own folder "lib/ardenix" when installed and in "lib" of
// a build folder, which the system's search (its cache and folders) does not know.
void* OpenFromProgramFolders(const char* soname) {
    for (const std::filesystem::path& relative : {std::filesystem::path("lib") / "ardenix" / soname,
                                                  std::filesystem::path("lib") / soname}) {
        const std::filesystem::path library = plat::FindAboveProgram(relative);
        if (!library.empty())
            return ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    return nullptr;
}

void* LazyLibraryHandle(const char* soname) {
    const std::lock_guard guard(LazyLibrariesLock());
    for (const auto& [name, handle] : OpenedLazyLibraries())
        if (name == soname)
            return handle;
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* systemError = ::dlerror();
        std::string error = systemError ? systemError : "it cannot be opened";
        handle = OpenFromProgramFolders(soname);
        if (handle == nullptr) {
            // A library found beside the program that does not open is told by its own failure.
            if (const char* ownError = ::dlerror())
                error = ownError;
            EndForMissingLibrary(soname, error.c_str());
        }
    }
    OpenedLazyLibraries().emplace_back(soname, handle);
    return handle;
}

} // namespace

extern "C" void* ardenix_lazy_bind(void** table, const char* const* names, std::size_t index,
                                   const char* soname) {
    void* function = ::dlsym(LazyLibraryHandle(soname), names[index]);
    if (function == nullptr) {
        const std::string missing = std::string("it has no function ") + names[index];
        EndForMissingLibrary(soname, missing.c_str());
    }
    // Two threads binding one function at once both store the same address.
    __atomic_store_n(&table[index], function, __ATOMIC_RELEASE);
    return function;
}

namespace plat {

bool IsLazyLibraryOpen(const char* soname) {
    const std::lock_guard guard(LazyLibrariesLock());
    for (const auto& opened : OpenedLazyLibraries())
        if (opened.first == soname)
            return true;
    return false;
}

} // namespace plat

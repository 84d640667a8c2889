#include "platform/http/curllibrary.h"

#include <dlfcn.h>

namespace plat {

namespace {

// The names libcurl's run-time library has on Debian: the OpenSSL build, then the GnuTLS one.
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

void* OpenLibrary() {
    for (const char* name : kLibraryNames)
        if (void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL))
            return handle;
    return nullptr;
}

template <class Function> bool Resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

// The library with every function resolved and initialised, or null. The library stays open for
// the rest of the run: handles and callbacks of a transfer may live as long.
const CurlLibrary* Open() {
    void* handle = OpenLibrary();
    if (handle == nullptr)
        return nullptr;
    static CurlLibrary library;
    decltype(&::curl_global_init) globalInit = nullptr;
    const bool complete = Resolve(handle, "curl_global_init", globalInit) &&
                          Resolve(handle, "curl_easy_init", library.easyInit) &&
                          Resolve(handle, "curl_easy_setopt", library.easySetopt) &&
                          Resolve(handle, "curl_easy_perform", library.easyPerform) &&
                          Resolve(handle, "curl_easy_getinfo", library.easyGetinfo) &&
                          Resolve(handle, "curl_easy_cleanup", library.easyCleanup) &&
                          Resolve(handle, "curl_easy_strerror", library.easyStrerror) &&
                          Resolve(handle, "curl_slist_append", library.slistAppend) &&
                          Resolve(handle, "curl_slist_free_all", library.slistFreeAll);
    if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        ::dlclose(handle);
        return nullptr;
    }
    return &library;
}

} // namespace

const CurlLibrary* Curl() {
    static const CurlLibrary* const library = Open();
    return library;
}

} // namespace plat

/*
 * Opens libsecret with the dynamic loader and fills a table of function pointers from it, all or
 * nothing. Secret() runs this once and hands the same answer to every later caller.
 */
#include "platform/system/secretlibrary.h"

#include <dlfcn.h>

namespace plat {

namespace {

constexpr const char* kSecretLibraryName = "libsecret-1.so.0";

// The pointer's type comes from the table's field, so the name passed must be that of the function
// the field was declared from.
template <class Function>
bool ResolveSecretFunction(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

// The library with every function resolved, or null. GLib's functions are looked up through
// the library's handle, which reaches the libraries it depends on.
const SecretLibrary* OpenSecretLibrary() {
    void* handle = ::dlopen(kSecretLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    // Static, because callers keep using the returned address for the rest of the run.
    static SecretLibrary library;
    const bool complete =
        ResolveSecretFunction(handle, "secret_service_get_sync", library.serviceGetSync) &&
        ResolveSecretFunction(handle, "secret_password_store_sync", library.passwordStoreSync) &&
        ResolveSecretFunction(handle, "secret_password_lookup_sync", library.passwordLookupSync) &&
        ResolveSecretFunction(handle, "secret_password_clear_sync", library.passwordClearSync) &&
        ResolveSecretFunction(handle, "secret_password_free", library.passwordFree) &&
        ResolveSecretFunction(handle, "g_error_free", library.errorFree) &&
        ResolveSecretFunction(handle, "g_object_unref", library.objectUnref);
    // One absent function makes the whole table unusable; callers therefore never test single
    // pointers.
    if (!complete) {
        ::dlclose(handle);
        return nullptr;
    }
    return &library;
}

} // namespace

const SecretLibrary* Secret() {
    // The language guarantees that one thread runs this while others wait. A null result is kept
    // as well, so a failed opening is not tried again.
    static const SecretLibrary* const library = OpenSecretLibrary();
    return library;
}

} // namespace plat

/*
 * Binds OpenSSL at run time: the first call of TlsLibrary::Get opens libssl and looks up each
 * function by name into one table of pointers. The outcome, good or bad, is kept for the life of
 * the process, so callers get either a table with every pointer set or null.
 */
#include "platform/sockets/tlslibrary.h"

#include <dlfcn.h>

namespace plat {
namespace {

// The system's libssl of the OpenSSL 3 series; libcrypto comes with it.
constexpr const char* kLibrary = "libssl.so.3";

// The member passed in gives the pointer its type; dlsym checks no signature, so name and member
// must agree.
template <typename Function> bool Take(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

bool Load(TlsLibrary& library) {
    void* handle = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return false;
    TlsLibrary& l = library;
    // The first missing name ends the chain and leaves the later members null; Get then hands out
    // no table at all.
    return Take(handle, "TLS_client_method", l.clientMethod) &&
           Take(handle, "SSL_CTX_new", l.contextNew) &&
           Take(handle, "SSL_CTX_free", l.contextFree) &&
           Take(handle, "SSL_CTX_ctrl", l.contextControl) &&
           Take(handle, "SSL_CTX_set_options", l.contextSetOptions) &&
           Take(handle, "SSL_CTX_set_verify", l.contextSetVerify) &&
           Take(handle, "SSL_CTX_set_default_verify_paths", l.contextDefaultPaths) &&
           Take(handle, "SSL_CTX_load_verify_locations", l.contextLoadLocations) &&
           Take(handle, "SSL_new", l.create) && Take(handle, "SSL_free", l.free) &&
           Take(handle, "SSL_ctrl", l.control) && Take(handle, "SSL_set_fd", l.setDescriptor) &&
           Take(handle, "SSL_set1_host", l.setHost) &&
           Take(handle, "SSL_set_connect_state", l.setConnectState) &&
           Take(handle, "SSL_connect", l.connect) && Take(handle, "SSL_get_error", l.getError) &&
           Take(handle, "SSL_read", l.read) && Take(handle, "SSL_write", l.write) &&
           Take(handle, "SSL_pending", l.pending) && Take(handle, "SSL_shutdown", l.shutdown) &&
           Take(handle, "ERR_clear_error", l.clearErrors);
}

} // namespace

const TlsLibrary* TlsLibrary::Get() {
    static TlsLibrary library{};
    // As a local static this runs Load once, even when several threads call first.
    static const bool loaded = Load(library);
    return loaded ? &library : nullptr;
}

} // namespace plat

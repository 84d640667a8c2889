#pragma once
// libsecret, opened at run time when a secret is first stored or looked up instead of linked:
// the library brings GIO and half a dozen others along (mount tables, SELinux, block device
// ids, libgcrypt), which a start that touches no account password neither loads nor waits for.
#include <libsecret/secret.h>

namespace plat {

// The functions of libsecret and GLib the secret store calls, each of the type they declare.
struct SecretLibrary {
    decltype(&::secret_service_get_sync) serviceGetSync = nullptr;
    decltype(&::secret_password_store_sync) passwordStoreSync = nullptr;
    decltype(&::secret_password_lookup_sync) passwordLookupSync = nullptr;
    decltype(&::secret_password_clear_sync) passwordClearSync = nullptr;
    decltype(&::secret_password_free) passwordFree = nullptr;
    decltype(&::g_error_free) errorFree = nullptr;
    decltype(&::g_object_unref) objectUnref = nullptr;
};

// libsecret, opened on the first call from any thread and kept for the rest of the run (its
// connection to the session bus lives as long); null when the library or one of its functions
// is missing.
const SecretLibrary* Secret();

} // namespace plat

/*
 * Keeps one secret in the keyring or, failing that, in a file. Store, Lookup and Clear each ask
 * IsKeyringAvailable first and use the library's table only after it said yes. Errors from the
 * keyring are freed and not reported; Store and Lookup then go on to the file.
 */
#include "platform/system/secretstore.h"

#include "platform/system/atomicfile.h"
#include "platform/system/secretlibrary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace plat {

namespace {

// The schema and its one attribute, the account, identify the entry, so storing, looking up and
// clearing must all use this same one. The zeroed attributes after the first end the list.
const SecretSchema* AccountSchema() {
    static const SecretSchema schema = [] {
        SecretSchema made{};
        made.name = "org.ardenix.Account";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

// Frees a GLib error and answers whether there was one.
bool Failed(const SecretLibrary& library, GError* error) {
    if (!error)
        return false;
    library.errorFree(error);
    return true;
}

// Errors are dropped, since the file is often not there at all.
void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace

SecretStore::SecretStore(std::string account, std::string label, std::string fallbackFile)
    : account_(std::move(account)), label_(std::move(label)),
      fallbackFile_(std::move(fallbackFile)) {}

bool SecretStore::IsKeyringAvailable() {
    // Without a session bus the library would try to start one for an X display: never here.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus)
        return false;
    const SecretLibrary* library = Secret();
    if (!library)
        return false;
    GError* error = nullptr;
    // Reaching the service with a session is the actual test: the library may be installed while
    // nothing answers on the bus.
    SecretService* service = library->serviceGetSync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (Failed(*library, error) || !service)
        return false;
    // The service object was wanted only for the test; the password calls take none.
    library->objectUnref(service);
    return true;
}

// The keyring is tried first, and the file is written only when that fails.
SecretPlace SecretStore::Store(const std::string& secret) {
    if (secret.empty()) {
        Clear();
        return SecretPlace::None;
    }
    if (IsKeyringAvailable()) {
        // Not null here, as IsKeyringAvailable has just had the same pointer.
        const SecretLibrary& library = *Secret();
        GError* error = nullptr;
        // The attribute names and values form an open-ended argument list, which the last nullptr
        // ends.
        const gboolean stored = library.passwordStoreSync(
            AccountSchema(), SECRET_COLLECTION_DEFAULT, label_.c_str(), secret.c_str(), nullptr,
            &error, "account", account_.c_str(), nullptr);
        // Failed stands first so that an error is freed whatever the call returned. The file goes
        // only once the keyring has the secret, so a failed store never leaves it in neither
        // place.
        if (!Failed(library, error) && stored) {
            RemoveFile(fallbackFile_);
            return SecretPlace::Keyring;
        }
    }
    std::string failure;
    if (!ReplaceFileContents(fallbackFile_, secret.data(), secret.size(), failure, 0600, false))
        return SecretPlace::None;
    return SecretPlace::File;
}

// Leaves the argument untouched when it answers false. A keyring that answers but holds no entry
// does not end the search: the file is read next.
bool SecretStore::Lookup(std::string& secret) const {
    if (IsKeyringAvailable()) {
        const SecretLibrary& library = *Secret();
        GError* error = nullptr;
        gchar* found = library.passwordLookupSync(AccountSchema(), nullptr, &error, "account",
                                                  account_.c_str(), nullptr);
        if (!Failed(library, error) && found) {
            // Copied before the library's own buffer is given back.
            secret = found;
            library.passwordFree(found);
            return true;
        }
    }
    std::ifstream in(fallbackFile_, std::ios::binary);
    if (!in)
        return false;
    // Takes every byte as it stands, with no trimming of a line end; an empty file answers true
    // with an empty secret.
    secret.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void SecretStore::Clear() {
    if (IsKeyringAvailable()) {
        const SecretLibrary& library = *Secret();
        GError* error = nullptr;
        library.passwordClearSync(AccountSchema(), nullptr, &error, "account", account_.c_str(),
                                  nullptr);
        // Called only to free the error; the file is removed either way.
        Failed(library, error);
    }
    RemoveFile(fallbackFile_);
}

} // namespace plat

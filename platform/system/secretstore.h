#pragma once
// Keeping a secret (an account password) out of the settings files: in the desktop's keyring
// through the Secret Service (libsecret) when one answers on the session bus, else in a file
// that only the user may read (mode 0600). Secrets are never logged.
#include <string>

namespace plat {

// Where a secret went.
enum class SecretPlace {
    None,    // not stored
    Keyring, // the Secret Service's default collection
    File,    // the fallback file
};

// One secret of the program, named by an account key, with its fallback file.
class SecretStore {
public:
    // The secret of account, kept under the label in the keyring, else in fallbackFile.
    SecretStore(std::string account, std::string label, std::string fallbackFile);

    // Stores the secret (replacing the old one) and removes it from the other place; answers
    // where it went. An empty secret is the same as Clear.
    SecretPlace Store(const std::string& secret);
    // The stored secret: from the keyring when one answers, else from the file; false when
    // none is stored.
    bool Lookup(std::string& secret) const;
    // Removes the secret from both places.
    void Clear();

    // Whether a Secret Service answers on the session bus (none without a session bus).
    static bool IsKeyringAvailable();

private:
    std::string account_;
    std::string label_;
    std::string fallbackFile_;
};

} // namespace plat

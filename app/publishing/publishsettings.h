#pragma once
// The settings of web publishing: the server, its folder, the account, when to publish and
// which page kinds to write. The password is kept in memory only.
#include "framework/base/sstring.h"

#include <cstdint>

class RZConfig;

struct PublishSettings {
    bool Active = false;
    SString URL;
    SString Subdir;
    SString Password;
    SString User;
    // True: publish after each game only; false: also every Minutes minutes while a game runs.
    bool Intervall = true;
    std::int32_t Minutes = 5;
    bool ScriptPages = true;
    bool AppletPage = false;
    // The whole FTP session goes over TLS (FTPS): the password never travels in the clear.
    bool Secure = false;

    // Copies what the user edits (not the two page-kind flags).
    void CopyUserSettings(const PublishSettings& other);
    // Minutes within 1 to kMaxMinutes.
    static std::int32_t ClampMinutes(std::int64_t minutes);
    static constexpr std::int32_t kMaxMinutes = 24 * 60;

    // Reads the group "Internet": Active, URL, Subdir, User, Password, Intervall (false when
    // missing), Minutes (unchanged when missing, clamped) and Secure.
    void Load(RZConfig& config);
    // Writes the group "Internet" anew in the same order; the password is always written empty.
    void Save(RZConfig& config) const;
};

/*
 * Copies, reads and writes the publishing settings, with Load and Save using the same keys of one
 * configuration group. ClampMinutes guards both ways in which Minutes is set here, from another
 * object and from the configuration. The password is read if present but saved empty.
 */
#include "app/publishing/publishsettings.h"

#include "app/settings/rzconfig.h"

#include <algorithm>

namespace {

constexpr const char* kGroup = "Internet";

} // namespace

void PublishSettings::CopyUserSettings(const PublishSettings& other) {
    URL = other.URL;
    Subdir = other.Subdir;
    Password = other.Password;
    User = other.User;
    Active = other.Active;
    Intervall = other.Intervall;
    // The source's field is public and may hold any number, so it is clamped again.
    Minutes = ClampMinutes(other.Minutes);
    Secure = other.Secure;
}

std::int32_t PublishSettings::ClampMinutes(std::int64_t minutes) {
    // Clamping happens in 64 bits before narrowing, so large values cannot wrap: 0 gives 1, 2000
    // gives 1440 and 5000000000 also gives 1440.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(minutes, 1, kMaxMinutes));
}

void PublishSettings::Load(RZConfig& config) {
    config.OpenGroup(SString(kGroup));
    Active = false;
    config.ReadBool(SString("Active"), Active);
    URL = Subdir = User = Password = SString();
    config.ReadString(SString("URL"), URL);
    config.ReadString(SString("Subdir"), Subdir);
    config.ReadString(SString("User"), User);
    config.ReadString(SString("Password"), Password);
    Intervall = false;
    config.ReadBool(SString("Intervall"), Intervall);
    // A local copy takes the raw number, so Minutes never holds an unclamped value.
    int minutes = Minutes;
    if (config.ReadInt(SString("Minutes"), minutes))
        Minutes = ClampMinutes(minutes);
    config.ReadBool(SString("Secure"), Secure);
}

void PublishSettings::Save(RZConfig& config) const {
    config.ResetGroup(SString(kGroup));
    config.WriteBool(SString("Active"), Active);
    config.WriteString(SString("URL"), URL);
    config.WriteString(SString("Subdir"), Subdir);
    config.WriteString(SString("User"), User);
    config.WriteString(SString("Password"), SString()); // never stored
    config.WriteBool(SString("Intervall"), Intervall);
    config.WriteInt(SString("Minutes"), Minutes);
    config.WriteBool(SString("Secure"), Secure);
}

/*
 * Keeps the usage count of a database in the Environ group of its settings file, opening the file
 * afresh for each Load and Save.
 */
#include "app/db/manager/databaselistsettings.h"

#include "framework/base/config.h"

#include <cstdlib>

namespace {

const char* const kEnvironGroup = "Environ";
const char* const kUsageKey = "Usage";

} // namespace

DatabaseListSettings::DatabaseListSettings(const DirEntry& settingsFile) : file(settingsFile) {}

void DatabaseListSettings::Load() {
    Config config(file.GetFull());
    config.SetGroup(SString(kEnvironGroup));
    const SString text = config.ReadKey(SString(kUsageKey));
    // Text that is not a number makes atoi return 0, which then replaces the current count.
    if (text.Len() > 0)
        usage = std::atoi(text.GetStr());
}

void DatabaseListSettings::Save() {
    Config config(file.GetFull());
    config.SetGroup(SString(kEnvironGroup));
    config.WriteKey(SString(kUsageKey), SString(int(usage)));
    config.Flush();
}

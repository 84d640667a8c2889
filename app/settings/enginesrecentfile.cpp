#include "app/settings/enginesrecentfile.h"

#include "app/core/system/systeminfo.h"
#include "app/engines/configuredenginestore.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "framework/base/direntry.h"

namespace {

constexpr const char* kFileName = "Engines.recent";

} // namespace

SString RecentEnginesPath() {
    SystemInfo* info = GetSystemInfo();
    if (!info)
        return SString(kFileName);
    return info->GetAppDataProgramFolder().GetFull(true) + SString(kFileName);
}

bool LoadRecentEngines(EngineSpecStore& store, const SString& path) {
    RZConfig config{DirEntry(path)};
    // Without the group in the binary file the engines come from the older text file, if that
    // has the section.
    if (!config.OpenGroupToRead(SString(EngineSpecStore::kGroup)))
        return false;
    store.Load(RZEngineConfigStore(config));
    return true;
}

bool SaveRecentEngines(const EngineSpecStore& store, const SString& path) {
    RZConfig config{DirEntry(path)};
    config.ResetGroup(SString(EngineSpecStore::kGroup));
    RZEngineConfigStore group(config);
    store.Save(group);
    return config.Save();
}

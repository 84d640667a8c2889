#pragma once
// The settings file "Engines.recent" of the store of configured engines: its group "Engines" read
// into the store at start-up and written afresh from it at the end.
#include "framework/base/sstring.h"

class EngineSpecStore;

// "Engines.recent" in the user's program data folder.
SString RecentEnginesPath();
// Appends the configured engines of the file to the store; false when the file has no group
// "Engines".
bool LoadRecentEngines(EngineSpecStore& store, const SString& path = RecentEnginesPath());
// Writes the store's configured engines into the file's group "Engines"; false when the file cannot
// be written (the failure is reported by the settings store).
bool SaveRecentEngines(const EngineSpecStore& store, const SString& path = RecentEnginesPath());

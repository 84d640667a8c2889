#pragma once
// The folders the engine dialogs list installed engines from: those of the program's
// loaded-engine manager, or the default folders while there is none.
#include "app/engines/enginelist.h"

// The installed-engine folders of the program's loaded-engine manager.
EngineList::Folders InstalledEngineFolders();

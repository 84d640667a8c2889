#pragma once
// The game root: the folder under which the program keeps its databases (the chess settings'
// "GameRoot"). The database layer builds without the settings sets, so the program hands the
// folder over here when its settings are loaded or changed.
#include "framework/base/direntry.h"

// The game root: the folder last set, else a folder named after the program in the user's
// documents folder (in the home folder when there is no documents folder).
DirEntry GetGameRoot();
// Sets the game root; an empty path restores the default.
void SetGameRoot(const DirEntry& folder);
// The default game root described at GetGameRoot.
DirEntry DefaultGameRoot();

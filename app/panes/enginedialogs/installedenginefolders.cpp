/*
 * Answers with the loaded-engine manager's folders, or with the default ones while no manager
 * exists. Both lists are filled by position, the common UCI folder before the user's, so their
 * order must match EngineList::Folders.
 */
#include "app/panes/enginedialogs/installedenginefolders.h"

#include "app/engines/loadedenginemanager.h"

EngineList::Folders InstalledEngineFolders() {
    const LoadedEngineManager* manager = GetLoadedEngineManager();
    if (!manager) {
        const LoadedEngineManager::Folders folders = LoadedEngineManager::DefaultFolders();
        return EngineList::Folders{folders.userEngine, folders.commonEngine, folders.programEngine,
                                   folders.commonUci, folders.userUci};
    }
    return EngineList::Folders{manager->UserEngineFolder(), manager->CommonEngineFolder(),
                               manager->ProgramEngineFolder(), manager->CommonUciFolder(),
                               manager->UserUciFolder()};
}

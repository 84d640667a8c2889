// Choosing a database in the selection dialog and opening it, and the archives a choice may
// name; the folders last used live in the chess settings, bound here by the program.
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/dbmanager.h"
#include "app/db/manager/gameroot.h"
#include "app/db/manager/selectdatabasedialog.h"

namespace {

// Broadcast before the selection dialog shows, so that windows finish their edits.
constexpr std::int32_t kEventBeforeDatabaseChoice = 76;

struct ChoiceFolders {
    DirEntry* lastOpen = nullptr;
    DirEntry* lastOpenDB = nullptr;
    DirEntry* lastArc = nullptr;
};

ChoiceFolders& BoundChoiceFolders() {
    static ChoiceFolders folders;
    return folders;
}

// The folder the selection dialog starts in: "LastOpen", the game root when unbound or empty.
DirEntry ChoiceStartFolder() {
    const DirEntry* lastOpen = BoundChoiceFolders().lastOpen;
    if (lastOpen == nullptr || lastOpen->GetFull().Len() == 0)
        return GetGameRoot();
    return *lastOpen;
}

void Remember(DirEntry* setting, const DirEntry& value) {
    if (setting != nullptr)
        *setting = value;
}

} // namespace

void BindDatabaseChoiceFolders(DirEntry* lastOpen, DirEntry* lastOpenDB, DirEntry* lastArc) {
    BoundChoiceFolders() = ChoiceFolders{lastOpen, lastOpenDB, lastArc};
}

RZFileDatabase* SelectAndOpenDatabase(DBManager& manager, void* window, bool wide) {
    AppEvent before(kEventBeforeDatabaseChoice);
    BroadcastAppEvent(before);
    const DirEntry start = ChoiceStartFolder();
    if (!start.Exists())
        start.MakeDir(true);
    SelectDatabaseDialog dialog(
        wide ? SelectDatabaseDialog::kOpenAnyWide : SelectDatabaseDialog::kOpenAny, start);
    if (!dialog.DoModal())
        return nullptr;
    const DirEntry chosen = dialog.Run();
    Remember(BoundChoiceFolders().lastOpen, chosen.GetPath());
    if (chosen.GetExtension().ToUpper() == SString("RZV"))
        return manager.OpenArchive(window, chosen.GetFull());
    Database* database = manager.OpenDatabase(chosen.GetFull(), KindOfPath(chosen), 0);
    if (database == nullptr)
        return nullptr;
    RZFileDatabase* files = database->AsFileDatabase();
    if (files == nullptr) {
        manager.CloseDatabase(database);
        return nullptr;
    }
    Remember(BoundChoiceFolders().lastOpenDB, chosen);
    return files;
}

RZFileDatabase* DBManager::OpenArchive(void* /*window*/, const SString& archivePath) {
    const DirEntry archive(archivePath);
    if (archive.GetName().Len() == 0)
        return nullptr;
    Remember(BoundChoiceFolders().lastArc, archive);
    return UnpackArchive(archive);
}

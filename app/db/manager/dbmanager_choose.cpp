// Choosing a database in the selection dialog and opening it, and the archives a choice may
// name; the folders last used live in the chess settings, bound here by the program.
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/gameroot.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/dbmanager.h"

namespace {

// Broadcast before the selection dialog shows, so that windows finish their edits.
constexpr std::int32_t kEventBeforeDatabaseChoice = 76;

struct ChoiceFolders {
    DirEntry* lastOpen = nullptr;
    DirEntry* lastOpenDB = nullptr;
    DirEntry* lastArc = nullptr;
    DirEntry* lastNew = nullptr;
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

// Catalog texts of creating a database.
constexpr std::int32_t kMsgNewDatabaseName = 634;
constexpr std::int32_t kMsgNewBookName = 1578;
constexpr std::int32_t kMsgNotADatabaseName = 1579;
constexpr std::int32_t kMsgCannotWriteFolder = 2956;

// The file name a new database of the kind is offered under.
SString DefaultNewDatabaseName(int kind) {
    if (IsBookKind(kind))
        return GetPlainMessageText(kMsgNewBookName) + SString(".rtg") + GetBookKindSuffix(kind);
    SString name = GetPlainMessageText(kMsgNewDatabaseName);
    if (kind == kDatabaseKindRzf)
        return name + SString(".rzf");
    if (kind == 3)
        return name + SString(".pgn");
    return name + SString(".rzh");
}

// The path the selection dialog starts at: the given one, else "LastNew", else the game root.
DirEntry NewDatabaseStart(const DirEntry* given) {
    if (given != nullptr && given->GetFull().Len() > 0)
        return *given;
    const DirEntry* lastNew = BoundChoiceFolders().lastNew;
    if (lastNew == nullptr || lastNew->GetFull().Len() == 0)
        return GetGameRoot();
    return *lastNew;
}

void ShowChoiceError(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

} // namespace

void BindDatabaseChoiceFolders(DirEntry* lastOpen, DirEntry* lastOpenDB, DirEntry* lastArc,
                               DirEntry* lastNew) {
    BoundChoiceFolders() = ChoiceFolders{lastOpen, lastOpenDB, lastArc, lastNew};
}

bool ChooseNewDatabasePath(int kind, const DirEntry* given, DirEntry& chosen) {
    DirEntry start = NewDatabaseStart(given);
    if (start.GetName().Len() == 0)
        start.ChangeName(DefaultNewDatabaseName(kind));
    const DirEntry folder = start.GetPath();
    if (!folder.Exists())
        folder.MakeDir(true);
    DatabaseFileChoice dialog(DatabaseFileChoice::kNewFile, start, kind);
    if (!dialog.DoModal())
        return false;
    chosen = dialog.Run();
    if (!chosen.CanWriteTo()) {
        ShowChoiceError(GetPlainMessageText(kMsgCannotWriteFolder) + SString(":\n") +
                        chosen.GetFull());
        return false;
    }
    Remember(BoundChoiceFolders().lastNew, chosen.GetPath());
    if (!chosen.IsValid() || !chosen.HasLegalName()) {
        ShowChoiceError(chosen.GetName() + SString(" ") +
                        GetPlainMessageText(kMsgNotADatabaseName));
        return false;
    }
    SetDefaultExtension(chosen, kind);
    return true;
}

void RememberLastOpenDatabase(const DirEntry& path) {
    Remember(BoundChoiceFolders().lastOpenDB, path);
}

RZFileDatabase* SelectAndOpenDatabase(DBManager& manager, plat::HWND window, bool wide, int kind) {
    AppEvent before(kEventBeforeDatabaseChoice);
    BroadcastAppEvent(before);
    const DirEntry start = ChoiceStartFolder();
    if (!start.Exists())
        start.MakeDir(true);
    DatabaseFileChoice dialog(
        wide ? DatabaseFileChoice::kOpenAnyWide : DatabaseFileChoice::kOpenAny, start, kind);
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
    RememberLastOpenDatabase(chosen);
    return files;
}

RZFileDatabase* DBManager::OpenArchive(plat::HWND /*window*/, const SString& archivePath) {
    const DirEntry archive(archivePath);
    if (archive.GetName().Len() == 0)
        return nullptr;
    Remember(BoundChoiceFolders().lastArc, archive);
    return UnpackArchive(archive);
}

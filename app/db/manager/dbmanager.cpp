/*
 * Shares open databases through a list of entries keyed by the real path of the main file: opening
 * a path whose key is already held adds a reference, and the last CloseDatabase saves the list
 * settings and destroys the object. Opening resolves the path to a kind, the kind to a class in
 * NewDatabaseObject, and ends in AddEntry, which enforces the limit. The standard databases and
 * the game counting are built on the same pair of OpenDatabase and CloseDatabase. Deletion by
 * member mask works on the files on disk and refuses a path whose key is still in the list.
 */
#include "app/db/manager/dbmanager.h"

#include "app/chess/gameheader.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/files/direntrylist.h"
#include "app/core/files/opticalmedium.h"
#include "app/core/files/renamewithshell.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/databaselistsettings.h"
#include "app/db/database/gameroot.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/legacy/rzfdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/memberreplacement.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/search/searchmaskquestion.h"
#include "framework/base/config.h"

#include <algorithm>
#include <filesystem>

// One open database with the references counted on it; the count starts at 1 for the caller that
// opened it. The list holds entries by unique_ptr, so an OpenEntry pointer stays valid when the
// vector grows.
struct DBManager::OpenEntry {
    std::unique_ptr<Database> Db;
    // Computed once at opening. Later lookups compare their own DatabaseKey text with it.
    SString Key;
    std::int32_t RefCount = 1;
};

namespace {

// Messages of the manager.
constexpr std::int32_t kMsgOnCdRom = 3057;
constexpr std::int32_t kMsgManagerDatabaseOpen = 1117;
constexpr std::int32_t kMsgLocked = 1114;
constexpr std::int32_t kMsgCannotOpen = 1115;
constexpr std::int32_t kMsgTooManyOpen = 1116;
// The database status that message 1114 reports.
constexpr int kStatusLocked = 26;
// Member-mask bit of the "ini" member, which never deletes the settings file.
constexpr std::uint32_t kIniBit = 0x2000;
// The empty tournament index of a header.
constexpr std::uint32_t kNoTournament = 0xFFFFFF;
// Longest path text in an open-failure message.
constexpr unsigned kMessagePathLength = 255;

// Each set bit selects one member extension, fileBits as the low word and extraBits as the high
// word of MemberFileExtension. Kind 10, for example, has no low bits and 0x78, which is bits 3 to
// 6, so four extensions are tried.
struct KindMembers {
    int kind;
    std::uint32_t fileBits;
    std::uint32_t extraBits;
};

// Member files each kind's deletion removes.
// The native kind's extra bit 25 is its whole tag texts ("rzn"), bit 26 its tag texts ("rzk").
constexpr KindMembers kKindMembers[] = {{1, 0xEFFFE2FC, 0x7DF3F07},
                                        {2, 0x82026FF, 0x100},
                                        {3, 0x2800, 0x80},
                                        {6, 0x2000, 0x200000},
                                        {10, 0, 0x78},
                                        {4, 0x10000000, 0xC000},
                                        {13, 0x10000000, 0xC000},
                                        {14, 0x10000000, 0xC000},
                                        {15, 0x10000000, 0xC000},
                                        {16, 0x10000000, 0xC000}};

// Category folders of new databases, by category.
const char* CategoryFolder(int category) {
    // Numbers without a case of their own, such as 15 or 18, end in the default, so every category
    // yields a folder and callers need no null check.
    switch (category) {
    case 0:
    case 1:
        return "Work";
    case 2:
        return "Mygames";
    case 3:
    case 4:
    case 7:
        return "Bases";
    case 5:
        return "Openings";
    case 6:
        return "Magazine";
    case 8:
        return "Tournaments";
    case 9:
        return "Corr";
    case 10:
    case 11:
    case 12:
        return "Training";
    case 13:
    case 14:
    case 17:
        return "Endings";
    case 16:
        return "CompBase";
    case 23:
        return "Multimedia";
    case 26:
        return "Internet";
    default:
        return "Misc";
    }
}

// Indexed by variant - 1 and kept in step with kVariantSuffixes: variant 2 takes "Chess 960" here
// and "-960" there.
const char* const kVariantFolders[] = {"Giveaway Chess", "Chess 960", "Ouk Chatrang", "Twin Chess"};
const char* const kVariantSuffixes[] = {"-Giveaway", "-960", "-Ouk", "-Twin"};

// Without a feedback manager nothing is shown, and the caller's return value is the only sign of
// the failure. The three helpers below do nothing in that case either.
void ReportErrorMessage(std::int32_t message) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(message);
}

void ReportErrorText(const SString& text) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(text);
}

void SetHourGlass(bool on) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowHourGlass(on);
}

void PumpPendingMessages() {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ProcessPendingMessages();
}

// The status of a database after its constructor: its open error, or 3 when it was created.
int DatabaseStatus(Database& database) {
    // The open error is tested first, so a database that was created but reports an error still
    // counts as failed.
    if (database.openError != 0)
        return database.openError;
    // A database that is not a file database cannot report creation; it yields its open error or
    // 0.
    RZFileDatabase* file = database.AsFileDatabase();
    return file != nullptr && file->WasCreated() ? DBManager::kStatusCreated : 0;
}

// The settings file of a database: the path's "ini" file, or on an optical medium the same name
// in "DBParams" of the program's folder without games (its folders made).
DirEntry ListSettingsFile(const SString& path) {
    DirEntry file(path);
    file.ChangeExtension(SString("ini"));
    // Closing a database saves its settings, which a read-only disc could not take; hence the copy
    // in the program's own folder.
    if (!IsOnOpticalMedium(file.GetFull()))
        return file;
    const SystemInfo* info = GetSystemInfo();
    DirEntry copy = info != nullptr ? info->GetNoGamesFolder() : DefaultGameRoot();
    copy += DirEntry(SString("DBParams/"));
    // Only the file name is carried over, so databases of the same name on different discs share
    // one settings file.
    copy.ChangeName(file.GetName());
    copy.MakeDir(true);
    return copy;
}

// Deletes a stale index cache: when the last game's tournament or white player reports another
// last game than the database's last one.
void CheckIndexCache(Database* database) {
    RzgDatabase* native = database != nullptr ? database->AsRzgDatabase() : nullptr;
    if (native == nullptr)
        return;
    // Games are numbered from 1, so the count is also the number of the last game, whose header is
    // read below.
    const int count = native->GetGameCount();
    if (count < 1 || native->libraries == nullptr)
        return;
    GameHeader header;
    if (native->ReadHeaderRecord(count, &header) != 0)
        return;
    const std::int32_t tournament = header.GetTournamentIndex();
    if (tournament < 0 || std::uint32_t(tournament) == kNoTournament)
        return;
    const int tournamentLast = native->libraries->GetLastGame(2, tournament);
    const int playerLast = native->libraries->GetLastGame(1, header.GetWhitePlayerIndex());
    // A library answer of -1 gives nothing to compare and does not count as stale. With 500 games,
    // an answer of 480 or 510 marks the cache as stale, while 500 or -1 does not.
    const auto stale = [count](int last) { return last != -1 && last != count; };
    if (stale(tournamentLast) || stale(playerLast))
        native->libraries->DeleteIndexCache(native->GetMainFilePath().GetFull());
}

// Turns each set bit into a mask of its own and deletes the file with the matching extension. A
// missing file counts as gone, and a failure does not stop the loop: false means at least one
// existing member stayed, while others may already be deleted.
bool DeleteMembers(const SString& path, std::uint32_t fileBits, std::uint32_t extraBits) {
    bool allGone = true;
    const auto deleteBit = [&](std::uint32_t low, std::uint32_t high) {
        const SString extension = MemberFileExtension(low, high);
        if (extension.Len() == 0)
            return;
        DirEntry member(path);
        member.ChangeExtension(extension);
        // The deletion stands to the left of && so that it still runs after an earlier failure has
        // cleared allGone.
        if (member.Exists())
            allGone = DeleteWithShell(member.GetFull()) == 0 && allGone;
    };
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t word = std::uint32_t(1) << bit;
        // The ini exception applies to the low word only. Kind 1 has 0x2000 set in both words; in
        // the high word that bit selects a different member and is deleted normally.
        if ((fileBits & word) != 0 && word != kIniBit)
            deleteBit(word, 0);
        if ((extraBits & word) != 0)
            deleteBit(0, word);
    }
    return allGone;
}

// The static inside the function is built on first use, so callers do not depend on the order in
// which global objects are initialised. It is returned by reference so that SetDBManager can
// replace it.
std::unique_ptr<DBManager>& InstalledManager() {
    static std::unique_ptr<DBManager> manager;
    return manager;
}

} // namespace

SString DatabaseKey(const SString& path, int kind) {
    DirEntry main(path);
    if (kind == 0)
        kind = KindOfPath(main);
    const SString extension = DatabaseKindExtension(kind);
    // Replacing the extension by the kind's main one lets paths to different members of one
    // database lead to the same key.
    if (extension.Len() > 0)
        main.ChangeExtension(extension);
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(main.GetFull().GetStr(), error);
    const std::filesystem::path real = std::filesystem::weakly_canonical(full, error);
    // weakly_canonical does not need the file to exist, so a key can be made for a database that
    // is yet to be created. When it fails, the absolute path with its links unresolved serves
    // instead.
    return SString((error ? full : real).string().c_str());
}

DBManager::DBManager() : SearchMask(std::make_unique<GameSearchMask>()) {
    // An opener that is already installed stays in place; SetDBManager and GetDBManager replace it
    // explicitly.
    if (GetDatabaseOpener() == nullptr)
        SetDatabaseOpener(this);
}

DBManager::~DBManager() {
    // Withdraws only its own registration, so destroying a manager that is not the opener leaves
    // the installed one alone.
    if (GetDatabaseOpener() == this)
        SetDatabaseOpener(nullptr);
    SearchMask.reset();
    // List settings of databases still open are kept: the user's column widths and positions
    // would otherwise be lost when the program ends with windows open.
    for (auto& entry : entries) {
        // GetListSettings searches the entries, so saving must come before they are cleared.
        // Unlike CloseDatabase, this path does not raise the usage count.
        if (DatabaseListSettings* settings = GetListSettings(entry->Db.get()))
            settings->Save();
    }
    entries.clear();
}

DBManager::OpenEntry* DBManager::Find(const SString& key) const {
    for (const auto& entry : entries) {
        if (entry->Key == key)
            return entry.get();
    }
    return nullptr;
}

Database* DBManager::FindOpenDatabase(const SString& path) const {
    // Kind 0 takes the kind from the extension, so a database opened under an explicit kind is
    // found only when both kinds lead to the same key.
    const OpenEntry* entry = Find(DatabaseKey(path, 0));
    return entry != nullptr ? entry->Db.get() : nullptr;
}

// Compares addresses without touching the object, which is why CloseDatabase, AddReference and the
// getters accept null and unknown pointers.
DBManager::OpenEntry* DBManager::FindDatabase(Database* database) const {
    if (database == nullptr)
        return nullptr;
    for (const auto& entry : entries) {
        if (entry->Db.get() == database)
            return entry.get();
    }
    return nullptr;
}

Database* DBManager::AddEntry(std::unique_ptr<Database> database, const SString& key,
                              std::unique_ptr<DatabaseListSettings> settings) {
    if (int(entries.size()) >= kMaxOpenDatabases) {
        ReportErrorMessage(kMsgTooManyOpen);
        return nullptr;
    }
    if (settings != nullptr) {
        // Loading must precede the hand-over, because settings is empty after the move. For a
        // database that is not a file database the settings are simply dropped when the method
        // returns.
        settings->Load();
        if (RZFileDatabase* file = database->AsFileDatabase())
            file->SetListSettings(std::move(settings));
    }
    auto entry = std::make_unique<OpenEntry>();
    entry->Db = std::move(database);
    entry->Key = key;
    entries.push_back(std::move(entry));
    // The parameter was moved from, so the pointer is read back from the stored entry.
    return entries.back()->Db.get();
}

// Returns the shared object when the key is already held; otherwise it builds one, checks its
// status and registers it. For a database that is already open, create has no effect.
Database* DBManager::OpenDatabase(const SString& path, int kind, int create) {
    Database* result = nullptr;
    DirEntry copy(path);
    if (copy.IsValid()) {
        SetDefaultExtension(copy, kind);
        // The default extension must be set before this step, since kind 0 is resolved from the
        // extension and the key depends on both.
        if (kind == 0)
            kind = KindOfExtension(copy.GetExtension().Upper());
        const SString key = DatabaseKey(copy.GetFull(), kind);
        // The branches below set result and fall through instead of returning, which keeps this
        // call paired with SetHourGlass(false).
        SetHourGlass(true);
        if (OpenEntry* found = Find(key)) {
            ++found->RefCount;
            result = found->Db.get();
        } else if (kind != 9) {
            std::unique_ptr<Database> database = NewDatabaseObject(copy.GetFull(), kind, create);
            // When no object was made, -1 stands in as the status and leads to the general message
            // with the path, like any error other than the locked one.
            const int status = database ? DatabaseStatus(*database) : -1;
            if (status == 0 || status == kStatusCreated) {
                std::unique_ptr<DatabaseListSettings> settings;
                // Kind 4 gets no settings object, here and in CreateNewDatabase, so AddEntry has
                // nothing to attach.
                if (kind != 4)
                    settings =
                        std::make_unique<DatabaseListSettings>(ListSettingsFile(copy.GetFull()));
                result = AddEntry(std::move(database), key, std::move(settings));
            } else if (status == kStatusLocked) {
                ReportErrorMessage(kMsgLocked);
            } else {
                SString text = GetPlainMessageText(kMsgCannotOpen);
                text += ":\n";
                text += ShortenPathForDisplay(copy, kMessagePathLength);
                ReportErrorText(text);
            }
        }
        SetHourGlass(false);
    }
    // Runs for a shared database as well as for a newly opened one; a null result is accepted.
    CheckIndexCache(result);
    return result;
}

// Chooses the class by elimination: the older single-file kind, then a registered maker, then the
// kinds refused with null, and whatever is left becomes a native database. The object is not
// registered here; callers must check its status and pass it to AddEntry.
std::unique_ptr<Database> DBManager::NewDatabaseObject(const SString& path, int kind, int create) {
    // A reorganisation cut short is finished or undone before any member is looked at.
    MemberReplacement::Recover(path);
    if (kind == kDatabaseKindRzf)
        return std::make_unique<RzfDatabase>(path, create != 0, false);
    // Kinds whose class lives in a library above this one (the PGN file) are registered.
    if (DatabaseMaker maker = FindDatabaseMaker(kind))
        return maker(path, create != 0, false);
    // The classes of the book kinds, and of the PGN kind until registered, are not here.
    if (kind == 3 || kind == 9 || IsBookKind(kind))
        return nullptr;
    // A missing native database is not made on a plain open: its header file must exist.
    DirEntry header(path);
    // The path may name another member of the database, so the header file is looked up under its
    // own extension.
    header.ChangeExtension(SString("rzh"));
    if (create == 0 && !header.IsExistingFile())
        return nullptr;
    return std::make_unique<RzgDatabase>(path, create != 0, false);
}

Database* DBManager::CreateNewDatabase(const SString& path) {
    DirEntry main(path);
    SetDefaultExtension(main, kKindNative);
    // Any extension the caller gave is replaced, so the existence test below looks at the header
    // file of a native database.
    main.ChangeExtension(SString("rzh"));
    if (!main.IsValid() || main.Exists())
        return nullptr;
    const SString key = DatabaseKey(main.GetFull(), kKindNative);
    // Checked before the constructor runs, because that can create files; a refusal by AddEntry
    // would come only after they are on the disk.
    if (int(entries.size()) >= kMaxOpenDatabases) {
        ReportErrorMessage(kMsgTooManyOpen);
        return nullptr;
    }
    auto database = std::make_unique<RzgDatabase>(main.GetFull(), true, false);
    if (DatabaseStatus(*database) != kStatusCreated && DatabaseStatus(*database) != 0)
        return nullptr;
    auto settings = std::make_unique<DatabaseListSettings>(ListSettingsFile(main.GetFull()));
    return AddEntry(std::move(database), key, std::move(settings));
}

namespace {

// The key kind of the main key file ("cko" with its companion "cpo").
constexpr std::uint64_t kMainKeyKind = 4;

// The kind whose members are deleted before a new database takes the path: kinds without member
// files of their own are treated as native databases.
int DeletionKind(int kind) {
    return kind == kDatabaseKindRzf || kind == 3 || IsBookKind(kind) ? kind : 1;
}

// Asks before a new database replaces the one at the path, whose games would be lost.
bool MayReplaceDatabase(const DirEntry& path) {
    return AskYesNo(SString("The database ") + path.GetFull() +
                        SString(" exists already. Replace it? All its games are deleted."),
                    0);
}

// The title a new database is described with when none is given: the base name for a native
// database, the name with extension for the others.
SString NewDatabaseTitle(const DirEntry& path, int kind) {
    return kind == 1 ? path.GetBase() : path.GetName();
}

// A main key file found beside a new database keeps its keys but forgets their games.
void ClearMainKeyClassification(const DirEntry& path) {
    DirEntry keyFile = path;
    keyFile.ChangeExtension(SString("cko"));
    if (!keyFile.IsExistingFile())
        return;
    SetHourGlass(true);
    FileCko key(path.GetFull(), kMainKeyKind);
    // A key file that does not open is left as it is, and the creation of the database goes on.
    if (key.GetStatus() == 0)
        key.ClearClassification(0, 0, FileCko::ClearWithSubNodes);
    SetHourGlass(false);
}

} // namespace

// Settles the path first, clears away an old database after asking, then builds, describes and
// registers the new one. An early return leaves the caller's path unchanged.
Database* DBManager::CreateNewDatabase(void* /*window*/, int kind, const SString& title,
                                       DirEntry* path) {
    DirEntry chosen;
    if (!ChooseNewDatabasePath(kind, path, chosen))
        return nullptr;
    // The extension of the chosen path decides from here on, which may differ from the kind that
    // was asked for.
    const int chosenKind = KindOfPath(chosen);
    if (IsExistingDatabase(chosen)) {
        if (!MayReplaceDatabase(chosen))
            return nullptr;
        // The announcement goes out before the check for an open database, so listeners can react
        // to it. If the deletion fails or is refused, nothing is created in its place.
        if (!DeleteDatabase(chosen.GetFull(), DeletionKind(chosenKind), true, false))
            return nullptr;
    }
    std::unique_ptr<Database> database = NewDatabaseObject(chosen.GetFull(), chosenKind, 1);
    const int status = database ? DatabaseStatus(*database) : -1;
    if (status != 0 && status != kStatusCreated)
        return nullptr;
    if (database->SupportsKeys())
        ClearMainKeyClassification(chosen);
    WriteDatabaseDescription(chosen, IsBookKind(chosenKind) ? 28 : 0,
                             title.Len() > 0 ? title : NewDatabaseTitle(chosen, chosenKind), 0);
    if (path != nullptr)
        *path = chosen;
    RememberLastOpenDatabase(chosen);
    std::unique_ptr<DatabaseListSettings> settings;
    if (chosenKind != 4)
        settings = std::make_unique<DatabaseListSettings>(ListSettingsFile(chosen.GetFull()));
    return AddEntry(std::move(database), DatabaseKey(chosen.GetFull(), chosenKind),
                    std::move(settings));
}

int DBManager::CloseDatabase(Database* database) {
    OpenEntry* entry = FindDatabase(database);
    if (entry == nullptr)
        return 0;
    // With three references this returns 2 and the object stays. Only the call that brings the
    // count to 0 goes on to save and destroy.
    if (--entry->RefCount > 0)
        return entry->RefCount;
    // The settings are reached through the database object, so they must be counted up and saved
    // before the entry is erased.
    if (DatabaseListSettings* settings = GetListSettings(database)) {
        ++settings->usage;
        settings->Save();
    }
    // Erasing the entry destroys the database it owns; both database and entry dangle afterwards,
    // so the method returns a plain 0 instead of reading the count.
    entries.erase(std::find_if(entries.begin(), entries.end(),
                               [entry](const auto& held) { return held.get() == entry; }));
    return 0;
}

// Each reference added here needs a CloseDatabase of its own.
void DBManager::AddReference(Database* database) {
    if (OpenEntry* entry = FindDatabase(database))
        ++entry->RefCount;
}

int DBManager::GetReferenceCount(Database* database) const {
    const OpenEntry* entry = FindDatabase(database);
    return entry != nullptr ? entry->RefCount : -1;
}

bool DBManager::IsOpen(const SString& path) const {
    return Find(DatabaseKey(path, 0)) != nullptr;
}

// The pointer comes from the database object and must not be used after the last reference is
// released.
DatabaseListSettings* DBManager::GetListSettings(Database* database) const {
    const OpenEntry* entry = FindDatabase(database);
    RZFileDatabase* file = entry != nullptr ? entry->Db->AsFileDatabase() : nullptr;
    return file != nullptr ? file->GetListSettings() : nullptr;
}

bool DBManager::CanCloseDatabase(Database*) {
    return true;
}

bool DBManager::EditSearchMask(int mode, const SString& text) {
    return SearchMaskQuestion(*SearchMask, mode, text).DoModal();
}

bool DBManager::DeleteDatabase(const SString& path, int kind, bool announce, bool confirm) {
    // Sent before any check, so listeners hear of the path even when the deletion is then refused.
    if (announce) {
        DirEntryEvent event{DirEntry(path), DBChangeEvent::kDatabaseDeleted, 0, 0};
        BroadcastAppEvent(event);
    }
    // Kind 9 is a single file rather than a set of members, so it is deleted directly and does not
    // go through the table.
    if (kind == 9) {
        PumpPendingMessages();
        if (IsOnOpticalMedium(path)) {
            ReportErrorMessage(kMsgOnCdRom);
            return false;
        }
        return DeleteWithShell(DirEntry(path).GetFull()) == 0;
    }
    for (const KindMembers& members : kKindMembers) {
        if (members.kind == kind) {
            const bool asked = confirm && kind != 6 && kind != kKindNativeTwins;
            return DeleteMemberFiles(path, members.fileBits, members.extraBits, asked);
        }
    }
    return false;
}

bool DBManager::DeleteMemberFiles(const SString& path, std::uint32_t fileBits,
                                  std::uint32_t extraBits, bool) {
    // Processing the queue can still run a pending close that releases a database, so it has to
    // happen before IsOpen is asked.
    PumpPendingMessages();
    if (IsOnOpticalMedium(path)) {
        ReportErrorMessage(kMsgOnCdRom);
        return false;
    }
    if (IsOpen(path)) {
        ReportErrorMessage(kMsgManagerDatabaseOpen);
        return false;
    }
    return DeleteMembers(path, fileBits, extraBits);
}

Database* DBManager::OpenStandardDatabase(int code, int variant) {
    // The calls go to virtual methods, so a derived manager can change one database and keep this
    // mapping. SysopFollowing has no code in the switch.
    switch (code) {
    case 1:
        return OpenAutoSaveDatabase(variant);
    case 4:
        return OpenInternetGamesDatabase(variant);
    case 5:
        return OpenInternetTournamentsDatabase(variant);
    case 6:
        return OpenInternetKibitzingDatabase(variant);
    case 7:
        return OpenInternetMachineGamesDatabase(variant);
    case 8:
        return OpenInternetTacticsDatabase(variant);
    default:
        return nullptr;
    }
}

// Builds the path from the game root: "AutoSave" with variant 2 becomes "AutoSave-960.rzh" in the
// folder "Chess 960", and with variant 0 "AutoSave.rzh" directly in the root.
Database* DBManager::OpenVariantStandardDatabase(const char* baseName, int category, int variant) {
    DirEntry path = GetGameRoot();
    SString name(baseName);
    // The range test also guards the two tables, which hold four entries each; other numbers mean
    // no variant.
    if (variant >= 1 && variant <= 4) {
        path += DirEntry(SString(kVariantFolders[variant - 1]) + "/");
        name += kVariantSuffixes[variant - 1];
    }
    name += ".rzh";
    path.ChangeName(name);
    return OpenOrCreateStandardDatabase(path, category);
}

// The category, here 2, is only stamped on the database. It does not choose the folder, so the
// file does not go to "Mygames".
Database* DBManager::OpenAutoSaveDatabase(int variant) {
    return OpenVariantStandardDatabase("AutoSave", 2, variant);
}
Database* DBManager::OpenInternetGamesDatabase(int variant) {
    return OpenVariantStandardDatabase("MyInternetGames", 2, variant);
}
Database* DBManager::OpenInternetMachineGamesDatabase(int variant) {
    return OpenVariantStandardDatabase("MyInternetMachineGames", 16, variant);
}
Database* DBManager::OpenInternetTournamentsDatabase(int variant) {
    return OpenVariantStandardDatabase("MyInternetTournaments", 2, variant);
}
Database* DBManager::OpenInternetKibitzingDatabase(int variant) {
    return OpenVariantStandardDatabase("MyInternetKibitzing", 26, variant);
}
Database* DBManager::OpenInternetTacticsDatabase(int variant) {
    return OpenVariantStandardDatabase("MyInternetTactics", 10, variant);
}
Database* DBManager::OpenSysopFollowingDatabase(int variant) {
    return OpenVariantStandardDatabase("SysopFollowing", 26, variant);
}

Database* DBManager::OpenOrCreateStandardDatabase(const DirEntry& path, int category) {
    DirEntry absolute(path);
    // The folders must exist before the open below, which may have to create the files in them.
    if (!absolute.ToAbs() || !absolute.MakeDir(true))
        return nullptr;
    Database* database = OpenDatabase(absolute.GetFull(), kKindNative, 1);
    if (database == nullptr)
        return nullptr;
    // Category 0 means none is set. Any other category of an existing database is kept.
    if (DatabaseStatus(*database) == kStatusCreated || GetDatabaseCategory(absolute) == 0)
        SetDatabaseCategory(absolute, category);
    if (database->AsNativeDatabase() != nullptr)
        return database;
    // OpenDatabase has already counted a reference, so turning the database down must release it
    // again.
    CloseDatabase(database);
    return nullptr;
}

int DBManager::ImportFromChosenDatabase(plat::HWND, Database*) {
    return EC_REFUSED;
}

std::unique_ptr<ImportParameters> DBManager::NewImportParameters() {
    auto parameters = std::make_unique<ImportParameters>();
    parameters->listSorted = true;
    return parameters;
}

DirEntry DBManager::GetDatabaseFolder(int category, int kind, bool magazine) {
    DirEntry folder = GetGameRoot();
    if (magazine)
        folder += DirEntry(SString("Magazine/"));
    // A book kind takes "Books" whatever the category. Otherwise category 3 with the magazine flag
    // gives "Magazine/Bases/" below the game root.
    const char* leaf = IsBookKind(kind) ? "Books" : CategoryFolder(category);
    folder += DirEntry(SString(leaf) + "/");
    return folder;
}

DirEntry DBManager::GetImportTarget(int, int) {
    return DirEntry();
}

int DBManager::GetGameCountOfFile(const DirEntry& path) {
    const int kind = KindOfPath(path);
    if (!DatabaseFilesExist(path, kind))
        return -1;
    // A native database is counted from its header file alone, so it is neither opened nor entered
    // in the list.
    if (kind == kKindNative) {
        FileRzh header(path.GetFull(), SString("rzh"), false);
        if (header.GetState() != 0)
            return -1;
        // One record of the header file is not a game: 501 records mean 500 games.
        return int(header.GetRecordCount()) - 1;
    }
    Database* database = OpenDatabase(path.GetFull(), kind, 0);
    if (database == nullptr)
        return -1;
    const int count = database->GetGameCount();
    // The count is read before this call, because releasing the last reference destroys the
    // database.
    CloseDatabase(database);
    return count;
}

DirEntry DBManager::FindLargestDatabase(const DirEntryList& listing, int kind) {
    SetHourGlass(true);
    const SString mainExtension = DatabaseKindExtension(kind).Upper();
    DirEntry best;
    int bestCount = 0;
    for (std::int32_t i = 0; i < listing.GetCount(); ++i) {
        const DirEntry& entry = listing.GetAt(i);
        // The tests on extension and files come first, so games are counted only for complete
        // databases of the wanted kind. Extensions are compared without regard to case.
        if (entry.GetExtension().Upper() != mainExtension || !entry.IsExistingFile() ||
            !DatabaseFilesExist(entry, kind))
            continue;
        const int count = GetGameCountOfFile(entry);
        // Starting from 0 with a strict comparison leaves out empty databases and the -1 of
        // unreadable ones; of two equal counts the first listed wins.
        if (count > bestCount) {
            bestCount = count;
            best = entry;
        }
    }
    SetHourGlass(false);
    return best;
}

DBManager* GetDBManager() {
    if (!InstalledManager()) {
        InstalledManager() = std::make_unique<DBManager>();
        // The constructor keeps an opener that is already installed, so the program's manager is
        // registered explicitly.
        SetDatabaseOpener(InstalledManager().get());
    }
    return InstalledManager().get();
}

void SetDBManager(std::unique_ptr<DBManager> manager) {
    InstalledManager() = std::move(manager);
    // Must follow the assignment: the destructor of the replaced manager clears the opener if it
    // was registered itself, and this call then sets the new one, or null when none was given.
    SetDatabaseOpener(InstalledManager().get());
}

DBManager* CreateDatabaseManager() {
    SetDBManager(std::make_unique<QuarnDBManager>());
    return GetDBManager();
}

// Kind 0 and create 0 take the kind from the extension and do not ask for a missing database to be
// created.
DatabaseRef::DatabaseRef(const SString& path) : Db(GetDBManager()->OpenDatabase(path, 0, 0)) {}

DatabaseRef::~DatabaseRef() {
    // A null Db means that no reference was counted, so there is none to give back. The release
    // goes to the manager installed at this moment.
    if (Db != nullptr)
        GetDBManager()->CloseDatabase(Db);
}

DatabaseListSettings* DatabaseRef::GetListSettings() const {
    // The settings live with the database, so a caller should not keep the pointer beyond the life
    // of this object.
    return Db != nullptr ? GetDBManager()->GetListSettings(Db) : nullptr;
}

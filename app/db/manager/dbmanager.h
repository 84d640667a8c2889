#pragma once
// The database manager: the one object through which the program reaches databases. It shares
// each open database between its users by the real path of the database's main file, counts
// their references and deletes the database when the last one comes back; it creates the right
// database class for a path, opens the program's standard databases in the game root, deletes
// member files by kind or by member mask and answers the search-booster questions.
#include "app/db/database/databaseopener.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <memory>
#include <vector>

class Config;
class Database;
class DatabaseListSettings;
class DirEntryList;
class GameCollection;
class GameCollectionItem;
class GameCopyOptions;
class GameCursor;
class GameSearchMask;
class RZFileDatabase;
class RzgDatabase;
class SortedLONGArr;
struct ImportParameters;

// The member files of a database, an opening book or a text file: bit i of the 64 bits selects
// the member whose extension the member-file table gives for that bit.
struct MemberMask {
    std::uint32_t low = 0;  // bits 0 to 31
    std::uint32_t high = 0; // bits 32 to 63
};

class DBManager : public DatabaseOpener {
public:
    // Kind whose members are the native database's files.
    static constexpr int kKindNative = 1;
    // Kind whose members are the four temporary twins "rxg", "rxh", "rxa", "rxj".
    static constexpr int kKindNativeTwins = 10;
    // How many databases may be open at once.
    static constexpr int kMaxOpenDatabases = 200;
    // Database status of a database that was just created.
    static constexpr int kStatusCreated = 3;

    // The manager with no open database and a search mask with every criterion off; the database
    // opener while no other is installed.
    DBManager();
    // Deletes every database still open, saving its list settings first; no longer the opener.
    virtual ~DBManager();
    DBManager(const DBManager&) = delete;
    DBManager& operator=(const DBManager&) = delete;

    // The database of the path with one more reference, opened (create 1: created when
    // missing) on the first; null when the path is not valid, names an archive (no message),
    // names a kind without a database class (message 1115), fails to open (1114 for status 26,
    // else 1115 with the shortened path) or when 200 databases are open (1116). The manager
    // owns the database; pair every success with CloseDatabase.
    Database* OpenDatabase(const SString& path, int kind = 0, int create = 0) override;
    // Code 1 AutoSave, 4 MyInternetGames, 5 MyInternetTournaments, 6 MyInternetKibitzing,
    // 7 MyInternetMachineGames, 8 MyInternetTactics; null for other codes.
    virtual Database* OpenStandardDatabase(int code, int variant);
    // The standard databases in the game root (variant 1 to 4: in the variant's folder with its
    // suffix), created on first use and stamped with their category; null when they do not open.
    virtual Database* OpenAutoSaveDatabase(int variant);
    virtual Database* OpenInternetGamesDatabase(int variant);
    virtual Database* OpenInternetMachineGamesDatabase(int variant);
    virtual Database* OpenInternetTournamentsDatabase(int variant);
    virtual Database* OpenInternetKibitzingDatabase(int variant);
    virtual Database* OpenInternetTacticsDatabase(int variant);
    virtual Database* OpenSysopFollowingDatabase(int variant);
    // Imports a database the user chooses over the window into the target: EC_REFUSED
    // (nothing imported) here.
    virtual int ImportFromChosenDatabase(plat::HWND window, Database* target);
    // The default import parameters: no keys, tree length 30 with the opening-classification
    // depth, game lists copied in their own order.
    virtual std::unique_ptr<ImportParameters> NewImportParameters();
    // The default folder of a new database: the game root, "Magazine" with the flag, then
    // "Books" for a book kind or the category's folder. Only named, not created.
    virtual DirEntry GetDatabaseFolder(int category, int kind, bool magazine);
    // A new database object of the kind's class for the path (kind 3 once its class is
    // registered, RegisterDatabaseMaker); null for the book kinds and for archives (9).
    virtual std::unique_ptr<Database> NewDatabaseObject(const SString& path, int kind, int create);
    // Copies the tree settings into the parameters; a native or older single-file target
    // gives the keys of its own that hold classified games. True (extended copy set) when both
    // databases are native, else false (cleared).
    virtual bool PrepareImportParameters(ImportParameters& parameters, Database* source,
                                         Database* target);
    // The preset target of an installation: an empty path.
    virtual DirEntry GetImportTarget(int category, int kind);

    // Unpacks the database archive of the path and opens the database it holds; the archive's
    // path becomes "LastArc". Null without a file name, else as UnpackArchive.
    RZFileDatabase* OpenArchive(plat::HWND window, const SString& archivePath);
    // Unpacks the archive into its own folder and opens the database it holds with one
    // reference; the archive is deleted once the database opened. Null with a message when the
    // archive cannot be read (1607), its unpacked size does not fit the drive's free space
    // (1610), a block is damaged (1608) or it holds no database that opens (1609); null without
    // a message when the user declines to replace files that exist.
    RZFileDatabase* UnpackArchive(const DirEntry& archive);
    // Creates the native database of the path and opens it with one reference; null when it
    // exists or cannot be created, or (message 1116) when 200 databases are open.
    Database* CreateNewDatabase(const SString& path);
    // Lets the user name a new database of the kind (ChooseNewDatabasePath) and creates it with
    // the kind of the chosen extension. A database that exists there is deleted only after the
    // user agreed. Clears the classification of a main key file found there, writes the
    // description (category 28 for a book kind; the title, or the file name when it is empty;
    // usage 0), hands the path to path when given, stores it as "LastOpenDB" and opens the
    // database with one reference. Null when cancelled, declined or when it cannot be created.
    Database* CreateNewDatabase(void* window, int kind, const SString& title, DirEntry* path);
    // Releases one reference; the last one raises the usage count of the list settings, saves
    // them and deletes the database. The remaining count, 0 for null or an unknown database.
    int CloseDatabase(Database* database) override;
    // Counts one more reference for an open database (nothing for null or an unknown one).
    void AddReference(Database* database);
    // The references of an open database, -1 when it is not open.
    int GetReferenceCount(Database* database) const;
    // True while a database of the path is open.
    bool IsOpen(const SString& path) const;
    // The list settings of an open database, null for an unknown one.
    DatabaseListSettings* GetListSettings(Database* database) const;
    // How many databases are open.
    int GetOpenCount() const { return int(entries.size()); }
    // Asked before a window lets a database go: true.
    bool CanCloseDatabase(Database* database);
    // The search mask shared by the game and key lists.
    GameSearchMask* GetSearchMask() const { return SearchMask.get(); }
    // Shows the search-mask dialog (SearchMaskQuestion) on the shared search mask with the caller's
    // mode and text; true when the user confirmed.
    bool EditSearchMask(int mode, const SString& text);

    // Deletes the member files of the kind, announcing the path with event 73 first when
    // announce is set. Refused (false) with message 3057 on an optical medium and with 1117
    // while the database is open; false for a kind without member files or when a file could
    // not be deleted.
    bool DeleteDatabase(const SString& path, int kind, bool announce, bool confirm = false);
    // Deletes the members whose bits are set (the "ini" bit never deletes the settings file);
    // refused as DeleteDatabase.
    bool DeleteMemberFiles(const SString& path, std::uint32_t fileBits, std::uint32_t extraBits,
                           bool confirm = false);

    // True while the database of the path is open (dbmanager_delete.cpp).
    bool IsDatabaseOpen(const SString& path) const;
    // Deletes the selected member files of the path, into the Trash when recycle is set: the
    // media files and an opening book's three files by their own rules, the kinds' description
    // groups instead of the ini file (deleted once it describes nothing). Refused (false) with
    // message 3057 on an optical medium and with 1117 while the database is open; false also
    // when a member could not be deleted.
    bool DeleteDatabaseFiles(const SString& path, MemberMask mask, bool recycle);
    // Removes the description and protocol groups of the description kind from the path's
    // ini member and deletes the file when it describes no kind any more; true when the file
    // was deleted.
    static bool DropDescriptionGroups(const SString& path, int kind, bool recycle);
    // True when the description group of the kind holds a non-empty "Type".
    static bool HasDescriptionType(Config& ini, int kind);

    // Opens (creating when missing) the native database of the path and stamps the category
    // when it was created or has none; null when its folders cannot be made or it does not
    // open as a native database.
    Database* OpenOrCreateStandardDatabase(const DirEntry& path, int category);
    // The number of games of the database of the path, -1 when it is missing or unreadable.
    int GetGameCountOfFile(const DirEntry& path);
    // The listed database of the kind with the most games (at least one), else an empty path.
    DirEntry FindLargestDatabase(const DirEntryList& listing, int kind);

    // Before a search: builds or brings up to date the search booster of a native database
    // with more than 20000 games (or when force bit 0 is set), unless the user declined it for
    // this database; true when the booster covers every game afterwards.
    bool UpdateSearchBooster(Database* database, GameSearchMask* mask, int force, bool quiet);
    // Builds the search booster of the database of the path whatever the user declined.
    bool BuildSearchBooster(const SString& path);
    // Whether the open database of the path has a search booster; false when it is not open.
    bool HasSearchBooster(const SString& path);
    // Whether the booster of the open database of the path covers fewer games than it holds.
    bool IsSearchBoosterOutdated(const SString& path);
    // Deletes the booster files after asking; false with message 1845 when a file that exists
    // cannot be deleted (the later files stay), with 461 for a kind without booster.
    bool DeleteSearchBooster(const SString& path);

    // Whether the database windows offer key tabs for the database: false for none and for a
    // database class without keys; true for a native database; for an older single-file
    // database unless a native header file ("rzh") of the same name exists.
    bool SupportsKeyFiles(Database* database);
    // After an import: classifies the new games from first on into every key of the
    // parameters' key bits whose two files exist and that holds more than one entry (the main
    // key inside an operation titled with catalog text 1104).
    void ClassifyImportedGames(Database* target, int first, const ImportParameters& parameters);

    // Results of the copies besides 0 and the codes of the database classes.
    static constexpr int kCopyTargetMissing = 10;
    static constexpr int kCopyEmptyCollection = 14;
    // Copies games of the source into the target: the listed games (count: the list's length);
    // without a list and with key bits in the parameters an import (ImportDatabase); else the
    // range first to last inside an operation titled with catalog text 488 and the source's
    // path (0 and nothing copied when refused). last may come back lowered; count is then the
    // number of the range. The copy's result: 0, 2 cancelled, 8 no space, others failures.
    int CopyGames(Database* source, Database* target, int first, int* last, SortedLONGArr* list,
                  ImportParameters* parameters, int* count);
    // Copies the range into the target inside an operation titled with catalog text 488 and
    // classifies the new games into the parameters' keys; shows 989 and 245 for result 8, 245
    // for other failures. 0 also when the operation was refused.
    int ImportDatabase(Database* source, Database* target, int first, int* last,
                       ImportParameters* parameters);
    // Runs the copy of the options (1 without parameters); a whole source database copied from
    // game 1 (also when cancelled midway) stamps the target; failures are shown (the status
    // text of 1 and 8, message 2956 for 25); otherwise event 65 tells the target's windows.
    int RunCopy(GameCopyOptions& options);
    // Copies a collection into the target after asking: one entry with AskCopyGames (listed
    // games) or AskIfImportedBefore and the range dialog (a whole database; book targets take
    // no whole database yet), several entries after one OK/Cancel question, in a progress
    // display until a copy fails or the user cancels. 14 for an empty collection, 1 without
    // target or when nothing was copied, else the last copy's result.
    int CopyCollectionInto(const GameCollection& collection, Database* target);
    // CopyCollectionInto the database of the path (created when missing); a missing target is
    // refused with message 2990 and 10 unless it is a list file ("cli"); 1 when it does not
    // open.
    int CopyCollectionIntoFile(const GameCollection& collection, const SString& targetPath);
    // CopyCollectionIntoFile of the whole source database.
    int CopyFileIntoFile(const SString& sourcePath, const SString& targetPath);

    // Installs a database from a disc after the copy-to-hard-disk dialog: 0 with the copied
    // path in installed, 1 when cancelled or the copy failed, 5 when the source is not an
    // existing database, else the result of importing its games (CopyFileIntoFile).
    int InstallDatabase(const SString& sourcePath, SString& installedPath);
    // Copies every file named like the source (any extension) into the folder, created first,
    // makes the copies writable and tells the folder's windows (event 133). 0 or 7.
    int CopyDatabaseFiles(const SString& sourcePath, const DirEntry& folder, bool withMedia);
    // Copies every plain file matching the pattern's name (shell wildcards) into the folder;
    // without media the "wmv" files stay behind. 0, or 7 when a copy failed.
    int CopyMatchingFiles(const DirEntry& pattern, const DirEntry& folder, bool withMedia);

    // Results of MergeGames and MergeCollection besides 0 and the merge's own codes.
    static constexpr int kMergeCancelled = 1;
    static constexpr int kMergeCollectionCancelled = 2;
    static constexpr int kMergeLoadFailed = 7;
    static constexpr int kMergeCollectionLoadFailed = 13;
    // Merges the listed games of the database into the game of the target cursor as
    // variations, inside an operation titled with catalog text 770: 0 (also when the operation
    // was refused), 1 when cancelled, 7 when a game did not load; stops at the first failure.
    int MergeGames(Database* database, GameCursor* target, const SortedLONGArr& games);
    // Merges every game of every entry of the collection (whole databases with all their
    // games) into the game of the target cursor, inside an operation titled with catalog text
    // 2841: 0, 2 when cancelled, 13 when a game did not load, or the merge's code.
    int MergeCollection(const GameCollection& collection, GameCursor* target);
    // Merges, with the wait cursor shown, the dropped games that begin from the normal
    // starting position (set-up positions and text items are left out) into the game of the
    // target cursor, in the collection's order and inside an operation titled with catalog text
    // 2841: 0 (also when the operation was refused), 2 when cancelled, 13 when a game did not
    // load, or the merge's code.
    int MergeDroppedGames(const GameCollection& games, GameCursor* target);

private:
    struct OpenEntry;
    // The entry of the key text, or null.
    OpenEntry* Find(const SString& key) const;
    OpenEntry* FindDatabase(Database* database) const;
    // The open database of the path without counting a reference, or null.
    Database* FindOpenDatabase(const SString& path) const;
    // Loads the list settings and attaches them to a file database, then adds the entry of the
    // database; refuses the 201st with message 1116 (the database and its settings are deleted
    // then). The database, or null when refused.
    Database* AddEntry(std::unique_ptr<Database> database, const SString& key,
                       std::unique_ptr<DatabaseListSettings> settings);
    Database* OpenVariantStandardDatabase(const char* baseName, int category, int variant);
    // The loop of MergeCollection and MergeDroppedGames: every game of every entry, those
    // from a set-up position left out when fromStartOnly is set; stops at the first failure.
    int MergeEntries(const GameCollection& collection, GameCursor* target, bool fromStartOnly);
    // The single-entry step of CopyCollectionInto.
    int CopyOneEntry(GameCollectionItem& entry, Database* target, const SString& targetTitle);

    std::vector<std::unique_ptr<OpenEntry>> entries;
    std::unique_ptr<GameSearchMask> SearchMask;
};

// The program's manager. Without one installed, a plain DBManager is made on first use. The
// program's manager is the database opener.
DBManager* GetDBManager();
// Installs the manager (owned; the previous one is deleted) as the program's manager and the
// database opener; null removes it.
void SetDBManager(std::unique_ptr<DBManager> manager);
// Makes and installs the program's manager: the product's (QuarnDBManager).
DBManager* CreateDatabaseManager();

// Lets the user choose a database in the selection dialog (announced with event 76, started in
// "LastOpen", wide form with wide) and opens it with the kind of its extension, an archive
// through OpenArchive. The chosen folder becomes "LastOpen", an opened database's path
// "LastOpenDB". The dialog's filters are those of the kind (DatabaseFileChoice's kinds: any
// database unless told). Null when cancelled or when it does not open as a file database;
// otherwise the caller releases it with CloseDatabase.
RZFileDatabase* SelectAndOpenDatabase(DBManager& manager, plat::HWND window, bool wide,
                                      int kind = 0);
// Binds the chess settings' "LastOpen", "LastOpenDB", "LastArc" and "LastNew" (not owned; null
// unbinds: the choice then starts in the game root and remembers nothing).
void BindDatabaseChoiceFolders(DirEntry* lastOpen, DirEntry* lastOpenDB, DirEntry* lastArc,
                               DirEntry* lastNew);
// Lets the user name a new database of the kind in the selection dialog (new-file mode),
// started at the given path or in "LastNew" (its folder made when missing), with the kind's
// default file name when the start names none. The chosen folder becomes "LastNew". False when
// cancelled, or with a message when the folder cannot be written (2956) or the name is not
// valid (1579); the chosen path gets the kind's extension when it has none.
bool ChooseNewDatabasePath(int kind, const DirEntry* given, DirEntry& chosen);
// Stores the path of a database the user opened or created as "LastOpenDB".
void RememberLastOpenDatabase(const DirEntry& path);

// The key under which a database path is shared: the real path (symbolic links resolved, as far
// as it exists, relative paths made absolute) of the database's main file for the kind (0: the
// kind of the extension), compared with letter case.
SString DatabaseKey(const SString& path, int kind);

// Holds one reference to the database of a path for its scope.
class DatabaseRef {
public:
    explicit DatabaseRef(const SString& path);
    ~DatabaseRef();
    DatabaseRef(const DatabaseRef&) = delete;
    DatabaseRef& operator=(const DatabaseRef&) = delete;
    // The database, null when it did not open.
    Database* Get() const { return Db; }
    // The database's list settings, null without a database.
    DatabaseListSettings* GetListSettings() const;

private:
    Database* Db;
};

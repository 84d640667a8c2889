#pragma once
// The database held in files on disk: path and kind, the classification keys, the position
// search booster and its index, and the shared algorithms that need only the abstract
// operations (copying games, importing ranges, the generic search loop).
#include "app/db/database/database.h"
#include "framework/base/direntry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CkoIO;
class DatabaseListSettings;
class FeedBackObject;
class CpoIO;
class FileCgi;
class FileCko;
class FileCpo;
class FileRzgi;
class FileRzo;
class GameCursor;
class KeyMaskTable;

// Results of entering a game into a key by its positions and of looking its entry up.
constexpr int kKeyNoPair = -100;
constexpr int kKeyNoDepth = -101;
constexpr int kKeyLookupFailed = -102;
constexpr int kKeyReferenceUnreadable = -103;

// Enters game n into the key entry that the position file names for the deepest position of
// the cursor's line, walking back from the cursor: the key file's result, 1 when the start is
// reached, -102 on a lookup error, -103 when the entry cannot be read.
int EnterGameByPositions(CkoIO& key, CpoIO& positions, GameCursor& cursor, int n);
// The key entry of the deepest position at or before the cursor that the position file knows;
// -1 when the start is reached, -102 on a lookup error, -103 when the entry cannot be read.
int FindEntryByPositions(CpoIO& positions, GameCursor& cursor);

class RZFileDatabase : public Database {
public:
    // A file database of the kind on the path; no key, no booster, not in an update.
    RZFileDatabase(const SString& path, int kind);
    // Deletes the openings key and its position file, the booster index, the search booster,
    // the position booster, the key-mask tables, the theme keys and the keys 32, 16, 64, 128.
    ~RZFileDatabase() override;

    // CloseFiles, then 0.
    int Close() override;
    // Checks the free disk space once per update, then OpenForWriting.
    int BeginUpdate(Database* source, int count) override;
    // Leaves the update and closes the files; 0.
    int EndUpdate() override;
    // Imports a range through the worker that fits the source's kind.
    int ImportRange(Database* source, int first, int* last, ImportParameters* params) override;
    // Copies the source's games first to *last into this database (ImportRange under the name
    // the manager copies with): 0 on success, 2 when cancelled, another code on failure.
    int CopyGameRange(Database* source, int first, int* last, ImportParameters* params) {
        return ImportRange(source, first, last, params);
    }
    // Itself.
    RZFileDatabase* AsFileDatabase() override;
    // Bit 1 of GetAccess.
    bool IsWritable() override;
    // False; the kinds that sort say so.
    bool CanSort() override;
    // Null with the count untouched.
    std::int32_t* GetSortedOrder(int criterion, int* count) override;
    // Tests every candidate game with MatchGame and reports the hits to the job.
    void Search(SearchJob* job) override;
    // The kinds of the mask (4 and the theme keys) whose key is present, opened and holds at
    // least 2 entries.
    std::uint64_t GetKeyKinds(std::uint64_t mask, int ignored) override;

    // Appends a header; *n receives the new item number.
    virtual int AppendHeader(int* n, GameHeader* header) = 0;
    // Appends a game at the end of the database.
    virtual int AppendGame(RZGame* game) = 0;
    // 0 main file missing, 1 read-only, 3 readable and writable.
    virtual int GetAccess() = 0;
    // Writes back and closes the member files.
    virtual void CloseFiles() = 0;
    // Bytes of all the database's files.
    virtual std::uint64_t GetDiskSize() = 0;
    // True when the main file did not exist and was created by this open.
    virtual bool WasCreated() = 0;
    // The full path of the main file into out; answers out.
    virtual SString* GetFullPath(SString* out) = 0;
    // Imports games of a native source; file: CopyGames.
    virtual int ImportGames(RzgDatabase* source, int first, int* last, ImportParameters* params);
    // Imports games of an older single-file source (AsRzfDatabase answered it); file: CopyGames.
    virtual int ImportRzfGames(Database* source, int first, int* last, ImportParameters* params);
    // Imports games of a PGN source (AsPgnDatabase answered it); file: CopyGames.
    virtual int ImportPgnGames(Database* source, int first, int* last, ImportParameters* params);
    // Imports an opening tree (AsRtgDatabase answered it); file: 1.
    virtual int ImportTree(Database* source);
    // Copies the games first to *last of any source one by one; 0, 2 cancelled, 12 a write failed.
    // What the last copy into this database had to tell: the character set the source was read
    // in, and how many tag values it could not keep whole; empty when nothing.
    SString GetImportNote() override { return importNote; }
    virtual int CopyGames(Database* source, int first, int* last, ImportParameters* params);
    // Stores the games a copy appended so far, where the database holds its appends in memory
    // (CopyGames calls it every 10,000 games); 0, or the failure's code. Here: 0.
    virtual int CommitCopiedGames();
    // The progress display of a copy of count games from the source; null for a small copy.
    std::unique_ptr<FeedBackObject> NewCopyProgress(Database& source, int count);
    // "not UTF-8, read as" and the character set's name.
    static SString TextEncodingNote(const SString& encoding);
    // The import note's part that counts the tag values this database could not keep whole.
    static SString WholeTextsCutNote(int cut);
    // "n values not UTF-8, read as" the character set: the values read in an old code page.
    static SString OldCodePageNote(const SString& encoding, std::int64_t values);
    // "n tag values could not be kept, in games" and the first few of the games named.
    static SString TagValuesCutNote(int cut, const std::vector<int>& games);
    // "n games were not copied: this program does not play" the variants, and the first few of
    // the games named.
    static SString VariantsNotCopiedNote(const std::string& variants, const std::vector<int>& games,
                                         int count);
    // Switches the member files to (or out of) deferred, cached writing.
    virtual void SetDeferredWrite(bool on) = 0;

    // The path with its extension replaced by the kind's main extension.
    DirEntry GetMainFilePath() const;
    // Deletes the database's year side file ("ypr"); always 0.
    int DeleteYearFile();

    // Opens the key of the kind anew: 0, 5 unsupported kind or shared use, 6 no memory, else
    // the state of the key or position file.
    int OpenKey(std::uint64_t kind, bool shared);
    // Without sharing deletes the files of the openings or a theme key; always 0.
    int CloseKey(std::uint64_t kind, bool shared);
    // Enters game n (loaded into game up to the position file's depth) into the openings key:
    // the key's result, 0 for a text item, 1 when no position is known, or -1 (no such game),
    // -2 (no key), -3 (no depth), -5 (not loaded), -6 (other kind or shared), -100, -102, -103.
    int ClassifyGame(RZGame* game, int n, std::uint64_t keyKind, bool shared);
    // The openings key entry of the deepest known position of the game at the cursor (the
    // cursor itself stays); -1, -100, -101, -102 or -103 when there is none.
    int FindKeyEntry(GameCursor* cursor);

    // Loads the key file and its companion of the key named by its member bits (the main key
    // 4, the further keys 0x200000 to 0x1000000; extra bits 0) into the key slots: 0, 5 for
    // another pair, else OpenKey's answer.
    int OpenKeyFiles(std::uint32_t fileBits, std::uint32_t extraBits);
    // The keys of the mask that are present, loaded and hold at least two entries.
    std::uint64_t GetUsableKeys(std::uint64_t mask);
    // The loaded key file of the main or a further key, or null.
    FileCko* GetKeyFile(std::uint64_t kind) const;
    // Whether the key's companion is loaded (the position file of the main key, the mask
    // table of a further key).
    bool HasKeyCompanion(std::uint64_t kind) const;
    // The mask table of a loaded further key, or null.
    KeyMaskTable* GetKeyMaskTable(std::uint64_t kind) const;
    // The loaded search booster, or null.
    FileCgi* GetSearchBooster() const { return searchBooster.get(); }
    // The list windows' settings record of the database (owned; replaces one set before), or
    // null when none was set.
    void SetListSettings(std::unique_ptr<DatabaseListSettings> settings);
    DatabaseListSettings* GetListSettings() const { return listSettings.get(); }

    // The openings key (kind 4, "cko") and its position file ("cpo").
    std::unique_ptr<FileCko> openingsKey;
    std::unique_ptr<FileCpo> openingsPositions;
    // The key files of kinds 16, 32, 64 and 128.
    std::array<std::unique_ptr<FileCko>, 4> plainKeys;
    // The theme keys of kinds 0x200000, 0x400000, 0x800000 and 0x1000000.
    std::array<std::unique_ptr<FileCko>, 4> themeKeys;
    // The key-mask table of each theme key; it refers to the key's slot above.
    std::array<std::unique_ptr<KeyMaskTable>, 4> themeMasks;

    // The position booster ("rzo"), or null; deleted after the search booster and its index.
    std::unique_ptr<FileRzo> positionBooster;
    // The position search booster, or null.
    std::unique_ptr<FileCgi> searchBooster;
    // The booster's game-position index, or null.
    std::unique_ptr<FileRzgi> boosterIndex;
    // True between BeginUpdate and EndUpdate.
    bool inUpdate = false;
    // The information record's training totals: the two result values of every training
    // question finished on the database's games while it was open.
    std::int32_t trainingTotals[2] = {0, 0};
    // Adds a finished question's two result values to the totals; a total stops at the limits
    // of its 32 bits.
    void AddTrainingResults(std::int32_t first, std::int32_t second);
    // Replaces the note of the last import (GetImportNote).
    void SetImportNote(const SString& note) { importNote = note; }

private:
    std::unique_ptr<DatabaseListSettings> listSettings;
    SString importNote; // see GetImportNote
};

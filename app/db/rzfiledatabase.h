#pragma once
// The database held in files on disk: path and kind, the position search booster and its
// index, and the shared algorithms that need only the abstract operations (copying games,
// importing ranges, the generic search loop).
#include "app/db/database.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <memory>

class FileCgi;
class FileRzgi;
class FileRzo;

class RZFileDatabase : public Database {
public:
    // A file database of the kind on the path; no booster, not in an update.
    RZFileDatabase(const SString& path, int kind);
    // Deletes the booster index, the search booster and the position booster.
    ~RZFileDatabase() override;

    // CloseFiles, then 0.
    int Close() override;
    // Checks the free disk space once per update, then OpenForWriting.
    int BeginUpdate(Database* source, int count) override;
    // Leaves the update and closes the files; 0.
    int EndUpdate() override;
    // Imports a range through the worker that fits the source's kind.
    int ImportRange(Database* source, int first, int* last, ImportParameters* params) override;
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
    virtual int CopyGames(Database* source, int first, int* last, ImportParameters* params);
    // Switches the member files to (or out of) deferred, cached writing.
    virtual void SetDeferredWrite(bool on) = 0;

    // The path with its extension replaced by the kind's main extension.
    DirEntry GetMainFilePath() const;
    // Deletes the database's year side file ("ypr"); always 0.
    int DeleteYearFile();

    // The position booster ("rzo"), or null; deleted after the search booster and its index.
    std::unique_ptr<FileRzo> positionBooster;
    // The position search booster, or null.
    std::unique_ptr<FileCgi> searchBooster;
    // The booster's game-position index, or null.
    std::unique_ptr<FileRzgi> boosterIndex;
    // True between BeginUpdate and EndUpdate.
    bool inUpdate = false;
};

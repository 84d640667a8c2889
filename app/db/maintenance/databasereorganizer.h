#pragma once
// Rewrites a native database so that it holds exactly a given list of its games, in the
// list's order, without gaps in its game, annotation, header and header-extension files;
// recounts the uses of the header-library items, can drop the unused ones, and gives the games
// listed in the database's key files their new numbers.
//
// Everything is written into the temporary database "__TMP$DB" (members "rxh", "rxg", "rxa",
// "rxj") beside the database and, when compacting, into library twins ("rxt", "rxp", "rxs",
// "rxc", "rxe") beside the database itself; the key files are renumbered in copies beside
// the temporary database. The database's own members are replaced only after every pass
// succeeded, and all of them or none (MemberReplacement): a cancel, a failure or the end of
// the process leaves the database as it was or whole as the result.
#include "app/chess/gameheaderext.h"
#include "app/chess/headerrecord.h"
#include "app/db/database/databasechangeguard.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CkoIO;
class DiskTree;
class FeedBackObject;
class FileIO;
class GameHeader;
class HeaderLib;
class LibManager;
class RzfDatabase;
class RzgDatabase;

class DatabaseReorganizer {
public:
    // Number of header libraries: rows 0 tournaments, 1 players, 2 sources, 3 annotators,
    // 4 teams.
    static constexpr int kLibraryRows = 5;
    // Name of the temporary database beside the database.
    static constexpr const char* kTemporaryName = "__TMP$DB";

    // Stores the arguments (compacting implies recounting) and announces the change (event
    // 74 for the outermost change); raises the maintenance count and lets pending messages
    // run. The order list holds the zero-based numbers of the games to keep in their new
    // order; it is copied.
    DatabaseReorganizer(const SString& path, const int* order, std::uint32_t count,
                        bool compactLibraries, bool recountLibraries);
    // Lowers the maintenance count and ends the change (event 75 for the outermost one; after a
    // successful Run it carries the old zero-based numbers in their new order and their count).
    virtual ~DatabaseReorganizer();
    DatabaseReorganizer(const DatabaseReorganizer&) = delete;
    DatabaseReorganizer& operator=(const DatabaseReorganizer&) = delete;

    // The new numbers, ascending, of the kept games whose game record or annotation block could
    // not be read during the last Run; they were kept without it (offset 0) and written to the
    // program log.
    const std::vector<std::int32_t>& GetUnreadableGames() const { return unreadableGames; }
    // The zero-based old numbers, ascending, of the games that the last Run of a single-file
    // database left out because their records could not be read; written to the program log.
    const std::vector<std::uint32_t>& GetSkippedGames() const { return skippedGames; }
    // Whether Run may go on (true after construction).
    bool IsEnabled() const { return enabled; }
    // Replaces the order list (copied) and the words that the end event carries.
    void SetOrder(const int* order, std::uint32_t count);
    // Reorganises the database: false when disabled, when the database is open elsewhere
    // (message 1123), when it is neither a native nor a single-file database ("Database wrong
    // format\ncannot reorganize."), when it cannot be opened, when the order list names a game
    // twice or one the database lacks, when the user cancelled, or when a write or the replacement
    // of the member files failed (the database then as it was); true once it was rewritten.
    bool Run();

    // The database path as the progress title shows it: at most 255 characters.
    static SString GetDisplayPath(const SString& path);
    // The annotation offset of a header: the record's 32-bit field (sign-extended) when it is
    // not 0, else the extension's 64-bit field.
    static std::int64_t GetAnnotationOffset(const HeaderRecord& record,
                                            const GameHeaderExt& extension);
    // Stores the annotation offset: the extension always, the record's field when the offset
    // lies in 0 to 2^31 - 1 (else 0 there).
    static void SetAnnotationOffset(std::int64_t offset, HeaderRecord& record,
                                    GameHeaderExt& extension);
    // The new number of an old item of the library row after compaction: -1 (no item) for an
    // index outside the table or an item without a new number.
    std::int32_t RemapIndex(std::int32_t index, int row) const;
    // Gives every tournament link (type 4) of a text's format-run stream the tournament's new
    // number; true when a link was changed. A stream that ends early is left as far as read.
    bool RemapTextLinks(SString& stream) const;

protected:
    // The bytes the copying passes may take: 30 % of the usable memory.
    virtual std::uint64_t MemoryBudget() const;
    // Where the first game goes in the new game file: right after its prolog.
    virtual std::int64_t FirstGameOffset() const;

private:
    // Usage and compaction tables of one header library.
    struct LibraryTable {
        bool present = false;                  // the database has this library
        std::uint32_t itemCount = 0;           // node slots when the table was made
        std::vector<std::int32_t> firstUse;    // new number of the first kept game, -1 none
        std::vector<std::uint32_t> useCount;   // kept games that use the item
        std::vector<std::int32_t> sortedItems; // used items in sort order (compaction)
        std::vector<std::int32_t> newIndex;    // new item number by old, -1 dropped
    };
    // How a run of the passes ended.
    enum class PassState { Running, Cancelled, Failed };

    // ---- the run ----
    bool ReorganizeNative(RzgDatabase& source);
    // Rewrites a single-file database: its game file "rzf", index "rzi" and, when present, its
    // theme keys "cgi" through the twins "__TMP$DB.rxf", ".rxi" and ".cgi"; games whose
    // records cannot be read are left out and reported, a cancel or a failure leaves the
    // database as it was.
    bool ReorganizeSingleFile(RzfDatabase& database);
    bool CopySingleFileGames(RzfDatabase& from, RzfDatabase& to, FeedBackObject& progress);
    bool CopyThemeKeys();
    std::vector<std::pair<SString, SString>> SingleFileReplacements(bool withThemeKeys) const;
    void DeleteSingleFileTwins();
    void ReportSkipped();
    void ReleaseSource();
    void AnnounceRenumbering();
    bool CheckOrder(std::uint32_t gameCount) const;
    bool PrepareTarget();
    bool RunPasses(std::uint64_t budget, FeedBackObject& outer);
    bool FinishTarget(FeedBackObject& outer);
    void Discard();
    // Moves every existing twin of the pairs (twin, member) onto its member: all or none.
    bool ReplaceMembers(const std::vector<std::pair<SString, SString>>& replacements);
    void DeleteDerivedMembers();
    void RebuildSearchFiles(FeedBackObject& outer);
    SString MemberPath(const char* extension) const;
    SString TemporaryMemberPath(const char* extension) const;
    std::vector<std::pair<SString, SString>> MemberReplacements() const;
    void DeleteLibraryTwins();
    // Reports the value (at most every quarter second) and answers whether the run goes on.
    bool Poll(FeedBackObject& progress, std::int32_t value);
    // Whether the run goes on: false once the user cancelled (kept from then on) or it failed.
    bool Going();

    // ---- the copying passes ----
    bool AllocateGameBuffers(std::uint64_t budget, std::uint64_t gameFileSize);
    void FreeGameBuffers();
    bool AllocateAnnotationBuffers(std::uint64_t budget, std::uint64_t annotationFileSize);
    void FreeAnnotationBuffers();
    bool AllocateBatch(std::uint64_t budget, std::uint64_t average, std::uint64_t slotBytes,
                       bool withHeaders);
    void StartBatch(std::uint32_t first, std::uint32_t count);
    // One batch step of a pass: reads or writes the batch of `count` list entries from `first`.
    using BatchStep = void (DatabaseReorganizer::*)(FeedBackObject&, std::uint32_t, std::uint32_t);
    // Runs a pass over the order list in batches: each batch is read, then written.
    void RunPass(BatchStep read, BatchStep write);
    // Copies every kept game's body to the target game file in list order and fills the
    // old-to-new offset map; a cancel sets the run's state.
    void RunGamePass();
    // Copies the kept games' annotation blocks and writes their headers under their new
    // numbers; a cancel sets the run's state.
    void RunAnnotationPass();
    void ReadGameBatch(FeedBackObject& progress, std::uint32_t first, std::uint32_t count);
    // Reads a record of length bytes at offset into the batch buffer as the slot's record;
    // false when there is nothing to read or the read fails.
    bool BufferRecord(FileIO& file, std::int64_t offset, std::int64_t length, std::uint32_t slot);
    void WriteGameBatch(FeedBackObject& progress, std::uint32_t first, std::uint32_t count);
    void CopyGameUnbuffered(std::uint32_t oldGame, std::uint32_t newGame);
    void NoteUnreadable(std::uint32_t newGame);
    void ReportUnreadable();
    void ReadAnnotationBatch(FeedBackObject& progress, std::uint32_t first, std::uint32_t count);
    void WriteAnnotationBatch(FeedBackObject& progress, std::uint32_t first, std::uint32_t count);
    std::int64_t CopyAnnotationUnbuffered(std::int64_t offset, std::uint32_t newGame);
    std::int64_t SourceGameLength(std::int64_t offset);
    std::int64_t SourceBlockLength(std::int64_t offset);
    std::int64_t AppendGameBytes(const std::uint8_t* bytes, std::uint32_t length);
    std::int64_t AppendBlockBytes(const std::uint8_t* bytes, std::uint32_t length,
                                  std::uint32_t newGame);
    void WriteTargetHeader(std::uint32_t n, GameHeader& header);

    // ---- header libraries ----
    bool ScanLibraries(LibManager& libraries);
    bool PrepareLibraryTable(HeaderLib& library, int row);
    void CountHeaderUses(std::int32_t n, const HeaderRecord& record, std::int32_t whiteTeam,
                         std::int32_t blackTeam);
    void CountUse(std::int32_t index, std::int32_t n, int row);
    void RebuildLibraries(LibManager& libraries);
    void RebuildLibrary(HeaderLib& library, bool compact, int row);
    void CompactLibrary(HeaderLib& library, int row);
    std::int32_t BuildLibraryTree(HeaderLib& library, std::int32_t first, std::int32_t last,
                                  int row);
    std::int32_t WriteTreeNode(HeaderLib& library, std::int32_t first, std::int32_t last, int row,
                               std::int32_t& height);
    void RemapHeaders();
    void RemapTextItem(std::int32_t n);
    void FreeLibraryTables();

    // ---- key files ----
    // Copies every key file into its twin beside the temporary database, gives the games in
    // the twins their new numbers and adds the pairs (twin, key file) to the replacements;
    // false (no twin left) when a key file cannot be copied.
    bool RenumberKeyTwins(std::uint32_t oldGameCount,
                          std::vector<std::pair<SString, SString>>& replacements);
    void DeleteKeyTwins();
    // Renumbers the key files of the database at keyBase in place.
    std::int32_t RenumberKeyFiles(std::uint32_t oldGameCount, const SString& keyBase);
    std::int32_t RenumberKeyFile(CkoIO& file, const std::vector<std::int32_t>& map);
    std::int32_t RenumberKey(CkoIO& file, std::int32_t key, const std::vector<std::int32_t>& map);
    std::int32_t RenumberKeyAt(CkoIO& file, std::int32_t key, const std::vector<std::int32_t>& map,
                               std::int32_t depth);
    bool ReadListChain(CkoIO& file, std::int32_t first, std::vector<std::int32_t>& records);

    // ---- arguments and state ----
    SString databasePath;             // the database's main file
    std::vector<std::uint32_t> order; // zero-based old numbers in the new order
    bool compactLibraries = false;
    bool recountLibraries = false;
    bool enabled = true;
    // The end event's table; declared before the guard so that it outlives the guard's event.
    std::vector<std::int32_t> renumbering;
    DatabaseChangeGuard guard;
    RzgDatabase* source = nullptr;       // the database being reorganised (manager's)
    std::unique_ptr<RzgDatabase> target; // the temporary database
    PassState state = PassState::Running;

    // ---- batch state of the pass that runs ----
    std::uint32_t batchSize = 0;
    std::uint32_t bufferSize = 0;
    std::uint32_t fillPosition = 0;
    std::unique_ptr<std::uint8_t[]> buffer;
    std::vector<std::uint32_t> slotLength; // stored length of the slot's record
    std::vector<std::uint8_t> slotHeld;    // 1 when the slot's record is in the buffer
    std::vector<std::pair<std::uint32_t, std::uint32_t>> slotPairs; // (old game, slot)
    std::vector<std::int64_t> slotPosition;    // buffer position of the slot's record, 0 none
    std::vector<HeaderRecord> slotRecords;     // annotation pass: fixed header parts
    std::vector<GameHeaderExt> slotExtensions; // annotation pass: extension records
    std::vector<std::int32_t> slotWhiteTeams;
    std::vector<std::int32_t> slotBlackTeams;
    std::vector<std::int64_t> offsetMap;       // new game-file offset by old game number
    std::vector<std::int32_t> unreadableGames; // new numbers of games with unreadable records
    std::vector<std::uint32_t> skippedGames;   // single file: old numbers of games left out
    std::int64_t gameWritePosition = 0;
    std::int64_t annotationWritePosition = 0;

    // ---- library tables ----
    std::array<LibraryTable, kLibraryRows> tables;
    std::unique_ptr<DiskTree> twinTree;     // the tree being built by compaction
    FeedBackObject* treeProgress = nullptr; // progress of the tree being built
    std::int32_t treeProgressShown = 0;
    bool libraryFailed = false; // a twin library could not be written

    // ---- key-file renumbering ----
    FeedBackObject* keyProgress = nullptr; // progress of the key file being renumbered
    std::int32_t keysVisited = 0;
};

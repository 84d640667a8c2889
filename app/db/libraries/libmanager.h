#pragma once
// The five header libraries and the index cache of one native database: the only place where
// the references between games and library entries change.
#include "app/chess/gameheader.h"
#include "app/db/libraries/annotatorlib.h"
#include "app/db/libraries/playerlib.h"
#include "app/db/libraries/sourcelib.h"
#include "app/db/libraries/teamlib.h"
#include "app/db/libraries/tournamentlib.h"
#include "app/db/members/indexcachefile.h"

#include <cstdint>
#include <memory>
#include <vector>

// Kind bits: 1 players, 2 tournaments, 4 sources, 8 annotators, 16 teams (index 0 to 4).
class LibManager {
public:
    // Opens the five standard libraries (teams re-created when allowed and unusable) and the
    // index cache beside the database path.
    LibManager(const SString& databasePath, bool create, bool teamsAllowed);
    // Opens the libraries with the extension prefix plus the kind letter and the cache,
    // creating nothing (the twins of a database being rebuilt).
    LibManager(const SString& databasePath, const SString& extensionPrefix);
    // Closes the libraries and the cache.
    ~LibManager();

    // The kind index of a kind bit, -1 for any other value.
    static std::int32_t KindToIndex(std::int32_t kind);
    // The kind bit of an index; 1 for anything outside 1 to 4.
    static std::int32_t IndexToKind(std::int32_t index);

    // 6 when a main library is missing, 7 when one is unusable, else 0.
    std::int32_t CheckLibraries();
    // Opens every usable library file and the cache for writing; LibResult::kDone or
    // LibResult::kNotWritable.
    std::int32_t OpenForWriting();
    // Opens the index cache; an unusable cache is dropped, and so is one with more records
    // than the largest library has entries (grown from a damaged number), which is reported to
    // the user.
    void OpenIndexCache(const SString& databasePath, bool create);
    // Drops the cache and deletes its "cib" and "cit" files.
    void DeleteIndexCache(const SString& databasePath);
    // Flushes the libraries in the kind mask, then the cache.
    void Flush(std::int32_t kindMask);
    // Flushes the cache only.
    void FlushIndexCache();
    // Writes the changed records of every library to its file, the files kept open, so that
    // a header written next never names an entry the disk lacks, then the buffered lists of
    // the index cache; 0 or the first failure of a library (the cache is only a help: a
    // failed cache write does not fail the call).
    std::int32_t WritePending();
    // Keeps the libraries' headers and new entries and the index cache's records and lists in
    // memory (on), written by WritePending and when switched off: a run of appended games then
    // costs no system call per game there. The block caches stay within their byte budgets and
    // the libraries' node caches are dropped past theirs once written, so that a run of any
    // length takes bounded memory.
    void BufferAppendRun(bool on);
    // Sum of the library file sizes.
    std::int64_t GetFileSize();

    // Reads entry number item of the kind; on failure the entry is marked unreadable.
    std::int32_t GetItem(std::int32_t kind, std::int32_t item, HeaderLibItem& entry);
    // Makes the entry the "Unreadable" placeholder of its kind.
    static void MarkUnreadable(std::int32_t kind, HeaderLibItem& entry);
    // The number of the entry with the same key; LibResult::kDone, LibResult::kNotFound not found,
    // LibResult::kBadKind bad kind.
    std::int32_t FindItem(std::int32_t kind, const HeaderLibItem& entry, std::int32_t& item);
    // Node slots of the library; -1 bad kind, 0 without teams.
    std::int32_t GetItemCount(std::int32_t kind);
    // Live entries; -1 bad kind or unusable, 0 without teams.
    std::int32_t GetLiveItemCount(std::int32_t kind);
    // The entry slots of the kind's library, beyond which no number names an entry; the
    // largest number for a kind whose library is missing or unusable, which bounds nothing.
    std::int32_t ItemLimit(std::int32_t kind);
    // Whether the number may name an entry of the kind's library: LibResult::kDone;
    // LibResult::kBadIndex when it is negative or lies beyond the library's entry slots (a
    // damaged number, which the index cache never sees); LibResult::kBadKind for a bad kind.
    std::int32_t CheckItemNumber(std::int32_t kind, std::int32_t item);
    // Nonzero when the number names no entry slot; 10 bad kind, 0 for teams without a library.
    std::int32_t IsInvalidItem(std::int32_t kind, std::int32_t item);
    // First game and game count of an entry; 23 bad kind or without teams.
    std::int32_t GetRefs(std::int32_t kind, std::int32_t item, std::uint32_t& firstGame,
                         std::uint32_t& gameCount);
    // Highest game of the entry from the cache; -1 without cache or for item -1.
    std::int32_t GetLastGame(std::int32_t kind, std::int32_t item);
    // The entry's games from the cache (owned by the caller); null without a cache list or
    // for a number CheckItemNumber refuses.
    std::unique_ptr<SortedLONGArr> GetGamesOfItem(std::int32_t kind, std::int32_t item);
    // Sorted position of an entry; 0 for a bad kind.
    std::int32_t GetSortPosition(std::int32_t kind, std::int32_t item);
    // Builds the library's sort order; true when built.
    bool BuildSortCache(std::int32_t kind, bool showProgress);
    // Releases the library's sort order.
    void ReleaseSortCache(std::int32_t kind);
    // Lets the user choose an entry; its number or -1.
    std::int32_t ChooseFromList(std::int32_t kind, const SString& text, void* parent);

    // Inserts the entry with its own counters.
    std::int32_t InsertItem(std::int32_t kind, const HeaderLibItem& entry);
    // Finds or adds the entry for one more game and lists the game in the cache.
    std::int32_t FindOrAddItem(std::int32_t kind, HeaderLibItem& entry, std::int32_t& item,
                               std::int32_t game, bool fromEnd);
    // One more game for entry number item, also in the cache.
    std::int32_t AddReference(std::int32_t kind, std::int32_t item, std::int32_t game,
                              bool fromEnd);
    // n more games for entry number item; the cache is not touched.
    std::int32_t AddToGameCount(std::int32_t kind, std::int32_t item, std::int32_t n);
    // Releases one game of the entry found by key, also in the cache.
    std::int32_t ReleaseReference(std::int32_t kind, const HeaderLibItem& entry, std::int32_t game);
    // Releases one game of entry number item, also in the cache.
    std::int32_t ReleaseReferenceAt(std::int32_t kind, std::int32_t item, std::int32_t game);
    // Merges entry from into entry into, with their cache lists.
    void MergeItems(std::int32_t kind, std::int32_t from, std::int32_t into);
    // Moves the games (all with null) from one entry to another; true when from was deleted.
    bool MoveReferences(std::int32_t kind, std::int32_t from, std::int32_t to,
                        const std::vector<std::int32_t>* games);

    // Finds or adds every entry the header names and stores their numbers in it; the code
    // of the first failing step, after releasing the entries already registered.
    std::int32_t RegisterHeaderItems(GameHeader& header, std::int32_t game, bool fromEnd);
    // Reads every entry the header's numbers name into the header; always 0.
    std::int32_t LoadHeaderItems(GameHeader& header);
    // Releases every reference the header holds for its own game number.
    std::int32_t ReleaseHeaderItems(GameHeader& header);

    // Prepares the item maps for copying n games from the other database at otherPath.
    std::int32_t BeginCopyFrom(LibManager& other, const SString& otherPath, std::int32_t n);
    // This database's number of the other database's entry, added when needed; -1 on failure.
    std::int32_t MapItem(std::int32_t kind, std::int32_t otherItem, LibManager& other,
                         std::int32_t game);
    // Applies the references MapItem deferred.
    void FlushPendingReferences();

    // The library of a kind index, or null.
    HeaderLib* GetLibrary(std::int32_t index) const;
    // The index cache, or null.
    IndexCacheFile* GetIndexCache() const { return cache.get(); }

private:
    // The largest ItemLimit of the five kinds.
    std::int32_t LargestItemLimit();
    // FindOrAddItem for an entry of the library's own kind (kind index), typed by the caller;
    // LibResult::kMissing without the library.
    template <typename Library, typename Item>
    std::int32_t AddToLibrary(Library* library, std::int32_t index, Item& entry, std::int32_t& item,
                              std::int32_t game, bool fromEnd);

    std::unique_ptr<PlayerLib> players;
    std::unique_ptr<TournamentLib> tournaments;
    std::unique_ptr<AnnotatorLib> annotators;
    std::unique_ptr<SourceLib> sources;
    std::unique_ptr<TeamLib> teams;
    std::unique_ptr<IndexCacheFile> cache;
    std::vector<std::int32_t> itemMaps[5];                      // by kind index
    std::vector<std::pair<std::int32_t, std::int32_t>> pending; // (index + 10 * item, game)
    SString copiedPath;
    bool cacheBuffered = false;
};

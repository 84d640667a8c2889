#pragma once
// The native multi-file database: header file "rzh", game file "rzg", annotation file "rza",
// header-extension file "rzj", media list "rzm", the header libraries, the per-game flag set
// and three media folders beside the database, all sharing one base path.
#include "app/db/database/apprzfiledatabase.h"
#include "app/db/database/headerprefilter.h"
#include "app/db/libraries/headeritemcache.h"
#include "app/db/members/storedrecordblock.h"
#include "framework/base/direntry.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class FileRza;
class FileRzg;
class FileRzh;
class FileRzhExtend;
class FileRzm;
class FileRzk;
class FileRzn;
class GameHeaderExt;
class ImportProgressListener;
struct HeaderRecord;
class LibManager;
class LoopObject;
class MoveAnnoBlock;
class RZHtmlTextItem;
class RZTextItem;
class RZTournament;
class RzgFlags;
struct SortRecord;
class FileIO;

// Number of games the library game-list cache handles per pass.
constexpr int kLibraryCacheBatchSize = 2000000;

// The statistics of one search, cleared by BeginSearch.
struct SearchCounters {
    std::int64_t tested = 0;   // games whose header the search tested
    std::int64_t excluded = 0; // games the position search booster excluded unread
    std::int64_t loaded = 0;   // games whose moves the search read
};

class RzgDatabase : public AppRZFileDatabase {
public:
    // Opens (with createMissing: creates) the member files beside the path (any extension);
    // a temporary database uses "rxh", "rxg", "rxa", "rxj" and has no libraries or media list.
    RzgDatabase(const SString& path, bool createMissing, bool temporary);
    // Deletes every member object.
    ~RzgDatabase() override;

    // ---- open, close, lock, sizes ----
    // Opens the usable members and the libraries for exclusive writing; EC_OK, EC_WRITE_FAILED or
    // LibResult::kNotWritable.
    int OpenForWriting() override;
    // Record count of the header file minus 1; 0 without a header file.
    int GetGameCount() override;
    // Itself.
    RzgDatabase* AsRzgDatabase() override;
    // True.
    bool HasExtendedKeys() override;
    // True.
    bool HasKeys() override;
    // True.
    bool HoldsGames() override;
    // True.
    bool StoresGames() override;
    // True.
    bool IsNativeFormat() override;
    // True.
    bool CanSort() override;
    // Nothing.
    void NoOperation() override;
    // 220 bytes per game.
    std::int64_t EstimateBytes(int n) override;
    // False.
    bool QueryReservedA() override;
    // False.
    bool QueryReservedB() override;
    // The server file keys of a text in item 1; 0 when there are none.
    int GetServerFileId(SString* name) override;
    // Refuses another thread's batch (12); otherwise opens for writing and prepares the library
    // translation (deferred writing) for a native source.
    int BeginUpdate(Database* source, int count) override;
    // Closes the index cache, ends deferred writing, closes the files; 0.
    int EndUpdate() override;
    // The game file's access rights: 0 missing, 1 read-only, 3 writable.
    int GetAccess() override;
    // Closes the libraries and member files (only with a sound open state and the thread lock).
    void CloseFiles() override;
    // Bytes of the member files and the library files.
    std::uint64_t GetDiskSize() override;
    // True when the header file was created by its last open.
    bool WasCreated() override;
    // The full path with the extension "rzh" into out; answers out.
    SString* GetFullPath(SString* out) override;
    // Copies games one by one in a run of appends (committed every 10,000 games and at its
    // end, also when cancelled), then brings the search booster up to date.
    int CopyGames(Database* source, int first, int* last, ImportParameters* params) override;
    // CommitAppends while a run of appends goes on, else 0.
    int CommitCopiedGames() override;
    // Switches the game, header, header-extension and annotation files to deferred writing.
    void SetDeferredWrite(bool on) override;
    // Starts or ends a run of appends (inside BeginUpdate): counts and ends of data stay in
    // memory until CommitAppends, and ending the run commits; 0 or the commit's answer.
    int SetAppendRun(bool on);
    // Stores what the run's appends hold in memory, each part after the data it covers: the
    // library entries, the game, annotation and extension bytes, their ends of data and the
    // extension count, the header records, and last the header count. A process killed at
    // any moment leaves the games of the last completed commit. 0, or EC_WRITE_FAILED.
    int CommitAppends();
    // False (with an error box) while another thread holds the thread lock.
    virtual bool CheckLockOwner();
    // Takes the thread lock for the calling thread (nesting counts).
    virtual void Lock();
    // Releases one level of the thread lock; the owner is cleared at count 0.
    virtual void Unlock();

    // ---- loading ----
    // Loads item n: full header, then moves and annotations.
    int LoadGame(int n, RZGame* game, int loadMode) override;
    // A loader for a thread of its own: the header and the stored bytes are read under the
    // database's lock, the moves of a game without annotations decoded outside it, so that
    // several threads load at once (an export's read-ahead).
    std::unique_ptr<GameLoader> NewGameLoader() override;
    // Loads item n with the header record only and moves without annotations.
    int LoadGameWithoutAnnotations(int n, RZGame* game, int loadMode);
    // Reads header record n and the moves of item n into the search information.
    int LoadGameForSearch(int n, GameReplayBuffer* info, RZGame* game, int plyLimit) override;
    // Like LoadGameForSearch, but for the game record found at a byte offset of the game file.
    int LoadGameForSearchAt(std::int64_t position, GameReplayBuffer* info, RZGame* game,
                            int plyLimit);
    // ---- search (rzgdatabase_search.cpp) ----
    // Starts a search: clears the statistics, makes the booster's query current and, for
    // header criteria, builds the header pre-filter. The first game worth testing; 1 when
    // the mask has move, end-of-game or annotation criteria; kNoCandidate when nothing can
    // match.
    int BeginSearch(GameSearchMask* mask) override;
    // Drops the header pre-filter of the search and its candidates.
    void EndSearch() override;
    // The first candidate from n on where the search has a list of them (see
    // ListSearchCandidates); n otherwise.
    int NextSearchCandidate(int n) override;
    // Game n against the mask: the pre-filter's header test (the raw record first), the
    // booster's verdict before any move is read, the body groups, the variations when the
    // mask asks for them, then the end-of-game and annotation stages. kNoMatch, or the ply.
    int MatchGame(GameSearchMask* mask, GameReplayBuffer* info, RZGame* work, int n) override;
    // Without a list of games in the job: the booster candidates first (when the mask allows
    // it), then every game the booster does not cover, then the variations when the mask asks
    // for them. Errors end the search with the hits found so far kept.
    void Search(SearchJob* job) override;
    // Tests the games from first to the last (the count read afresh for each), skipping the
    // listed ones; each hit is added to the job and counted in hits.
    void ScanGames(int first, SearchJob& job, int& hits, bool withProgress,
                   const SortedLONGArr* skip);
    // The 64-bit game-file position of each listed game in list order: from the booster's
    // index, else from the header record; -1 for a game that is deleted, not a game or
    // unreadable. Shorter than the list when stopRequested ended the lookup.
    std::vector<std::int64_t> GetGamePositions(const SortedLONGArr& numbers, bool withProgress);
    // The candidates of the search booster for the mask, and in lastCovered the last game the
    // booster covers (0 without candidates); null without a booster or candidates.
    std::unique_ptr<SortedLONGArr> GetBoosterCandidates(const GameSearchMask& mask,
                                                        int& lastCovered, bool& cancelled);
    // The body groups of the mask on the game stored at the position (header not read).
    int TestCandidate(int n, std::int64_t position, GameReplayBuffer* info, RZGame* work,
                      GameSearchMask& mask);
    // Tests every listed game at its position and adds the hits to the job.
    void TestCandidates(const SortedLONGArr& numbers, const std::vector<std::int64_t>& positions,
                        SearchJob& job, bool withProgress);
    // Tests every game with variations that is not yet a hit, variations included.
    void SearchVariations(SearchJob& job, int& hits, bool withProgress);
    // The body groups on every line of game n when its header says it has variations;
    // kNoMatch for a game without variations or one that cannot be read. The caller holds the
    // database's lock.
    int MatchVariations(GameSearchMask& mask, RZGame& work, int n);
    // Asks running search loops to stop after the current game.
    void RequestSearchStop() { stopRequested = true; }

    // Reads record n; the extension only when the positions need it; EC_OK, EC_BAD_PROLOG or
    // EC_READ_FAILED.
    int ReadHeaderRecord(int n, GameHeader* header) override;
    // Reads extension record n when the file holds it; always 0.
    int ReadHeaderExtension(int n, GameHeader* header);
    // Fills the header's library records from its indexes; 0.
    int ResolveHeaderItems(GameHeader* header);
    // ReadHeaderRecord, ReadHeaderExtension and LoadHeader for a caller that holds the
    // database's lock, as a search's scan does game after game: the same answers without
    // entering the lock again. The public forms enter the lock and call these.
    virtual int ReadHeaderRecordLocked(int n, GameHeader* header);
    int ReadHeaderExtensionLocked(int n, GameHeader* header);
    virtual int LoadHeaderLocked(int n, GameHeader* header);
    // On: the library records that loading headers reads are kept in memory until it is
    // switched off (for a run that reads many games and changes none, as an export), and the
    // header-extension file is read through a read window; off forgets the records.
    void KeepHeaderItems(bool on);
    // What item n holds: 1 for a game, 3 for a text, 5 when it cannot be read.
    int GetItemKind(int n) override;
    // True when the text record of the header is an HTML text (version 3).
    bool IsHtmlText(GameHeader* header) override;
    // A new plain or HTML text item for item n (owned by the caller), or null.
    RZBaseTextItem* LoadTextItem(int n) override;
    // Loads item n as an HTML text; EC_OK, EC_BAD_PROLOG when a member is not usable,
    // EC_READ_FAILED when the header cannot be read, or the text reader's code.
    virtual int LoadHtmlText(int n, RZHtmlTextItem* item);
    // Loads item n as a plain text; EC_OK, EC_BAD_PROLOG when a member is not usable,
    // EC_READ_FAILED when the header cannot be read, or the text reader's code.
    virtual int LoadPlainText(int n, RZTextItem* item);
    // Tournament index of item n, or -1.
    int GetTournamentIndex(int n);
    // White player index of game n, or -1.
    int GetWhitePlayerIndex(int n);
    // Black player index of game n, or -1.
    int GetBlackPlayerIndex(int n);
    // Team 1 index of game n, or -1.
    int GetTeam1Index(int n);
    // Team 2 index of game n, or -1.
    int GetTeam2Index(int n);

    // ---- reading headers, marks, appending ----
    // Record n with its extension, library names resolved, a text's title filled in.
    int LoadHeader(int n, GameHeader* header) override;
    // Record n with its extension, library names not resolved.
    int ReadHeader(int n, GameHeader* header) override;
    // Header record and moves of item n (main line up to the node reserve).
    int LoadGamePart(int n, RZGame* game, int nodeReserve, int loadMode,
                     bool withAnnotations) override;
    // Sets or clears the deletion mark of item n.
    int SetDeleted(int n, bool on) override;
    // Flips bit 15 of a game's extra word.
    int ToggleSecondFlag(int n) override;
    // Appends the game and its header; on failure no new item remains.
    int AppendGame(RZGame* game) override;
    // Widens a 10-byte annotation prolog before the data pass 0x7FFE0000.
    void WidenAnnotationFile(int lastGame);
    // The per-game flag set, loaded on first use; the database owns it.
    RzgFlags* GetFlags();

    // ---- writing headers ----
    // Stores the header's library items, then writes extension and record n.
    int WriteHeader(int n, GameHeader* header) override;
    // Writes extension and record n; the libraries are not touched.
    int UpdateHeader(int n, GameHeader* header);
    // Writes extension and record n under a journal of their old bytes, so that a process
    // killed between the two writes leaves item n as it was; 0 or the failed write's code
    // (item n then as it was).
    int SwitchHeader(int n, GameHeader* header);
    // Writes record n only.
    int WriteHeaderRecordOnly(int n, GameHeader* header);
    // Stores the library items and appends the header; *n gets the new item number.
    int AppendHeader(int* n, GameHeader* header) override;
    // Whole tag texts of the header last appended or written that the database kept.
    int GetKeptWholeTexts() override { return keptWholeTexts; }
    int GetKeptTagValues() override { return keptTagValues; }
    // Appends the header without storing library items.
    int AppendHeaderRecord(int* n, GameHeader* header);
    // Adds or finds the header's library items for game n and writes their indexes into it.
    int StoreHeaderItems(GameHeader* header, int n);
    // Releases the library references of the header's game.
    int RemoveHeaderFromLibraries(GameHeader* header) override;
    // True when the decoded record names a player or tournament index its library lacks.
    bool CheckHeaderItems(const HeaderRecord& record);
    // Announces the library changes between the old and new header of one game.
    void UpdateLibraryReferences(const GameHeader* oldHeader, const GameHeader* newHeader);
    // Announces one library change (codes 84, 85, 86, then 88).
    void PostLibraryChange(int kind, bool gone, int oldIndex, int newIndex);
    // Writes extension record n, growing or rebuilding the extension file when needed.
    int WriteHeaderExtension(int n, GameHeaderExt* extension);
    // Appends the header's extension as the next record when the file covers the database.
    int AppendHeaderExtension(GameHeader* header);
    // Rewrites headers first to last from what they hold (positions into both forms).
    void RewriteHeaders(int first, int last);
    // Gives the extension file room for the extension of one of the first `items` games: the
    // current record size (rebuilding an older file, always or only when the extension does
    // not fit) and records up to `items`. False when the rebuild lost the file.
    bool MakeExtensionRoom(const GameHeaderExt& extension, int items, bool rebuildOnlyWhenTooSmall);
    // One step of RewriteHeaders for game first + the loop index; 0.
    long RewriteHeaderCallback(LoopObject* loop, int first);
    // Flips the deletion mark of item n.
    int ToggleDeleted(int n) override;
    // Answer of ReplacePlayerInRecord for a record that is not a game or names another player.
    static constexpr int kReplaceNoChange = -1;
    // Puts a new player index (and rating, team) in place of the old one in record n: EC_OK,
    // kReplaceNoChange, or EC_WRITE_FAILED when the header or its extension was not written.
    int ReplacePlayerInRecord(int oldIndex, int newIndex, int rating, int teamIndex, int n);

    // ---- replacing a game ----
    // Writes the game behind the ends of data and then switches record n over to it.
    int ReplaceGame(int n, RZGame* game) override;
    // Fills the header fields derived from the body (kind, medals, Chess960 number).
    void PrepareGameHeader(RZGame* game);

    // ---- deleted games and text items ----
    // Lists the items without deletion mark and collects the media files of deleted ones.
    int RemoveDeleted(int** kept, int* keptCount, DirEntryList* media) override;
    // Appends a plain or HTML text item; 1 for other classes.
    int AppendTextItem(RZBaseTextItem* item);
    // True when the two items' titles differ in any language from 0 through 6.
    bool TextsDiffer(RZBaseTextItem* a, RZBaseTextItem* b);
    // The item number of the tournament's text with the title; -1 none, 0 unknown tournament.
    int FindTournamentText(const SString& title, RZTournament* tournament);
    // Walks the tournament's items for a text with the title; item number or -1.
    int FindTournamentTextFrom(const SString& title, RZTournament* tournament, int index,
                               bool exact);
    // Copies a media-list entry from the source into the target; answers the new position, or
    // the given one unchanged when the copy failed (then *copied, when asked for, is false).
    static int CopyMediaEntry(RzgDatabase* target, RzgDatabase* source, int* position,
                              bool* copied = nullptr);
    // Retargets the links of every text from the old text to the new one.
    int AdjustTextLinks(RZBaseTextItem* oldItem, RZBaseTextItem* newItem);
    // Lets every text check itself against the database.
    int CheckTextItems();

    // ---- media files ----
    // The file extension of a media type into out; answers out.
    static SString* GetMediaExtension(SString* out, int type);
    // The path and name of the next media file of the type; false when no folder is usable.
    bool NextMediaFile(DirEntry* out, SString* name, int type);
    // Counts one stored media file of the type in the header file.
    void CountMediaFile(int type);
    // Copies (or drops) the media reference of the block by the copy mode.
    bool CopyAnnotationMedia(RzgDatabase* source, int mode, MoveAnnoBlock* block, int type,
                             bool* notePending);
    // Copies one media file of the source into this database; the new name into newName.
    bool CopyMediaFileFrom(RzgDatabase* source, const SString& name, SString* newName, int type);
    // Copies the media files of the block's training question.
    bool CopyTrainingMedia(RzgDatabase* source, int mode, MoveAnnoBlock* block);

    // ---- text items ----
    // Appends a plain text item.
    virtual int AppendPlainText(RZTextItem* item);
    // Appends an HTML text item and registers its files in the media list.
    virtual int AppendHtmlText(RZHtmlTextItem* item);
    // Replaces item n's text in place (appends beyond the last item).
    int ReplaceTextItem(int n, RZBaseTextItem* item, bool withMedia);
    // ReplaceTextItem with progress and the adjustment of text links.
    int ReplaceText(int n, RZBaseTextItem* item, bool withMedia);

    // ---- importing from another native database ----
    // Copies items first to *last of the source in three passes; the passes are told to the
    // parameters' progress listener. EC_OK; EC_CANCELLED when the user stopped the header pass
    // (*last is then the last item copied, whose games and annotations follow); EC_WRITE_FAILED
    // when a header could not be read or translated; a file's code when a pass failed.
    int ImportGames(RzgDatabase* source, int first, int* last, ImportParameters* params) override;
    // Header pass with library translation and the whole tag texts kept in this database's own
    // file; *lastCopied after a cancel, *wholeTextsCut the tag values that could not be kept.
    // The progress listener (none: nobody) is told of the items copied. EC_OK, EC_CANCELLED,
    // or the code of the failed read or write.
    int CopyHeadersFrom(RzgDatabase* source, int first, int last, int* lastCopied,
                        int* wholeTextsCut, ImportProgressListener* progress);
    // Game pass: one block copy of the game records, positions shifted.
    int CopyGameRecordsFrom(RzgDatabase* source, int first, int last, int count0);
    // Annotation pass: blocks copied as bytes or rewritten with media handling.
    int CopyAnnotationsFrom(RzgDatabase* source, int first, int last, int count0, int mediaMode);

    // ---- library items ----
    // The games that use a library item (a new list the caller owns), or null.
    SortedLONGArr* GetItemGames(int kind, int index);
    // The games of item n's tournament.
    SortedLONGArr* FindTournamentNeighbours(int n, bool withoutTexts) override;
    // The games (and texts unless dropped) of a tournament, or null.
    virtual SortedLONGArr* GetTournamentGames(int tournament, bool withoutTexts);
    // The number of a game with the header's players, tournament and round; 0 none.
    int FindByHeader(GameHeader* header, int quick, bool noListSearch, int option);
    // The listed game whose header resembles the wanted one most; 0 when none scores.
    int FindSimilarHeaderIn(SortedLONGArr* numbers, GameHeader* wanted, bool quick);
    // The game of the database whose header resembles the wanted one most; 0 when none scores.
    int FindSimilarHeader(GameHeader* wanted, bool quick);
    // Rewrites a player reference in the listed games (all of the old player's with null):
    // EC_OK; EC_WRITE_FAILED when the database is not open for writing or a game's header could
    // not be written (the other games are still rewritten).
    int ReplacePlayerInGames(int oldIndex, int newIndex, int rating, int teamIndex,
                             SortedLONGArr* games);

    // ---- sorting and the library cache ----
    // The items in sorted order (a new array of item numbers - 1), or null.
    std::int32_t* GetSortedOrder(int criterion, int* count) override;
    // Quicksorts the entries first to last; 0, or nonzero when cancelled or refused.
    std::int32_t SortRun(std::int32_t first, std::int32_t last, SortRecord* entries,
                         std::int32_t criterion);
    // True when entry a comes before entry b by the sort criterion.
    bool CompareForSort(const SortRecord& a, const SortRecord& b, std::int32_t criterion);
    // Moves the next entry of a run input to the merge output; 0 or an error.
    std::int32_t MergeStep(FileIO& input, FileIO& output, std::int32_t* runCursor,
                           std::int32_t runLength, SortRecord& buffer,
                           std::uint64_t* outputPosition, std::int32_t recordLength);
    // The path of run file n of the sort ("temp.n" in the main file's folder).
    SString TempRunPath(std::int32_t n) const;
    // Stores the header's whole tag texts and its tag texts as read and names them in its
    // extension (keptWholeTexts, keptTagValues).
    void KeepWholeTexts(GameHeader& header);
    // Rebuilds the library game-list cache from every header.
    void BuildLibraryCache(bool resetDisplays);

    // ---- members ----
    std::unique_ptr<FileRzh> headerFile;            // the header file
    std::unique_ptr<FileRzhExtend> extensionFile;   // the header-extension file, or null
    std::unique_ptr<FileRzn> wholeTextFile;         // the whole tag texts, or null
    std::unique_ptr<FileRzk> tagTextFile;           // the tag texts as read, or null
    int keptWholeTexts = 0;                         // whole texts the last header stored kept
    int keptTagValues = 0;                          // tag values the last header stored kept
    std::unique_ptr<FileRzg> gameFile;              // the game file
    std::unique_ptr<FileRzm> mediaList;             // the media list, or null
    std::unique_ptr<LibManager> libraries;          // the header libraries (null when temporary)
    std::unique_ptr<HeaderItemCache> keptItems;     // library records of a reading run, or null
    std::unique_ptr<FileRza> annotationFile;        // the annotation file
    std::unique_ptr<RzgFlags> flags;                // the flag set, made by GetFlags
    DirEntry pictureFolder;                         // folder of picture files ("bmp")
    DirEntry audioFolder;                           // folder of audio files ("wav")
    DirEntry videoFolder;                           // folder of video files ("avi")
    bool pictureFolderExists = false;               // pictureFolder existed at construction
    bool audioFolderExists = false;                 // audioFolder existed at construction
    bool videoFolderExists = false;                 // videoFolder existed at construction
    std::unique_ptr<HeaderPreFilter> searchMatcher; // header criteria of the running search
    SearchCounters searchCounters;                  // statistics of the running search
    // The games the running search can match at all, ascending, where the library index cache
    // lists them (searchListed); no list otherwise.
    std::vector<std::int32_t> searchCandidates;
    std::vector<std::uint8_t> searchCandidateRecords; // their stored records, in that order
    std::size_t listedCursor = 0;                     // where the last look-up found its game
    bool searchListed = false;
    // The stored records of the running search's games, a block at a time, judged by the
    // pre-filter before a game is tested.
    std::unique_ptr<StoredRecordBlock> searchRecords;
    // The game NextSearchCandidate named last (0 none), with its verdict and the header file's
    // change count then, for the test of that game that follows.
    int judgedGame = 0;
    HeaderPreFilter::StoredVerdict judgedVerdict = HeaderPreFilter::StoredVerdict::kFullTest;
    std::uint64_t judgedAt = 0;
    std::vector<std::uint32_t> tournamentSortKeys; // sort rank by tournament index
    int threadLockCount = 0;                       // Lock calls not yet matched by Unlock
    std::uint32_t threadLockOwner = 0;             // thread that holds the thread lock, 0 none
    std::atomic<bool> stopRequested{false};        // asks running search loops to stop

private:
    class ThreadLoader;

    // MatchGame for a caller that holds the database's lock.
    int MatchGameLocked(GameSearchMask* mask, GameReplayBuffer* info, RZGame* work, int n);
    // Lists the games a header search can match from the library index cache, where the
    // pre-filter's items alone let a game pass and the cache accounts for every game that names
    // them (searchListed, searchCandidates); without that the search tests every game.
    void ListSearchCandidates();
    // NextSearchCandidate for a caller that holds the database's lock: the next listed game,
    // else the next game whose stored record the pre-filter does not reject, looked for over at
    // most kSearchLookAhead games, so that the caller gets on between them.
    int NextSearchCandidateLocked(int n);
    // The first listed game from n on, of a listed search (n otherwise).
    int NextListedGame(int n);
    // The place of the first candidate from n on (the count of candidates past the last).
    std::size_t ListedIndexOf(int n);
    // The pre-filter's verdict on game n from its stored record: for a listed search the record
    // it was listed with (it fails where it is no candidate), else the one the search's block
    // takes. kFullTest without a pre-filter or a record.
    HeaderPreFilter::StoredVerdict JudgeStoredGame(int n);
    void OpenMembers(bool createMissing);
    void OpenTemporaryMembers(bool createMissing);
    void MakeMediaFolders();
    // Opens the members for writing before an append: once in an append run, every time
    // outside one; 0 or OpenForWriting's answer.
    int OpenForAppend();

    bool inAppendRun = false;     // between SetAppendRun(true) and SetAppendRun(false)
    bool appendRunOpened = false; // the run opened the members, and nothing closed them since
};

// The path of a media file of the database: the type's folder joined with name + extension.
DirEntry* GetMediaFilePath(RzgDatabase* database, DirEntry* out, const SString& name, int type);

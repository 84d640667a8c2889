#pragma once
// The abstract database: every collection of games the program opens (native, older single
// file, PGN, opening book) is used only through these virtual operations.
#include "app/core/threads/critseclock.h"
#include "app/db/files/filestatus.h"
#include "app/db/search/searchmatch.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class GameHeader;
class GameLoader;
class GameReplayBuffer;
class GameSearchMask;
struct ImportParameters;
class PgnDatabase;
class RZBaseTextItem;
class RZFileDatabase;
class RZGame;
class RZItem;
class RtgDatabase;
class RzfDatabase;
class RzgDatabase;
class SearchJob;
class SortedLONGArr;
class DirEntryList;

// Database kind codes.
constexpr int kDatabaseKindNative = 1;
constexpr int kDatabaseKindRzf = 2;
constexpr int kDatabaseKindPgn = 3;
constexpr int kDatabaseKindBook = 4;

// The number of a database's first game.
constexpr int kFirstGameNumber = 1;
// The first-candidate value of BeginSearch when no game can match.
constexpr int kNoCandidate = 999999999;

// The main file extension of a kind ("rzh" for 1, "nnn" for 7, empty for unknown kinds).
SString DatabaseKindExtension(int kind);
// True for the opening-book kinds 4 and 13 to 16.
bool IsBookKind(int kind);

// Set while imports may show detailed progress; CopyListedGames turns it off for small runs.
extern bool ImportProgressEnabled;

class Database {
public:
    // Stores the path and kind; the concrete constructors set openError.
    Database(const SString& path, int kind);
    // Frees the lock and the path.
    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the files for exclusive writing; EC_OK, EC_WRITE_FAILED when refused,
    // LibResult::kNotWritable when a member is not writable.
    virtual int OpenForWriting() = 0;
    // Closes the files; 0.
    virtual int Close() = 0;
    // Number of items (games and texts), the file header not counted.
    virtual int GetGameCount() = 0;
    // Loads item n with its header, moves and annotations; EC_OK, EC_BAD_PROLOG when a member is
    // not usable, EC_READ_FAILED when the header cannot be read, or the game reader's code.
    virtual int LoadGame(int n, RZGame* game, int loadMode) = 0;
    // Loads header n with its library names resolved; EC_OK, EC_BAD_PROLOG when the header
    // file is not usable, EC_READ_FAILED when the record cannot be read, or the code of the
    // extension or library look-up.
    virtual int LoadHeader(int n, GameHeader* header) = 0;
    // Writes header n with its library references; EC_OK, EC_WRITE_FAILED when refused or not
    // written, EC_BAD_PROLOG when the header file is not usable, or a LibResult code.
    virtual int WriteHeader(int n, GameHeader* header) = 0;
    // Writes the game over item n (appends for n one past the last); EC_OK, EC_WRITE_FAILED
    // when refused or not written, EC_BAD_PROLOG when a member is not usable.
    virtual int ReplaceGame(int n, RZGame* game) = 0;
    // A new text item for item n (owned by the caller), or null; base: null.
    virtual RZBaseTextItem* LoadTextItem(int n);
    // Item n as the object its record holds (owned by the caller): a text item for a text
    // record, else a game loaded whole; null when it cannot be read.
    RZItem* LoadItem(int n);
    // True when the text item's text is stored as an HTML page; base: false.
    virtual bool IsHtmlText(GameHeader* header);
    // Kind of item n: 1 game, 3 text, 5 on a read error; base: 1.
    virtual int GetItemKind(int n);
    // Releases the library references of the header's game; base: 0.
    virtual int RemoveHeaderFromLibraries(GameHeader* header);
    // Reads header n without resolving library names; EC_OK, EC_BAD_PROLOG when the header
    // file is not usable, EC_READ_FAILED when the record cannot be read.
    virtual int ReadHeader(int n, GameHeader* header) = 0;
    // Reads the header record n; base: ReadHeader.
    virtual int ReadHeaderRecord(int n, GameHeader* header);
    // Loads the header and moves of item n (main line up to the node reserve).
    virtual int LoadGamePart(int n, RZGame* game, int nodeReserve, int loadMode,
                             bool withAnnotations) = 0;
    // Reads header n into the game and its moves into the search information.
    virtual int LoadGameForSearch(int n, GameReplayBuffer* info, RZGame* game, int plyLimit) = 0;
    // Starts a batch of changes for count games from the source; base: 0.
    virtual int BeginUpdate(Database* source, int count);
    // Ends a batch of changes; base: 0.
    virtual int EndUpdate();
    // Imports the listed games of the source in runs of consecutive numbers.
    virtual int CopyListedGames(Database* source, SortedLONGArr* list, ImportParameters* params);
    // Imports the games first to *last of the source; *last may be lowered.
    virtual int ImportRange(Database* source, int first, int* last, ImportParameters* params) = 0;
    // Downcasts: the object itself when it is of that class, else null.
    virtual RZFileDatabase* AsFileDatabase();
    virtual RzfDatabase* AsRzfDatabase();
    virtual RzgDatabase* AsRzgDatabase();
    virtual PgnDatabase* AsPgnDatabase();
    virtual RtgDatabase* AsRtgDatabase();
    // The native database (AsRzgDatabase under the name the manager asks with).
    RzgDatabase* AsNativeDatabase() { return AsRzgDatabase(); }
    // True when the database has the extended key kinds; base: false.
    virtual bool HasExtendedKeys();
    // True when the database can have classification keys; base: false.
    virtual bool HasKeys();
    // Whether the class has keys (HasKeys under the name the manager asks with).
    bool SupportsKeys() { return HasKeys(); }
    // True when the database holds games; base: true.
    virtual bool HoldsGames();
    // True when the database can be written; base: false.
    virtual bool IsWritable();
    // True when games may be written into it; base: IsWritable.
    virtual bool CanWrite();
    // True when the kind stores games.
    virtual bool StoresGames() = 0;
    // True when LoadGame builds the game move by move through a cursor, every node completed
    // against the position before it (a text format's reader): a copy then lets the encoder
    // take the nodes as they are. Base: false.
    virtual bool LoadsCompletedNodes() { return false; }
    // The character set the games' texts are read in, named for the user, when the source chose
    // one other than UTF-8 from its bytes (a PGN file); empty otherwise. Base: empty.
    virtual SString GetTextEncodingName() { return SString(); }
    // How many tag values and comments of the games read so far were not UTF-8 and were read
    // in that character set. Base: none.
    virtual std::int64_t GetOldCodePageValues() { return 0; }
    // What reading games first to last of this database found in them, told for the user: the
    // games a text format's reader repaired (text it could not read kept as comment), those whose
    // result after the moves differs from their Result tag. Only games read so far count; empty
    // when nothing. Base: empty.
    virtual SString GetReadNote(int /*first*/, int /*last*/) { return SString(); }
    // A loader of this database's games for a thread of its own (GameLoader), so that several
    // threads load at once; null where the kind has none (its games are then loaded through
    // LoadGame on one thread). Base: null.
    virtual std::unique_ptr<GameLoader> NewGameLoader();
    // How many whole tag texts (HeaderWholeTexts) of the header last appended or written this
    // database kept: a format that has no room for them keeps none. Base: none.
    virtual int GetKeptWholeTexts() { return 0; }
    // How many of the tag values the header last appended or written brought in its tag texts
    // (HeaderTagTexts, the values its fields do not give) this database kept: a format that has
    // no room for them keeps none. Base: none.
    virtual int GetKeptTagValues() { return 0; }
    // What the last import into this database has to tell the user (the character set it
    // assumed, the tag values it could not keep whole), or what reading this database assumed;
    // empty when nothing. Base: empty.
    virtual SString GetImportNote() { return SString(); }
    // Readies a game LoadGame gave for its copy into a native database, which stores less than
    // some formats read (a text format keeps its clock readings as comment text). Base: nothing.
    virtual void PrepareNativeCopy(RZGame& /*game*/) {}
    // True only for the native format; base: false.
    virtual bool IsNativeFormat();
    // Sets or clears the deletion mark of item n.
    virtual int SetDeleted(int n, bool on) = 0;
    // Flips the second mark of item n.
    virtual int ToggleSecondFlag(int n) = 0;
    // Flips the deletion mark of item n.
    virtual int ToggleDeleted(int n) = 0;
    // Lists the zero-based positions of the items that stay (a new array the caller owns);
    // EC_OK, EC_CANCELLED when the user stopped it, or a file's code.
    virtual int RemoveDeleted(int** kept, int* keptCount, DirEntryList* media) = 0;
    // First candidate game of a search; base: 1.
    virtual int BeginSearch(GameSearchMask* mask);
    // Ends a search; base: nothing.
    virtual void EndSearch();
    // The first game from n on that the running search may match (BeginSearch answers the
    // first): a search that knows which games can match names them one after the other, and a
    // caller that tests the games one by one passes over the others. Past the last candidate,
    // a number beyond the last game. Base: n.
    virtual int NextSearchCandidate(int n);
    // The ply at which game n matches the mask, or kNoMatch.
    virtual int MatchGame(GameSearchMask* mask, GameReplayBuffer* info, RZGame* work, int n);
    // The stages of MatchGame after the body criteria, on the ply those answered: the final
    // position, then the annotation, medal and time-control criteria; kNoMatch or the ply.
    int MatchGameEnd(GameSearchMask* mask, RZGame* work, int n, int result);
    // Readies the search's work game: its loads write no move texts, which no criterion reads.
    static void LeaveMoveTextsUnwritten(RZGame& work);
    // The usable key kinds of the mask; base: 0.
    virtual std::uint64_t GetKeyKinds(std::uint64_t mask, int ignored);
    // True when the kind can sort its games.
    virtual bool CanSort() = 0;
    // A new array of the games in sorted order (the caller frees it with delete[]), or null.
    virtual std::int32_t* GetSortedOrder(int criterion, int* count) = 0;
    // Does nothing in every kind.
    virtual void NoOperation() = 0;
    // Game n and the later games of its tournament (a new list), or null.
    virtual SortedLONGArr* FindTournamentNeighbours(int n, bool withoutTexts);
    // The first game of the tournament run before or after game n.
    virtual int FindTournamentBoundary(int n, bool forward);
    // Runs the search job over the database.
    virtual void Search(SearchJob* job) = 0;
    // Disk bytes needed for n games.
    virtual std::int64_t EstimateBytes(int n) = 0;
    // Always false.
    virtual bool QueryReservedA();
    // Always false.
    virtual bool QueryReservedB();
    // The server file id and name of the database; base: -1.
    virtual int GetServerFileId(SString* name);

    // The open state: 0 opened, 3 created, 6 not made, other values failures.
    int openError = 0;
    // The path the database was opened with.
    SString path;
    // True while CopyListedGames is inside a batch.
    bool batchImport = false;
    // The kind code.
    int kind = 0;
    // The critical section the concrete kinds hold during their operations.
    CritSecLock lock;
};

#pragma once
// A PGN text file used as a database: games are numbered through the file's offset index,
// read by the PGN reader, appended at the end and replaced through the PGN file's safe
// replace (the new text and the rest of the file go to a work file that then takes the file's
// place). A copy of many games (CopyListedGames, ImportRange) writes each game once, at the
// end of the file, in an append run of the PGN file that lasts the whole update. A PGN file
// holds no flags, no lone headers and no deletion marks; the operations for those answer
// kNotSupported and change nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/db/database/apprzfiledatabase.h"

class FilePgn;
class PgnReader;
class WholeFileReadListener;
struct PgnWriteOptions;

class PgnDatabase : public AppRZFileDatabase {
public:
    // What the operations a PGN file cannot store (header edits, flags, deletion marks, lone
    // headers) answer.
    static constexpr int kNotSupported = 30;
    // OpenForWriting's answer when the file cannot be written.
    static constexpr int kNotWritable = 25;
    // Bytes per game EstimateBytes counts.
    static constexpr std::int64_t kBytesPerGame = 1024;

    // Opens (or, with create, makes empty) the PGN file of the path (extension "pgn", or "pxn"
    // when temporary) with its index; openError is the file's GetError (EC_OK, EC_CREATED,
    // EC_CANNOT_OPEN, EC_NOT_READABLE for 2 GiB or more, EC_READ_FAILED).
    PgnDatabase(const SString& path, bool create, bool temporary);
    ~PgnDatabase() override;

    // 0 when the file is open and writable, else kNotWritable.
    int OpenForWriting() override;
    // The games of the file; 0 without file.
    int GetGameCount() override;
    // Game n whole, whatever the mode; its header's game number becomes n. 0; 1 without file
    // or when n is outside the file.
    int LoadGame(int n, RZGame* game, int loadMode) override;
    // The tag section of game n; codes as LoadGame.
    int LoadHeader(int n, GameHeader* header) override;
    // kNotSupported: a tag section is rewritten only with its game (ReplaceGame).
    int WriteHeader(int n, GameHeader* header) override;
    // Writes the game's text in place of game n; n = count + 1 appends. 0; 1 without file, for
    // n < 1 or past count + 1, or when the text is empty; 2 when a write failed (file and
    // index are then as they were).
    int ReplaceGame(int n, RZGame* game) override;
    // The tag section of game n; codes as LoadGame.
    int ReadHeader(int n, GameHeader* header) override;
    // Header and main line of game n; codes as LoadGame.
    int LoadGamePart(int n, RZGame* game, int nodeReserve, int loadMode,
                     bool withAnnotations) override;
    // Header and main-line moves into the search information; codes as LoadGame.
    int LoadGameForSearch(int n, GameReplayBuffer* info, RZGame* game, int plyLimit) override;
    PgnDatabase* AsPgnDatabase() override { return this; }
    bool HasKeys() override { return false; }
    bool StoresGames() override { return true; }
    // True: the reader adds every move through the cursor.
    bool LoadsCompletedNodes() override { return true; }
    // The file's character set when it is not UTF-8.
    SString GetTextEncodingName() override;
    std::int64_t GetOldCodePageValues() override;
    // The text writes every whole tag text of the game it stored last.
    int GetKeptWholeTexts() override { return keptWholeTexts; }
    int GetKeptTagValues() override { return keptTagValues; }
    // The last import's note, else the character set the file was read in when not UTF-8 and
    // what reading its games found (GetReadNote): the first call starts reading every game of
    // the file on a thread of its own, and once that is done (the listener is told:
    // SetWholeFileReadListener) the note covers the whole file; until then, the games read so far.
    SString GetImportNote() override;
    // Of the games first to last that LoadGame read: how many the reader repaired (text it could
    // not read kept as comment, variations too deep left out) and how many end with a result
    // other than their Result tag (the tag's stays), each with its first game numbers.
    SString GetReadNote(int first, int last) override;
    // A loader of the file's games for a thread of its own (FilePgn::ThreadReader); what its
    // reads found joins this database's notes when it ends. Null without file.
    std::unique_ptr<GameLoader> NewGameLoader() override;
    // The clock readings of the main line become comment text, as the bulk import keeps them.
    void PrepareNativeCopy(RZGame& game) override;
    // kNotSupported; nothing changes.
    int SetDeleted(int n, bool on) override;
    int ToggleSecondFlag(int n) override;
    int ToggleDeleted(int n) override;
    // Every game is kept (a PGN file holds no deletion marks): the zero-based positions of all
    // games, a new array for the caller. 0.
    int RemoveDeleted(int** kept, int* keptCount, DirEntryList* media) override;
    void NoOperation() override {}
    std::int64_t EstimateBytes(int n) override { return kBytesPerGame * n; }
    // kNotSupported: a PGN file holds no headers without games.
    int AppendHeader(int* n, GameHeader* header) override;
    // Writes the game's text behind the last game; codes as ReplaceGame.
    int AppendGame(RZGame* game) override;
    // 0 file missing, 1 read-only, 3 readable and writable.
    int GetAccess() override;
    // Ends the PGN file's append run (its index file is written then); the text stays in
    // memory, so nothing else closes.
    void CloseFiles() override;
    // Bytes of the PGN file.
    std::uint64_t GetDiskSize() override;
    // True when the open made the file.
    bool WasCreated() override;
    // The path with the extension "pgn", made absolute.
    SString* GetFullPath(SString* out) override;
    // On: games appended from now on go straight to the end of the file (the PGN file's
    // append run). Off: ends the run, unless an update (BeginUpdate) goes on, whose EndUpdate
    // ends it: a copy of listed games switches it off and on again for each run of
    // consecutive games.
    void SetDeferredWrite(bool on) override;

    // Whether engine evaluations (and the other "[%" commands) are written with the moves;
    // on when made. Does nothing without file.
    void SetWriteEngineEvals(bool on);
    // The export options of the games written (all off when made). Does nothing without file.
    void SetWriteOptions(const PgnWriteOptions& options);
    // The PGN file; null when it could not be made.
    FilePgn* GetFile() { return file.get(); }
    // Who is told when each reading of the whole file for the note, started from now on, ends
    // (null: nobody). Borrowed: it must outlive the database.
    void SetWholeFileReadListener(WholeFileReadListener* listener) {
        wholeFileReadListener = listener;
    }

private:
    // What reading a game found: bits of readFindings.
    enum ReadFinding : std::uint8_t { kRepaired = 1, kResultDiffers = 2 };

    class ThreadLoader;
    class WholeFileRead;

    int StoreGame(int n, RZGame& game);
    // Keeps what the reader's messages tell of game n, read just now, and forgets them.
    void NoteReadFindings(int n);
    // What the reader's messages tell of game n (ReadFinding bits); the messages are forgotten.
    static std::uint8_t TakeReadFindings(PgnReader& reader, int n);
    // Keeps the findings of reading game n.
    void KeepReadFindings(int n, std::uint8_t found);
    // Starts reading the whole file for the note, or keeps what that found once done.
    void NoteWholeFile();
    // The note of the games first to last whose findings have the bit, naming the first few.
    SString FindingsNote(int first, int last, std::uint8_t finding, std::int32_t message) const;

    std::unique_ptr<FilePgn> file;
    std::string filePath;   // the file opened: extension "pgn", or "pxn" when temporary
    int keptWholeTexts = 0; // whole tag texts of the game stored last
    int keptTagValues = 0;  // tag values of its tag texts
    std::vector<std::uint8_t> readFindings; // of game n at n - 1, as LoadGame read it last
    bool readWhole = false;                 // readFindings hold every game's (NoteWholeFile)
    // The reading of the whole file for the note while it runs; it ends before the file changes.
    std::unique_ptr<WholeFileRead> wholeFileRead;
    WholeFileReadListener* wholeFileReadListener = nullptr; // told when a reading ends
};

// Records PgnDatabase as the class of kind 3, so that the database manager's NewDatabaseObject
// makes it; the program calls it once at start.
void RegisterPgnDatabaseKind();

#pragma once
// Random access by game number to a PGN text file: the byte offset of every game's first tag
// line, found by one scan of the file in pieces of bounded size, and the reader that turns a
// game's byte range, read from the file when the game is asked for, into a game.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/files/filestatus.h"
#include "app/db/legacy/filegame.h"
#include "app/pgn/pgnflags.h"
#include "app/pgn/pgnreader.h"
#include "app/pgn/pgnwriter.h"

class GameHeader;
class GameReplayBuffer;
class RZGame;

// The UTF-8 byte order mark: a PGN text that begins with it is UTF-8.
inline constexpr std::string_view kPgnByteOrderMark = "\xEF\xBB\xBF";

// Byte offsets of the games of a PGN text: entry k - 1 is the start of game k, and one more
// entry holds the end of the text. Text before the first tag section belongs to no game.
// With lineNumbers, the 1-based line of every game's start goes there too. A byte order mark
// at the start is passed over unless atFileStart is false (a piece from inside a file).
std::vector<std::int64_t> BuildPgnGameOffsets(std::string_view data, bool utf8,
                                              std::vector<std::int64_t>* lineNumbers = nullptr,
                                              bool atFileStart = true);

// The offset index of a PGN text as its index file ("pgi") stores it: 32-bit big-endian words,
// word k holding value(k) + k, where value(0) is the number of games + 1, value(k) the offset of
// game k and the value after the last game the file size. offsets as BuildPgnGameOffsets makes
// them.
std::string PgnIndexBytes(const std::vector<std::int64_t>& offsets);
// The offsets stored in index bytes; empty when the bytes are too short for the count they
// give, a value lies outside 0 to fileSize or goes backwards, or the last one is not fileSize.
std::vector<std::int64_t> PgnOffsetsOfIndex(std::string_view bytes, std::int64_t fileSize);

// The bytes that the PGN files of this process have written to disk so far: game text, work
// files and index files. It measures the write path (tests, benchmarks); it never goes down.
std::uint64_t PgnBytesWritten();

// A PGN file opened for reading by game number, with its offset index beside it. It is also the
// game file of the PGN database: the FileGame operations read and write its games by number.
class FilePgn final : public FileGame {
public:
    // Largest file accepted: offsets are kept below 2 GiB.
    static constexpr std::int64_t kMaxFileSize = 0x7FFFFFFF;
    // Files of fewer games keep no index file.
    static constexpr int kIndexedGames = 50;
    // Games tested at each place of a stored index before it is used.
    static constexpr int kIndexSamples = 10;

    // What Open answers.
    enum OpenResult { kOpened = 0, kNotFound = 1, kTooLarge = 2, kReadError = 3 };

    FilePgn() = default;
    // Ends an append run (SetAppendRun), then removes an index kept in the temporary folder.
    ~FilePgn() override;
    FilePgn(const FilePgn&) = delete;
    FilePgn& operator=(const FilePgn&) = delete;

    // The index path of a PGN path: the extension lower-cased with its third letter replaced by
    // "i" ("game.pgn" gives "game.pgi"); ".pgi" appended when the extension is shorter.
    static std::string IndexPath(const std::string& path);

    // Opens the file for reading and finds its games by one scan through pieces of bounded
    // size, the memory held afterwards being the offsets and lines of the games and a window
    // of game text; a file of 2 GiB or more is refused. A stored index of
    // at least 50 games whose last value is the file size and whose samples (the first ten
    // games, ten from the middle, the last ten) begin with a known tag gives the offsets;
    // otherwise they are found again and, for 50 games or more, stored (a failed write leaves
    // the file without index); the index of a file of fewer games is removed.
    OpenResult Open(const std::string& path);
    // Open, making an empty file first when create is set and none exists. GetError then
    // answers EC_OK (opened), EC_CREATED (made), EC_CANNOT_OPEN (missing, or could not be
    // made), EC_NOT_READABLE (2 GiB or more) or EC_READ_FAILED.
    int OpenGameFile(const std::string& path, bool create);
    // Takes PGN text held in memory instead of a file.
    void OpenText(std::string text);
    // True when the last Open took the offsets from the stored index.
    bool UsedStoredIndex() const { return usedStoredIndex; }
    // Number of games.
    int GetGameCount() const;
    // Whether game n (1-based) begins with a tag section; false for a game of move text alone
    // and outside the file.
    bool BeginsWithTags(int n);
    // The character set the file's texts that are not UTF-8 are read in, chosen from its bytes
    // when it opened.
    PgnEncoding GetEncoding() const { return encoding; }
    // How many tag values and comments of the games read so far were read in that set.
    std::int64_t GetOldCodePageValues() const {
        return oldCodePageValues + (reader ? reader->OldCodePageValues() : 0);
    }
    // Value(n) of the index: for n = 0 the number of games + 1, else the byte offset of game n
    // (n = count + 1: the end of the text); -1 outside the file.
    std::int64_t GetGameOffset(int n) override { return OffsetOf(n); }
    // Sets value(k) of the index: for k = 0 the number of games + 1 (offsets added take the
    // file size), else the offset of game k (k = count + 1: the end); the index file follows.
    // 0; -1 when k or the value lies outside the file.
    int SetGameOffset(int k, std::int64_t value) override;
    // The index file in use: beside the PGN file, or in the temporary folder when it cannot be
    // written there; empty for text held in memory or a file of fewer than 50 games.
    const std::string& GetIndexPath() const { return indexPath; }
    // Reads game n (1-based); 1 when n is outside the file, else 0.
    int ReadGame(int n, RZGame& game);
    // Reads the tag section of game n; 1 when n is outside the file, else 0.
    int ReadHeader(int n, GameHeader& header);
    // Reads the tag section of game n into the game, with its start position; 1 when n is
    // outside the file, else 0.
    int ReadShortHeader(int n, RZGame& game);
    // Reads game n with its main line only; 1 when n is outside the file, else 0.
    int ReadGamePart(int n, RZGame& game);
    // Reads game n's main line and replays it into the buffer; 1 when n is outside the file or
    // no position can be made, else 0.
    int ReadGameWithSource(GameReplayBuffer& buffer, RZGame& game, int n) override;
    // Writes the game as PGN text into the work text that StoreWrittenGame places; the number
    // of bytes written.
    int WriteGame(RZGame& game);
    // The length of the text WriteGame rendered last.
    int WriteGame() override { return static_cast<int>(written.size()); }
    // Places the text of the last WriteGame as game n: behind the last game (n = count + 1) or
    // in place of game n. The new text goes with the rest of the file into the work file
    // ("pgt"), which then takes the PGN file's place, and the index follows in the same way; a
    // failed write (a full disk) leaves file and index as they were. In an append run a game
    // behind the last one is instead written once at the end of the file itself (see
    // SetAppendRun); a failed write cuts the file back to its games before. 0; 1 when n is
    // outside 1 to count + 1, nothing was written or the file was not opened from a path; 2
    // when a write failed.
    int StoreWrittenGame(int n);
    // Starts or ends an append run, for bulk copies and exports. While it runs, a game stored
    // behind the last one costs only its own bytes: its text is written at the end of the file
    // through a descriptor kept open, and added to the text, offsets and lines held here; the
    // index file is written once, when the run ends (ending it twice does nothing). A game
    // stored in place of another is written through the work file as always, the run going on
    // after it. The destructor and a new Open end a run.
    void SetAppendRun(bool on);
    // True while an append run is on.
    bool IsAppendRun() const { return appendRun; }
    // The whole PGN text of the game, as WriteGame of the writer makes it; 1 when nothing was
    // written, else 0.
    int WriteGameToText(RZGame& game, std::string& out);
    // Reads the first game of a PGN text (from the clipboard, say) into the game. The text is
    // read where it lies: this file and its index are never written. 0; 1 when the text holds
    // no game that begins with a tag section (moves alone are moves, not a game).
    int ParseGameText(RZGame& game, std::string_view text);
    // WriteGame, then StoreWrittenGame(n): appends the game (n = count + 1) or replaces game n;
    // answers as StoreWrittenGame.
    int StoreGame(int n, RZGame& game);
    // The setting "PGN7BitAscii" for the games written: the owner passes the program's setting
    // (off until then, so that bytes 0x80-0xFF are written unchanged).
    void SetSevenBitAscii(bool on) { writer.SetSevenBitAscii(on); }
    // Whether evaluations, times, squares and arrows are written as "[%" commands (on when
    // made); the export of selected games may switch it off.
    void SetCommentCommands(bool on) { writer.SetCommentCommands(on); }
    // The export options of the games written (all off when made).
    void SetWriteOptions(const PgnWriteOptions& options) { writer.SetOptions(options); }
    // True when the file began with the UTF-8 byte order mark.
    bool IsUtf8() const { return utf8; }
    // The reader: for text held in memory over the whole text, with the messages of the games
    // read so far; for a file over the window of the last game read (made anew, without
    // messages, when the window is read again).
    PgnReader& Reader();

    // The game-file operations of the PGN database. The reads answer as the reads above (1
    // when n is outside the file); a PGN game has no separate head, so headOnly and the move
    // texts change nothing and a part read takes the whole main line.
    int ReadShortHeader(int n, RZGame& game, bool headOnly) override;
    int ReadHeader(int n, GameHeader& header, bool headOnly) override;
    int ReadGame(int n, RZGame& game, bool withMoveTexts) override;
    int ReadGamePart(int n, RZGame& game, int plyLimit, bool withMoveTexts) override;
    // A tag section is not rewritten on its own (the database offers no header edits):
    // kHeaderNotWritten.
    int WriteShortHeader(int n, RZGame& game, bool headOnly) override;
    int WriteHeaderAt(int n, GameHeader& header, bool headOnly) override;
    // StoreGame(n, game): appends (n = count + 1) or replaces game n through the work file;
    // answers as StoreWrittenGame.
    int WriteGameAt(int n, RZGame& game) override { return StoreGame(n, game); }
    // The state of the last OpenGameFile (see there); EC_CANNOT_OPEN before any open, EC_OK
    // for text held in memory.
    int GetError() override { return openState; }
    // Null: the offsets are held here and written as the "pgi" file, not as an older-format
    // index.
    FileRzi* GetIndexFile() override { return nullptr; }
    FilePgn* AsPgnFile() override { return this; }

    // What the header writes answer.
    static constexpr int kHeaderNotWritten = 1;

    // Reads games of the file on a thread of its own, beside the file's own reads and beside
    // other such readers: it keeps its own window of the file's bytes and its own reader, and
    // only reads what the file holds (offsets, lines, text, marks), so no game may be written
    // while it reads. It reads a game as the file's ReadGame does.
    class ThreadReader {
    public:
        explicit ThreadReader(const FilePgn& file) : file(file) {}
        ThreadReader(const ThreadReader&) = delete;
        ThreadReader& operator=(const ThreadReader&) = delete;
        // Reads game n (1-based); 1 when n is outside the file or its text cannot be read, else 0.
        int ReadGame(int n, RZGame& game);
        // The reader of the game read last, with its messages; null before the first game.
        PgnReader* Reader() { return reader.get(); }
        // The tag values and comments its reads took in the file's old code page.
        std::int64_t OldCodePageValues() const {
            return oldCodePageValues + (reader ? reader->OldCodePageValues() : 0);
        }

    private:
        bool LoadRange(std::int64_t from, std::int64_t to);

        const FilePgn& file;
        std::string window; // bytes of the file read last, from windowStart
        std::int64_t windowStart = 0;
        std::unique_ptr<PgnReader> reader;  // over the window (over the whole text in memory)
        std::int64_t oldCodePageValues = 0; // of the readers before the one in use
    };
    // Counts the values a thread reader of this file took in the old code page as this file's
    // own (GetOldCodePageValues).
    void KeepOldCodePageValues(const ThreadReader& done) {
        oldCodePageValues += done.OldCodePageValues();
    }

private:
    OpenResult OpenFile(const std::string& path);
    void CloseReadFile();
    void ForgetWindow();
    bool LoadRange(std::int64_t from, std::int64_t to);
    std::string_view TextAt(std::int64_t from, std::int64_t to);
    PgnReader* ReaderOfGame(int n, std::int64_t& base);
    int AppendWrittenGame(const std::string& separator);
    void CloseAppendFile();
    void DetectUtf8();
    bool OpenIndex();
    bool BuildIndex();
    bool WriteIndexFile(const std::string& target) const;
    void RemoveTemporaryIndex();
    void MarkDeleted(GameHeader& header, int n) const;
    bool UseStoredIndex();
    bool IsBadGameStart(int n);
    void StoreIndex();
    void CountLines();
    std::int64_t LineEndsBetween(std::int64_t from, std::int64_t to);
    std::int64_t LineEndsOfText();
    std::int64_t OffsetOf(int n) const;

    std::string path;
    int openState = EC_CANNOT_OPEN; // GetError's answer
    std::string indexPath;          // the index file in use
    std::string temporaryIndex;     // the folder of an index in the temporary folder
    std::string written;            // the text of the last WriteGame
    PgnFlags flags;
    bool inMemory = false; // the text is held in bytes (OpenText), not read from a file
    std::string bytes;     // the text held in memory
    int readFile = -1;     // the descriptor a file's games are read through
    std::int64_t size = 0; // bytes of the text
    std::string window;    // bytes of the file read last, from windowStart
    std::int64_t windowStart = 0;
    std::int64_t lineEnds = -1; // line ends of the whole text; -1 until counted
    bool utf8 = false;
    PgnEncoding encoding = PgnEncoding::kUtf8; // chosen from the bytes when the file opened
    bool usedStoredIndex = false;
    std::vector<std::int64_t> offsets;
    std::vector<std::int64_t> lineNumbers; // line of each game's start, for messages
    std::unique_ptr<PgnReader> reader;
    std::int64_t oldCodePageValues = 0; // of the readers before the one in use
    PgnWriter writer;
    bool appendRun = false;    // SetAppendRun is on
    int appendFile = -1;       // the descriptor an append run writes through; -1 when closed
    bool indexBehind = false;  // games were appended since the index file was written
    bool readerBehind = false; // the window was read again since the reader was made
};

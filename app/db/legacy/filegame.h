#pragma once
// The common interface of the files that hold whole games one after the other and find them
// through an offset index: the game file of the older single-file format (FileRzf) and the PGN
// file opened as a database (FilePgn). The database classes of those formats read and write
// their games only through these operations.
#include <cstdint>

class FilePgn;
class FileRzf;
class FileRzi;
class GameHeader;
class GameReplayBuffer;
class RZGame;

class FileGame {
public:
    // Most plies ReadGamePart and ReadGameWithSource take from a main line.
    static constexpr int kMaxPartPlies = 600;
    // What GetError answers when the file has no index.
    static constexpr int kNoIndex = 6;

    FileGame() = default;
    FileGame(const FileGame&) = delete;
    FileGame& operator=(const FileGame&) = delete;
    // Implementations close their files and delete their index.
    virtual ~FileGame();

    // Reads record n's header (and, unless headOnly, its texts and start position) into the
    // game; 0, 1 refused or absent, 6 no memory, 13 read failure.
    virtual int ReadShortHeader(int n, RZGame& game, bool headOnly) = 0;
    // The same into a header; codes as ReadShortHeader.
    virtual int ReadHeader(int n, GameHeader& header, bool headOnly) = 0;
    // Rewrites record n's header (and, unless headOnly, its texts) from the game in place; 0,
    // 1 when the header cannot be built or the kind does not store it, 6, 12 write failure.
    virtual int WriteShortHeader(int n, RZGame& game, bool headOnly) = 0;
    // The same from a header; codes as WriteShortHeader.
    virtual int WriteHeaderAt(int n, GameHeader& header, bool headOnly) = 0;
    // Reads record n whole (header, moves with variations, comments, start position); with
    // withMoveTexts every move gets its notation text too. Codes as ReadShortHeader.
    virtual int ReadGame(int n, RZGame& game, bool withMoveTexts) = 0;
    // Writes the game as a whole record at the offset of entry n; codes as WriteShortHeader.
    virtual int WriteGameAt(int n, RZGame& game) = 0;
    // Reads header and main line of record n, at most plyLimit (up to 600) plies; codes as
    // ReadShortHeader.
    virtual int ReadGamePart(int n, RZGame& game, int plyLimit, bool withMoveTexts) = 0;
    // The open state of the game file, else that of the index; 6 when there is no index.
    virtual int GetError() = 0;
    // Reads record n's header into the game and hands its main-line moves (up to 600 plies)
    // to the target; codes as ReadShortHeader.
    virtual int ReadGameWithSource(GameReplayBuffer& target, RZGame& game, int n) = 0;
    // The byte offset of record n (n > 0); for n = 0 the number of index entries; -1 without
    // index or when the entry cannot be read.
    virtual std::int64_t GetGameOffset(int n) = 0;
    // Stores the offset of record n (or, for n = 0, the number of entries); 0 or -1.
    virtual int SetGameOffset(int n, std::int64_t offset) = 0;
    // The index file, owned by this file; null when there is none.
    virtual FileRzi* GetIndexFile() = 0;
    // The length in bytes of the record WriteGameAt wrote last (also after a failed write).
    virtual int WriteGame() = 0;
    // The file as an older-format game file; null in the base.
    virtual FileRzf* AsRzfFile();
    // The file as a PGN file; null in the base.
    virtual FilePgn* AsPgnFile();
};

#pragma once
// Reading the games of a PGN file one after the other through a buffer of bounded size, for
// runs over every game (a bulk import) of files far larger than memory: the buffer holds the
// games found in the last piece read, and the game cut by the piece's end moves to its front
// before the next piece is read behind it. Games are split as FilePgn splits them.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/pgn/pgntextencoding.h"

class PgnReader;
class RZGame;

// The games of one PGN file, read in file order.
class PgnGameStream {
public:
    // Bytes read from the file at a time. A game longer than the buffer grows it for as long
    // as that game lasts.
    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

    // A stream reading pieces of the given size.
    explicit PgnGameStream(std::size_t pieceBytes = kPieceBytes);
    ~PgnGameStream();
    PgnGameStream(const PgnGameStream&) = delete;
    PgnGameStream& operator=(const PgnGameStream&) = delete;

    // Opens the file, its character set chosen from its bytes first; false when it cannot be
    // opened.
    bool Open(const std::string& path);
    // Opens the file for FindNext alone, in one pass: its character set is weighed from the
    // pieces as they are read, and Encoding() tells it once the last game has been found. A
    // game read from it with ReadNext is read as UTF-8. False when it cannot be opened.
    bool OpenToFind(const std::string& path);
    // Reads the next game into the game; false at the end of the file and when a read failed.
    bool ReadNext(RZGame& game);
    // Finds the next game without reading it: its byte range in the file (end: the start of
    // the game after it, or the file's end) and the file line of its start; false as ReadNext.
    bool FindNext(std::int64_t& start, std::int64_t& end, std::int64_t& line);
    // True when reading the file failed before its end.
    bool Failed() const { return failed; }
    // The size of the file opened, in bytes.
    std::int64_t FileSize() const { return fileSize; }
    // The character set the file's texts are read in, chosen from its bytes when it opened
    // (after OpenToFind, from the bytes read so far).
    PgnEncoding Encoding() const;

private:
    bool OpenFile(const std::string& path);
    bool ReadPiece();
    bool HasWholeGame();

    std::size_t pieceBytes;
    std::ifstream in;
    std::int64_t fileSize = 0;
    std::string buffer;
    // The offsets of the whole games in the buffer (and the end of the last of them), with the
    // file line of each game's start.
    std::vector<std::int64_t> offsets;
    std::vector<std::int64_t> lines;
    std::size_t next = 0;         // the next game's entry in offsets
    std::int64_t gameNumber = 0;  // games handed out so far
    std::int64_t bufferLine = 1;  // the file line of the buffer's first byte
    std::int64_t bufferStart = 0; // the file offset of the buffer's first byte
    bool utf8 = false;
    PgnEncoding encoding = PgnEncoding::kUtf8;
    // After OpenToFind: the weighing of the bytes read.
    std::unique_ptr<PgnEncodingGuess> weighing;
    bool atEnd = false;
    bool failed = false;
    std::unique_ptr<PgnReader> reader;
};

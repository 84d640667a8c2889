#pragma once
// Random access by game number to a PGN text file: the file's bytes, the byte offset of every
// game's first tag line, and the reader that turns a game's byte range into a game.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/pgn/pgnreader.h"
#include "app/pgn/pgnwriter.h"

class GameHeader;
class RZGame;

// Byte offsets of the games of a PGN text: entry k - 1 is the start of game k, and one more
// entry holds the end of the text. Text before the first tag section belongs to no game.
// With lineNumbers, the 1-based line of every game's start goes there too.
std::vector<std::int64_t> BuildPgnGameOffsets(std::string_view data, bool utf8,
                                              std::vector<std::int64_t>* lineNumbers = nullptr);

// A PGN file opened for reading by game number.
class FilePgn {
public:
    // Largest file accepted: offsets are kept below 2 GiB.
    static constexpr std::int64_t kMaxFileSize = 0x7FFFFFFF;

    // What Open answers.
    enum OpenResult { kOpened = 0, kNotFound = 1, kTooLarge = 2, kReadError = 3 };

    FilePgn() = default;
    FilePgn(const FilePgn&) = delete;
    FilePgn& operator=(const FilePgn&) = delete;

    // Reads the file and finds its games; a file of 2 GiB or more is refused.
    OpenResult Open(const std::string& path);
    // Takes PGN text held in memory instead of a file.
    void OpenText(std::string text);
    // Number of games.
    int GetGameCount() const;
    // Byte offset of game n (1-based); -1 outside the file.
    std::int64_t GetGameOffset(int n) const;
    // Reads game n (1-based); 1 when n is outside the file, else 0.
    int ReadGame(int n, RZGame& game);
    // Reads the tag section of game n; 1 when n is outside the file, else 0.
    int ReadHeader(int n, GameHeader& header);
    // The whole PGN text of the game, as WriteGame of the writer makes it; 1 when nothing was
    // written, else 0.
    int WriteGameToText(RZGame& game, std::string& out);
    // True when the file began with the UTF-8 byte order mark.
    bool IsUtf8() const { return utf8; }
    // The reader, with the messages of the games read so far.
    PgnReader& Reader() { return *reader; }

private:
    std::string bytes;
    bool utf8 = false;
    std::vector<std::int64_t> offsets;
    std::vector<std::int64_t> lineNumbers; // line of each game's start, for messages
    std::unique_ptr<PgnReader> reader;
    PgnWriter writer;
};

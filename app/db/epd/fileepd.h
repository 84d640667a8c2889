#pragma once
// A text file of EPD lines, each a position with its operations, read line by line and turned
// into games appended to a database: the position becomes the start, "pv" a line of moves,
// "pm" and "bm" one-move lines, "am" moves marked as bad, "id" the white player and "c0" to
// "c9" game comments.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/db/files/fileio.h"

class Database;
class GameCursor;
class Move;
class Position;

class FileEpd : public FileIO {
public:
    // Length of the line buffer of an import.
    static constexpr int kLineBuffer = 4096;
    // Longest tournament title taken from the file name.
    static constexpr int kTitleLength = 40;

    // Opens the path with the extension "epd", never creating it, without a read window.
    explicit FileEpd(const SString& path);
    ~FileEpd() override;

    // Reads the next line at `position` into the buffer (capacity bytes with the terminating
    // zero); answers its length. A line longer than the buffer is cut after its last blank or
    // tab and continues with the next call. 0 when nothing could be read.
    int ReadLine(char* buffer, int capacity);
    // Appends a game for every line to the database (which must open for writing, else
    // nothing is appended); 1 when done (also without database), 6 when the work objects
    // cannot be made. Appends that fail are counted in failedAppends and reported through the
    // feedback manager.
    int ImportInto(Database* database);
    // The index in the legal moves of the one move the text names (piece letter in English or
    // German, origin file and rank when given, target square, promotion letter), copied out;
    // -1 when none or more than one move fits.
    static int ParseMove(const Position& position, std::string_view text, Move& out);
    // Enters the move of a token at the cursor (a move number in front is skipped; castling
    // as O-O, 0-0-0, o-o); 0 when a move was entered, else -1.
    static int PlayMoveText(GameCursor& cursor, std::string_view token);
    // Sets the evaluation of the token's "!" and "?" (1 "!", 2 "?", 3 "!!", 4 "??", 5 "!?",
    // 6 "?!") on the last move of the cursor's line; 0.
    static int ApplyEvaluation(GameCursor& cursor, std::string_view token);

    std::int64_t position = 0; // byte offset of the next line
    std::int64_t size = 0;     // the file's size when it opened or was created, else 0
    int appendedGames = 0;     // games the last import appended
    int failedAppends = 0;     // positions the last import could not append
};

#pragma once
// Reading games from PGN text: the tag section into a game header, the move text into the move
// tree of a game with comments, variations, NAGs and move suffixes. The reader never rejects a
// game: a token it cannot read as a move becomes comment text at that point, and is reported
// with game number, line and token in the message list.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/pgn/pgnlinereader.h"
#include "framework/base/sstring.h"

class GameCursor;
class GameHeader;
class MoveAnnoBlock;
class MoveList;
class Position;
class RZGame;

// A token the reader turned into comment text.
struct PgnReadMessage {
    std::int64_t game = 0; // game number given by the caller
    std::int64_t line = 0; // 1-based line of the file
    std::string token;     // the token as written
};

// PGN date text ("2024.05.??") to a packed date: day | month << 5 | year << 9; unknown parts 0.
std::int32_t PgnDateFromText(std::string_view text);
// True when the line begins with "[" and a known tag name followed by a blank.
bool IsKnownPgnTagLine(std::string_view line);
// "0-1" 0, "1/2-1/2" 1, "1-0" 2, anything else 3.
int PgnResultFromText(std::string_view text);

// The reader of one PGN text held in memory.
class PgnReader {
public:
    // The default piece letters, indexed by piece code.
    static constexpr const char* kDefaultPieceLetters = " KQNBRP  kqnbrp ";

    // A reader of the bytes (the whole file); utf8 when the file began with a byte order mark.
    PgnReader(std::string_view data, bool utf8);
    ~PgnReader();
    PgnReader(const PgnReader&) = delete;
    PgnReader& operator=(const PgnReader&) = delete;

    // Reads the tag section that begins at start into the header; always 0.
    int ParseHeader(GameHeader& header, std::int64_t start);
    // The same into the game's header; also resets the game's start position and applies FEN.
    int ParseShortHeader(RZGame& game, std::int64_t start);
    // ParseShortHeader, then the move text up to end; always 0.
    int ReadGame(RZGame& game, std::int64_t start, std::int64_t end);
    // As ReadGame, but only the main line's moves with their suffix symbols.
    int ReadGameMainLine(RZGame& game, std::int64_t start, std::int64_t end);

    // Game number and file line of the next game's first line, as messages give them.
    void SetGamePlace(std::int64_t number, std::int64_t line) {
        gameNumber = number;
        gameLine = line;
    }
    // The tokens turned into comment text so far.
    const std::vector<PgnReadMessage>& Messages() const { return messages; }
    // Forgets the messages.
    void ClearMessages() { messages.clear(); }
    // The piece letters of the game read last (changed by a Pieces tag).
    const char* PieceLetters() const { return pieceLetters; }

    // The symbol number of a move suffix: "!" 1, "?" 2, "!!" 3, "??" 4, "!?" 5, "?!" 6, else 0.
    static int SuffixSymbol(std::string_view suffix);

private:
    enum class TokenAnswer { kGoOn, kEndOfGame };

    void ReadTagSection(GameHeader& header, RZGame* game, std::int64_t start);
    void ApplyTag(GameHeader& header, int code, std::string_view value);
    void ParsePlayerName(GameHeader& header, bool white, std::string_view value);
    void SetupFromFen(RZGame& game, std::string_view fen);
    void ParseMoveText(GameCursor& cursor, std::int64_t end, bool skip);
    std::string_view ReadToken(std::string_view line, std::size_t& pos) const;
    TokenAnswer ProcessToken(GameCursor& cursor, std::string_view token, bool skip,
                             std::int64_t lineNumber);
    // 0 a move was added, 1 the token is consumed without a move, 2 not a move, 3 a result.
    int ParseMove(GameCursor& cursor, std::string_view token);
    bool MatchSanMove(std::string_view token, const Position& position, int& from, int& to,
                      int& promotion, int& symbol);
    // The SAN match over the named piece's moves alone; false when the full list must decide.
    bool MatchSanQuickly(const Position& position, int kind, int target, int originFile,
                         int originRank, int& from, int& found) const;
    bool MatchCastling(std::string_view token, const Position& position, int& from, int& to,
                       int& symbol);
    void StoreComment(GameCursor& cursor, std::string text);
    void AttachPendingComment(GameCursor& cursor);
    void AddNag(GameCursor& cursor, int nag);
    int PieceKindOfLetter(char c) const;

    std::string_view data;
    PgnLineReader lines;
    bool utf8 = false;
    char pieceLetters[17] = {};
    std::int64_t gameNumber = 0;
    std::int64_t gameLine = 1;
    std::vector<PgnReadMessage> messages;
    bool inComment = false;
    std::string comment;
    int variationDepth = 0;
    int lineStartPly = 0;
    std::unique_ptr<MoveAnnoBlock> pending;
    MoveList* moveList = nullptr; // owned, made by the position on first use
    std::int64_t headerEnd = 0;   // where the move text of the game read last begins
};

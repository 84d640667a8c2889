#pragma once
// Reads games from PGN text: tags go into a game header, and moves, comments, variations,
// NAGs and move suffixes go into the game's move tree. No game is ever refused: an unreadable
// move token is kept as a comment where it stood, and a message naming the game number, line
// and token is added to the message list.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/chess/gameheader.h"
#include "app/chess/headerwholetexts.h"
#include "app/chess/trackedsquaresets.h"
#include "app/pgn/chessmanletters.h"
#include "app/pgn/pgnlinereader.h"
#include "app/pgn/pgntextencoding.h"
#include "app/pgn/pgnwriter.h"
#include "framework/base/sstring.h"

class ChessPosition;
class GameCursor;
class PgnCommentCommands;
class GameReplayBuffer;
class MoveAnnoBlock;
class MoveList;
class MoveNode;
class Position;
class RZGame;
class RZTeam;
struct TimeControlPeriods;

// A token the reader could not take as it stands.
struct PgnReadMessage {
    // What the reader did with the token.
    enum class Kind {
        kCommentText,      // turned it into comment text
        kVariationLeftOut, // left out the variation it opens, with everything in it: it nests
                           // deeper than a game holds (GameBody::kMaxReadDepth)
        kVariantNotPlayed, // the game's Variant (the token) is none the program plays: the
                           // game keeps its move text whole as text, and no moves
        kResultDiffers,    // the result after the moves (the token) is not the Result tag's,
                           // whose result the game keeps
    };
    std::int64_t game = 0;          // game number given by the caller
    std::int64_t line = 0;          // 1-based line of the file
    std::string token;              // the token as written
    Kind kind = Kind::kCommentText; // what became of it
};

// PGN date text ("2024.05.??") to a packed date: day | month << 5 | year << 9; unknown parts 0.
std::int32_t PgnDateFromText(std::string_view text);
// Result tag to code: White win "1-0" gives 2, draw "1/2-1/2" 1, Black win "0-1" 0; other
// texts give 3.
int PgnResultFromText(std::string_view text);

// The reader of one PGN text held in memory.
class PgnReader {
public:
    // Language key under which comment texts are stored.
    static constexpr int kCommentKey = 7;
    // Clock values: White's and Black's remaining time, White's and Black's clock.
    enum Clock { kWhiteTime = 0, kBlackTime = 1, kWhiteClock = 2, kBlackClock = 3 };

    // A reader of the bytes (the whole file); utf8 when the file began with a byte order mark.
    // Tag values and comments are taken in the file's character set (PgnTextEncoding).
    PgnReader(std::string_view data, bool utf8, PgnEncoding encoding = PgnEncoding::kUtf8);
    ~PgnReader();
    PgnReader(const PgnReader&) = delete;
    PgnReader& operator=(const PgnReader&) = delete;

    // Parses the tags found at offset start, up to the game's end (-1: the text's), into
    // header; returns 0 in every case.
    int ParseHeader(GameHeader& header, std::int64_t start, std::int64_t end = -1);
    // Like ParseHeader but into the game's own header; the game's initial position is reset
    // and any FEN tag applied.
    int ParseShortHeader(RZGame& game, std::int64_t start, std::int64_t end = -1);
    // ParseShortHeader, then the move text up to end; always 0.
    int ReadGame(RZGame& game, std::int64_t start, std::int64_t end);
    // Like ReadGame, keeping only main-line moves (suffix symbols included).
    int ReadGameMainLine(RZGame& game, std::int64_t start, std::int64_t end);
    // ReadGameMainLine, then the main line replayed from the start position into the buffer;
    // 0, or 1 when no position can be made.
    int ReadGameIntoReplay(GameReplayBuffer& buffer, RZGame& game, std::int64_t start,
                           std::int64_t end);

    // Game number and file line of the next game's first line, as messages give them.
    void SetGamePlace(std::int64_t number, std::int64_t line) {
        gameNumber = number;
        gameLine = line;
    }
    // The messages so far: tokens turned into comment text, variations left out, variants not
    // played and results after the moves that differ from the Result tag.
    const std::vector<PgnReadMessage>& Messages() const { return messages; }
    // Forgets the messages.
    void ClearMessages() { messages.clear(); }
    // The tag values and comments read so far that were not UTF-8 and were read in the file's
    // old code page.
    std::int64_t OldCodePageValues() const { return oldCodePageValues; }
    // The piece letters of the game read last (changed by a Pieces tag).
    const PieceLetterTable& PieceLetters() const { return pieceLetters; }
    // A clock value of the game read last in hundredths of a second; -1 when unknown.
    std::int32_t GetClock(Clock which) const { return clocks[which]; }

    // The symbol number of a move suffix: "!" 1, "?" 2, "!!" 3, "??" 4, "!?" 5, "?!" 6, else 0.
    static int SuffixSymbol(std::string_view suffix);
    // True when the line begins with "[" and a known tag name followed by a blank.
    static bool IsKnownTag(std::string_view line);
    // The text between the line's first double quote and the next one that no backslash
    // escapes, as written; without such a quote up to the line's last quote, else up to the
    // first "]" or the line's end; empty without any quote.
    static std::string_view ExtractTagValue(std::string_view line);
    // The value ExtractTagValue finds with "\\" and "\"" read as the character they escape (a
    // backslash before any other character stays); room holds the text when it differs from
    // the line's bytes.
    static std::string_view ReadTagValue(std::string_view line, std::string& room);
    // The periods of a TimeControl value ("40/7200:3600", "300+5"): at most three periods
    // separated by ":"; "moves/seconds[+increment]" gives a period of moves in a time,
    // "seconds+increment" one with increment, "seconds" sudden death; times in hundredths.
    static TimeControlPeriods ParseTimeControl(std::string_view value);
    // A clock value in hundredths from "[W|B/]h:m:s" (the part after the first "/"); 0 when
    // it gives no time.
    static std::int32_t ParseClockTag(std::string_view value);
    // Fills a team from a country or team-country value: a nation code ("GER", or the first
    // three letters of "GER-2"), else, on a team without name, a name with a Roman number
    // ("Westend II"). Nothing on a team that already has a nation.
    static void ParseTeamName(RZTeam& team, std::string_view value);
    // The comment commands of a game read (cursor on it): the game's text and every main-line
    // move, whose clock commands set the move's clock reading and the remaining times (move
    // times come from "[%emt" and "[%egt" alone); then the variations.
    void ApplyGameCommands(GameCursor& cursor);
    // The comment commands of the line the cursor is in, from its ply first (the cursor before
    // that move), and of the variations below its moves; clock and elapsed-time commands stay
    // as their command text at the end of the comment.
    void ApplyLineCommands(GameCursor& cursor, int first);
    // The comment commands of the variations that branch at the ply of the current line (the
    // cursor just after that move).
    void ApplyVariationCommands(GameCursor& cursor, int ply);

    // The Chess Informant conventions of a game whose first move's text before it is
    // "Chess Informant": the source, the volume taken from the event title, the round from
    // "m/N", and blitz, rapid and match kinds from the title.
    static void ApplyInformantConventions(RZGame& game);

    // Keeps the whole value of an Event, Site, White or Black tag (code 0, 1, 4, 5) that was
    // read into the header's fields in the header's whole texts when the fields give back
    // another text (a value cut to the field's length); clears it otherwise.
    static void KeepWholeText(GameHeader& header, int code, std::string_view value);
    // Whether reading the tag's whole value alone fills the header's fields as they are: a
    // whole text kept before the fields were changed does not fit them.
    static bool WholeTextFits(const GameHeader& header, HeaderWholeTexts::Tag tag,
                              std::string_view whole);

private:
    enum class TokenAnswer { kGoOn, kEndOfGame };
    // A tag of the section being read, as the file wrote it: its name in the text, its value in
    // the text or in room (a value converted or unescaped).
    struct ReadTag {
        std::string_view name;
        int code = -1; // PgnTagTable's code; -1 for a name it lacks
        std::string_view value;
        std::string room;
        bool owned = false; // the value lies in room
    };

    // A value of the file in the program's text form (PgnProgramText), counted when it was read
    // in the old code page.
    std::string_view ProgramText(std::string_view text);
    // The name of a tag line: after its "[" up to a blank, quote or "]".
    static std::string_view TagNameOfLine(std::string_view line);
    void KeepReadTag(std::string_view name, int code, std::string_view value);
    // The header's tag texts: the tags read where the fields do not give them back as read.
    void SettleTagTexts(RZGame& game);
    void TakeMoveTextResult(GameHeader& header);
    void KeepMoveTextWhole(RZGame& game, std::int64_t end);

    void ReadTagSection(GameHeader& header, RZGame* game, std::int64_t start, std::int64_t end);
    void ApplyTag(GameHeader& header, int code, std::string_view value);
    void RefreshLetterKinds();
    // The piece kind (king to rook) whose white letter is c in the game read; 0 when none.
    int LetterKind(char c) const { return letterKinds[static_cast<unsigned char>(c)]; }
    void FinishTeams(GameHeader& header);
    void ApplyClockTag(std::string_view value, bool always);
    void ApplyVariant(RZGame& game, int variant);
    void HandOverClocks(RZGame& game);
    std::string InformantText(const GameCursor& cursor, std::string text) const;
    static void ParsePlayerName(GameHeader& header, bool white, std::string_view value);
    void SetupFromFen(RZGame& game, std::string_view fen);
    void ParseMoveText(GameCursor& cursor, std::int64_t end, bool skip);
    std::string_view ReadToken(std::string_view line, std::size_t& pos) const;
    TokenAnswer ProcessToken(GameCursor& cursor, std::string_view token, bool skip,
                             std::int64_t lineNumber);
    void AddCommentToken(GameCursor& cursor, std::string_view token, bool skip);
    void OpenVariation(GameCursor& cursor);
    void KeepCommentAfterVariation(GameCursor& cursor);
    void CloseVariation(GameCursor& cursor, bool skip);
    // 0 a move was added, 1 the token is consumed without a move, 2 not a move, 3 a result.
    int ParseMove(GameCursor& cursor, std::string_view token);
    bool MatchSanMove(GameCursor& cursor, std::string_view token, int& from, int& to,
                      int& promotion, int& symbol);
    // The SAN match over the named piece's moves alone; false when the full list must decide.
    bool MatchSanQuickly(const ChessPosition& chess, int kind, int target, int originFile,
                         int originRank, int& from, int& found);
    // The cursor's position as a standard chess position; null in another variant. It is looked
    // up once per position object, not once per move.
    const ChessPosition* ClassicalPositionOf(const Position& position) {
        if (&position != classicalOf)
            LookUpClassicalPosition(position);
        return classical;
    }
    void LookUpClassicalPosition(const Position& position);
    // lastNode becomes the node that led to the cursor's position (null at the game's start).
    void FollowCursor(GameCursor& cursor);
    // Whether the side to move at the cursor (chess) is in check (inCheck), as lastNode keeps it
    // or worked out; false for a position where the other side's king stands attacked, which no
    // move leads to.
    bool KnowsCheckState(const ChessPosition& chess, bool& inCheck);
    // KnowsCheckState where lastNode does not keep the state: worked out on the position, and
    // kept in lastNode.
    bool WorkOutCheckState(const ChessPosition& chess, bool& inCheck);
    // After a move matched by MatchSanQuickly is played: the check state of the new position
    // follows from the move alone, and its node (lastNode) keeps it.
    void LearnCheckStateAfter(const Position& after, int from, int to);
    void FollowSquareSets(int from, int to);
    bool MatchCastling(std::string_view token, const Position& position, int& from, int& to,
                       int& symbol);
    void StoreComment(GameCursor& cursor, std::string text);
    void AttachPendingComment(GameCursor& cursor);
    void AddNag(GameCursor& cursor, int nag);
    int AddNullMove(GameCursor& cursor);
    // Whether the token is a null move as PGN writers write one ("--", "Z0", "0000", "@@@@",
    // "<>", "null").
    static bool IsNullMoveToken(std::string_view token);
    static void StoreCommandAnnotations(MoveAnnoBlock& block, const PgnCommentCommands& commands);

    std::string_view data;
    PgnLineReader lines;
    bool utf8 = false;
    PgnEncoding encoding = PgnEncoding::kUtf8;
    std::string encodedRoom; // a text of the file converted into the program's form
    PieceLetterTable pieceLetters;
    // The kind of every character as a piece letter of pieceLetters (0: none), and the letters
    // of the kinds king to rook that table was made for.
    std::array<std::uint8_t, 256> letterKinds{};
    char letterKindsOf[5] = {};
    std::int64_t gameNumber = 0;
    std::int64_t gameLine = 1;
    std::vector<PgnReadMessage> messages;
    bool inComment = false;
    int commentDepth = 0;   // braces opened inside the comment being read
    bool joinToken = false; // the token read goes on the last one, which a line cut split
    std::string comment;
    int variationDepth = 0;
    int leftOutFrom = 0; // variationDepth of a variation left out as too deep; 0 when none
    int lineStartPly = 0;
    bool afterVariation = false; // a variation closed and no move followed it yet
    std::unique_ptr<MoveAnnoBlock> pending;
    bool informantMode = false;
    bool commentsStored = false;                   // a comment of the game being read was stored
    std::unique_ptr<MoveAnnoBlock> tagTimeControl; // from the TimeControl tag, until handed over
    std::int32_t clocks[4] = {-1, -1, -1, -1};
    MoveList* moveList = nullptr;   // owned, made by the position on first use
    bool checkStateFollows = false; // the move being matched starts from a known state
    // The square sets of the cursor's position while they follow from the moves MatchSanQuickly
    // found (setsFollow); sorted from the board again where they do not.
    TrackedSquareSets squareSets;
    bool setsFollow = false;
    bool matchedQuickly = false; // the move being matched was found by MatchSanQuickly
    int quickMover = 0;          // the piece code of that move
    int quickVictim = 0;         // and the one it takes (0: none)
    bool castledQuickly = false; // the move being matched is a castling of standard chess
    // The node that led to the cursor's position while move text is read, which keeps that
    // position's check state; null at the game's start. It points into the line the cursor is in
    // (or the one it branched from), which grows only by the node that takes its place here.
    MoveNode* lastNode = nullptr;
    // The position ClassicalPositionOf answered for last, and its answer.
    const Position* classicalOf = nullptr;
    const ChessPosition* classical = nullptr;
    std::int64_t headerEnd = 0;     // where the move text of the game read last begins
    std::int64_t plyCountRead = -1; // the PlyCount tag's value of the game read last; -1 none
    std::string valueRoom;          // a tag value whose escapes were read
    std::vector<ReadTag> readTags;  // the tags of the game read last (readTagCount of them)
    std::size_t readTagCount = 0;
    std::vector<PgnFieldTag> fieldTags; // the tags its fields give, as the writer makes them
    GameHeader storedHeader;            // room for PgnWriter::StoredFields
    bool resultTagRead = false;         // the game read last has a Result tag
    std::int64_t oldCodePageValues = 0; // see OldCodePageValues
    std::string unplayedVariant;        // the Variant of the game read last, when not played
    int moveTextResult = -1;            // the result code its move text ended with; -1 none
};

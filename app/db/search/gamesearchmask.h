#pragma once
// Everything one game search asks for. On the header side: players, tournament, annotator,
// year, ratings, ECO range, move count, result and text records, plus a free text matched
// against all header fields. On the move side: on/off switches and records for position
// patterns, material, pawn structure, manoeuvres, annotations and medals, time control and the
// final position. Each match call returns the ply of the hit, or kNoMatchPly.
#include "app/chess/headerrecord.h"
#include "app/db/search/annotationcriterion.h"
#include "app/db/search/manoeuvrecriterion.h"
#include "app/db/search/materialcriterion.h"
#include "app/db/search/playercriterion.h"
#include "app/db/search/positionpattern.h"
#include "app/db/search/timecontrolcriterion.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class Board;
class GameHeader;
class GameReplayBuffer;
class MaskReadStream;
class MoveLine;
class MoveNode;
class Position;
class RZGame;
class RZStream;
class MateWithinPlies;

// The answer of every search match operation when the criterion does not hold.
constexpr std::int32_t kNoMatchPly = 0x1FFFFFFF;

// True when the text is empty or occurs (case-sensitive) in one of the header's fields:
// players' names, tournament title and place, annotator, source, teams, a text's title, the
// date as text and the final material kept in the extension record.
bool MatchHeaderText(const SString& text, const GameHeader& header);

// The fields of a game's header record that the header test reads without any library item,
// taken from a decoded header or straight from a stored record.
struct HeaderRecordFields {
    // The fields as the header's getters answer them.
    static HeaderRecordFields Of(const GameHeader& header);
    // The fields of a stored game record (kind 1); inline, as a scan takes them from every
    // record.
    static HeaderRecordFields Of(const StoredGameRecord& record) {
        HeaderRecordFields fields;
        fields.kind = record.Kind();
        fields.date = static_cast<std::uint32_t>(record.Date());
        const std::uint16_t eco = record.EcoWord();
        fields.eco = eco < kFirstNonEcoWord ? eco : 0;
        fields.moves = record.MoveCount();
        fields.whiteElo = record.WhiteElo();
        fields.blackElo = record.BlackElo();
        fields.result = record.ResultByte() & 3;
        return fields;
    }

    int kind = HeaderRecord::KindNone;
    std::uint32_t date = 0;  // packed date, the year in bits 9 and up
    std::uint16_t eco = 0;   // ECO code, 0 for none
    std::uint16_t moves = 0; // move count
    std::uint16_t whiteElo = 0;
    std::uint16_t blackElo = 0;
    int result = 3; // game result: 2 White won, 1 drawn, 0 Black won, 3 unknown or none
};

class GameSearchMask {
public:
    // The stream-form version every writer writes.
    static constexpr std::int32_t kStreamVersion = 16;
    // Result flag bits: 0-1, draw, 1-0, any other result.
    static constexpr std::uint16_t kResultBlackWins = 1;
    static constexpr std::uint16_t kResultDraw = 2;
    static constexpr std::uint16_t kResultWhiteWins = 4;
    static constexpr std::uint16_t kResultOther = 8;
    // eloMode bits: average rating, at least one rating, both ratings in range.
    static constexpr std::uint16_t kEloAverage = 1;
    static constexpr std::uint16_t kEloOne = 2;
    static constexpr std::uint16_t kEloBoth = 4;

    // All criteria off with their defaults; the year range is the current year.
    GameSearchMask();
    // Copies every criterion (the sub-criteria's run-time objects are not copied).
    GameSearchMask(const GameSearchMask& other);
    // Copies every criterion; assignment to itself does nothing.
    GameSearchMask& operator=(const GameSearchMask& other);
    // Frees the texts and the sub-criteria with their run-time objects.
    ~GameSearchMask();

    // Back to the defaults with every switch off; includeLines keeps its value.
    void Reset();
    // True when any header criterion is set (ranges, results, text records, names, texts).
    bool HasHeaderCriteria() const;
    // True when the header criteria are set and switched on; only then does a database search
    // run the header test.
    bool IsHeaderSearchOn() const;
    // True when any criterion at all is on, telling a real search from an empty one.
    bool HasCriteria() const;
    // True when the medals word takes part in the search.
    bool AreMedalsOn() const;
    // True when the position search booster alone can answer the search: no header test, no
    // annotation, medal, time-control or final-position criterion and no free text.
    bool AllowsBoosterSearch() const;
    // Derives combined: at least two of the material, position and manoeuvre parts are on.
    void UpdateCombined();
    // The header test: true when the header passes (reversed by invertHeader).
    bool MatchHeader(const GameHeader& header) const;
    // The criteria of the header test that read only the record's own fields (years, ECO range,
    // move count, ratings, results, text only): true when they all hold, invertHeader aside.
    bool MatchRecordFields(const HeaderRecordFields& fields) const;
    // Copies of the tournament and annotator patterns.
    void GetTournament(SString& out) const;
    void GetAnnotator(SString& out) const;
    // Builds the position pattern of the board at the ply (negative when unknown) with the
    // side to move, and switches the position criterion on.
    void SetPatternFromBoard(const Board& board, std::int32_t ply, std::uint8_t sideToMove);
    // Sets the position pattern's mirror switches and rebuilds its mirrored groups.
    void SetPatternMirrors(bool coloursSwapped, bool filesMirrored);

    // The ply at which the game is to be opened, or kNoMatchPly; games of other variants
    // answer 0 untested.
    std::int32_t MatchesGame(RZGame& game);
    // The body criteria on the line played from the position (with includeLines also its
    // variations); offset numbers the plies of lines searched before.
    std::int32_t MatchLine(const Position& position, const MoveLine& line, std::int32_t& offset);
    // The enabled material, position and manoeuvre criteria holding at the same plies.
    std::int32_t MatchCombined(const GameReplayBuffer& buffer);
    // The material, position and manoeuvre criteria each on its own; the earliest hit, or
    // kNoMatchPly as soon as one of them fails.
    std::int32_t MatchSeparate(const GameReplayBuffer& buffer);
    // The mate, stalemate and check tests on the final position of a line.
    std::int32_t MatchFinalPosition(const Position& finalPosition, const MoveNode& lastNode);
    // True when the board criteria can test a game from this start: standard chess or Chess960
    // (the same pieces and moves). Games of other variants never match a board criterion.
    static bool CanSearchBoard(const Position* start);
    // The number of plies a body search needs decoded.
    std::int32_t GetPliesNeeded() const;
    // True when the exact mate test of the final position exists (made on the first call).
    bool EnsureMateSearch();

    // Writes the stream form of version 16 (full: every range and fixed-width texts, as key
    // files store it; otherwise the compact form of links).
    void Write(RZStream& stream, bool full) const;
    // Reads a full-form mask of the given version into a newly constructed mask; false on a
    // damaged stream.
    bool Read(RZStream& stream, std::int32_t version);
    // Reads a mask of the given version and form; false on a damaged stream.
    bool Read(RZStream& stream, std::int32_t version, bool compact);

    std::uint8_t invertHeader = 0; // the header test answers the opposite verdict
    PlayerCriterion players;       // white and black names
    SString tournament;            // pattern for the tournament title or place
    SString annotator;             // pattern for the annotator's name
    std::uint16_t resultFlags = 0; // accepted results; 0 and 15 accept every result
    std::uint8_t yearOn = 0;
    std::uint16_t yearMin = 0, yearMax = 0; // inclusive year range
    std::uint8_t eloOn = 0;
    std::uint16_t eloMode = 0; // kEloAverage, kEloOne, kEloBoth
    std::int16_t eloMin = 2500, eloMax = 2875;
    std::uint8_t ecoOn = 0;
    std::uint16_t ecoMin = 128, ecoMax = 64127; // A00 to E99/127
    std::uint8_t movesOn = 0;
    std::int16_t movesMin = 1, movesMax = 22;
    MaterialCriterion material;
    PositionPattern position;
    ManoeuvreCriterion manoeuvre;
    AnnotationCriterion annotations; // also holds the medals word
    SString freeText;                // text looked for in every header field
    TimeControlCriterion timeControl;
    std::uint8_t materialOn = 0;
    std::uint8_t positionOn = 0;
    std::uint8_t manoeuvreOn = 0;
    std::uint8_t combined = 0; // derived by UpdateCombined
    std::uint8_t annotationsOn = 0;
    std::uint8_t mateOn = 0, stalemateOn = 0, checkOn = 0; // final-position tests
    std::uint8_t gameDataOn = 0; // the header test takes part in the search
    std::uint8_t medalsOn = 0;   // the medals word takes part in the search
    std::uint8_t timeControlOn = 0;
    std::uint8_t includeLines = 0; // body criteria are also searched in the variations
    std::uint8_t textOnly = 0;     // only text records pass the header test
    // The exact mate test of the final position (a mate within two plies for either side);
    // made on first use, never copied.
    std::unique_ptr<MateWithinPlies> mateSearch;

private:
    // The body switches and blocks and the final-position and annotation part of a stream;
    // false on a damaged block.
    bool ReadBody(MaskReadStream& stream, std::int32_t version);
    // The annotation, medal and time-control criteria of a whole game after the board tests
    // answered result; their ply replaces it.
    std::int32_t MatchGameRecord(RZGame& game, std::int32_t result);
    // The trailer of version 16: includeLines, invertHeader, freeText.
    void ReadTrailer(MaskReadStream& stream);
    // The variations of a line searched as replacements of the moves they branch from.
    std::int32_t SearchVariations(const Position& position, const MoveLine& line,
                                  std::int32_t& offset);
};

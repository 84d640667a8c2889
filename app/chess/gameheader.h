#pragma once
// The header of one item (game or text) in memory: the decoded header record, the extension
// record, the library records that the record names by index, the title and the item's number.
#include "app/chess/evalvalue.h"
#include "app/chess/gameheaderext.h"
#include "app/chess/headerrecord.h"
#include "app/chess/headertagtexts.h"
#include "app/chess/headerwholetexts.h"
#include "app/chess/rzannotator.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rzsource.h"
#include "app/chess/rzteam.h"
#include "app/chess/rztournament.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <span>

class DataBuffer;

// The header of a game (record kind 1) or text (kind 3); kind 5 holds no record. Getters of a
// field that the kind lacks answer the field's default; setters then change nothing.
class GameHeader {
public:
    // Record kind 5, everything empty.
    GameHeader() = default;
    GameHeader(const GameHeader&) = default;
    // Copies every member; self-assignment changes nothing.
    GameHeader& operator=(const GameHeader&) = default;

    // Back to the state of a new header.
    void Clear();
    // True when both players' short names, the tournament's display name, the teams', source's
    // and annotator's names and the title are all empty.
    bool IsEmpty() const;
    // Status byte 0.
    void ResetStatus() { status = 0; }
    // Clears the record's positions and both 64-bit positions of the extension.
    void ClearPositions();
    // Decodes a stored header record into the record: 0 done, 1 refused.
    int FromRecord(std::span<const std::uint8_t> bytes) { return record.FromRecord(bytes); }
    // Encodes the record: 0 done, 1 refused.
    int ToRecord(std::span<std::uint8_t> bytes) const { return record.ToRecord(bytes); }

    // --- accessors ---
    // The packed date of a game; 0 otherwise.
    std::int32_t GetDate() const;
    // Sets the packed date of a game.
    void SetDate(std::int32_t date);
    // The round of a game or text; 0 otherwise.
    std::uint8_t GetRound() const;
    // Sets the round of a game or text.
    void SetRound(std::uint8_t round);
    // The sub-round of a game; 0 otherwise.
    std::uint8_t GetSubRound() const;
    // Sets the sub-round of a game.
    void SetSubRound(std::uint8_t subRound);
    // Round and sub-round of a game; (0, 0) otherwise.
    void GetRoundAndSubRound(std::uint8_t& round, std::uint8_t& subRound) const;
    // Sets round and sub-round of a game.
    void SetRoundAndSubRound(std::uint8_t round, std::uint8_t subRound);
    // The result code (0 black won, 1 draw, 2 white won, 3 none) of a game; 3 otherwise.
    int GetResult() const;
    // Sets the result code (bits 0-1) of a game.
    void SetResult(int result);
    // The line evaluation of a game; 0 otherwise.
    std::uint8_t GetLineEvaluation() const;
    // Result code, line evaluation and 6-bit result qualifier of a game; (3, 0, 0) otherwise.
    void GetResultInfo(std::uint8_t& result, std::uint8_t& lineEvaluation,
                       std::uint8_t& qualifier) const;
    // Sets result code, line evaluation and result qualifier of a game.
    void SetResultInfo(std::uint8_t result, std::uint8_t lineEvaluation, std::uint8_t qualifier);
    // The result bytes as one value: (result, line evaluation, qualifier); (3, 0, 0) otherwise.
    EvalValue GetResultValue() const;
    // Sets the result bytes from a value (its bytes 0, 1 and 2).
    void SetResultValue(const EvalValue& value);
    // White's rating of a game; 0 otherwise.
    std::uint16_t GetWhiteElo() const;
    // Sets white's rating of a game.
    void SetWhiteElo(std::uint16_t elo);
    // Black's rating of a game; 0 otherwise.
    std::uint16_t GetBlackElo() const;
    // Sets black's rating of a game.
    void SetBlackElo(std::uint16_t elo);
    // The ECO code of a game; 0 for a word of 64128 or more and for other kinds.
    std::uint16_t GetEco() const;
    // Sets the ECO code of a game; values above 64127 store 0.
    void SetEco(std::uint32_t eco);
    // The ECO code as text ("B33/05"); empty without one.
    SString GetEcoText() const;
    // The raw ECO word of a game; 0 otherwise.
    std::uint16_t GetEcoWord() const;
    // Sets the raw ECO word of a game.
    void SetEcoWord(std::uint16_t word);
    // The Chess960 start-position number of a game; -1 when the word holds none.
    std::int16_t GetEcoKey() const;
    // Stores a Chess960 start-position number (a negative number stores 0).
    void SetEcoFromKey(int key);
    // The medal word of a game; 0 otherwise.
    std::uint16_t GetExtraWord() const;
    // Sets the medal word of a game.
    void SetExtraWord(std::uint16_t word);
    // The content flags of a game or text; 0 otherwise.
    std::uint32_t GetContentFlags() const;
    // Sets the content flags of a game or text.
    void SetContentFlags(std::uint32_t flags);
    // The annotation kinds of a game; 0 otherwise.
    std::uint16_t GetAnnotationKinds() const;
    // Sets the annotation kinds of a game.
    void SetAnnotationKinds(std::uint16_t kinds);
    // The move count of a game; 0 otherwise.
    std::uint16_t GetLastByte() const;
    // Sets the move count of a game.
    void SetLastByte(std::uint16_t moves);
    // The word of a text; 0 otherwise.
    std::uint16_t GetTextWord() const;
    // Sets the word of a text.
    void SetTextWord(std::uint16_t word);
    // White player index of a game; -1 otherwise.
    std::int32_t GetWhitePlayerIndex() const;
    // Sets the white player index of a game.
    void SetWhitePlayerIndex(std::int32_t index);
    // Black player index of a game; -1 otherwise.
    std::int32_t GetBlackPlayerIndex() const;
    // Sets the black player index of a game.
    void SetBlackPlayerIndex(std::int32_t index);
    // Tournament index of a game or text; -1 otherwise.
    std::int32_t GetTournamentIndex() const;
    // Sets the tournament index of a game or text.
    void SetTournamentIndex(std::int32_t index);
    // Annotator index of a game or text; -1 otherwise.
    std::int32_t GetAnnotatorIndex() const;
    // Sets the annotator index of a game or text.
    void SetAnnotatorIndex(std::int32_t index);
    // Source index of a game or text; -1 otherwise.
    std::int32_t GetSourceIndex() const;
    // Sets the source index of a game or text.
    void SetSourceIndex(std::int32_t index);
    // White team index of a game (in the extension); -1 otherwise.
    std::int32_t GetWhiteTeamIndex() const;
    // Sets the white team index of a game.
    void SetWhiteTeamIndex(std::int32_t index);
    // Black team index of a game (in the extension); -1 otherwise.
    std::int32_t GetBlackTeamIndex() const;
    // Sets the black team index of a game.
    void SetBlackTeamIndex(std::int32_t index);
    // Media index of a text (in the extension); -1 otherwise.
    std::int32_t GetTextMediaIndex() const;
    // Sets the media index of a text.
    void SetTextMediaIndex(std::int32_t index);
    // The 64-bit data position of a game or text; -1 otherwise.
    std::int64_t GetGamePosition() const;
    // Sets the data position: the record keeps it when it fits in 31 bits (or is negative),
    // the extension always.
    void SetGamePosition(std::uint32_t low, std::int32_t high);
    // The 64-bit annotation position of a game; -1 otherwise.
    std::int64_t GetAnnotationPosition() const;
    // Sets the annotation position by the same rule.
    void SetAnnotationPosition(std::uint32_t low, std::int32_t high);

    // --- texts ---
    // For a game "[n: ]White,F - Black,F[, Event Year]"; for a text its stored title.
    SString GetTitle() const;
    // "White,F - Black,F" from the short names.
    SString GetShortTitle() const;

    // --- data-buffer form ---
    // Appends the header's data-buffer form (players, tournament, source, annotator, numbers,
    // teams in a nested block).
    void Write(DataBuffer& buffer) const;
    // Reads the data-buffer form into a game header; false when a record fails or the move
    // count is negative.
    bool Read(DataBuffer& buffer);

    HeaderRecord record;         // the decoded header record
    GameHeaderExt extension;     // the extension record
    RZTeam whiteTeam;            // white player's team
    RZTeam blackTeam;            // black player's team
    RZPlayer whitePlayer;        // white player
    RZPlayer blackPlayer;        // black player
    RZTournament tournament;     // tournament
    RZSource source;             // source
    RZAnnotator annotator;       // annotator
    SString title;               // title of a text item
    HeaderWholeTexts wholeTexts; // whole values of the tags the fields above keep cut
    HeaderTagTexts tagTexts;     // the tags as read, where the fields do not give them back
    std::int32_t gameNumber =
        0;                   // number in the database (1-based), 0 none, -1 lost in a renumbering
    std::uint8_t status = 0; // kept and copied only

private:
    bool IsGame() const { return record.Kind() == HeaderRecord::KindGame; }
    bool IsText() const { return record.Kind() == HeaderRecord::KindText; }
    bool IsGameOrText() const { return IsGame() || IsText(); }
};

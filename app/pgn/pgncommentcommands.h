#pragma once
// Machine-readable data in PGN comments: "[%" commands (eval, clk, emt, egt, ccsnt, csl, cal)
// and bare engine evaluations such as "0.35/12", parsed out of one comment text, with the
// colour letters of coloured squares and arrows.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/data/boardmarks.h"
#include "app/core/dates/packeddate.h"

// The letters of a mark colour: 1 "G", 2 "Y", 3 "R", 4 "LR", 5 "LG", 6 "B", 7 "C", 8 "O";
// empty for other numbers.
std::string ColourToText(int colour);
// The mark colour of an entry's first letter: G 1, Y 2, R 3, B or L 6, C 7, O 8; 0 otherwise.
int ColourFromText(std::string_view text);
// A time command as the writer writes it: "[%", the name, a blank, the time's whole seconds as
// "h:mm:ss" and "]" ("[%clk 1:59:58]").
std::string TimeCommandText(std::string_view name, std::uint64_t hundredths);
// The evaluation command as the writer writes it: "[%eval score,depth]", a mate in n as the
// score 32768 - 2n (mated: -32767 - 2n); kind, value and depth as PgnCommentCommands gives them.
std::string EvalCommandText(std::int32_t kind, std::int32_t value, std::int32_t depth);
// The coloured squares and arrows as the writer writes them ("[%csl Ga4,Rb5]",
// "[%cal Gd1a4]").
std::string SquaresCommandText(const SquareList& squares);
std::string ArrowsCommandText(const ArrowList& arrows);
// The correspondence date and time as the writer writes them: "[%ccsnt d.m.y]", with ",time"
// when the time is not 0.
std::string CorrespondenceCommandText(const PackedDate& date, const PackedTime& time);

// The commands of one comment, parsed when made. The first "[%" command of each name is
// taken and removed from the text; "mct", "lan", "tqu" and repeated commands stay. A comment
// without "[%" may begin or end with a bare evaluation ("0.35/12", "#5", "M5", "B"), which is
// taken and removed the same way; a plain number stays text (a move time comes only from
// "[%emt").
class PgnCommentCommands {
public:
    // Evaluation kinds.
    static constexpr std::int32_t kNoEvaluation = -1;
    static constexpr std::int32_t kScore = 0;
    static constexpr std::int32_t kMate = 1;
    static constexpr std::int32_t kBook = 3;

    // Copies the text and parses it. With asWritten, as a comment of a file is read, a command
    // is taken only where the writer writes what it gives as it stands (an "[%eval 0.17]" in
    // pawns, a clock with tenths stay text), and no bare evaluation is: the text of a comment
    // that is written back is the text it was.
    explicit PgnCommentCommands(std::string_view text, bool asWritten = false);

    // The comment without the commands taken (blanks trimmed, double blanks single).
    const std::string& GetText() const { return text; }
    // True when any command or bare evaluation was taken.
    bool HasCommands() const { return anyCommand; }
    // Evaluation kind (kNoEvaluation, kScore in centipawns, kMate in n moves, kBook), value
    // (negative n: mated) and depth.
    std::int32_t GetEvalKind() const { return evalKind; }
    std::int16_t GetEvalValue() const { return evalValue; }
    std::int16_t GetEvalDepth() const { return evalDepth; }
    // The move's elapsed time ("emt"), the side's elapsed game time ("egt") and its remaining
    // clock time ("clk"), each with whether it was given.
    bool HasEmt() const { return hasEmt; }
    PackedTime GetEmt() const { return emt; }
    bool HasEgt() const { return hasEgt; }
    PackedTime GetEgt() const { return egt; }
    bool HasClk() const { return hasClk; }
    PackedTime GetClk() const { return clk; }
    // The correspondence date and time ("ccsnt"), given when either is not 0.
    bool HasCorrespondence() const { return hasCorrespondence; }
    PackedDate GetCorrespondenceDate() const { return ccDate; }
    PackedTime GetCorrespondenceTime() const { return ccTime; }
    // Copies of the coloured squares ("csl") and arrows ("cal").
    SquareList GetSquares() const { return squares; }
    ArrowList GetArrows() const { return arrows; }

private:
    void Parse();
    void ParseAsWritten();
    bool TakeCommand(std::string_view name, std::string& argument);
    // The command of the name as the writer writes what this object holds of it.
    std::string WrittenCommand(std::string_view name) const;
    void ParseCommand(std::string_view name, const std::string& argument);
    void ParseBareEvaluation();
    bool ParseEvaluationToken(std::string_view token);

    std::string text;
    PackedTime emt;
    PackedTime egt;
    PackedTime clk;
    PackedDate ccDate{0};
    PackedTime ccTime;
    std::int32_t evalKind = kNoEvaluation;
    std::int16_t evalValue = 0;
    std::int16_t evalDepth = 0;
    SquareList squares;
    ArrowList arrows;
    bool anyCommand = false;
    bool hasEmt = false;
    bool hasEgt = false;
    bool hasClk = false;
    bool hasCorrespondence = false;
    bool asWritten = false;
};

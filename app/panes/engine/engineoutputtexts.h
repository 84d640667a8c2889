#pragma once
// The texts of an engine-output pane: lines, scores, depth, node counts and speeds, elapsed
// times and reported percentages, as the pane's boxes and rows show them.
#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

namespace ChessEngine64 {
struct SearchStatistics;
}

namespace EngineOutputTexts {

using SearchStatistics = ChessEngine64::SearchStatistics;

// Figures from which the megabyte units are used.
constexpr std::uint64_t kMegaNodes = 100000000;
constexpr std::uint64_t kMegaSpeed = 100000;
// The unit texts of the pane.
struct Units {
    SString nodes = "kN";
    SString megaNodes = "MN";
    SString nodesPerSec = "kN/s";
    SString megaNodesPerSec = "MN/s";
    SString depth = "Depth";
};

// Each move's own text (else its long text), a blank after each.
SString LineText(const std::vector<Move>& moves);
// Empty for no score; else the evaluation symbol, two blanks and the value in brackets (with
// " !" or " --" for the marks of a search bound), the value left out for book scores.
SString ScoreText(const EvalScore& score);
// Empty when the depth is not above 0; else the depth and "/" the selective depth when above 0.
SString DepthText(const SearchStatistics& stats);
// Empty without nodes; thousands of nodes with units.nodes below 100,000,000, else millions
// with units.megaNodes (no blank), then ", tb=" and ", bb=" hit counts when above 0.
SString StatisticsText(const SearchStatistics& stats, const Units& units);
// Hours, minutes and seconds as "h:mm:ss" with two digits at least each.
SString ElapsedText(std::uint32_t milliseconds);
// The node box in speed mode: the engine's speed when it reports one, else the nodes per
// millisecond since the search started; empty after 0 ms.
SString SpeedText(std::uint64_t nodes, std::uint64_t engineSpeed, std::uint32_t elapsedMs,
                  const Units& units);
// The node box in count mode: the value, and its unit (" " and the unit) apart.
SString NodeCountValue(std::uint64_t nodes);
SString NodeCountUnit(std::uint64_t nodes, const Units& units);

// The time box for a reported percentage: false when the box keeps its text (no percentage and
// the box shows a time or a percentage, or the same text); else the text ("" without a
// percentage, p + "%", "100%" from 91) and its colour name (2 below 91, 14 from 91).
bool PercentText(std::int32_t percent, const SString& current, SString& text, int& colour);

// The line break of clipboard texts: carriage return and line feed.
constexpr const char* kLineBreak = "\r\n";
// The piece letters of the FEN the analysis names.
constexpr const char* kFenLetters = " KQNBRP  kqnbrp ";

// What the analysis copied to the clipboard says, for a game title, the FEN of the analysed
// position, the engine's name, the rows of the shown list (each made plain; when there are
// none, the fixed text), and the user's last name, town and today's date.
struct AnalysisParts {
    SString title;
    SString fen;
    SString engineName;
    std::vector<SString> rows;
    SString fixedText;
    SString userLast;
    SString userTown;
    SString date;
};
SString AnalysisText(const AnalysisParts& parts);
// The main line copied to the clipboard: "name: " (without a name nothing), the score and
// "/" depth when there is a score, two blanks, the line made plain (pawns left out); empty for
// a line without moves.
SString MainLineClipText(const SString& engineName, const EvaluatedVariation& line);

} // namespace EngineOutputTexts

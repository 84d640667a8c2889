/*
 * Turns the figures of an engine search into the strings a pane shows or copies. The functions
 * keep no state and take all they need as arguments. An empty string stands for nothing to show,
 * such as no score, no depth or no nodes. LineText is the base for moves, and MainLineClipText
 * sends its result through MakePlainSymbolText. Node figures are rounded to the nearest thousand
 * or million, with the unit chosen by the same limit.
 */
#include "app/panes/engine/engineoutputtexts.h"

#include "app/chess/evalvalue.h"
#include "app/chess/notationsymbols.h"
#include "app/engines/thinkresult.h"
#include "app/panes/engine/plainsymboltext.h"

namespace EngineOutputTexts {

namespace {
// The annotation shown after a marked move of a line.
constexpr int kMarkedMoveAnnotation = 8;
// Kind bits: the low three give the score kind (3 a book score); 0x30 the bound marks.
constexpr std::int32_t kKindBits = 7;
constexpr std::int32_t kBookKind = 3;
constexpr std::int32_t kBoundBits = 0x30;
constexpr std::int32_t kLowerBoundMark = 0x10;
constexpr std::int32_t kUpperBoundMark = 0x20;
// The percentage from which the box shows "100%", and the colour names.
constexpr std::int32_t kFullPercent = 91;
constexpr int kPercentColour = 2;
constexpr int kFullColour = 14;

SString TwoDigits(std::uint32_t value) {
    return value < 10 ? SString("0") + SString(static_cast<int>(value))
                      : SString(static_cast<int>(value));
}

SString Number(std::uint64_t value) {
    return SString(static_cast<unsigned long long>(value));
}
} // namespace

// A move with neither its own text nor a long text is left out together with its blank. The blank
// after the last move stays in the result.
SString LineText(const std::vector<Move>& moves) {
    SString text;
    for (const Move& move : moves) {
        SString moveText = move.text.Len() > 0 ? move.text : ToLongText(move);
        if (moveText.Len() == 0)
            continue;
        text += moveText;
        if (move.marker & 1)
            text += GetAnnotationSymbolText(kMarkedMoveAnnotation);
        text += " ";
    }
    return text;
}

SString ScoreText(const EvalScore& score) {
    // -1 has all its bits set, so this test has to come before the masks below: -1 & 7 would give
    // 7 and pass as a kind with a value.
    if (score.kind == -1)
        return SString();
    SString text = score.ToSymbol() + "  ";
    if ((score.kind & kKindBits) != kBookKind) {
        text += SString("(") + score.ToText();
        if ((score.kind & kBoundBits) == kLowerBoundMark)
            text += " !";
        else if ((score.kind & kBoundBits) == kUpperBoundMark)
            text += " --";
        text += ")";
    }
    return text;
}

SString DepthText(const SearchStatistics& stats) {
    if (stats.depth <= 0)
        return SString();
    SString text(static_cast<int>(stats.depth));
    if (stats.selectiveDepth > 0)
        text += SString("/") + SString(static_cast<int>(stats.selectiveDepth));
    return text;
}

SString StatisticsText(const SearchStatistics& stats, const Units& units) {
    if (stats.nodes <= 0)
        return SString();
    const auto nodes = static_cast<std::uint64_t>(stats.nodes);
    // Half the divisor is added first to round to the nearest unit: 12,345,678 nodes give 12346
    // with units.nodes, and 250,600,000 give 251 with units.megaNodes.
    SString text = nodes >= kMegaNodes ? Number((nodes + 500000) / 1000000) + units.megaNodes
                                       : Number((nodes + 500) / 1000) + units.nodes;
    if (stats.tablebaseHits > 0)
        text += SString(", tb=") + SString(static_cast<int>(stats.tablebaseHits));
    if (stats.secondaryHits > 0)
        text += SString(", bb=") + SString(static_cast<int>(stats.secondaryHits));
    return text;
}

SString ElapsedText(std::uint32_t milliseconds) {
    const std::uint32_t seconds = milliseconds / 1000;
    // 3,725,999 ms are 3725 whole seconds and give "01:02:05". The hours are not wrapped at 24 and
    // may take more than two digits.
    return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
           TwoDigits(seconds % 60);
}

SString SpeedText(std::uint64_t nodes, std::uint64_t engineSpeed, std::uint32_t elapsedMs,
                  const Units& units) {
    if (engineSpeed > 0)
        return engineSpeed >= kMegaNodes
                   ? Number((engineSpeed + 500000) / 1000000) + " " + units.megaNodesPerSec
                   : Number((engineSpeed + 500) / 1000) + " " + units.nodesPerSec;
    if (elapsedMs == 0)
        return SString();
    // Nodes per millisecond equal thousands of nodes per second, so the small case needs no
    // further division: 3,000,000 nodes in 2000 ms give 1500.
    const std::uint64_t perMs = (nodes + elapsedMs / 2) / elapsedMs;
    return perMs >= kMegaSpeed ? Number((perMs + 500) / 1000) + " " + units.megaNodesPerSec
                               : Number(perMs) + " " + units.nodesPerSec;
}

SString NodeCountValue(std::uint64_t nodes) {
    return nodes >= kMegaNodes ? Number((nodes + 500000) / 1000000) : Number((nodes + 500) / 1000);
}

SString NodeCountUnit(std::uint64_t nodes, const Units& units) {
    return SString(" ") + (nodes >= kMegaNodes ? units.megaNodes : units.nodes);
}

bool PercentText(std::int32_t percent, const SString& current, SString& text, int& colour) {
    if (percent < 1) {
        // Text with neither sign, such as the move the pane shows here while the engine ponders,
        // goes on to be cleared.
        if (current.Search(':') != StringNotFound || current.Search('%') != StringNotFound)
            return false;
        // current is read again after this, so a caller must not pass one string as both current
        // and text: clearing it would make the length 0 and the result false.
        text = SString();
        colour = kPercentColour;
        return current.Len() > 0;
    }
    const bool full = percent >= kFullPercent;
    text = full ? SString("100%") : SString(static_cast<int>(percent)) + "%";
    colour = full ? kFullColour : kPercentColour;
    return text != current;
}

SString AnalysisText(const AnalysisParts& parts) {
    SString text = parts.title + kLineBreak + parts.fen + kLineBreak + kLineBreak + "Analysis by " +
                   parts.engineName + ":" + kLineBreak + kLineBreak;
    for (const SString& row : parts.rows)
        text += MakePlainSymbolText(row, 0) + kLineBreak;
    if (parts.rows.empty())
        text += parts.fixedText;
    text += SString(kLineBreak) + "(" + parts.userLast + ", " + parts.userTown + " " + parts.date +
            ")" + kLineBreak;
    return text;
}

SString MainLineClipText(const SString& engineName, const EvaluatedVariation& line) {
    if (line.moves.empty())
        return SString();
    SString text;
    if (engineName.Len() > 0)
        text = engineName + ": ";
    if (line.score.kind != -1) {
        text += line.score.ToText();
        if (line.score.depth > 0)
            text += SString("/") + SString(static_cast<int>(line.score.depth));
        text += "  ";
    }
    return text + MakePlainSymbolText(LineText(line.moves), 1);
}

} // namespace EngineOutputTexts

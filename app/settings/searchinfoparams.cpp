/*
 * Holds the display settings of one engine output pane and switches it between one line of
 * analysis and several. Load and Save open the file themselves and hand over to LoadFrom and
 * SaveTo, which work on a store already open. lineCount is the count in force and multiLineCount
 * the one remembered for multi-line mode; SetMultiLine moves values between them.
 */
#include "app/settings/searchinfoparams.h"

#include "app/settings/rzconfig.h"

#include <algorithm>

namespace {
// The face and height of the engine output's font.
constexpr const char* kDefaultFontFace = "FigurineRZ OrionSP";
constexpr int kDefaultFontHeight = 13;
} // namespace

SearchInfoParams::SearchInfoParams(int paneNumber) : paneNumber(paneNumber) {
    SetDefaults();
}

// The pane number is part of the name, so several panes can share one settings file.
SString SearchInfoParams::GetGroupName() const {
    return SString("SearchInfo") + SString(paneNumber);
}

void SearchInfoParams::Load(const DirEntry& path) {
    Trace("load", "SearchInfoParams");
    RZConfig config(path);
    LoadFrom(config);
}

void SearchInfoParams::Save(const DirEntry& path) {
    Trace("save", "SearchInfoParams");
    RZConfig config(path);
    SaveTo(config);
}

void SearchInfoParams::SetDefaults() {
    font = Font(SString(kDefaultFontFace), kDefaultFontHeight);
    lineCount = 1;
    multiLineCount = 2;
    evalWindowWidth = 50;
    evalTargetValue = 150;
    evalBetter = 40;
    paramDisplay = true;
    scrollInfo = true;
    scrollNewMoves = false;
    varBoard = false;
    nodesPerSec = true;
    winPercentage = false;
    multiLine = false;
    evalWindow = false;
    evalTarget = false;
    showNextBest = true;
    showRefutation = false;
}

void SearchInfoParams::SaveTo(RZConfig& config) const {
    config.ResetGroup(GetGroupName());
    config.WriteBool("ParamDisplay", paramDisplay);
    config.WriteBool("ScrollInfo", scrollInfo);
    config.WriteBool("ScrollNewMoves", scrollNewMoves);
    config.WriteBool("VarBoard", varBoard);
    config.WriteBool("NodesPerSec", nodesPerSec);
    config.WriteBool("WinPercentage", winPercentage);
    // In multi-line mode lineCount is the newer value, because multiLineCount is brought up to
    // date only when the mode is left.
    config.WriteLong("NAnalyseLines", multiLine ? lineCount : multiLineCount);
    // font is const inside this method, so a modifiable copy is passed.
    Font written = font;
    config.WriteFont("Font", written);
    config.WriteBool("EvalWindow", evalWindow);
    config.WriteBool("EvalTarget", evalTarget);
    config.WriteLong("NEvalWindow", evalWindowWidth);
    config.WriteLong("NEvalTarget", evalTargetValue);
    config.WriteLong("NEvalBetter", evalBetter);
    config.WriteBool("ShowNextBest", showNextBest);
    config.WriteBool("ShowRefutation", showRefutation);
}

void SearchInfoParams::LoadFrom(RZConfig& config) {
    // Without the group in the binary file the reads come from the older text file, if any.
    config.OpenGroup(GetGroupName());
    config.ReadBool("ParamDisplay", paramDisplay);
    config.ReadBool("ScrollInfo", scrollInfo);
    config.ReadBool("ScrollNewMoves", scrollNewMoves);
    config.ReadBool("VarBoard", varBoard);
    config.ReadBool("NodesPerSec", nodesPerSec);
    config.ReadBool("WinPercentage", winPercentage);
    // Goes to the remembered count, which SetMultiLine puts in force when it next turns the mode
    // on.
    if (config.ReadLong("NAnalyseLines", multiLineCount))
        multiLineCount = std::clamp(multiLineCount, kMinLines, kMaxLines);
    config.ReadFont("Font", font);
    config.ReadBool("EvalWindow", evalWindow);
    config.ReadLong("NEvalWindow", evalWindowWidth);
    config.ReadLong("NEvalTarget", evalTargetValue);
    config.ReadLong("NEvalBetter", evalBetter);
    config.ReadBool("ShowNextBest", showNextBest);
    config.ReadBool("ShowRefutation", showRefutation);
}

void SearchInfoParams::SetMultiLine(bool on) {
    // A repeated call must change nothing: a second switch off would store the single line as the
    // remembered count. From the defaults, on makes lineCount 2; off remembers that 2 and returns
    // lineCount to 1.
    if (on == multiLine)
        return;
    if (on) {
        lineCount = multiLineCount;
    } else {
        multiLineCount = lineCount;
        lineCount = 1;
    }
    multiLine = on;
}

void SearchInfoParams::SetLineCount(std::int32_t lines) {
    // Sets only the count in force; in multi-line mode it is remembered once the mode is switched
    // off.
    lineCount = std::clamp(lines, kMinLines, kMaxLines);
}

#pragma once
// The settings of one engine-output pane (group "SearchInfo" followed by the pane's number):
// how many lines it shows, its font, the evaluation window and target handed to the engine,
// and which parts of the engine's output it shows. Each pane owns one; its settings dialog
// works on a copy.
#include "app/settings/params.h"
#include "framework/base/sstring.h"
#include "framework/draw/font.h"

#include <cstdint>

class RZConfig;

class SearchInfoParams final : public Params {
public:
    // The set of the pane numbered paneNumber, with the defaults.
    explicit SearchInfoParams(int paneNumber);
    SearchInfoParams(const SearchInfoParams& other) = default;
    SearchInfoParams& operator=(const SearchInfoParams& other) = default;

    // "SearchInfo" followed by the pane number in decimal.
    SString GetGroupName() const;
    int GetPaneNumber() const { return paneNumber; }

    // Opens a store over the path and reads or writes the pane's group.
    void Load(const DirEntry& path) override;
    void Save(const DirEntry& path) override;
    // The defaults of every member but the pane number.
    void SetDefaults() override;
    // Empties the pane's group of an open store and writes the keys. "NAnalyseLines" is the
    // current line count in multi-line mode, else the remembered multi-line count.
    void SaveTo(RZConfig& config) const;
    // Reads the keys but "EvalTarget" (which starts every run off); "NAnalyseLines" becomes the
    // multi-line count; a missing key keeps its member.
    void LoadFrom(RZConfig& config);

    // Multi-line mode: on, the current count takes the multi-line count; off, the multi-line
    // count keeps the current count and one line is shown.
    void SetMultiLine(bool on);
    // The current line count within 1 to 64.
    void SetLineCount(std::int32_t lines);

    // Fewest and most lines a pane shows.
    static constexpr std::int32_t kMinLines = 1;
    static constexpr std::int32_t kMaxLines = 64;

    Font font;                          // "Font": the font of the engine output
    std::int32_t lineCount = 1;         // the lines the pane shows now (not stored)
    std::int32_t multiLineCount = 2;    // "NAnalyseLines": lines of multi-line analysis
    std::int32_t evalWindowWidth = 50;  // "NEvalWindow": width of the evaluation window
    std::int32_t evalTargetValue = 150; // "NEvalTarget": the target evaluation
    std::int32_t evalBetter = 40;       // "NEvalBetter": margin for a better move
    bool paramDisplay = true;           // "ParamDisplay": the header rows
    bool scrollInfo = true;             // "ScrollInfo"
    bool scrollNewMoves = false;        // "ScrollNewMoves"
    bool varBoard = false;              // "VarBoard": the small board of the main line
    bool nodesPerSec = true;            // "NodesPerSec": show nodes per second
    bool winPercentage = false;         // "WinPercentage": show a winning percentage
    bool multiLine = false;             // multi-line analysis (not stored)
    bool evalWindow = false;            // "EvalWindow": the evaluation window is in force
    bool evalTarget = false;            // "EvalTarget": written, never read back
    bool showNextBest = true;           // "ShowNextBest"
    bool showRefutation = false;        // "ShowRefutation"

private:
    int paneNumber;
};

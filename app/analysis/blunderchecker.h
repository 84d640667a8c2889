#pragma once
// The blunder check and the comparison of engines: the game is walked backwards, the engine
// analyses the position before each selected move and the final position of each line, and a
// move after which the evaluation changes by more than the threshold gets the engine's better
// line as a new variation (or as a comment), optionally "?" or "??" with an evaluation sign; a
// change above 200 in the main line gives the game the tactical-blunder medal. The comparison
// writes each engine's line at every selected move, labelled with its name and colour.
#include "app/analysis/plymask.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AnalysisEngine;
class GameCursor;

// What the check reads from the blunder-check settings ("Blundercheck").
struct BlunderCheckSettings {
    std::int32_t Time = 10;     // seconds per position
    std::uint16_t Side = 2;     // the side selector of the ply mask
    std::uint16_t Thresh = 60;  // least change in centipawns that is a finding (0 any)
    std::uint16_t PlyDepth = 7; // fixed depth with DoPly
    bool Mainline = true;       // the main line is analysed
    bool Variations = true;     // the game's variations are walked too
    bool WriteFullVar = true;   // the engine's whole line is written, not its first move
    bool Text = false;          // findings are written as comments
    bool EraseAnnos = false;    // old annotations go first; move symbols are written
    bool DoPly = false;         // searches to a fixed depth
    bool WriteNodes = false;    // comparison labels carry the node count
    bool StoreEval = false;     // the engine's evaluation is stored at every analysed move
    bool Training = false;      // a clear refutation becomes a training question
    bool Comparison = false;    // not stored: the run compares engines
};

// An engine of the comparison: its name, its variation colour (red lowest) and how to load it.
struct ComparedEngine {
    SString name;
    std::int32_t colour = 0;
    // The loaded engine; null when it cannot be loaded (the engine is skipped).
    std::function<std::unique_ptr<AnalysisEngine>()> load;
};

class BlunderChecker : public LinkHdl {
public:
    // Positions after this ply are never book positions.
    static constexpr int kBookPlies = 40;
    // The main-line change above which the game gets the tactical-blunder medal.
    static constexpr int kBlunderMedalChange = 200;
    static constexpr std::int32_t kMedalTacticalBlunder = 0x2000;

    // A check of the cursor's game; the ply mask comes from the side selector.
    BlunderChecker(GameCursor& cursor, const BlunderCheckSettings& settings);

    // One pass with the engine (colour 0 for the blunder check); true when it was aborted.
    bool CheckWithCurrentEngine(AnalysisEngine& engine, std::int32_t colour);
    // One pass per engine in order, each labelled with its name; engines that cannot be
    // loaded are skipped. True when it was aborted.
    bool CompareEngines(const std::vector<ComparedEngine>& engines);
    // The user's abort: the search in progress ends and the walk stops at the next move.
    void Abort();
    // The feedback manager's abort request while a pass runs: Abort.
    long OnAbort(void* unused);
    // The largest change found in the main line.
    int GetLargestChange() const { return largest_; }

    // Whether the change between the best evaluation and the one after the move (both from
    // the mover's view) is a finding: above a non-zero threshold and above a quarter of the
    // best score.
    static bool IsFinding(int best, int after, int threshold);
    // The move symbol of a finding: 4 ("??") for a change above 250 with a best score below
    // 250, 2 ("?") above 150, else 0.
    static int FindingSymbol(int best, int after);

private:
    // Checks the line the cursor stands in from its end back to its start.
    void CheckLine(const EvaluatedVariation& inherited, int depth, std::int32_t colour);
    EvaluatedVariation AnalysePosition();
    bool IsBookPosition();
    void NoteBook(int lineStart);
    void WriteFinding(const EvaluatedVariation& analysis, const EvalScore& after, int depth,
                      int lineStart, std::int32_t colour);
    // The engine's line as a new variation at the cursor's ply, labelled and coloured; a
    // comment instead when no variation can be added or, outside a comparison, when the line
    // there or one of its variations already starts with its move. The cursor ends where it
    // started.
    void AddLine(const EvaluatedVariation& analysis, const EvalScore& after, std::int32_t colour);
    // Whether the move at the cursor's ply, or the first move of one of its variations, is the
    // move.
    bool BranchHas(const Move& move);
    void WriteComment(const EvaluatedVariation& analysis, const EvalScore& after, bool full);
    void WriteSymbols(const EvalScore& best, const EvalScore& after);
    // The training step of a finding: true when it is done (a question was asked, or the move
    // ends its line), false when the finding is written as usual.
    bool AskRefutation(const EvalScore& best, int size);

    GameCursor& cursor_;
    BlunderCheckSettings settings_;
    AnalysisEngine* engine_ = nullptr;
    SString engineName_;
    PlyMask plyMask_{};
    int largest_ = 0;
    int lastDepth_ = 0;
    bool aborted_ = false;
    bool bookNoted_ = false;
};

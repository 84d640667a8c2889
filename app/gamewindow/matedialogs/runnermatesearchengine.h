#pragma once
// The mate-search plug-in (or another solving engine of the runner) as the mate problem
// solver's engine: each analysis hands the engine the position of a game kernel as a problem
// of the solver's kind and waits, pumping the thread's messages, for the search to end. The
// engine's solutions (direct mates and selfmates) or whole lines (helpmates) become the
// solver's lines, their moves taken from the position's legal moves.
#include "app/gamewindow/matedialogs/mateproblemsolver.h"

#include <cstdint>
#include <vector>

class Engine32;
class Position;
namespace GameDocument {
class MiniGameKernel;
}

class RunnerMateSearchEngine : public MateSearchEngine, public LinkHdl {
public:
    // The longest one analysis may take.
    static constexpr int kAnalysisTimeoutMs = 60000;

    // Problems of the kind (MateProblemSolver's kinds) searched to the plies in the kernel's
    // positions; the solver, when given, ends a wait by its cancel.
    RunnerMateSearchEngine(Engine32& engine, GameDocument::MiniGameKernel& kernel, int kind,
                           int plies, const MateProblemSolver* solver = nullptr);

    // The solver whose cancel ends a wait from now on.
    void WatchCancelOf(const MateProblemSolver* watched) { solver = watched; }

    bool Analyse(std::vector<MateEngineLine>& lines) override;
    bool AnalysePass(int depth, MateEngineLine& best) override;
    int RefusalMessage() const override;
    // The message of a search's answer (PluginSearchAnswer): why the plug-in refused the
    // position; 0 for a search done.
    static int RefusalMessageOf(std::int32_t answer);

    // The engine's search kind of a problem kind: 3 direct mate, 5 selfmate, 6 helpmate.
    static int SearchKindOf(int problemKind);
    // The lines of a reply record of the engine: its solutions, or with lines its line table,
    // each move matched to a legal move of the position; moves that match none end a line.
    static std::vector<MateEngineLine> LinesOfReply(const std::vector<std::uint8_t>& reply,
                                                    const Position& position, bool lines);

private:
    // Runs one search of the position; the last reply record, empty when none came or the
    // wait ended otherwise than by the search's end.
    bool Search(const Position& position, int searchKind, int depth,
                std::vector<std::uint8_t>& reply);
    long OnState(void* reply);
    long OnFinished(void* reply);

    Engine32& engine;
    GameDocument::MiniGameKernel& kernel;
    int kind;
    int plies;
    const MateProblemSolver* solver;
    std::vector<std::uint8_t> lastReply;
    bool finished = false;
    std::int32_t searchAnswer = 0; // the last search's answer (PluginSearchAnswer)
};

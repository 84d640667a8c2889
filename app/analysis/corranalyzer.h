#pragma once
// The deep correspondence analysis: from the current position a tree of analysed variations
// grows several moves deep. At every position one or more engines give candidate lines; the
// good candidates the game does not hold yet become new variations, every candidate not
// marked "?" or "??" is descended into, the engines' evaluations are stored at the leaves, the
// best evaluation is backed up by promoting the best variation at each position, and the game
// is saved after each position.
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/link.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class AnalysisEngine;
class GameCursor;

// What the run reads from the correspondence-analysis settings ("CorrAnalysis").
struct CorrAnalysisSettings {
    std::array<int, 4> Branch{5, 3, 2, 1}; // candidates at the first four levels of the side
    int NAhead = 6;                        // depth of the tree in levels (plies)
    int TotalTime = 28800;                 // seconds for the whole run with DoTotalTime
    int Time = 300;                        // seconds per position
    int ExtraTime = 0;                     // seconds added at the root
    int Side = 2;                          // the branched side: 2 both, else 0 White, 1 Black
    bool DoPly = false;                    // searches to a fixed depth
    bool DoTotalTime = false;              // the time per position comes from TotalTime
    bool AlphaBeta = false;                // a position's candidates stop at a cut
    int PlyDepth = 11;                     // the fixed depth
    int ExtraPly = 0;                      // plies added at the root
    int NWindow = 80;                      // centipawns of the candidates' window and the cut
};

class CorrAnalyzer : public LinkHdl {
public:
    // Levels the widths table holds.
    static constexpr int kLevels = 100;
    // Most candidates of one position.
    static constexpr int kMaxCandidates = 256;
    // Bounds of the search window.
    static constexpr int kInfinity = 30000;

    // A run on the cursor's game with the engines (the first alone unless lines of several
    // engines are merged; not owned); `save` stores the game after every position and is
    // called before and after the run.
    CorrAnalyzer(GameCursor& cursor, const CorrAnalysisSettings& settings,
                 std::vector<AnalysisEngine*> engines, std::function<void()> save);

    // The whole run from the cursor's position; true when it was aborted.
    bool Run();
    // The user's abort: the search ends and the tree unwinds.
    void Abort();
    // The feedback manager's abort request while the run goes on: Abort.
    long OnAbort(void* unused);
    // Candidates at a level (1 below the first four levels of the branched side).
    int GetWidth(int level) const;
    // The positions the run expects: the depth times the widths of its levels.
    int GetEstimatedPositions() const { return estimated_; }
    // Seconds per position at the level.
    int SecondsAt(int level) const;

private:
    void AnalyseNode(int alpha, int beta, int level);
    void DescendCandidates(int alpha, int beta, int level, bool forced);
    void PromoteBest();
    std::vector<EvaluatedVariation> AnalyseLines(int wanted, int level);
    // The engine evaluation stored on the last move of the current line that has one; false
    // when none has.
    bool LineEvaluation(EvalScore& score);
    void Update(int& best, int& alpha, int beta, bool black);
    bool IsQuestioned(int ply);
    void StoreLeafEvaluation(const std::vector<EvaluatedVariation>& lines, const Move& move);

    GameCursor& cursor_;
    CorrAnalysisSettings settings_;
    std::vector<AnalysisEngine*> engines_;
    std::function<void()> save_;
    std::array<int, kLevels> widths_{};
    int estimated_ = 1;
    bool aborted_ = false;
};

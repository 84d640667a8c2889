#pragma once
// MateProblemSolver: lets an engine solve a chess problem set up in a game: a classical
// (direct) mate, a selfmate or a helpmate. The engine analyses each position in several
// lines; the solver walks the tree of attacking and defending moves itself, enters the moves
// it examines into the game as variations, removes the branches it has settled and annotates
// threats.
#include "app/chess/move.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <vector>

namespace GameDocument {
class MiniGameKernel;
}

// One line of the engine's analysis: its moves and its value in moves to mate (negative: the
// side to move is mated).
struct MateEngineLine {
    std::vector<CompactMove> moves;
    int value = 0;
};

// What the solver does with the game it solves in.
class MateSearchGame {
public:
    virtual ~MateSearchGame() = default;
    virtual bool IsBlackToMove() const = 0;
    virtual bool IsInCheck() const = 0;
    virtual bool IsCheckmate() const = 0;
    virtual std::vector<CompactMove> LegalMoves() const = 0;
    // The ply of the position and the number of variations entered to reach it.
    virtual int CurrentPly() const = 0;
    virtual int LineDepth() const = 0;
    // The plies of the current line and the move it holds at the ply.
    virtual int LineLength() const = 0;
    virtual CompactMove MoveAt(int ply) const = 0;
    // Enters the move: a new variation where the line has a move already.
    virtual void EnterMove(const CompactMove& move) = 0;
    virtual void TakeBack() = 0;
    // Removes the moves after the position from its line.
    virtual void CutAfterCurrent() = 0;
    // Puts the game's moves after the position aside and cuts the line there, so that the
    // solution grows on a line of its own.
    virtual void SetContinuationAside() = 0;
    // Gives the game the moves put aside back, with the solution merged into them: a solution
    // move the game plays too stays the game's, one it does not becomes a variation. The
    // position stays where it was.
    virtual void MergeSolutionIntoGame() = 0;
    // Removes the variation the position lies in (and goes to where it started).
    virtual void DeleteVariation() = 0;
    virtual void GotoPly(int ply) = 0;
    virtual void Refresh() = 0;
    // Adds the text (language 7) after the move that led to the position.
    virtual void AnnotateLastMove(const SString& text) = 0;
    // Shows the error of the message number.
    virtual void ShowError(int message) = 0;
};

// The engine the solver runs in multi-line analysis.
class LocalEngineManager;

class MateSearchEngine {
public:
    virtual ~MateSearchEngine() = default;
    // Analyses the game's position; false when the search was cancelled or the engine went
    // idle without ending it.
    virtual bool Analyse(std::vector<MateEngineLine>& lines) = 0;
    // Analyses the position with the side to move passing, to the depth; the best line
    // (possibly without moves). False as for Analyse.
    virtual bool AnalysePass(int depth, MateEngineLine& best) = 0;
    // The message that says why the engine refused the position of its last analysis (one
    // that cannot be searched or cannot stand in a game); 0 when it searched it.
    virtual int RefusalMessage() const { return 0; }
};

class MateProblemSolver : public LinkHdl {
public:
    // Problem kinds.
    static constexpr int kClassicalMate = 10;
    static constexpr int kSelfmate = 11;
    static constexpr int kHelpmate = 12;
    // A defending step remembers at most this many replies that refuted earlier defences.
    static constexpr std::size_t kMaxEarlierReplies = 20;
    // Messages: a selfmate needs White to move, a helpmate Black; the threat's label.
    static constexpr int kSelfmateNeedsWhite = 730;
    static constexpr int kHelpmateNeedsBlack = 731;
    static constexpr int kThreatText = 782;

    // The depth in plies the engine searches each position to (mates in up to five moves).
    static constexpr int kProblemPlies = 9;

    MateProblemSolver(MateSearchGame& game, MateSearchEngine& engine);

    // The whole run on the kernel's game: the mate-search dialog, the chosen engine loaded
    // into the engine runner, the problem solved from the game's position, the engine unloaded.
    // False when the dialog was cancelled or the engine did not load; nothing changed then.
    static bool Run(GameDocument::MiniGameKernel& kernel);

    // Solves the problem of the kind from the game's position, with or without the last move
    // examined at every depth; the game is back at that position afterwards.
    void Solve(int kind, bool lastMove);
    // Solve with the run's cancel as the stop of the engine panes (their start buttons) and of
    // the feedback manager's operation while it lasts; both are cleared afterwards.
    void SolveStoppable(int kind, bool lastMove, LocalEngineManager* engines);
    // The length of the best solution found, in plies.
    int BestLength() const { return bestLength; }
    // The cancel link of the run: every step ends at its next check.
    long OnCancel(void*);
    bool IsCancelled() const { return cancelled; }

    bool MateAttack(int length, int depth, const std::vector<CompactMove>& earlier);
    bool MateDefend(int length, int depth);
    bool SelfAttack(int length, int depth, const std::vector<CompactMove>& earlier);
    bool SelfDefend(int length, int depth);
    bool ThreatSearch(int length);
    void Helpmate();

private:
    // Whether the first line's first move is among the earlier replies.
    static bool IsEarlierReply(const MateEngineLine& line, const std::vector<CompactMove>& earlier);
    // Removes the defence entered at the ply and line depth again with what follows it.
    void RemoveDefence(int ply, int lineDepth);
    // After a refuted defence: the reply stored behind the position joins the earlier ones.
    void KeepRefutation(int ply, std::vector<CompactMove>& earlier);

    MateSearchGame& game;
    MateSearchEngine& engine;
    int bestLength = 0;
    bool cancelled = false;
    bool lastMove = false;
};

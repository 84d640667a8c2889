/*
 * Solves a mate problem by asking an engine for the best moves in each position and writing the
 * lines worth keeping into the game as variations. Run gets the choices from the dialog, starts
 * the engine and passes control through SolveStoppable to Solve. For classical mates and selfmates
 * an attack and a defend method call each other, one level deeper each time, and their result true
 * means that the branch adds nothing and can go. All of them work on the one cursor of the game,
 * so each must leave it where it found it. A helpmate needs no such search, as the engine's lines
 * are entered whole.
 */
#include "app/gamewindow/matedialogs/mateproblemsolver.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/engine32.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/gamewindow/matedialogs/kernelmatesearchgame.h"
#include "app/gamewindow/matedialogs/matedialog.h"
#include "app/gamewindow/matedialogs/runnermatesearchengine.h"

#include <algorithm>
#include <memory>

namespace {

// The length a first attacking move is given to search for.
constexpr int kOpenLength = 100;
// The depth passed along counts plies from the start of the problem, and bestLength is measured on
// the same scale.
constexpr int kOpenSelfLength = 101;
// The longest wait for a started engine's ready report.
constexpr int kReadyTimeoutMs = 20000;

// The runner engine the entry names, started and ready; null (the failure told) when none.
Engine32* StartSolvingEngine(ChessEngine64::EngineSpec& engineSpec) {
    std::int32_t status = 0;
    // A negative index means that the start failed; the status then tells the user why.
    const int index = engineSpec.StartEngine(status);
    LoadedEngineManager* manager = GetLoadedEngineManager();
    Engine* engine = index >= 0 && manager ? manager->GetEngine(index) : nullptr;
    if (!engine) {
        LoadedEngineManager::ReportLoadState(status);
        return nullptr;
    }
    Engine32* runnerEngine = engine->AsEngine32();
    // The tests run from left to right: an engine of the wrong kind is turned away without the
    // wait of up to 20 seconds, and the loaded state is read after that wait.
    if (!runnerEngine || !engine->WaitUntilReady(kReadyTimeoutMs) || !engine->IsLoaded()) {
        // The report reads the engine, so it has to come before the removal.
        LoadedEngineManager::ReportLoadError(*engine);
        manager->RemoveEngine(engine);
        return nullptr;
    }
    return runnerEngine;
}

} // namespace

MateProblemSolver::MateProblemSolver(MateSearchGame& game, MateSearchEngine& engine)
    : game(game), engine(engine) {}

// False means that the user cancelled, chose no engine or the engine did not start. True says that
// the search ran, not that it found a mate.
bool MateProblemSolver::Run(GameDocument::MiniGameKernel& kernel) {
    std::unique_ptr<ChessEngine64::EngineSpec> engineSpec;
    int kind = kClassicalMate;
    bool lastMove = false;
    if (!RunMateDialog(engineSpec, kind, lastMove) || !engineSpec)
        return false;
    Engine32* engine = StartSolvingEngine(*engineSpec);
    if (!engine)
        return false;
    KernelMateSearchGame game(kernel);
    RunnerMateSearchEngine solving(*engine, kernel, kind, kProblemPlies);
    MateProblemSolver solver(game, solving);
    // The solver needs the engine when it is built, so the link back to the solver can be made
    // only afterwards.
    solving.WatchCancelOf(&solver);
    solver.SolveStoppable(kind, lastMove, kernel.GetEngineManager());
    GetLoadedEngineManager()->RemoveEngine(engine);
    return true;
}

void MateProblemSolver::SolveStoppable(int kind, bool lastMoveOn, LocalEngineManager* engines) {
    const Link cancel(this, static_cast<Link::Function>(&MateProblemSolver::OnCancel));
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback)
        feedback->SetOperationCallback(cancel);
    if (engines)
        engines->SetPaneStopLink(cancel);
    Solve(kind, lastMoveOn);
    // The links point at this solver, which Run keeps on its stack, so they must be gone before it
    // ends.
    if (feedback)
        feedback->SetOperationCallback(Link());
    // The pane's link is cleared only if it is still this one; a link set by someone else in the
    // meantime stays.
    if (engines && engines->GetPaneStopLink() == cancel)
        engines->SetPaneStopLink(Link());
}

long MateProblemSolver::OnCancel(void*) {
    // Nothing is interrupted here. The search loops test the flag and unwind normally, which
    // brings the cursor back and lets Solve merge the game.
    cancelled = true;
    return 1;
}

void MateProblemSolver::Solve(int kind, bool lastMoveOn) {
    lastMove = lastMoveOn;
    // This cuts the game's own moves after the problem, so every way out of this method has to
    // reach MergeSolutionIntoGame, including the wrong side to move and a cancelled search.
    game.SetContinuationAside();
    cancelled = false;
    game.Refresh();
    const int startPly = game.CurrentPly();
    bestLength = 0;
    if (kind == kClassicalMate) {
        MateAttack(kOpenLength, 1, {});
    } else if (kind == kSelfmate) {
        if (game.IsBlackToMove())
            game.ShowError(kSelfmateNeedsWhite);
        else
            SelfAttack(kOpenSelfLength, 2, {});
    } else if (kind == kHelpmate) {
        if (game.IsBlackToMove())
            Helpmate();
        else
            game.ShowError(kHelpmateNeedsBlack);
    }
    if (const int refused = engine.RefusalMessage())
        game.ShowError(refused);
    // A helpmate or an attack may have moved the cursor, so it is put back on the problem before
    // the merge.
    game.GotoPly(startPly);
    game.MergeSolutionIntoGame();
    game.Refresh();
}

bool MateProblemSolver::IsEarlierReply(const MateEngineLine& line,
                                       const std::vector<CompactMove>& earlier) {
    return !line.moves.empty() &&
           std::any_of(earlier.begin(), earlier.end(),
                       [&](const CompactMove& reply) { return line.moves.front().Equals(reply); });
}

bool MateProblemSolver::MateAttack(int length, int depth, const std::vector<CompactMove>& earlier) {
    std::vector<MateEngineLine> lines;
    if (!engine.Analyse(lines))
        return false;
    bool found = false;
    for (std::size_t i = 0; i < lines.size() && !found && !cancelled; ++i) {
        if (i == 0) {
            const int e = lines[0].value;
            // Turns a mate distance in moves into plies and ignores the sign: 3 gives 2 * 3 - 1 =
            // 5, and -3 gives 5 too. This replaces the length passed in before anything reads it.
            length = e >= 0 ? 2 * e - 1 : -2 * e - 1;
            if (depth <= 1) {
                // The first position sets the measure for the whole search.
                bestLength = length;
            } else if (length + depth < bestLength) {
                // The defence lost too quickly to be worth showing. With bestLength 5 at depth 3,
                // a mate in one gives 1 + 3 = 4 and is dropped, while a mate in two gives 3 + 3 =
                // 6 and is kept.
                found = true;
                break;
            }
            // A reply that already answers an earlier kept defence makes this one a repetition.
            if (IsEarlierReply(lines[0], earlier)) {
                found = true;
                break;
            }
        }
        if (lines[i].moves.empty())
            continue;
        game.EnterMove(lines[i].moves.front());
        if (length <= 1) {
            // A mate on the full length is not marked as found, so its line stays: in a mate in
            // three the last move comes at depth 5, and 5 < 5 is false.
            found = found || depth < bestLength;
        } else {
            game.Refresh();
            // Without the last move the search stops one attacking move earlier: with bestLength
            // 5, depth 1 goes on to the defences and depth 3 does not.
            if (lastMove || depth < bestLength - 2)
                found = found || MateDefend(length, depth + 1);
        }
        game.TakeBack();
    }
    game.Refresh();
    return found;
}

void MateProblemSolver::RemoveDefence(int ply, int lineDepth) {
    // An unchanged depth means that the defence continued the line itself, so stepping back and
    // cutting removes it. Otherwise it had opened a variation, which is deleted as a whole.
    if (game.LineDepth() == lineDepth) {
        game.TakeBack();
        game.CutAfterCurrent();
    } else {
        game.DeleteVariation();
    }
    game.GotoPly(ply);
}

void MateProblemSolver::KeepRefutation(int ply, std::vector<CompactMove>& earlier) {
    // The cursor stands after the defence, so the move at this ply is the attacker's reply to it.
    // For a defence played at ply 10 that is the move at 11, provided the line reaches that far.
    const int now = game.CurrentPly();
    if (now != ply && now < game.LineLength() && earlier.size() < kMaxEarlierReplies)
        earlier.push_back(game.MoveAt(now));
}

bool MateProblemSolver::MateDefend(int length, int depth) {
    // The threat is noted on the attacking move just played, so this must come before a defence is
    // entered.
    ThreatSearch(length);
    std::vector<CompactMove> earlier;
    const std::vector<CompactMove> defences = game.LegalMoves();
    if (defences.empty()) {
        game.Refresh();
        return true;
    }
    bool previous = true;
    bool found = true;
    for (const CompactMove& defence : defences) {
        if (cancelled)
            break;
        const int ply = game.CurrentPly();
        const int lineDepth = game.LineDepth();
        game.EnterMove(defence);
        game.Refresh();
        found = MateAttack(length, depth + 1, earlier);
        if (found) {
            RemoveDefence(ply, lineDepth);
            // One kept defence settles the result: with true, false, true from the attacks, the
            // third is still removed, but the method returns false.
            found = previous;
        } else {
            KeepRefutation(ply, earlier);
            game.TakeBack();
        }
        previous = found;
    }
    return found;
}

bool MateProblemSolver::SelfAttack(int length, int depth, const std::vector<CompactMove>& earlier) {
    std::vector<MateEngineLine> lines;
    if (!engine.Analyse(lines))
        return false;
    bool found = false;
    for (std::size_t i = 0; i < lines.size() && !found && !cancelled; ++i) {
        if (i == 0) {
            // The side to move is the one to be mated, so its values are negative: -3 gives 4, and
            // bestLength becomes 6, the plies of a selfmate in three.
            length = -2 * lines[0].value - 2;
            if (depth <= 2) {
                bestLength = length + 2;
            } else if (length + depth < bestLength) {
                found = true;
                break;
            }
            if (IsEarlierReply(lines[0], earlier)) {
                found = true;
                break;
            }
        }
        if (lines[i].moves.empty())
            continue;
        game.EnterMove(lines[i].moves.front());
        // Value 0 gives -2 and ends the branch here; -1 gives 0 and still leaves a defence to
        // play.
        if (length < 0) {
            found = found || depth < bestLength;
        } else {
            game.Refresh();
            if (lastMove || depth < bestLength - 2)
                found = found || SelfDefend(length, depth + 1);
        }
        game.TakeBack();
    }
    game.Refresh();
    return found;
}

bool MateProblemSolver::SelfDefend(int length, int depth) {
    ThreatSearch(length);
    std::vector<CompactMove> earlier;
    const std::vector<CompactMove> defences = game.LegalMoves();
    if (defences.empty()) {
        game.Refresh();
        return true;
    }
    bool found = true;
    for (const CompactMove& defence : defences) {
        if (cancelled)
            break;
        const int ply = game.CurrentPly();
        const int lineDepth = game.LineDepth();
        game.EnterMove(defence);
        game.Refresh();
        // A mate before the full length is removed without asking the engine: with bestLength 6,
        // that holds at depths 3 and 5. At depth 7 the position goes to SelfAttack, and the
        // defence is kept if no line comes back.
        if ((depth >= bestLength || !game.IsCheckmate()) &&
            !SelfAttack(length, depth + 1, earlier)) {
            KeepRefutation(ply, earlier);
            game.TakeBack();
            found = false;
            continue;
        }
        RemoveDefence(ply, lineDepth);
    }
    return found;
}

bool MateProblemSolver::ThreatSearch(int length) {
    // A side in check cannot pass, so there is no threat to look for.
    if (game.IsInCheck())
        return false;
    MateEngineLine best;
    // The move just played and the pass use up two plies, so a length of 5 leaves 3 for the
    // threat.
    if (!engine.AnalysePass(length - 2, best) || best.moves.empty())
        return false;
    // The move is followed by its mate distance, for example "Qh7(#2)" after the catalog word.
    const SString text = GetPlainMessageText(kThreatText) + SString(" ") +
                         best.moves.front().ToText() + SString("(#") + SString(best.value) +
                         SString(")");
    game.AnnotateLastMove(text);
    return true;
}

void MateProblemSolver::Helpmate() {
    std::vector<MateEngineLine> lines;
    if (!engine.Analyse(lines))
        return;
    for (const MateEngineLine& line : lines) {
        if (line.moves.empty() || cancelled)
            continue;
        // Each line starts from the same position, so the cursor returns here after a line has
        // been entered and the next becomes a variation beside it.
        const int ply = game.CurrentPly();
        for (const CompactMove& move : line.moves)
            game.EnterMove(move);
        game.GotoPly(ply);
    }
    game.Refresh();
}

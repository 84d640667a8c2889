/*
 * Runs the play window's tools as sequences of host calls: check what the tool needs, prepare the
 * window, run the tool, put the window back. For a tool that finishes within its call, a local
 * ToolBracket records the undo of each step and runs them backwards when the method is left. The
 * user's tournament game outlasts the call that starts it, so NextHumanGame uses no bracket and
 * EndRatedGame does the clearing up later. The tournament controller links the two: RunMatch keeps
 * it when the user's game is next, NextHumanGame plays with it, and EndRatedGame drops it.
 */
#include "app/playwindow/quarnframe/playquarnwintools.h"

#include <utility>

namespace {

using Tool = PlayQuarnToolHost::Tool;

// The message each analysis shows in the frame's message bar (0: none).
std::int32_t BarMessage(Tool tool) {
    switch (tool) {
    case Tool::Annotate:
        return PlayQuarnWinTools::kMsgAnnotating;
    case Tool::BlunderCheck:
        return PlayQuarnWinTools::kMsgBlunderCheck;
    default:
        return 0;
    }
}

} // namespace

// ---- ToolBracket ----

ToolBracket::~ToolBracket() {
    // Each undo is taken off the list before it is called, so none can run twice. An undo must not
    // throw: a destructor is noexcept by default, and an exception leaving it would end the
    // program.
    while (!undos.empty()) {
        const std::function<void()> undo = std::move(undos.back());
        undos.pop_back();
        undo();
    }
}

// Call this right after the step it undoes. Registered earlier, the undo would also run for a step
// that threw; registered after a later step, it would run in the wrong turn.
void ToolBracket::OnExit(std::function<void()> undo) {
    undos.push_back(std::move(undo));
}

void ToolBracket::SetDisplayFlags(std::uint32_t flags) {
    host.SetDisplayFlags(flags);
    // The undo writes all bits and not the word found before, so a bracket is meant for a window
    // whose commands are all enabled. Capturing this is sound because the bracket cannot be
    // copied.
    OnExit([this] { host.SetDisplayFlags(PlayQuarnWinTools::kAllCommands); });
}

void ToolBracket::EnterMode(int mode) {
    host.EnterMode(mode);
    OnExit([this, mode] { host.LeaveMode(mode); });
}

// The undo is recorded after success alone; otherwise a refused start would end the operation that
// somebody else is running.
bool ToolBracket::BeginLongOperation(std::int32_t message) {
    if (!host.BeginLongOperation(message))
        return false;
    OnExit([this] { host.EndLongOperation(); });
    return true;
}

void ToolBracket::SetAutomaticPlay() {
    host.SetAutomaticPlay(true);
    OnExit([this] { host.SetAutomaticPlay(false); });
}

void ToolBracket::SuspendForAutomaticPlay() {
    host.SuspendForAutomaticPlay();
    OnExit([this] { host.ResumeAfterAutomaticPlay(); });
}

// ---- PlayQuarnWinTools ----

PlayQuarnWinTools::~PlayQuarnWinTools() = default;

bool PlayQuarnWinTools::CanRunEngineTool() const {
    return host.HasLoadedMainEngine();
}

// The comparison is strict: with kFewestPlies at 3, a line of 3 plies is refused and one of 4 is
// accepted. Variants 0 and 2 are those the main engine can play.
bool PlayQuarnWinTools::CanAnnotateGame() const {
    const int variant = host.GetVariant();
    return host.GetLinePlies() > kFewestPlies && (variant == 0 || variant == 2);
}

bool PlayQuarnWinTools::CanBlunderCheckGame() const {
    return host.GetLinePlies() > kFewestPlies;
}

bool PlayQuarnWinTools::CanCompareEngines() const {
    return host.HasProductKernel() && host.GetLinePlies() > kFewestPlies;
}

// Asked when the bracket ends, so the training setting counts as it stands after the tool has run.
// With the option off before and training set, the result is on; with both off it stays off.
bool PlayQuarnWinTools::NotationAfter(Tool tool, bool old) const {
    if (tool == Tool::CompareEngines)
        return old;
    return host.IsTrainingSet(tool) || old;
}

// All checks that can fail come before the bracket, so a refusal leaves the flags, the mode and
// the notation option as they were. Engine comparison skips the checks of the main engine.
bool PlayQuarnWinTools::AnalyseGame(Tool tool) {
    if (!host.HasProductKernel())
        return false;
    if (tool != Tool::CompareEngines) {
        // Without a main engine the analysis starts the user's default engine first.
        host.EnsureEngineForVariant();
        if (!host.HasLoadedMainEngine() && !host.StartMainEngine())
            return false;
        if (!host.MainEngineSupportsVariant())
            return false;
    }
    if (!host.AskTool(tool, false))
        return false;
    ToolBracket bracket(host);
    if (tool != Tool::CorrespondenceAnalysis) {
        // The notation option is changed first and so restored last, after the mode has been left
        // and the commands are enabled again.
        const bool old = host.SetNotationOption(false);
        bracket.OnExit([this, tool, old] { host.SetNotationOption(NotationAfter(tool, old)); });
    }
    bracket.SetDisplayFlags(kNoCommands);
    host.CloseAllEngines();
    bracket.EnterMode(kAnalysisMode);
    if (const std::int32_t message = BarMessage(tool))
        host.ShowMessageBarText(message);
    // Correspondence analysis can bring engines of its own; when at least one is set, the window's
    // engines pause until the bracket ends.
    if (tool == Tool::CorrespondenceAnalysis && host.GetCorrespondenceEngines() > 0)
        bracket.SuspendForAutomaticPlay();
    return host.RunTool(tool);
}

// Unlike AnalyseGame, this does not start a missing main engine but returns false. An empty list
// of games returns true once the preparations have succeeded.
bool PlayQuarnWinTools::AnalyseGames(Tool tool, Database* database,
                                     const std::vector<std::int32_t>& games) {
    const bool withMainEngine = tool != Tool::CompareEngines;
    if (!host.HasProductKernel() || (withMainEngine && !host.HasLoadedMainEngine()))
        return false;
    if (!host.AskTool(tool, true))
        return false;
    host.CloseAllEngines();
    // Still before the bracket: if the engine is not changed, the commands and the mode are
    // untouched, but the further engine panes are already closed.
    if (withMainEngine && !host.ChangeMainEngine())
        return false;
    ToolBracket bracket(host);
    const bool old = host.SetNotationOption(false);
    bracket.OnExit([this, tool, old] { host.SetNotationOption(NotationAfter(tool, old)); });
    bracket.SetDisplayFlags(kNoCommands);
    bracket.EnterMode(kAnalysisMode);
    if (const std::int32_t message = BarMessage(tool))
        host.ShowMessageBarText(message);
    // Engine comparison stores as the blunder check does.
    const Tool storing = tool == Tool::Annotate ? Tool::Annotate : Tool::BlunderCheck;
    for (const std::int32_t number : games) {
        // The first failure ends the whole run. Games stored before it stay stored, and the
        // bracket still restores the window.
        if (!host.OpenGameHere(database, number) || !host.RunTool(tool))
            return false;
        if (host.IsReplaceSet(storing) ? !host.ReplaceGame() : !host.AppendGameToDatabase(0))
            return false;
    }
    return true;
}

bool PlayQuarnWinTools::ToggleTraining(int kind, std::int32_t offMessage) {
    if (!host.HasProductKernel())
        return false;
    const bool wasOn = host.IsTrainingOn(kind);
    host.ToggleTraining(kind);
    // The state is read again after the toggle, so the message appears only if the training really
    // went from on to off.
    if (wasOn && !host.IsTrainingOn(kind))
        host.ShowInformation(offMessage);
    return true;
}

bool PlayQuarnWinTools::Jadoube() {
    return seriousMode && host.TakeBackInSeriousGame(true);
}

// The tool's own result is not passed on: true means that the shoot-out was called, even if it was
// cancelled.
bool PlayQuarnWinTools::ShootOutPosition() {
    ToolBracket bracket(host);
    bracket.SetDisplayFlags(kNoCommands);
    host.CloseAllEngines();
    bracket.EnterMode(kShootOutMode);
    host.RunTool(Tool::ShootOut);
    return true;
}

bool PlayQuarnWinTools::RunMonteCarlo() {
    ToolBracket bracket(host);
    bracket.SetDisplayFlags(kMonteCarloFlags);
    host.CloseAllEngines();
    // The book leaves the pane before the mode is entered and its return is recorded at once, so
    // on exit the mode is left first and the book comes back after that. If the run has returned
    // the book itself, this undo finds nothing to do.
    host.HoldBook();
    bracket.OnExit([this] { host.ReturnBook(); });
    bracket.EnterMode(kMonteCarloMode);
    host.RunTool(Tool::MonteCarlo);
    return true;
}

bool PlayQuarnWinTools::SearchMate() {
    ToolBracket bracket(host);
    // Begun first, so that a refusal leaves the window untouched and the operation is the last
    // thing to be ended.
    if (!bracket.BeginLongOperation(kMsgMateSearch))
        return false;
    bracket.SetDisplayFlags(kNoCommands);
    host.StopInfiniteAnalysis();
    host.CloseAllEngines();
    // The switch is saved after StopInfiniteAnalysis, so the restore brings back the state which
    // that call left.
    host.SaveEngineState();
    bracket.OnExit([this] { host.RestoreEngineState(); });
    // The mate search enters and leaves the analysis mode itself.
    host.RunTool(Tool::MateSearch);
    return true;
}

bool PlayQuarnWinTools::RunTestSuite() {
    // Nothing is started here for a missing engine; the suite runs on an engine that is already
    // loaded.
    if (!host.HasLoadedMainEngine())
        return false;
    ToolBracket bracket(host);
    host.CloseAllEngines();
    bracket.SetDisplayFlags(kNoCommands);
    bracket.SuspendForAutomaticPlay();
    host.RunTool(Tool::TestSuite);
    return true;
}

// False means no kernel, a refused long operation, or a user's game that could not be started. A
// user who declines to leave the present game, or a controller that throws, still gives true.
bool PlayQuarnWinTools::RunMatch(PlayQuarnMatchController::Run run) {
    using Run = PlayQuarnMatchController::Run;
    // The games are played by the match's own engines: the window's main engine, which the
    // window loads only when it needs it, takes no part.
    if (!host.HasProductKernel())
        return false;
    bool usersGameNext = false;
    {
        // The inner block ends the bracket before NextHumanGame is called. That method begins an
        // operation of its own and sets other display flags, which the bracket's undos would
        // otherwise overwrite or end.
        ToolBracket bracket(host);
        if (!bracket.BeginLongOperation(run == Run::NewMatch ? kMsgEngineMatch : kMsgMatch))
            return false;
        bracket.SetDisplayFlags(run == Run::NextGame ? kNextEngineGameFlags : kMatchFlags);
        bracket.SetAutomaticPlay();
        if (host.ConfirmLeaveGame()) {
            host.CloseAllEngines();
            bracket.SuspendForAutomaticPlay();
            // A failing controller ends its run; the window comes back as after a match.
            try {
                std::unique_ptr<PlayQuarnMatchController> controller = host.CreateMatchController();
                const int answer = controller ? controller->RunMatch(run) : 0;
                const bool tournament = run == Run::NewTournament || run == Run::OpenTournament;
                // Only a tournament can hand over to the user's game. Its controller is then kept
                // beyond this block; in the other cases it is destroyed here, before the window is
                // put back.
                if (tournament && answer == PlayQuarnMatchController::kUsersGameNext) {
                    tournamentController = std::move(controller);
                    usersGameNext = true;
                }
            } catch (...) {
                usersGameNext = false;
            }
        }
    }
    return usersGameNext ? NextHumanGame() : true;
}

bool PlayQuarnWinTools::RunEngineTournament(bool newTournament) {
    return RunMatch(newTournament ? PlayQuarnMatchController::Run::NewTournament
                                  : PlayQuarnMatchController::Run::OpenTournament);
}

// The operation begun here stays open after the return and is closed by EndRatedGame, through
// SeriousGameEnded, the user's stop or a failed start.
bool PlayQuarnWinTools::NextHumanGame() {
    if (!host.BeginSeriousGameOperation())
        return false;
    try {
        // A controller kept by RunMatch is used again, as it already knows the tournament; called
        // on its own, the method creates a new one.
        if (!tournamentController)
            tournamentController = host.CreateMatchController();
        // Nothing but the operation has been begun at this point, so it is ended directly.
        if (!tournamentController) {
            host.EndLongOperation();
            return false;
        }
        SetSeriousModeCommands(true);
        host.StartSeriousGame(0);
        // The game's end stores its result with the tournament's games and leaves the serious
        // mode; the user's stop of the operation ends it at once (the session is cancelled by
        // then), the game left unplayed in the tournament.
        host.StartTournamentSession(*this, [this] { EndRatedGame(true); });
        if (!tournamentController->StartUsersGame())
            EndRatedGame(true);
    } catch (...) {
        // The serious game ends as it began: commands, layout, long operation.
        EndRatedGame(true);
        return false;
    }
    return true;
}

// The result has to be stored first, because EndRatedGame cancels nothing but does drop the
// controller that stores it.
void PlayQuarnWinTools::SeriousGameEnded() {
    if (tournamentController && host.IsSessionRunning())
        tournamentController->StoreUsersGameResult();
    EndRatedGame(false);
}

void PlayQuarnWinTools::SetSeriousModeCommands(bool on) {
    host.SetDisplayFlags(on ? kSeriousFlags : kAllCommands);
    seriousMode = on;
}

// With force false and no session running, just the controller goes: flags, layout and operation
// may belong to something else by then.
void PlayQuarnWinTools::EndRatedGame(bool force) {
    if (force || host.IsSessionRunning()) {
        // A game ended by force counts nothing.
        if (force && host.IsSessionRunning())
            host.CancelSession();
        // The start can fail before the serious mode is set; no layout has been saved then, so
        // there is none to restore. The flag must be read before the next call clears it.
        if (seriousMode)
            host.FinishSeriousGame();
        SetSeriousModeCommands(false);
        host.EndLongOperation();
    }
    tournamentController.reset();
}

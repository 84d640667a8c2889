/*
 * Connects the engine, analysis and book commands to the game window, its command target or its
 * kernel. The IsEnabled methods first make sure that object exists, then ask the general
 * GameCommand check, and last the condition of the single command. Several Execute methods test
 * their condition again, so running them without asking IsEnabled first does nothing when it
 * fails. What Execute returns varies: some pass on the result of the action, others return true
 * once the object was found, and a few return true in every case.
 */
#include "app/gamewindow/commands/enginecommands.h"

#include "app/core/texts/messagecatalog.h"
#include "app/engines/enginewrapper.h"
#include "app/game/kernel/minigamekernel.h"

namespace GameDocument {

namespace {

// The catalog text of a description, ": " and the engine's name.
SString EngineDescription(std::int32_t text, const SString& engine) {
    // For the engine "Stockfish" the result is the catalog text followed by ": Stockfish".
    return GetMessageText(text) + SString(": ") + engine;
}

} // namespace

bool AddKibitzerCmd::IsEnabled() const {
    GameWin* window = GetGameWin();
    return window && GameCommand::IsEnabled() && window->CanAddEnginePane();
}

// Asks again whether a pane may open, because this can be called without IsEnabled. The result is
// that of adding the engine.
bool AddKibitzerCmd::Execute() {
    GameWin* window = GetGameWin();
    return window && window->CanAddEnginePane() && window->AddKibitzer();
}

bool CloseKibitzerCmd::IsEnabled() const {
    GameWin* window = GetGameWin();
    return window && GameCommand::IsEnabled() && window->HasEnginePanes();
}

// Returns true whenever there is a window; whether a pane was open to close is tested only by
// IsEnabled.
bool CloseKibitzerCmd::Execute() {
    GameWin* window = GetGameWin();
    if (!window)
        return false;
    window->CloseMainEnginePane();
    return true;
}

bool CloseAllKibitzersCmd::IsEnabled() const {
    GameWin* window = GetGameWin();
    return window && GameCommand::IsEnabled() && window->HasEnginePanes();
}

bool CloseAllKibitzersCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->CloseEnginePanes();
    return true;
}

bool ToggleDefaultKibitzerCmd::IsEnabled() const {
    GameWin* window = GetGameWin();
    return window && GameCommand::IsEnabled() && window->EnginePanesAllowed();
}

// The presence of a main engine decides the direction. Without one the default engine's pane is
// added and that result returned; with one the pane is closed and the answer is true.
bool ToggleDefaultKibitzerCmd::Execute() {
    GameWin* window = GetGameWin();
    if (!window || !window->EnginePanesAllowed())
        return false;
    if (!window->HasMainEngine())
        return window->AddDefaultEnginePane();
    window->CloseDefaultEnginePane();
    return true;
}

// Names one engine, and the first that applies wins: the opponent's engine, the first engine if it
// is a play engine, the main engine, and last the default engine as one to add. The order matters,
// since a window can satisfy several of these at once.
SString ToggleDefaultKibitzerCmd::GetDescription() const {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return GetText();
    // An opponent engine that the target already has gets the plain engine text; one it does not
    // have yet is offered as an engine to add.
    if (const SString opponent = target->GetOpponentEngineName(); opponent.Len() != 0)
        return EngineDescription(target->HasEngineNamed(opponent) ? kEngineText : kAddEngineText,
                                 opponent);
    // A missing engine becomes an empty name, which fails the length test below and lets the
    // search go on to the main engine.
    const ChessEngine64::EngineWrapper* engine = GetGameWin()->GetFirstEngine();
    if (const SString first = engine ? engine->GetDisplayName() : SString();
        first.Len() != 0 && target->IsPlayEngine())
        return EngineDescription(
            target->IsFirstEngineThinking() ? kPlayEngineThinkingText : kPlayEngineText, first);
    if (const SString main = target->GetMainEngineName(); main.Len() != 0)
        return EngineDescription(kEngineText, main);
    return EngineDescription(kAddEngineText, target->GetDefaultEngineName());
}

// The window can have its own key for this command, so the key from the declaration is used only
// when no target exists.
ShortcutKey ToggleDefaultKibitzerCmd::GetShortcut() const {
    GameCommandTarget* target = GetTarget();
    return target ? target->GetKibitzerShortcut() : GameCommand::GetShortcut();
}

bool IncreaseNLinesCmd::Execute() {
    GameWin* window = GetGameWin();
    if (window && window->HasMainEngine())
        window->ChangeMainEngineLines(1);
    return true;
}

// The change is relative, one line fewer per call, and no lower limit is tested here. Without a
// main engine nothing happens, yet the answer is still true.
bool DecreaseNLinesCmd::Execute() {
    GameWin* window = GetGameWin();
    if (window && window->HasMainEngine())
        window->ChangeMainEngineLines(-1);
    return true;
}

// With no target or no main engine this skips the call and still returns true, so the result does
// not tell whether options were edited.
bool EditSearchOptionsCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (target && GetGameWin()->HasMainEngine())
        target->EditMainEngineSearchOptions();
    return true;
}

bool AnalysisToClipboardCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (target && GetGameWin()->HasMainEngine())
        target->CopyMainEngineAnalysis();
    return true;
}

bool LockEngineCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->ToggleMainEngineLock();
}

bool GotoLockCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->GoToLockedPosition();
}

bool NextBestCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->SearchNextBest();
}

bool SearchBetterCommand::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanSearchBetterMove();
}

// One method serves both derived commands: SearchBetter0Cmd sets withMargin_ to false and
// SearchBetter1Cmd to true.
bool SearchBetterCommand::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->SearchBetterMove(withMargin_);
}

bool ABAnalysisCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanStartABAnalysis();
}

bool ABAnalysisCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->StartABAnalysis();
}

// Asks the kernel instead of the window or the target, so it is the presence of a kernel that
// matters here.
bool AnalyseThreatCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && GameCommand::IsEnabled() && kernel->CanToggleMainEngineOutput();
}

bool AnalyseThreatCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    // The kernel may refuse the toggle; nothing changes then, but the command still returns true
    // because a kernel was found.
    if (kernel->CanToggleMainEngineOutput())
        kernel->ToggleMainEngineOutput();
    return true;
}

// Shared by the two paste commands. Their Execute methods do not test for a best move again, so
// this is the only place in these commands where that condition is checked.
bool EngineBestMoveCommand::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->MainEngineHasBestMove();
}

// True means that the target was asked to insert the line, not that a line was inserted.
bool PasteEngineVariationsCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->InsertEngineLine();
    return true;
}

bool PasteEngineMoveCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->PlayEngineMove();
    return true;
}

bool CopyLineToBookCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanEditBookTree();
}

// The book must be editable at the moment of the call, so the condition of IsEnabled is repeated
// before the line is added.
bool CopyLineToBookCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->CanEditBookTree() && target->AddLineToBook();
}

bool BookMarkCommand::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->IsBookTreeInTabs();
}

// Toggles the mark, so a second call on the same move takes the opposite direction. The book tab
// is tested again here, and false also covers a hidden tab.
bool MakeTournamentMoveCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->IsBookTreeInTabs() && target->ToggleTournamentMove();
}

bool MakeNoTournamentMoveCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->IsBookTreeInTabs() && target->ToggleNoTournamentMove();
}

bool AnnotateGameCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanAnnotateGame();
}

bool AnnotateGameCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->AnnotateGame();
}

bool BlunderCheckGameCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanBlunderCheck();
}

bool BlunderCheckGameCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->BlunderCheck();
}

bool CompareEnginesCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanCompareEngines();
}

bool CompareEnginesCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->CompareEngines();
}

// Uses the same condition as AnnotateGameCmd, so a change to CanAnnotateGame affects both
// commands.
bool CorrespondenceAnalysisCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanAnnotateGame();
}

bool CorrespondenceAnalysisCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->AnalyseCorrespondence();
}

bool ShootoutPositionCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanShootOut();
}

// Does not repeat CanShootOut; a call that bypasses IsEnabled relies on the target's ShootOut for
// the outcome.
bool ShootoutPositionCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->ShootOut();
}

} // namespace GameDocument

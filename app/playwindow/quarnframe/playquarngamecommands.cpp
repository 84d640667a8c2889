/*
 * Turns play commands into calls on the PlayQuarnCommandTarget that the bound frame supplies.
 * Enabling runs through ExtraCondition, which finds the target and passes it to the command's
 * Allows. Execute looks the target up again and returns that call's result, or false when there is
 * no target, while IsChecked reads the mark from the target in the same way. The commands keep no
 * game state, so what they report follows the target at the moment of the call. Analyses and the
 * database replay derive from other frames' commands and reach the target through ProductTargetOf.
 * The registry's constructor runs last in this chain, adding new commands and putting those
 * derived forms in place of their originals.
 */
#include "app/playwindow/quarnframe/playquarngamecommands.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/window/playgamewin.h"
#include "framework/base/direntry.h"

#include <memory>

namespace {

// Messages shown when a training ends, by its kind.
constexpr std::int32_t kThemeTrainingEndedMessage = 50247;
// The message numbers do not run in the order in which the switch below lists the kinds, so they
// cannot be computed from the kind by an offset.
constexpr std::int32_t kOpeningTrainingEndedMessage = 50245;
constexpr std::int32_t kEndgameTrainingEndedMessage = 50246;

// Maps a kind to its message by name. The switch has no default label, which lets a compiler warn
// when a new Training enumerator is left without a case.
std::int32_t TrainingEndedMessage(PlayQuarnCommandTarget::Training kind) {
    switch (kind) {
    case PlayQuarnCommandTarget::Training::Theme:
        return kThemeTrainingEndedMessage;
    case PlayQuarnCommandTarget::Training::Opening:
        return kOpeningTrainingEndedMessage;
    case PlayQuarnCommandTarget::Training::Endgame:
        return kEndgameTrainingEndedMessage;
    }
    // Reached just for a value that matches no case. The function then still returns a valid
    // number, the theme message.
    return kThemeTrainingEndedMessage;
}

// Without a feedback manager the message is dropped silently, so callers must not rely on the user
// having seen it.
void ShowInformation(std::int32_t message) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(message);
}

} // namespace

// ---- PlayQuarnGameCommand ----

bool PlayQuarnGameCommand::Bind() {
    // The base bind comes first, and the cast reads frame only once that has succeeded. A
    // dynamic_cast of a null frame gives null, so a missing frame and a frame of another kind both
    // make the bind fail. The call names Command::Bind directly, so a Bind override placed in
    // PlayGameCommand would be bypassed.
    return Command::Bind() && dynamic_cast<PlayQuarnFrameWnd*>(frame) != nullptr;
}

// Casts and asks the frame anew on each call instead of keeping the pointer. The result can be
// null even for a product frame, if the frame returns no target, so callers test it before use.
PlayQuarnCommandTarget* PlayQuarnGameCommand::GetTarget() const {
    auto* quarnFrame = dynamic_cast<PlayQuarnFrameWnd*>(frame);
    return quarnFrame ? quarnFrame->GetCommandTarget() : nullptr;
}

// Does the null test once for all derived commands, which is why Allows takes a reference and its
// overrides need no check. As this method is final, a command adds its own condition in Allows and
// cannot skip the test for a target.
bool PlayQuarnGameCommand::ExtraCondition(PlayGameWin& window) const {
    PlayQuarnCommandTarget* target = GetTarget();
    return target && Allows(*target, window);
}

// The default for commands that depend on nothing beyond their flag mask and an existing target.
bool PlayQuarnGameCommand::Allows(PlayQuarnCommandTarget&, PlayGameWin&) const {
    return true;
}

// With no feedback manager the answer is false, so commands that test !OperationRuns() stay
// allowed in that case.
bool PlayQuarnGameCommand::OperationRuns() {
    const FeedBackManager* feedback = GetFeedBackManager();
    return feedback && feedback->IsOperationRunning();
}

// Tests one bit of the flag word and ignores the rest: 0x4008 & 0x4000 gives 0x4000 and allows the
// change, 0x0008 gives 0 and does not. No window counts as not allowed.
bool PlayQuarnGameCommand::EngineChangeAllowed() const {
    const PlayGameWin* window = GetPlayGameWin();
    return window && (window->GetDisplayFlags() & kEngineChangeFlag) != 0;
}

// False has two meanings here: the game could not be cancelled, in which case message 767 is
// shown, or CancelSeriousGame itself returned false, in which case nothing is shown from here.
bool PlayQuarnGameCommand::CancelOrRefuse(PlayQuarnCommandTarget& target) {
    if (target.CanCancelSeriousGame())
        return target.CancelSeriousGame();
    ShowInformation(kCannotCancelMessage);
    return false;
}

// Compares the state before and after the toggle instead of trusting the return value. Off to on
// shows nothing, on and still on after a refused toggle shows nothing, and on to off shows the
// kind's message, 50245 for Opening. The result of ToggleTraining is passed on whether or not a
// message appeared.
bool PlayQuarnGameCommand::ToggleTrainingOf(PlayQuarnCommandTarget& target, Training kind) {
    // Must be read before the toggle, as afterwards the earlier state can no longer be told.
    const bool wasOn = target.IsTrainingOn(kind);
    const bool toggled = target.ToggleTraining(kind);
    if (wasOn && !target.IsTrainingOn(kind))
        ShowInformation(TrainingEndedMessage(kind));
    return toggled;
}

// An empty path means that no default database is set. It is ruled out by length first, so
// DirEntry is built just from a path with text in it.
bool PlayQuarnGameCommand::DefaultDatabaseExists(const PlayQuarnCommandTarget& target) {
    const SString path = target.GetDefaultDatabasePath();
    return path.Len() > 0 && DirEntry(path).Exists();
}

// ---- The commands ----

namespace ProductPlay {

// The same lookup as PlayQuarnGameCommand::GetTarget, as a free function for the commands that do
// not derive from that class. A null frame gives null, so it may be called before binding.
PlayQuarnCommandTarget* ProductTargetOf(RZFrameWnd* frame) {
    auto* quarnFrame = dynamic_cast<PlayQuarnFrameWnd*>(frame);
    return quarnFrame ? quarnFrame->GetCommandTarget() : nullptr;
}

// The shape shared by the simple commands below: the && guards the call against a null target, and
// the target's own result becomes the command's result.
bool ToggleEnginePaneCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->ToggleEnginePane();
}

// Without a target the item is shown unchecked. The mark is read from the target, so it stays
// right when the pane is switched by other means than this command.
bool ToggleEnginePaneCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsEnginePaneVisible();
}

// Tests the engine-change bit itself before acting, so a call that arrives without the enabled
// check, or after the flags have changed, is still refused.
bool ChangeMainEngineCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && EngineChangeAllowed() && t->ChangeMainEngine();
}

// The command's mask is 0x8 and does not contain the 0x4000 bit, so that bit is tested here. Flags
// 0x4008 satisfy both tests, while 0x0008 satisfies the mask alone. Keep this in step with
// EngineChangeAllowed, which Execute uses.
bool ChangeMainEngineCmd::Allows(PlayQuarnCommandTarget& /*target*/, PlayGameWin& window) const {
    return (window.GetDisplayFlags() & kEngineChangeFlag) != 0;
}

// Passes false where NewGameFriendCmd passes true to the same target method. The sparring and
// handicap pairs are split in the same way, so a change to one of these target methods affects two
// commands.
bool SetLevelFriendCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SetLevelFriend(false);
}

bool SetLevelFriendCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsFriendMode();
}

bool SetLevelSparringCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SetLevelSparring(false);
}

bool SetLevelSparringCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsSparring();
}

bool SetLevelHandicapCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SetLevelHandicap(false);
}

bool SetLevelHandicapCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsHandicap();
}

// Does not ask CanSetLevelOptimal again. That condition is applied in Allows alone, and a direct
// call relies on the target's own result.
bool SetLevelOptimalCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SetLevelOptimal();
}

bool SetLevelOptimalCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.CanSetLevelOptimal();
}

bool SetLevelFixedDepthCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SetLevelFixedDepth();
}

bool SetLevelFixedDepthCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsFixedDepth();
}

// Unlike the friend, sparring and handicap levels, fixed depth and fixed time take no argument and
// have no new-game counterpart among these commands.
bool SetLevelFixedTimeCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SetLevelFixedTime();
}

bool SetLevelFixedTimeCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsFixedTimeRunning();
}

// A toggle: the same command starts and ends the analysis, and IsChecked tells which of the two
// the next call will do.
bool SetInfiniteAnalysisCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->ToggleInfiniteAnalysis();
}

bool SetInfiniteAnalysisCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsInfiniteAnalysis();
}

bool TestsuiteCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->RunTestSuite();
}

// A main engine must be loaded. This comes on top of the kEveryState mask, which asks for all 32
// bits of the state word.
bool TestsuiteCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.HasLoadedMainEngine();
}

// Overrides the hook of ProductAnalysisCmd, not that of PlayQuarnGameCommand, hence the const
// target and no window. The template calls it from IsEnabled after the game command's flag test
// and its own null check.
bool AnnotateGameCmd::Allows(const PlayQuarnCommandTarget& target) const {
    return target.CanAnnotateGame();
}

// Called from the template's Execute, which has bound the command and checked the target but has
// not called Allows. The target must therefore cope with a state in which the analysis is not
// possible.
bool AnnotateGameCmd::RunOn(PlayQuarnCommandTarget& target) {
    return target.AnnotateGame();
}

bool BlunderCheckGameCmd::Allows(const PlayQuarnCommandTarget& target) const {
    return target.CanBlunderCheckGame();
}

bool BlunderCheckGameCmd::RunOn(PlayQuarnCommandTarget& target) {
    return target.BlunderCheckGame();
}

// Asks just for a loaded main engine, as the shootout below does, where annotation, blunder check
// and engine comparison each have a dedicated condition in the target.
bool CorrespondenceAnalysisCmd::Allows(const PlayQuarnCommandTarget& target) const {
    return target.HasLoadedMainEngine();
}

bool CorrespondenceAnalysisCmd::RunOn(PlayQuarnCommandTarget& target) {
    return target.AnalyseCorrespondenceGame();
}

bool ShootoutPositionCmd::Allows(const PlayQuarnCommandTarget& target) const {
    return target.HasLoadedMainEngine();
}

bool ShootoutPositionCmd::RunOn(PlayQuarnCommandTarget& target) {
    return target.ShootOutPosition();
}

// Leaves the decision to the target, so a change to what a comparison needs belongs in
// CanCompareEngines.
bool CompareEnginesCmd::Allows(const PlayQuarnCommandTarget& target) const {
    return target.CanCompareEngines();
}

bool CompareEnginesCmd::RunOn(PlayQuarnCommandTarget& target) {
    return target.CompareEngines();
}

bool MonteCarloCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->RunMonteCarlo();
}

// The target alone decides here. A running operation is not tested in this command, unlike in the
// mate search.
bool MonteCarloCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.CanRunMonteCarlo();
}

bool MateSearchCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SearchMate();
}

// Ignores both arguments and depends on the application-wide operation state. A missing target
// still disables the command, since ExtraCondition tests for it before calling this.
bool MateSearchCmd::Allows(PlayQuarnCommandTarget& /*target*/, PlayGameWin& /*window*/) const {
    return !OperationRuns();
}

bool QuarnMarkCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->StartBenchmark();
}

bool QuarnMarkCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.CanStartBenchmark();
}

// Rated games have a target method of their own, not a level setter called with true as the three
// new-game commands that follow.
bool NewGameRatedCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->NewRatedGame();
}

// The true makes this the new-game form of SetLevelFriendCmd. Its mask is stricter too: 0x440
// against 0x400. With state 0x400 the level command's test passes, but 0x400 & 0x440 gives 0x400,
// not 0x440, so this one fails.
bool NewGameFriendCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SetLevelFriend(true);
}

bool NewGameSparringCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SetLevelSparring(true);
}

bool NewGameHandicapCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SetLevelHandicap(true);
}

// Goes to SetPositionHandicap and not to SetLevelHandicap, though it shares the 0x440 mask with
// the new-game commands.
bool NewPositionHandicapCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SetPositionHandicap();
}

// True here and false in OpenEngineTournamentCmd select between a new and an existing tournament
// in the one target method. Both commands are held back while an operation runs.
bool NewEngineTournamentCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->RunEngineTournament(true);
}

bool NewEngineTournamentCmd::Allows(PlayQuarnCommandTarget& /*target*/,
                                    PlayGameWin& /*window*/) const {
    return !OperationRuns();
}

bool NewEngineMatchCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->NewEngineMatch();
}

bool NewEngineMatchCmd::Allows(PlayQuarnCommandTarget& /*target*/, PlayGameWin& /*window*/) const {
    return !OperationRuns();
}

bool NewAuto232MatchCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->NewAuto232Match();
}

bool NewAuto232MatchCmd::Allows(PlayQuarnCommandTarget& /*target*/, PlayGameWin& /*window*/) const {
    return !OperationRuns();
}

// Shares RunEngineTournament with NewEngineTournamentCmd. The argument is the sole difference
// between the two calls, so swapping it would exchange the commands.
bool OpenEngineTournamentCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->RunEngineTournament(false);
}

bool OpenEngineTournamentCmd::Allows(PlayQuarnCommandTarget& /*target*/,
                                     PlayGameWin& /*window*/) const {
    return !OperationRuns();
}

bool ToggleEvProfileCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->ToggleEvaluationProfile();
}

bool ToggleEvProfileCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsEvaluationProfileShown();
}

// Has no Allows of its own, so its limit is the mask 0x8900, which is the bits 0x8000, 0x800 and
// 0x100 together. A state of 0x8800 fails because 0x100 is missing.
bool PrintProfileCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->PrintProfile();
}

bool BookSettingsCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->EditBookSettings();
}

// The settings have their own condition in the target, while the four book commands that follow
// depend on the book pane being shown.
bool BookSettingsCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.CanEditBookSettings();
}

bool BookResetLearnCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->ResetBookLearning();
}

// The pane must be shown in addition to the mask bit 0x200. Execute does not repeat this test, and
// the same holds for the other three commands tied to the pane.
bool BookResetLearnCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.IsBookPaneShown();
}

bool BookLearnFromGamesCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->BookLearnFromGames();
}

bool BookLearnFromGamesCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.IsBookPaneShown();
}

bool BookAddPriorityAnalysisCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->BookAddPriorityAnalysis();
}

bool BookAddPriorityAnalysisCmd::Allows(PlayQuarnCommandTarget& target,
                                        PlayGameWin& /*window*/) const {
    return target.IsBookPaneShown();
}

bool BookImportOldBookCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->BookImportOldBook();
}

bool BookImportOldBookCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.IsBookPaneShown();
}

bool GotoTarvexCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->GotoTarvex();
}

bool GotoTarvexCmd::Allows(PlayQuarnCommandTarget& /*target*/, PlayGameWin& /*window*/) const {
    return !OperationRuns();
}

bool CoachHintCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->Hint();
}

bool CoachHintCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.CanHint();
}

bool CoachSuggestionCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->Suggestion();
}

bool CoachSuggestionCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.CanSuggest();
}

// Toggles, so Allows governs both directions: while MayEngineMove is false the command is disabled
// for switching off as well as for switching on.
bool CoachWatchingCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->ToggleCoachWatching();
}

bool CoachWatchingCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsCoachWatching();
}

bool CoachWatchingCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.MayEngineMove();
}

bool CoachExplainAllCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->ToggleMoveTutor();
}

bool CoachExplainAllCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsMoveTutorShown();
}

// The same condition as for CoachWatchingCmd. It is separate from IsMoveTutorShown, so the item
// can be checked and disabled at once.
bool CoachExplainAllCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.MayEngineMove();
}

bool ToggleChatterCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->ToggleChatter();
}

bool ToggleChatterCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsChatterShown();
}

bool EngineTextoutCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->ToggleEngineText();
}

bool EngineTextoutCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsEngineTextShown();
}

bool NextEngineGameCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->NextEngineGame();
}

// Tests just for a running operation. Whether there is a next game to play is left to
// NextEngineGame, whose result Execute returns.
bool NextEngineGameCmd::Allows(PlayQuarnCommandTarget& /*target*/, PlayGameWin& /*window*/) const {
    return !OperationRuns();
}

bool NextHumanGameCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->NextHumanGame();
}

bool NextHumanGameCmd::Allows(PlayQuarnCommandTarget& /*target*/, PlayGameWin& /*window*/) const {
    return !OperationRuns();
}

bool DoubleCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->UserDoubles();
}

bool DoubleCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.CanDouble();
}

// Goes through CancelOrRefuse, which tests CanCancelSeriousGame again. Allows uses the same test,
// so the refusal message appears when Execute is called without the enabled check or when the
// state has changed since.
bool CancelSeriousCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && CancelOrRefuse(*t);
}

bool CancelSeriousCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.CanCancelSeriousGame();
}

bool AdjudicateCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->Adjudicate();
}

// Has no test for a running operation, in line with the class's IsAvailableWhileBusy, which
// returns true. Adding one here would work against that.
bool AdjudicateCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.CanAdjudicate();
}

bool CrossTableCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->ShowCrossTable();
}

bool CrossTableCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.CanShowCrossTable();
}

// Asks CanJadoube again just before acting, so a stale enabled state does not lead to the call.
// Allows must keep using the same condition.
bool JadoubeCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->CanJadoube() && t->Jadoube();
}

bool JadoubeCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return target.CanJadoube();
}

bool UserInfoCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->UserInfo();
}

bool LoadDeviceCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->LoadDevice();
}

// Uses ToggleTrainingOf rather than the target's ToggleTraining, since the helper shows the
// message when the training ends. The opening and endgame commands do the same with their own
// kind.
bool ThemeTrainingCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && ToggleTrainingOf(*t, Training::Theme);
}

bool ThemeTrainingCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsTrainingOn(Training::Theme);
}

bool OpeningTrainingCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && ToggleTrainingOf(*t, Training::Opening);
}

bool OpeningTrainingCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsTrainingOn(Training::Opening);
}

bool EndgameTrainingCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && ToggleTrainingOf(*t, Training::Endgame);
}

bool EndgameTrainingCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsTrainingOn(Training::Endgame);
}

bool SwitchOffEngineCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->SwitchOffEngine();
}

// The mark depends on IsEngineOffIdle, not on a record of this command having run, so it can
// change without the command being used.
bool SwitchOffEngineCmd::IsChecked() const {
    const PlayQuarnCommandTarget* t = GetTarget();
    return t && t->IsEngineOffIdle();
}

bool OpenDefaultDBCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->OpenDefaultDatabase();
}

// Looks the file up again at each call, so nothing remembered here can go out of date. Execute
// does not repeat the lookup and leaves a missing file to the target.
bool OpenDefaultDBCmd::Allows(PlayQuarnCommandTarget& target, PlayGameWin& /*window*/) const {
    return DefaultDatabaseExists(target);
}

// Attack, check and defence training are started, not toggled: they have no check mark and show no
// message from here when they end.
bool AttackTrainingCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->StartAttackTraining();
}

bool CheckTrainingCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->StartCheckTraining();
}

bool DefenceTrainingCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->StartDefenceTraining();
}

// The leading :: is needed. Inside this class the plain name ReplayDBCmd means the class itself,
// so without it the method would call itself without end.
bool ReplayDBCmd::Bind() {
    return ::ReplayDBCmd::Bind() && ProductTargetOf(frame) != nullptr;
}

// Applies the product's test for a full flag word and then the play frame's own conditions. It
// repeats the tests for frame and target because this class does not inherit ExtraCondition.
bool ReplayDBCmd::IsEnabled() const {
    auto* quarnFrame = dynamic_cast<PlayQuarnFrameWnd*>(frame);
    const PlayGameWin* window = quarnFrame ? quarnFrame->GetPlayGameWindow() : nullptr;
    // A non-null window proves that quarnFrame is non-null, which makes its use at the end of the
    // expression valid. The flags are compared for equality with 0xFFFFFFFF, so a word with a
    // single bit clear, such as 0xFFFFFBFF, disables the command.
    return window && window->GetDisplayFlags() == PlayQuarnGameCommand::kEveryState &&
           ::ReplayDBCmd::IsEnabled() && quarnFrame->GetCommandTarget() != nullptr;
}

// Does not bind first, unlike ProductAnalysisCmd::Execute. It works with the frame already set,
// and returns false if that is null or of another kind.
bool ReplayDBCmd::Execute() {
    PlayQuarnCommandTarget* t = ProductTargetOf(frame);
    return t && t->ReplayDatabase();
}

bool MediaRecordingCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->MediaRecording();
}

bool OpenManualDocCmd::Execute() {
    PlayQuarnCommandTarget* t = GetTarget();
    return t && t->OpenManual();
}

// Replaces the catalog text as soon as a path is set, without asking whether the file exists. A
// missing file is thus still named in the label while Allows keeps the command disabled. With no
// target or an empty path the base label is used.
SString OpenDefaultDBCmd::GetLabel() const {
    const PlayQuarnCommandTarget* target = GetTarget();
    const SString path = target ? target->GetDefaultDatabasePath() : SString();
    return path.Len() > 0 ? DirEntry(path).GetName() : PlayQuarnGameCommand::GetLabel();
}

} // namespace ProductPlay

// ---- PlayQuarnGameCommandMgr ----

PlayQuarnGameCommandMgr::PlayQuarnGameCommandMgr() {
    // The base class is constructed before this body runs, so the play frame's commands are
    // already there for the ReplaceCommand calls to find.
    AddProductCommands(*this);
}

// Each command is created here and its ownership handed to the registry through the unique_ptr.
// There are 60 calls, 54 that add and 6 that replace, matching kProductCommands and kProductForms;
// adding or removing a line means changing those constants as well.
void PlayQuarnGameCommandMgr::AddProductCommands(CommandManager& commands) {
    commands.AddCommand(std::make_unique<ProductPlay::ToggleEnginePaneCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::ChangeMainEngineCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::SetLevelFriendCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::SetLevelSparringCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::SetLevelHandicapCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::SetLevelOptimalCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::SetLevelFixedDepthCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::SetLevelFixedTimeCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::SetInfiniteAnalysisCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::TestsuiteCmd>());
    // These five inherit their command numbers from the game frame's classes, so they take over
    // existing places. Using AddCommand instead would leave two commands with one number.
    commands.ReplaceCommand(std::make_unique<ProductPlay::AnnotateGameCmd>());
    commands.ReplaceCommand(std::make_unique<ProductPlay::BlunderCheckGameCmd>());
    commands.ReplaceCommand(std::make_unique<ProductPlay::CorrespondenceAnalysisCmd>());
    commands.ReplaceCommand(std::make_unique<ProductPlay::ShootoutPositionCmd>());
    commands.ReplaceCommand(std::make_unique<ProductPlay::CompareEnginesCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::MonteCarloCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::MateSearchCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::QuarnMarkCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::NewGameRatedCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::NewGameFriendCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::NewGameSparringCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::NewGameHandicapCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::NewPositionHandicapCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::NewEngineTournamentCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::NewEngineMatchCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::NewAuto232MatchCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::OpenEngineTournamentCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::ToggleEvProfileCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::PrintProfileCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::BookSettingsCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::BookResetLearnCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::BookLearnFromGamesCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::BookAddPriorityAnalysisCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::BookImportOldBookCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::GotoTarvexCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::CoachHintCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::CoachSuggestionCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::CoachWatchingCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::CoachExplainAllCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::ToggleChatterCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::EngineTextoutCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::NextEngineGameCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::NextHumanGameCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::DoubleCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::CancelSeriousCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::AdjudicateCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::CrossTableCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::JadoubeCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::UserInfoCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::LoadDeviceCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::ThemeTrainingCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::OpeningTrainingCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::EndgameTrainingCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::SwitchOffEngineCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::OpenDefaultDBCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::AttackTrainingCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::CheckTrainingCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::DefenceTrainingCmd>());
    // Replaced for the same reason as the analyses: the constructor changes just the key, to 423,
    // and keeps the play frame's command number.
    commands.ReplaceCommand(std::make_unique<ProductPlay::ReplayDBCmd>());
    commands.AddCommand(std::make_unique<ProductPlay::MediaRecordingCmd>());
}

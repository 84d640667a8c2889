/*
 * Connects the play window's commands to the window they act on. A command binds to a play frame,
 * and its handlers look up that frame's window afresh on each call, so a missing window shows as
 * disabled, unchecked or not executed. PlayGameCommand holds the shared enable test, which
 * subclasses narrow through ExtraCondition; the calculation commands replace it with a test of the
 * running training. The game logic stays in PlayGameWin, and AddPlayCommands puts the commands
 * into a registry.
 */
#include "app/playwindow/window/playgamecommands.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/playwindow/publishingdialogs/htmloptions.h"
#include "app/playwindow/window/playgameframewnd.h"
#include "app/playwindow/window/playgamewin.h"
#include "app/settings/settingssets.h"
#include "app/shell/commands/notbuilt.h"

namespace {

// Without a feedback manager no operation counts as running, which leaves the calculation commands
// disabled.
bool OperationRuns() {
    const FeedBackManager* feedback = GetFeedBackManager();
    return feedback && feedback->IsOperationRunning();
}

} // namespace

// ---- PlayGameCommand ----

bool PlayGameCommand::Bind() {
    // The base binding comes first, and the cast then looks at the frame it left; a frame of
    // another kind makes the binding fail.
    return Command::Bind() && dynamic_cast<PlayGameFrameWnd*>(frame) != nullptr;
}

// Sets the frame directly, without the base binding. A null target unbinds the command and returns
// false.
bool PlayGameCommand::BindTo(PlayGameFrameWnd* target) {
    frame = target;
    return frame != nullptr;
}

PlayGameWin* PlayGameCommand::GetPlayGameWin() const {
    // The cast gives null both for an unbound command and for a frame that is no play frame, so
    // callers need only the one window check.
    auto* playFrame = dynamic_cast<PlayGameFrameWnd*>(frame);
    return playFrame ? playFrame->GetPlayGameWindow() : nullptr;
}

// Tests from the general to the particular: window, base condition, display flags, then
// ExtraCondition, which can take the window by reference because it is known to exist by then.
bool PlayGameCommand::IsEnabled() const {
    PlayGameWin* window = GetPlayGameWin();
    if (!window || !Command::IsEnabled())
        return false;
    const std::uint32_t mask = GetRequiredDisplayFlags();
    // Every bit of the mask must be set: flags 0x21 satisfy mask 0x20 but not 0x30, and a mask of
    // 0 passes with whatever flags the window has.
    return (window->GetDisplayFlags() & mask) == mask && ExtraCondition(*window);
}

// ---- Panes ----

bool ToggleClockPaneCmd::IsChecked() const {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->IsPaneVisible(PlayGameWin::kClockSlot);
}

bool ToggleClockPaneCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->ToggleClockPane();
}

bool ToggleAnalysisBoardPaneCmd::IsChecked() const {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->IsPaneVisible(PlayGameWin::kAnalysisBoardSlot);
}

bool ToggleAnalysisBoardPaneCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->ToggleAnalysisBoardPane();
}

// Only showing the pane is subject to this permission test through IsEnabled; the check mark below
// depends on visibility alone.
bool ToggleOpponentPaneCmd::ExtraCondition(PlayGameWin& window) const {
    return window.OpponentPaneAllowed();
}

bool ToggleOpponentPaneCmd::IsChecked() const {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->IsPaneVisible(PlayGameWin::kOpponentSlot);
}

bool ToggleOpponentPaneCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->ToggleOpponentPane();
}

bool TogglePublishXMLCmd::IsChecked() const {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->IsPaneVisible(PlayGameWin::kXmlPublishingSlot);
}

bool TogglePublishXMLCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    if (window)
        window->ToggleXmlPublishingPane();
    // The toggle's outcome is not reported here, so true means only that there was a window to
    // ask.
    return window != nullptr;
}

// ---- Levels and the clock ----

bool SetLevelBlitzCmd::IsChecked() const {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->IsBlitzLevel();
}

bool SetLevelBlitzCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    // The window's own answer is passed on, so false can mean either no window or a level that was
    // not set.
    return window && window->AskBlitzLevel();
}

bool SetLevelTournamentCmd::IsChecked() const {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->IsTournamentLevel();
}

bool SetLevelTournamentCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->AskTournamentLevel();
}

bool NewGameBlitzCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->NewGameWithBlitzLevel();
}

bool NewGameTournamentCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->NewGameWithTournamentLevel();
}

// The one source for the label, the tool tip and the check mark, so that the three agree. Without
// a window the clock counts as not paused and the ordinary texts appear.
bool PauseClockCmd::IsStopped() const {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->IsClockPaused();
}

SString PauseClockCmd::GetLabel() const {
    return GetMessageText(IsStopped() ? kStoppedText : textId);
}

SString PauseClockCmd::GetToolTip() const {
    return GetMessageText(IsStopped() ? kStoppedToolTip : toolTipId);
}

bool PauseClockCmd::IsChecked() const {
    return IsStopped();
}

bool PauseClockCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    if (window)
        window->ToggleClockPause();
    // As with the XML pane, true says that a window was found, not which state the clock is in
    // now.
    return window != nullptr;
}

// ---- Variant starts ----

bool Chess960Cmd::ExtraCondition(PlayGameWin& window) const {
    return window.CanStartChess960Game();
}

bool Chess960Cmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->StartChess960Game();
}

bool GiveawayChessCmd::ExtraCondition(PlayGameWin& window) const {
    return window.CanStartGiveawayGame();
}

bool GiveawayChessCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->StartGiveawayGame();
}

// ---- Resignation and draws ----

bool ResignCmd::ExtraCondition(PlayGameWin& window) const {
    return window.CanResignOrOfferDraw();
}

bool ResignCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->Resign();
}

SString OfferDrawCmd::GetToolTip() const {
    PlayGameWin* window = GetPlayGameWin();
    // The pending text needs both a window and an open offer; in the other cases the command's
    // ordinary tool tip is used.
    return GetMessageText(window && window->HasPendingDrawOffer() ? kPendingToolTip : toolTipId);
}

bool OfferDrawCmd::ExtraCondition(PlayGameWin& window) const {
    // The same window test as for resigning, so the two commands' extra conditions cannot differ.
    return window.CanResignOrOfferDraw();
}

bool OfferDrawCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->OfferDraw();
}

// ---- Coach ----

bool CoachThreatCmd::ExtraCondition(PlayGameWin& window) const {
    return window.CanShowThreat();
}

bool CoachThreatCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->ShowThreat();
}

bool CoachSettingCmd::IsChecked() const {
    // The check mark comes from the chess settings, not from the window, so it can be set even
    // when no window is bound. Without settings it is off.
    const ChessParams* settings = GetChessSettings();
    return settings && settings->*flag;
}

bool CoachSettingCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    // Calls the member function given to the constructor. The flag and the toggle passed there
    // must belong to the same setting, or the check mark would show something other than what the
    // command switches.
    return window && (window->*toggle)();
}

// The base class holds the behaviour; the constructors of the coach and hint commands supply just
// the declaration, the settings flag read by IsChecked and the window function called by Execute.
CoachColorsCmd::CoachColorsCmd()
    : CoachSettingCmd("CoachColors", 32846, 1834, 1835, 152, &ChessParams::ThreatenedSqs,
                      &PlayGameWin::ToggleThreatenedSquares) {}

bool CoachColorsCmd::ExtraCondition(PlayGameWin& window) const {
    return window.CoachAllowed();
}

CoachSpyCmd::CoachSpyCmd()
    : CoachSettingCmd("CoachSpy", 32847, 1836, 1837, 153, &ChessParams::Spy,
                      &PlayGameWin::ToggleSpy) {}

// Shares its permission with CoachColorsCmd, so the window allows or bars both coach displays
// together.
bool CoachSpyCmd::ExtraCondition(PlayGameWin& window) const {
    return window.CoachAllowed();
}

DynamicHintsCmd::DynamicHintsCmd()
    : CoachSettingCmd("DynamicHints", 40501, 3342, 3343, 163, &ChessParams::DynHints,
                      &PlayGameWin::ToggleDynamicHints) {}

OpeningHintsCmd::OpeningHintsCmd()
    : CoachSettingCmd("OpeningHints", 40505, 3368, 3369, 164, &ChessParams::BookHints,
                      &PlayGameWin::ToggleOpeningHints) {}

// ---- Publishing, manual clock, PGN sources ----

bool PublishGameCmd::Execute() {
    // Starting asks for the publishing options with the options sheet.
    InstallHtmlPublishingDialogs();
    // The dialogs are installed before this lookup because the toggle may need them at once.
    PlayGameWin* window = GetPlayGameWin();
    return window && window->TogglePublishing();
}

bool ShowManualClockCmd::ExtraCondition(PlayGameWin& window) const {
    return window.CanShowManualClock();
}

bool ShowManualClockCmd::IsChecked() const {
    PlayGameWin* window = GetPlayGameWin();
    // A disabled command shows no check mark even if the input is open. The qualified call skips
    // overrides of IsEnabled itself, but the mask and ExtraCondition it consults are still those
    // of the actual command.
    return window && PlayGameCommand::IsEnabled() && window->IsManualClockInputOpen();
}

bool ShowManualClockCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    if (window)
        window->ToggleManualClockInput();
    return window != nullptr;
}

bool FetchPgnCmd::IsChecked() const {
    PlayGameWin* window = GetPlayGameWin();
    // Follows the rule of the manual clock: the mark needs an enabled command as well as a running
    // fetch.
    return window && PlayGameCommand::IsEnabled() && window->IsFetchingPgn();
}

bool FetchPgnCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->FetchPgn();
}

// ---- Calculation training ----

bool CalculationTrainingCmd::ExtraCondition(PlayGameWin& window) const {
    return window.CanStartCalculationTraining();
}

bool CalculationTrainingCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->StartCalculationTraining();
}

bool CalcCommand::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    // The step is a member function pointer, so one Execute serves the training commands that
    // differ only in the window function they call.
    return window && (window->*step)();
}

// Does not go through PlayGameCommand's test: neither the display flags nor ExtraCondition matter
// here, and subclasses vary the rule by overriding TrainingAllows.
bool CalcCommand::IsEnabled() const {
    PlayGameWin* window = GetPlayGameWin();
    return window && TrainingAllows(*window);
}

// A running operation is required here, not an obstacle. A busy step bars the next one, so steps
// do not overlap.
bool CalcCommand::TrainingAllows(PlayGameWin& window) const {
    return OperationRuns() && window.IsTrainingActive() && !window.IsTrainingStepBusy();
}

// Finishing asks nothing of the window, so it stays available while a step is busy or the training
// is not active.
bool CalcFinishCmd::TrainingAllows(PlayGameWin& window) const {
    (void)window;
    return OperationRuns();
}

// Scoring replaces the busy test with one for an existing score: once the training is scored, the
// command is off.
bool CalcScoreCmd::TrainingAllows(PlayGameWin& window) const {
    return OperationRuns() && window.IsTrainingActive() && !window.IsTrainingScored();
}

// Does its own frame cast, with the same null result for an unbound command or another kind of
// frame.
PlayGameWin* ReplayDBCmd::GetPlayGameWin() const {
    auto* playFrame = dynamic_cast<PlayGameFrameWnd*>(frame);
    return playFrame ? playFrame->GetPlayGameWindow() : nullptr;
}

bool ReplayDBCmd::IsEnabled() const {
    // Unlike the calculation commands, this one goes through IsEnabledAndIdle, and the window is
    // checked first.
    return GetPlayGameWin() != nullptr && IsEnabledAndIdle();
}

bool ReplayDBCmd::Execute() {
    PlayGameWin* window = GetPlayGameWin();
    return window && window->ReplayDatabase();
}

// ---- The registry ----

PlayGameCommandMgr::PlayGameCommandMgr() {
    // The registry fills itself through the static function, which can equally add the commands to
    // another manager.
    AddPlayCommands(*this);
}

// Each call makes new instances and hands over their ownership, so two registries share no command
// and their bindings stay apart. A second call on the same manager would offer it the whole set
// again.
void PlayGameCommandMgr::AddPlayCommands(CommandManager& commands) {
    commands.AddCommand(std::make_unique<ToggleClockPaneCmd>());
    commands.AddCommand(std::make_unique<SetLevelBlitzCmd>());
    commands.AddCommand(std::make_unique<SetLevelTournamentCmd>());
    commands.AddCommand(std::make_unique<NewGameBlitzCmd>());
    commands.AddCommand(std::make_unique<NewGameTournamentCmd>());
    commands.AddCommand(std::make_unique<PauseClockCmd>());
    commands.AddCommand(std::make_unique<Chess960Cmd>());
    commands.AddCommand(std::make_unique<GiveawayChessCmd>());
    commands.AddCommand(std::make_unique<ResignCmd>());
    commands.AddCommand(std::make_unique<OfferDrawCmd>());
    commands.AddCommand(std::make_unique<ToggleAnalysisBoardPaneCmd>());
    commands.AddCommand(std::make_unique<CoachThreatCmd>());
    commands.AddCommand(std::make_unique<CoachColorsCmd>());
    commands.AddCommand(std::make_unique<CoachSpyCmd>());
    commands.AddCommand(std::make_unique<DynamicHintsCmd>());
    commands.AddCommand(std::make_unique<OpeningHintsCmd>());
    commands.AddCommand(std::make_unique<ToggleOpponentPaneCmd>());
    commands.AddCommand(std::make_unique<PublishGameCmd>());
    commands.AddCommand(std::make_unique<TogglePublishXMLCmd>());
    commands.AddCommand(std::make_unique<ShowManualClockCmd>());
    commands.AddCommand(std::make_unique<FetchPgnCmd>());
    commands.AddCommand(std::make_unique<CalculationTrainingCmd>());
    // From here on come the commands for a training already under way; the one before them starts
    // it.
    commands.AddCommand(std::make_unique<CalcFinishCmd>());
    commands.AddCommand(std::make_unique<CalcCheckLegalCmd>());
    commands.AddCommand(std::make_unique<CalcCheckEngineCmd>());
    commands.AddCommand(std::make_unique<CalcScoreCmd>());
    commands.AddCommand(std::make_unique<CalcHelpCmd>());
    commands.AddCommand(std::make_unique<CalcResetCmd>());
}

/*
 * Carries out the simul frame's commands by looking up the window afresh on each call and passing
 * the work to it, to its simul or to the selected board's session. A command is first bound to a
 * frame; GetWindow then leads from the frame to the window, and GetSelectedKernel from there to
 * the board. The commands keep no state of their own: texts, check marks and enabling are read
 * from the window and its simul each time. InstallSimulFrames hands the frame class the makers of
 * the window and of the command registry.
 */
#include "app/playwindow/simulwin/multigamecommands.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/events/simul.h"
#include "app/online/models/playgamesession.h"
#include "app/playwindow/multiwatch/multiboardarea.h"
#include "app/playwindow/simulwin/simulgamewin.h"
#include "app/shell/frames/framefactory.h"
#include "app/shell/frames/sessionframes.h"

// ---- MultiGameCommand ----

MultiGameCommand::MultiGameCommand(const char* commandName, std::uint32_t command,
                                   std::int32_t text, std::int32_t toolTip, std::int32_t key) {
    // Every command built this way gets an ellipsis; one built from a CommandDeclaration doesn't
    // pass through here.
    name = SString(commandName);
    commandId = command;
    textId = text;
    toolTipId = toolTip;
    keyNumber = key;
    hasEllipsis = true;
}

// The base binds first, since the cast examines the frame it leaves behind. When the cast fails,
// frame isn't reset, which is why GetWindow casts again instead of relying on an earlier Bind.
bool MultiGameCommand::Bind() {
    return Command::Bind() && dynamic_cast<MultiGameFrameWnd*>(frame) != nullptr;
}

// Sets the frame directly, without the base's Bind. A null target unbinds the command and gives
// false.
bool MultiGameCommand::BindTo(MultiGameFrameWnd* target) {
    frame = target;
    return frame != nullptr;
}

// Two casts can fail, the frame's and that of the window it holds; either way the result is null,
// and callers have to allow for it.
SimulGameWin* MultiGameCommand::GetWindow() const {
    auto* simul = dynamic_cast<MultiGameFrameWnd*>(frame);
    return simul ? dynamic_cast<SimulGameWin*>(simul->GetSimulWin()) : nullptr;
}

SimulBoardKernel* MultiGameCommand::GetSelectedKernel() const {
    const SimulGameWin* window = GetWindow();
    return window ? window->GetSelectedKernel() : nullptr;
}

// The IsEnabled methods call this first and then use GetWindow() without a test of their own. That
// holds only because && stops when there is no window, so this call must stay on the left.
bool MultiGameCommand::IsEnabledWithWindow() const {
    return Command::IsEnabled() && GetWindow() != nullptr;
}

namespace {

// Goes from the window to its selected board and from there to the session. Null without a window
// or when the window finds no session for the board.
PlayGameSession* SelectedSessionOf(const MultiGameCommand& command) {
    const SimulGameWin* window = command.GetWindow();
    return window ? window->FindSessionOfKernel(command.GetSelectedKernel()) : nullptr;
}

// A missing window or board area counts as not maximized, so the command then shows its ordinary
// texts.
bool IsSimulAreaMaximized(const SimulGameWin* window) {
    return window && window->GetBoardArea() && window->GetBoardArea()->IsMaximized();
}

} // namespace

// ---- the selected board's game ----

SString MultiOfferDrawCmd::GetText() const {
    // Asked on every call, so the text follows the offer as it comes and goes. GetLabel makes the
    // same test, and the two have to stay alike or menu and button would disagree.
    const SimulGameWin* window = GetWindow();
    return window && window->HasOpponentDrawOffer(GetSelectedKernel())
               ? GetPlainMessageText(kMsgAcceptDraw)
               : MultiGameCommand::GetText();
}

SString MultiOfferDrawCmd::GetLabel() const {
    const SimulGameWin* window = GetWindow();
    return window && window->HasOpponentDrawOffer(GetSelectedKernel())
               ? GetUiMessageText(kMsgAcceptDraw)
               : MultiGameCommand::GetLabel();
}

bool MultiOfferDrawCmd::IsEnabled() const {
    return IsEnabledWithWindow() && GetWindow()->IsPlayable(GetSelectedKernel());
}

bool MultiOfferDrawCmd::Execute() {
    SimulGameWin* window = GetWindow();
    // The choice between offering and accepting is left to the window at this moment; it doesn't
    // depend on the text last shown.
    return window && window->OfferOrAcceptDraw(GetSelectedKernel());
}

bool MultiOfferAbortCmd::IsEnabled() const {
    return IsEnabledWithWindow() && GetWindow()->MayOfferAbortBoard(GetSelectedKernel());
}

bool MultiOfferAbortCmd::Execute() {
    SimulGameWin* window = GetWindow();
    return window && window->OfferAbortBoard(GetSelectedKernel());
}

bool MultiResignCmd::IsEnabled() const {
    return IsEnabledWithWindow() && GetWindow()->IsPlayable(GetSelectedKernel());
}

bool MultiResignCmd::Execute() {
    SimulGameWin* window = GetWindow();
    return window && window->ResignBoard(GetSelectedKernel());
}

bool MultiClaimWinCmd::IsEnabled() const {
    return IsEnabledWithWindow() && GetWindow()->MayOfferAbortBoard(GetSelectedKernel());
}

bool MultiClaimWinCmd::Execute() {
    // Looked up again here, because Execute may run without a preceding IsEnabled. True means that
    // the claim was passed to the session, not that it succeeded.
    PlayGameSession* session = SelectedSessionOf(*this);
    if (!session)
        return false;
    session->ClaimWinOnDisconnect();
    return true;
}

bool MultiPingCmd::IsEnabled() const {
    return IsEnabledWithWindow() && SelectedSessionOf(*this) != nullptr;
}

bool MultiPingCmd::Execute() {
    // False only when the selected board has no session; the outcome of the ping isn't reported.
    PlayGameSession* session = SelectedSessionOf(*this);
    if (!session)
        return false;
    session->PingOpponent();
    return true;
}

// ---- the boards ----

SString MultiMaxMinimizeCmd::GetText() const {
    // The text names what the next Execute will do, so a maximized area shows the restore text.
    // Label and tooltip follow the same test.
    return IsSimulAreaMaximized(GetWindow()) ? GetPlainMessageText(kMsgRestore)
                                             : MultiGameCommand::GetText();
}

SString MultiMaxMinimizeCmd::GetLabel() const {
    return IsSimulAreaMaximized(GetWindow()) ? GetUiMessageText(kMsgRestore)
                                             : MultiGameCommand::GetLabel();
}

SString MultiMaxMinimizeCmd::GetToolTip() const {
    return IsSimulAreaMaximized(GetWindow()) ? GetMessageText(kMsgRestoreTip)
                                             : MultiGameCommand::GetToolTip();
}

bool MultiMaxMinimizeCmd::IsEnabled() const {
    return IsEnabledWithWindow() && GetWindow()->CanMaximize();
}

bool MultiMaxMinimizeCmd::Execute() {
    SimulGameWin* window = GetWindow();
    return window && window->ToggleMaximized();
}

bool MultiCloseFinishedCmd::Execute() {
    SimulGameWin* window = GetWindow();
    return window && window->CloseFinishedBoards();
}

bool MultiReconnectCmd::Execute() {
    SimulGameWin* window = GetWindow();
    return window && window->Reconnect();
}

bool MaximizeNextCmd::Execute() {
    SimulGameWin* window = GetWindow();
    return window && window->MaximizeNext();
}

bool ToggleSimulChatCmd::IsChecked() const {
    SimulGameWin* window = GetWindow();
    // The check mark is the pane's own visibility, so it stays right when the pane is shown or
    // hidden by other means.
    return window && window->IsPaneVisible(SimulGameWin::kChatPane);
}

bool ToggleSimulChatCmd::Execute() {
    SimulGameWin* window = GetWindow();
    return window && window->TogglePane(SimulGameWin::kChatPane);
}

// ---- the walking simul ----

bool SimulClaimWinCmd::IsEnabled() const {
    return IsEnabledWithWindow() && GetWindow()->MayClaimWinOnPass();
}

bool SimulClaimWinCmd::Execute() {
    SimulGameWin* window = GetWindow();
    return window && window->ClaimWinOnPass();
}

bool SimulPassCmd::IsEnabled() const {
    return IsEnabledWithWindow() && GetWindow()->MayPass();
}

bool SimulPassCmd::Execute() {
    SimulGameWin* window = GetWindow();
    if (!window)
        return false;
    // Outside a walking simul nothing is passed on, yet the command still returns true; false is
    // kept for a missing window.
    if (window->IsWalking())
        window->Pass(window->GetSelectedKernel());
    return true;
}

bool SimulRestartGameCmd::Execute() {
    SimulGameWin* window = GetWindow();
    return window && window->RestartBoard(window->GetSelectedKernel());
}

bool EnableWaitinglistCmd::IsChecked() const {
    const SimulGameWin* window = GetWindow();
    return window && window->GetSimul().mode == Simul::ModeWaitingList;
}

bool EnableWaitinglistCmd::IsEnabled() const {
    return IsEnabledWithWindow() && GetWindow()->IsWalking();
}

bool EnableWaitinglistCmd::Execute() {
    SimulGameWin* window = GetWindow();
    if (!window)
        return false;
    Simul& simul = window->GetSimul();
    // The else matters: with two separate ifs a walking simul would switch to the waiting list and
    // straight back. A simul in some other mode is left as it is.
    if (simul.mode == Simul::ModeWalking)
        simul.mode = Simul::ModeWaitingList;
    else if (simul.mode == Simul::ModeWaitingList)
        simul.mode = Simul::ModeWalking;
    return true;
}

bool CloseWaitinglistCmd::IsChecked() const {
    const SimulGameWin* window = GetWindow();
    // The mark means closed, so it is set when waitingListOpen is 0, and only in a walking simul.
    return window && window->IsWalking() && window->GetSimul().waitingListOpen == 0;
}

bool CloseWaitinglistCmd::IsEnabled() const {
    return IsEnabledWithWindow() && GetWindow()->IsWalking();
}

bool CloseWaitinglistCmd::Execute() {
    SimulGameWin* window = GetWindow();
    if (!window)
        return false;
    Simul& simul = window->GetSimul();
    // Any nonzero value becomes 0 and 0 becomes 1, so two calls starting from 1 give 0 and then 1
    // again.
    simul.waitingListOpen = simul.waitingListOpen ? 0 : 1;
    return true;
}

// ---- the registry ----

MultiGameCommandMgr::MultiGameCommandMgr() {
    // The manager takes ownership of each command. A new command class has to be added to this
    // list, or the manager won't hold it.
    AddCommand(std::make_unique<MultiOfferDrawCmd>());
    AddCommand(std::make_unique<MultiOfferAbortCmd>());
    AddCommand(std::make_unique<MultiResignCmd>());
    AddCommand(std::make_unique<MultiMaxMinimizeCmd>());
    AddCommand(std::make_unique<MultiClaimWinCmd>());
    AddCommand(std::make_unique<MultiCloseFinishedCmd>());
    AddCommand(std::make_unique<MultiPingCmd>());
    AddCommand(std::make_unique<MultiReconnectCmd>());
    AddCommand(std::make_unique<SimulClaimWinCmd>());
    AddCommand(std::make_unique<SimulPassCmd>());
    AddCommand(std::make_unique<SimulRestartGameCmd>());
    AddCommand(std::make_unique<EnableWaitinglistCmd>());
    AddCommand(std::make_unique<CloseWaitinglistCmd>());
    AddCommand(std::make_unique<ToggleSimulChatCmd>());
    AddCommand(std::make_unique<MaximizeNextCmd>());
}

// ---- installation ----

namespace {

// Returned as a plain Window, so the frame needn't know the class; MultiGameCommand::GetWindow
// casts it back to SimulGameWin.
std::unique_ptr<Window> MakeSimulWindow(Window* parent, Simul& simul) {
    return std::make_unique<SimulGameWin>(parent, simul);
}

std::unique_ptr<CommandManager> MakeSimulCommands() {
    return std::make_unique<MultiGameCommandMgr>();
}

} // namespace

// Only stores two function pointers; windows and commands are made when the makers are called.
void InstallSimulFrames() {
    MultiGameFrameWnd::SetContentMaker(&MakeSimulWindow);
    MultiGameFrameWnd::SetCommandsMaker(&MakeSimulCommands);
}

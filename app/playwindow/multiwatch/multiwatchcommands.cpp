/*
 * Turns menu and keyboard commands into calls on the many-boards window. A command is first bound
 * to a frame; from then on GetWindow derives the window from that frame on every call, so no
 * command stores a window pointer of its own. The enabling rules, check marks and changing texts
 * read the window's state afresh each time, and Execute forwards to the window, returning false
 * without one, the manual clock's command aside. MultiWatchCommandMgr gathers the commands, and
 * InstallMultiWatchFrames registers its maker with the frames.
 */
#include "app/playwindow/multiwatch/multiwatchcommands.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/core/texts/messagecatalog.h"
#include "app/playwindow/multiwatch/multiboardarea.h"
#include "app/playwindow/multiwatch/multiwatchgamekernel.h"
#include "app/playwindow/multiwatch/multiwatchgamewin.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/frames/sessionframes.h"

// ---- MultiWatchCommand ----

MultiWatchCommand::MultiWatchCommand(const char* commandName, std::uint32_t command,
                                     std::int32_t text, std::int32_t toolTip, std::int32_t key,
                                     bool ellipsis, std::uint32_t displayMask)
    : MultiWatchCommand(CommandDeclaration{commandName, command, text, toolTip, key, ellipsis},
                        displayMask) {}

// Both constructors end here, the one with single values by packing them into a CommandDeclaration
// first, so the mask is set in one place. It is 0 unless the subclass passes one.
MultiWatchCommand::MultiWatchCommand(const CommandDeclaration& declaration,
                                     std::uint32_t displayMask)
    : Command(declaration), mask(displayMask) {}

bool MultiWatchCommand::Bind() {
    // Command::Bind runs first because the cast has to test the frame as binding leaves it; a
    // frame of another type makes the bind fail.
    return Command::Bind() && dynamic_cast<MultiWatchFrameWnd*>(frame) != nullptr;
}

// Does without Command::Bind: the parameter's type replaces the cast, so null is the one failure.
// The pointer is stored even then, which unbinds the command.
bool MultiWatchCommand::BindTo(MultiWatchFrameWnd* target) {
    frame = target;
    return frame != nullptr;
}

MultiWatchGameWin* MultiWatchCommand::GetWindow() const {
    auto* watch = dynamic_cast<MultiWatchFrameWnd*>(frame);
    // Null comes back for an unbound command, another kind of frame, or a frame without a
    // MultiWatchGameWin, since dynamic_cast passes null through. Callers have to test the result.
    return watch ? dynamic_cast<MultiWatchGameWin*>(watch->GetManyBoardsWin()) : nullptr;
}

bool MultiWatchCommand::IsEnabledWithWindow() const {
    // The qualified call matters: the subclasses' IsEnabled overrides call this helper, and a
    // virtual call would lead back into them without end.
    return Command::IsEnabled() && GetWindow() != nullptr;
}

bool MultiWatchCommand::IsEnabledForBroadcast() const {
    const MultiWatchGameWin* window = GetWindow();
    return Command::IsEnabled() && window && window->IsBroadcast();
}

// ---- copying ----

bool MultiWatchEditCopyGameCmd::IsEnabled() const {
    const MultiWatchGameWin* window = GetWindow();
    return window && window->GetSelectedKernel();
}

bool MultiWatchEditCopyGameCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->CopyGame();
}

bool MultiWatchEditCopyPositionCmd::IsEnabled() const {
    const MultiWatchGameWin* window = GetWindow();
    return window && window->GetSelectedKernel();
}

bool MultiWatchEditCopyPositionCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->CopyPosition();
}

// ---- the boards ----

namespace {

// False also without a window or a board area, so callers can pass GetWindow() unchecked and then
// fall back to the ordinary texts.
bool IsAreaMaximized(const MultiWatchGameWin* window) {
    return window && window->GetBoardArea() && window->GetBoardArea()->IsMaximized();
}

} // namespace

// Text and label share message 2358 but read it through different getters; the tool tip has its
// own message, 2359.
SString MultiWatchMaxMinimizeCmd::GetText() const {
    return IsAreaMaximized(GetWindow()) ? GetPlainMessageText(kMsgRestore)
                                        : MultiWatchCommand::GetText();
}

SString MultiWatchMaxMinimizeCmd::GetLabel() const {
    return IsAreaMaximized(GetWindow()) ? GetUiMessageText(kMsgRestore)
                                        : MultiWatchCommand::GetLabel();
}

SString MultiWatchMaxMinimizeCmd::GetToolTip() const {
    return IsAreaMaximized(GetWindow()) ? GetMessageText(kMsgRestoreTip)
                                        : MultiWatchCommand::GetToolTip();
}

bool MultiWatchMaxMinimizeCmd::IsEnabled() const {
    const MultiWatchGameWin* window = GetWindow();
    // IsEnabledWithWindow must stay first, as it proves window non-null for the calls after it.
    // With a single board the command is off even if that board is selected.
    return IsEnabledWithWindow() && window->GetKernelCount() > 1 &&
           window->GetBoardArea()->GetSelectedBoard();
}

bool MultiWatchMaxMinimizeCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->ToggleMaximized();
}

bool MultiWatchCloseSelectedCmd::IsEnabled() const {
    if (!IsEnabledWithWindow())
        return false;
    const MultiWatchGameWin* window = GetWindow();
    // The selection plays no part: one game with a result is enough. With three boards of which
    // just the second has one, the loop returns true at index 1.
    for (int index = 0; index < window->GetKernelCount(); ++index)
        if (window->GetKernel(index)->GetResultCode() != GameDocument::PlayGameKernel::kNoResult)
            return true;
    return false;
}

bool MultiWatchCloseSelectedCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->CloseFinishedGames();
}

bool MultiWatchMaximizeNextCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->MaximizeNext();
}

bool MultiWatchFlipboardCmd::IsChecked() const {
    const MultiWatchGameWin* window = GetWindow();
    // Read from the selected board on each call, so the check mark follows the selection; with no
    // board selected it is off.
    const BoardWindow2D* board =
        window && window->GetBoardArea() ? window->GetBoardArea()->GetSelectedBoard() : nullptr;
    return board && board->IsFlipped();
}

bool MultiWatchFlipboardCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->FlipBoard();
}

// ---- the panes ----

bool MultiWatchTogglePaneCommand::IsChecked() const {
    MultiWatchGameWin* window = GetWindow();
    return window && window->IsPaneVisible(pane);
}

bool MultiWatchTogglePaneCommand::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->TogglePane(pane);
}

// The numbers follow the base's parameter order: command 40066, text 1303, tool tip 1304, key 175;
// the pane comes last.
ToggleMultiWatchChatCmd::ToggleMultiWatchChatCmd()
    : MultiWatchTogglePaneCommand("ToggleMultiWatchChat", 40066, 1303, 1304, 175,
                                  MultiWatchGameWin::kChatPane) {}

ToggleMultiWatchWatchersCmd::ToggleMultiWatchWatchersCmd()
    : MultiWatchTogglePaneCommand("ToggleMultiWatchWatchers", 40246, 1512, 1513, 173,
                                  MultiWatchGameWin::kObserverPane) {}

// Takes the declaration of TogglePublishPGNCmd, ellipsis setting included, while the pane commands
// given by numbers get true for it.
ToggleMultiPublishPGNCmd::ToggleMultiPublishPGNCmd()
    : MultiWatchTogglePaneCommand(TogglePublishPGNCmd::kDeclaration, MultiWatchGameWin::kPgnPane) {}

bool ToggleMultiPublishPGNCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    if (!window || !window->TogglePane(MultiWatchGameWin::kPgnPane))
        return false;
    // Reached only after a successful toggle; a failed one leaves the pane's content alone.
    window->RefreshPgnPane();
    return true;
}

ToggleMultiWatchNotationCmd::ToggleMultiWatchNotationCmd()
    : MultiWatchTogglePaneCommand("ToggleMultiWNotation", 32888, 1211, 1211, 27,
                                  MultiWatchGameWin::kNotationPane) {}

// ---- kibitzers ----

bool MultiWatchAddKibitzerCmd::IsEnabled() const {
    // The second GetWindow() is dereferenced without a test because IsEnabledWithWindow has just
    // found a window; swapping the two would dereference null for an unbound command. The other
    // kibitzer rules below rely on the same order.
    return IsEnabledWithWindow() && GetWindow()->CanAddKibitzer();
}

bool MultiWatchAddKibitzerCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->AddKibitzer();
}

bool MultiWatchCloseKibitzerCmd::IsEnabled() const {
    return IsEnabledWithWindow() && GetWindow()->HasKibitzer();
}

bool MultiWatchCloseKibitzerCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->CloseKibitzer();
}

bool MultiWatchCloseAllKibitzersCmd::IsEnabled() const {
    return IsEnabledWithWindow() && GetWindow()->HasKibitzer();
}

bool MultiWatchCloseAllKibitzersCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->CloseAllKibitzers();
}

bool MultiWatchToggleDefaultKibitzerCmd::IsEnabled() const {
    return IsEnabledWithWindow() && !GetWindow()->IsGuest();
}

bool MultiWatchToggleDefaultKibitzerCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    if (!window)
        return false;
    // The direction is chosen at the moment of the call by HasMainKibitzer, whereas GetText goes
    // by a non-empty main engine name; the two have to agree for the text to announce what will
    // happen.
    return window->HasMainKibitzer() ? window->CloseMainKibitzer() : window->AddDefaultKibitzer();
}

SString MultiWatchToggleDefaultKibitzerCmd::GetText() const {
    const MultiWatchGameWin* window = GetWindow();
    if (!window)
        return MultiWatchCommand::GetText();
    // An empty name counts as no main engine. With a main engine called X the text is message 2
    // and ": X"; otherwise it is message 1292, ": " and the default engine's name.
    if (const SString main = window->GetMainKibitzerName(); main.Len() > 0)
        return GetPlainMessageText(kMsgCloseEngine) + SString(": ") + main;
    return GetPlainMessageText(kMsgAddEngine) + SString(": ") + window->GetDefaultKibitzerName();
}

// ---- the broadcaster's ----

bool MultiWatchEditGameHeaderCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->EditGameHeader();
}

bool MultiWatchShowManualClockCmd::IsChecked() const {
    const MultiWatchGameWin* window = GetWindow();
    // Asks for a window, not for a broadcast, so the check mark can show the clock's state even
    // while IsEnabled is false for lack of a broadcast.
    return IsEnabledWithWindow() && window->IsManualClockShown();
}

bool MultiWatchShowManualClockCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    if (window)
        window->ToggleManualClock();
    return true;
}

bool MultiWatchAddTransmissionsCmd::IsEnabled() const {
    return IsEnabledForBroadcast() && GetWindow()->CanAddBoard();
}

bool MultiWatchAddTransmissionsCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->AddTransmissions();
}

bool MultiWatchAnnoPosttextCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->InsertTextAfterMove();
}

bool MultiWatchAnnoPretextCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->InsertTextBeforeMove();
}

bool MultiWatchSendRefreshedGameCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->RefreshBroadcast();
}

bool MultiWatchTransmitPgnCmd::IsChecked() const {
    const MultiWatchGameWin* window = GetWindow();
    return IsEnabledWithWindow() && window->HasPgnTransmission();
}

bool MultiWatchTransmitPgnCmd::Execute() {
    MultiWatchGameWin* window = GetWindow();
    return window && window->TogglePgnTransmission();
}

// ---- the registry ----

MultiWatchCommandMgr::MultiWatchCommandMgr() {
    // Each call hands the ownership of a new object to the manager. The shared bases
    // MultiWatchCommand and MultiWatchTogglePaneCommand are not entered; a new command class has
    // to be added here to be found through the manager.
    AddCommand(std::make_unique<MultiWatchEditCopyGameCmd>());
    AddCommand(std::make_unique<MultiWatchEditCopyPositionCmd>());
    AddCommand(std::make_unique<MultiWatchMaxMinimizeCmd>());
    AddCommand(std::make_unique<MultiWatchCloseSelectedCmd>());
    AddCommand(std::make_unique<ToggleMultiWatchChatCmd>());
    AddCommand(std::make_unique<ToggleMultiWatchWatchersCmd>());
    AddCommand(std::make_unique<MultiWatchMaximizeNextCmd>());
    AddCommand(std::make_unique<MultiWatchAddKibitzerCmd>());
    AddCommand(std::make_unique<MultiWatchCloseKibitzerCmd>());
    AddCommand(std::make_unique<MultiWatchCloseAllKibitzersCmd>());
    AddCommand(std::make_unique<MultiWatchFlipboardCmd>());
    AddCommand(std::make_unique<MultiWatchSendRefreshedGameCmd>());
    AddCommand(std::make_unique<MultiWatchTransmitPgnCmd>());
    AddCommand(std::make_unique<MultiWatchToggleDefaultKibitzerCmd>());
    AddCommand(std::make_unique<MultiWatchEditGameHeaderCmd>());
    AddCommand(std::make_unique<MultiWatchShowManualClockCmd>());
    AddCommand(std::make_unique<MultiWatchAnnoPosttextCmd>());
    AddCommand(std::make_unique<MultiWatchAnnoPretextCmd>());
    AddCommand(std::make_unique<MultiWatchAddTransmissionsCmd>());
    // The frames reach menu commands only through this list.
    AddCommand(std::make_unique<ToggleMultiWatchNotationCmd>());
    // The frames take the transmitted PGN's item from their menus: its key reaches it.
    AddCommand(std::make_unique<ToggleMultiPublishPGNCmd>());
}

namespace {

// Each call builds a separate manager with its own command objects, so binding a command of one
// manager leaves those of another as they were.
std::unique_ptr<CommandManager> MakeMultiWatchCommands() {
    return std::make_unique<MultiWatchCommandMgr>();
}

} // namespace

void InstallMultiWatchFrames() {
    InstallMultiWatchWindows();
    MultiWatchFrameWnd::SetCommandsMaker(&MakeMultiWatchCommands);
    // The lobby's multi-broadcast chooses its files as Add Transmissions does.
    NewMultiBroadcastCmd::SetChooser(&ChooseTransmissionFiles);
}

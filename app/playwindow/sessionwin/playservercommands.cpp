/*
 * Implements the menu commands of a played server game and registers them with a command manager.
 * A command's ExtraCondition answers from the window it is given, while Execute finds the window
 * through the command's own frame and then passes the work to the play session, the game kernel,
 * the lobby manager or the window. Execute checks its pointers again instead of relying on an
 * earlier condition, and returns false when something it needs is missing. AddPlayServerCommands
 * is the single list of commands, used by the manager's constructor and by the hook that
 * InstallPlayServerGameCommands sets.
 */
#include "app/playwindow/sessionwin/playservercommands.h"

#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playgamesession.h"
#include "app/online/servergame/playservergamekernel.h"
#include "app/playwindow/sessionwin/playservergamewin.h"
#include "app/shell/commandmanager.h"
#include "app/shell/frames/playserverframewnd.h"
#include "app/shell/rzframewinmgr.h"

#include <memory>

namespace {

// Tiling mode of Compare Games: side by side.
constexpr int kSideBySide = 1;

// Null for a play window of another kind; the two helpers below pass that on, so conditions built
// on them answer false there.
PlayServerGameWin* AsServerWindow(PlayGameWin& window) {
    return dynamic_cast<PlayServerGameWin*>(&window);
}

PlayGameSession* SessionOf(PlayGameWin& window) {
    PlayServerGameWin* server = AsServerWindow(window);
    return server ? server->GetPlaySession() : nullptr;
}

LobbyManager* LobbyOf(PlayGameWin& window) {
    PlayServerGameWin* server = AsServerWindow(window);
    return server ? server->GetLobbyManager() : nullptr;
}

} // namespace

// ---- PlayServerGameCommand ----

bool PlayServerGameCommand::Bind() {
    // The base class binds first, and its failure ends the test before the frame is looked at. A
    // frame of another class also leaves the command unbound.
    return SessionGameCommand::Bind() && dynamic_cast<PlayServerFrameWnd*>(frame) != nullptr;
}

PlayServerGameWin* PlayServerGameCommand::GetServerWindow() const {
    // A null window stays null through the cast, so callers check only the result.
    return dynamic_cast<PlayServerGameWin*>(GetWindow());
}

PlayGameSession* PlayServerGameCommand::GetPlaySession() const {
    PlayServerGameWin* window = GetServerWindow();
    return window ? window->GetPlaySession() : nullptr;
}

// ---- the commands ----

bool CompareGamesCmd::ExtraCondition(PlayGameWin&) const {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    // Comparing needs a partner: with only one server game frame open the count is 1 and the
    // command is unavailable.
    return manager && manager->CountFramesOfClass<PlayServerFrameWnd>() >= 2;
}

bool CompareGamesCmd::Execute() {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    // The frame is cast to the general frame type that the tiling call takes; without it there is
    // nothing to place beside the partner.
    auto* own = dynamic_cast<RZFrameWnd*>(frame);
    if (!manager || !own)
        return false;
    manager->TileWithPartner(own, kSideBySide);
    return true;
}

bool PlayGameReconnectCmd::ExtraCondition(PlayGameWin&) const {
    return true;
}

bool PlayGameReconnectCmd::Execute() {
    PlayServerGameWin* window = GetServerWindow();
    LobbyManager* lobby = window ? window->GetLobbyManager() : nullptr;
    if (!lobby)
        return false;
    // The returned connection is not used: true from this command means that the attempt was made,
    // not that the server is reached.
    lobby->GetConnectionOrRetry();
    return true;
}

bool PlayServerLoadIntoThisCmd::ExtraCondition(PlayGameWin&) const {
    // The play window has no load-a-game operation for a played game yet.
    return false;
}

bool PlayServerLoadIntoThisCmd::Execute() {
    return false;
}

bool PlayServerStartGameCmd::ExtraCondition(PlayGameWin&) const {
    return true;
}

bool PlayServerStartGameCmd::Execute() {
    PlayServerGameWin* window = GetServerWindow();
    // Starting goes through the game kernel, not the session, so a window without a kernel makes
    // the command fail.
    PlayServerGameKernel* kernel = window ? window->GetServerKernel() : nullptr;
    if (!kernel)
        return false;
    kernel->ManualStart(true);
    return true;
}

bool PlayServerOfferAbortCmd::ExtraCondition(PlayGameWin& window) const {
    PlayGameSession* session = SessionOf(window);
    // The session decides whether an abort may be offered now; without a play session the answer
    // is no.
    return session && session->MayOfferAbort();
}

bool PlayServerOfferAbortCmd::Execute() {
    PlayGameSession* session = GetPlaySession();
    if (!session)
        return false;
    session->OfferAbort();
    return true;
}

bool PingOpponentCmd::ExtraCondition(PlayGameWin& window) const {
    // Having a play session is enough; the state of the game does not matter.
    return SessionOf(window) != nullptr;
}

bool PingOpponentCmd::Execute() {
    PlayGameSession* session = GetPlaySession();
    if (!session)
        return false;
    session->PingOpponent();
    return true;
}

bool PlayServerToggleEnginePaneCmd::IsChecked() const {
    PlayServerGameWin* window = GetServerWindow();
    // Read from the window at each call instead of being remembered, so the check mark stays right
    // when the pane is opened or closed in another way.
    return window && window->IsPaneVisible(kEnginePane);
}

bool PlayServerToggleEnginePaneCmd::Execute() {
    PlayServerGameWin* window = GetServerWindow();
    // The result is the window's own answer to the toggle, and false without a server window.
    return window && window->TogglePane(kEnginePane);
}

bool ClaimWinOnDisconnectCmd::ExtraCondition(PlayGameWin& window) const {
    PlayGameSession* session = SessionOf(window);
    return session && session->MayOfferAbort();
}

bool ClaimWinOnDisconnectCmd::Execute() {
    PlayGameSession* session = GetPlaySession();
    if (!session)
        return false;
    session->ClaimWinOnDisconnect();
    return true;
}

bool OfferTakebackCmd::ExtraCondition(PlayGameWin& window) const {
    PlayGameSession* session = SessionOf(window);
    // The right to take back is the session's decision, asked anew each time, so the command
    // follows the course of the game.
    return session && session->MayTakeBack();
}

bool OfferTakebackCmd::Execute() {
    PlayGameSession* session = GetPlaySession();
    if (!session)
        return false;
    session->RequestTakeback();
    return true;
}

bool NetMeetingCmd::ExtraCondition(PlayGameWin&) const {
    return false;
}

bool NetMeetingCmd::IsChecked() const {
    PlayServerGameWin* window = GetServerWindow();
    return window && window->IsPaneVisible(kVideoPane);
}

bool NetMeetingCmd::Execute() {
    PlayServerGameWin* window = GetServerWindow();
    return window && window->TogglePane(kVideoPane);
}

bool OfferRematchCmd::ExtraCondition(PlayGameWin& window) const {
    PlayServerGameWin* server = AsServerWindow(window);
    PlayServerGameKernel* kernel = server ? server->GetServerKernel() : nullptr;
    // A kernel can only come from a server window, so once the first test has passed, server is
    // not null in the other two. An open focus dialog also rules out a rematch.
    if (!kernel || !server->GetPlaySession() || server->GetFocusDialog())
        return false;
    const int result = kernel->GetResult();
    // Only a finished game qualifies: results from 0 up to just below kNoResult pass, while
    // kNoResult itself and negative values do not.
    return result >= 0 && result < GameDocument::PlayGameKernel::kNoResult;
}

bool OfferRematchCmd::Execute() {
    PlayGameSession* session = GetPlaySession();
    if (!session)
        return false;
    session->OfferRematch();
    return true;
}

bool RejectOfferCmd::ExtraCondition(PlayGameWin& window) const {
    PlayGameSession* session = SessionOf(window);
    // Tied to a draw offer of the opponent that still stands; without one there is nothing to
    // decline.
    return session && session->HasOpponentDrawOffer();
}

bool RejectOfferCmd::Execute() {
    PlayGameSession* session = GetPlaySession();
    if (!session)
        return false;
    session->DeclineOffer();
    return true;
}

bool ApplaudeOpponentCmd::ExtraCondition(PlayGameWin& window) const {
    LobbyManager* lobby = LobbyOf(window);
    // Only the lobby is asked here, while Execute also needs the play session, which supplies the
    // opponent's id. The command can therefore be available and still return false.
    return lobby && lobby->MayUseSessionFeatures();
}

bool ApplaudeOpponentCmd::Execute() {
    PlayServerGameWin* window = GetServerWindow();
    LobbyManager* lobby = window ? window->GetLobbyManager() : nullptr;
    PlayGameSession* session = GetPlaySession();
    if (!lobby || !session)
        return false;
    lobby->ApplaudPlayer(session->GetOpponentId());
    return true;
}

bool EvalOpponentCmd::ExtraCondition(PlayGameWin& window) const {
    LobbyManager* lobby = LobbyOf(window);
    // As with the applause, the lobby alone grants the right and the session is needed only when
    // the command runs.
    return lobby && lobby->MayEvaluate();
}

bool EvalOpponentCmd::Execute() {
    PlayServerGameWin* window = GetServerWindow();
    LobbyManager* lobby = window ? window->GetLobbyManager() : nullptr;
    PlayGameSession* session = GetPlaySession();
    if (!lobby || !session)
        return false;
    lobby->EvaluatePlayer(session->GetOpponentId());
    return true;
}

bool OpponentInfoCmd::ExtraCondition(PlayGameWin& window) const {
    LobbyManager* lobby = LobbyOf(window);
    // A guest may not ask for the opponent's data; a window without a lobby gives the same answer.
    return lobby && !lobby->IsGuest();
}

bool OpponentInfoCmd::Execute() {
    PlayServerGameWin* window = GetServerWindow();
    LobbyManager* lobby = window ? window->GetLobbyManager() : nullptr;
    PlayGameSession* session = GetPlaySession();
    if (!lobby || !session)
        return false;
    // This only sends off the query by id; the command does not wait for the answer or show it.
    lobby->QueryPlayerById(session->GetOpponentId());
    return true;
}

bool PlayServerResignCmd::ExtraCondition(PlayGameWin& window) const {
    // Asked of the window it is given, without the cast to a server window.
    return window.CanResignOrOfferDraw();
}

bool PlayServerResignCmd::Execute() {
    PlayServerGameWin* window = GetServerWindow();
    // Passes on what Resign reports, so the command counts as carried out only if the window says
    // so.
    return window && window->Resign();
}

bool PlayServerOfferDrawCmd::ExtraCondition(PlayGameWin& window) const {
    PlayGameSession* session = SessionOf(window);
    // The window's rule must hold in any case. Beyond that, a standing offer of the opponent is
    // enough: with MayOfferDraw false and HasOpponentDrawOffer true the command is available, so
    // that the same command can answer the offer.
    return window.CanResignOrOfferDraw() && session &&
           (session->MayOfferDraw() || session->HasOpponentDrawOffer());
}

bool PlayServerOfferDrawCmd::Execute() {
    PlayServerGameWin* window = GetServerWindow();
    PlayServerGameKernel* kernel = window ? window->GetServerKernel() : nullptr;
    if (!kernel)
        return false;
    // Goes through the game kernel, although the condition above asks the session.
    kernel->OfferDraw();
    return true;
}

// ---- the registry ----

PlayServerGameCommandMgr::PlayServerGameCommandMgr() {
    AddPlayServerCommands(*this);
}

// The target is a parameter, so one list serves both the class's own manager and any manager that
// the installed hook is called with. Each command is handed over as a unique_ptr, so the manager
// owns it. A new command class has to be added here to be registered.
void PlayServerGameCommandMgr::AddPlayServerCommands(CommandManager& commands) {
    commands.AddCommand(std::make_unique<CompareGamesCmd>());
    commands.AddCommand(std::make_unique<PlayGameReconnectCmd>());
    commands.AddCommand(std::make_unique<PlayServerLoadIntoThisCmd>());
    commands.AddCommand(std::make_unique<PlayServerStartGameCmd>());
    commands.AddCommand(std::make_unique<PlayServerOfferAbortCmd>());
    commands.AddCommand(std::make_unique<PingOpponentCmd>());
    commands.AddCommand(std::make_unique<PlayServerToggleEnginePaneCmd>());
    commands.AddCommand(std::make_unique<ClaimWinOnDisconnectCmd>());
    commands.AddCommand(std::make_unique<OfferTakebackCmd>());
    commands.AddCommand(std::make_unique<NetMeetingCmd>());
    commands.AddCommand(std::make_unique<OfferRematchCmd>());
    commands.AddCommand(std::make_unique<RejectOfferCmd>());
    commands.AddCommand(std::make_unique<ApplaudeOpponentCmd>());
    commands.AddCommand(std::make_unique<EvalOpponentCmd>());
    commands.AddCommand(std::make_unique<OpponentInfoCmd>());
    commands.AddCommand(std::make_unique<PlayServerResignCmd>());
    commands.AddCommand(std::make_unique<PlayServerOfferDrawCmd>());
}

void InstallPlayServerGameCommands() {
    // Hands over just the function; this call itself creates no commands. It has to run before the
    // shell needs the adder.
    SetPlayServerCommandsAdder(&PlayServerGameCommandMgr::AddPlayServerCommands);
}

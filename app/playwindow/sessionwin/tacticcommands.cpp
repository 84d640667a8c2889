/*
 * Supplies the commands of a tactics frame, either through their own command manager or through an
 * adder function handed to the frame class. A command first binds to a frame, then finds its
 * window and lobby from it by checked casts. Execution returns false when one of the objects it
 * needs is absent.
 */
#include "app/playwindow/sessionwin/tacticcommands.h"

#include "app/online/lobby/lobbymanager.h"
#include "app/playwindow/sessionwin/sessionchatwin.h"
#include "app/playwindow/sessionwin/tacticgamewin.h"
#include "app/shell/commandmanager.h"
#include "app/shell/frames/tacticframewnd.h"
#include "app/shell/rzframewinmgr.h"

namespace {

// The frame manager's side-by-side arrangement.
constexpr int kTacticSideBySide = 1;

} // namespace

// The base binding runs first because the cast tests the frame it leaves behind.
bool TacticGameCommand::Bind() {
    return SessionGameCommand::Bind() && dynamic_cast<TacticFrameWnd*>(frame) != nullptr;
}

TacticFrameWnd* TacticGameCommand::GetFrame() const {
    return dynamic_cast<TacticFrameWnd*>(frame);
}

TacticGameWin* TacticGameCommand::GetWindow() const {
    return dynamic_cast<TacticGameWin*>(SessionGameCommand::GetWindow());
}

// With a single run open the count is 1, so there is no second run to compare with and the
// condition fails.
bool TacticCompareGamesCmd::ExtraCondition(PlayGameWin&) const {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    return manager && manager->CountFramesOfClass<TacticFrameWnd>() >= 2;
}

bool TacticCompareGamesCmd::Execute() {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    auto* own = dynamic_cast<RZFrameWnd*>(frame);
    if (!manager || !own)
        return false;
    manager->TileWithPartner(own, kTacticSideBySide);
    return true;
}

// The call's result is dropped: true means the lobby was asked for a connection, not that one is
// up.
bool TacticReconnectCmd::Execute() {
    TacticGameWin* window = GetWindow();
    LobbyManager* lobby = window ? window->GetLobbyManager() : nullptr;
    if (!lobby)
        return false;
    lobby->GetConnectionOrRetry();
    return true;
}

TacticGameCommandMgr::TacticGameCommandMgr() {
    AddTacticCommands(*this);
}

// Static, so that the constructor above and the frame class's adder can share one list of
// commands.
void TacticGameCommandMgr::AddTacticCommands(CommandManager& commands) {
    commands.AddCommand(std::make_unique<TacticCompareGamesCmd>());
    commands.AddCommand(std::make_unique<TacticReconnectCmd>());
}

void InstallTacticGameCommands() {
    TacticFrameWnd::SetCommandsAdder(&TacticGameCommandMgr::AddTacticCommands);
}

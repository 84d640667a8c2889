/*
 * Builds the chat pane and the observer list of one session window and moves the list to another
 * session on request. The list's kernel, its control and the lobby manager it follows must all
 * refer to the same session, so SetSession changes them together and refreshes last.
 */
#include "app/playwindow/sessionwin/observerpaneset.h"

#include "app/core/texts/messagecatalog.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/playwindow/sessionwin/sessionchatwin.h"
#include "app/playwindow/sessionwin/sessionobserverlistkernel.h"
#include "app/playwindow/sessionwin/watchwinplayerlistcontrol.h"
#include "app/toolkit/widgets/rzpopupmenu.h"

namespace {

// The observer list's title: catalog text 3251.
constexpr std::int32_t kMsgWatchers = 3251;

} // namespace

// link_ is declared before chat_, so it is already set when it is asked for the chat pane.
ObserverPaneSet::ObserverPaneSet(std::unique_ptr<ObserverWinLink> link)
    : link_(std::move(link)), chat_(link_->CreateChatPane()) {
    SessionObserverListKernel kernel(link_->GetSession());
    observers_ = std::make_unique<CurrentPlayerListWin>(link_->GetWindow(), kernel,
                                                        GetMessageText(kMsgWatchers));
    observers_->FollowSessionManager(
        SessionObserverListKernel::GetLobbyManager(link_->GetSession()));
}

// Defined here, where the pane types held by unique_ptr are complete; the header only declares
// them.
ObserverPaneSet::~ObserverPaneSet() = default;

void ObserverPaneSet::SetSession(GameSession* session) {
    if (!observers_)
        return;
    if (auto* kernel = dynamic_cast<SessionObserverListKernel*>(&observers_->GetKernel()))
        kernel->SetSession(session);
    if (auto* control = dynamic_cast<WatchWinPlayerListControl*>(&observers_->GetListControl()))
        control->SetSession(session);
    observers_->FollowSessionManager(SessionObserverListKernel::GetLobbyManager(session));
    observers_->RefreshKeepingSelection();
}

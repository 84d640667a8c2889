// The lobby manager's handlers of server messages that need no session: the two log-on
// reactions.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/sound/soundmanager.h"

namespace {

constexpr std::int32_t kMsgAccountCreated = 1921;
constexpr std::int32_t kMsgPasswordRejected = 1922;

} // namespace

// ---- Log-on reactions ----

void LobbyManager::OnAccountCreated() {
    handled_.push_back({"OnAccountCreated", 18, 0, 0});
    SString text = GetMessageText(kMsgAccountCreated);
    text += ": ";
    text += identity_.userName;
    text += "\nOK.\n";
    text += GetMessageText(kMsgLoggedOn);
    text += "....";
    ShowInfoBox(text);
    // The connection is tested only after the box has returned; without one no log-on is sent.
    if (connection_)
        connection_->SendLogon(identity_);
}

// passwordGuard_ spans the box and the retry: a rejection that arrives in between is recorded and
// otherwise ignored, so no second box or retry starts.
void LobbyManager::OnPasswordRejected() {
    handled_.push_back({"OnPasswordRejected", 18, 0, 0});
    if (passwordGuard_)
        return;
    passwordGuard_ = true;
    ShowErrorBox(GetMessageText(kMsgPasswordRejected));
    ForgetStoredPassword();
    // When no retry starts, the attempt ends here: the connection is closed if there is one, and
    // the connecting panel goes in either case.
    if (!RetryLogon()) {
        if (connection_)
            connection_->Disconnect();
        winLink_->CloseConnectingPanel();
    }
    passwordGuard_ = false;
}

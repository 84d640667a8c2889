// The lobby manager's handlers of server messages that need no session: the count list,
// the follow status, the two log-on reactions, the personal information and the tactics run's
// messages.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/tacticgamesession.h"
#include "app/sound/soundmanager.h"

namespace {

constexpr std::int32_t kMsgFollowEnded = 2546;
constexpr std::int32_t kMsgFollowRefused = 2547;
constexpr std::int32_t kMsgAccountCreated = 1921;
constexpr std::int32_t kMsgPasswordRejected = 1922;
constexpr std::int32_t kMaxFollowText = 200;

SString ReadText(DataBuffer& payload, std::int32_t maximum) {
    SString text;
    if (!payload.ReadString(text, maximum))
        return SString();
    return text;
}

} // namespace

// ---- The count list ----

void LobbyManager::HandleCountList(SocketsMessage& message) {
    Pass("HandleCountList", message);
    LobbyEvent event(19, &message, GetOwnId());
    Broadcast(event);
}

// ---- Follow status ----

void LobbyManager::HandleFollowStatus(SocketsMessage& message) {
    Pass("HandleFollowStatus", message);
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t gameId = payload.ReadInt();
    const std::int32_t followedId = payload.ReadInt();
    payload.ReadInt();
    const std::int16_t status = payload.ReadShort();
    switch (status) {
    case 1:
        // The followed player's game: its entry follows the text, in a block.
        ReadText(payload, kMaxFollowText);
        if (sessions_ && payload.EnterBlock() > 0)
            sessions_->HandleFollowGame(gameId, followedId, payload);
        break;
    case 2:
        AddOutputLine(GetMessageText(kMsgFollowEnded), kColourSystem, kBold);
        FollowPlayer(0);
        break;
    case 3:
        AddOutputLine(GetMessageText(kMsgFollowRefused), kColourSystem, kBold);
        break;
    default:
        break;
    }
}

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
    if (connection_)
        connection_->SendLogon(identity_);
}

void LobbyManager::OnPasswordRejected() {
    handled_.push_back({"OnPasswordRejected", 18, 0, 0});
    if (passwordGuard_)
        return;
    passwordGuard_ = true;
    ShowErrorBox(GetMessageText(kMsgPasswordRejected));
    ForgetStoredPassword();
    if (!RetryLogon()) {
        if (connection_)
            connection_->Disconnect();
        winLink_->CloseConnectingPanel();
    }
    passwordGuard_ = false;
}

// ---- Personal information and games ----

void LobbyManager::HandlePersonalInfo(SocketsMessage& message) {
    Pass("HandlePersonalInfo", message);
    if (!personalInfoRequested_) {
        if (sessions_)
            sessions_->record.Note("OfferPersonalInfo");
        return;
    }
    personalInfoRequested_ = false;
    // The personal record begins with the player's name.
    const SString name = ReadText(message.GetReadStream(), 100);
    const PlayerItem* player = FindPlayerByName(name);
    handled_.push_back({std::string("PersonalInfoDialog ") + name.GetStr(), message.type, 0,
                        player ? player->userId : 0});
    queryContext_ = nullptr;
    const auto& dialog = LobbyDialogs::Get().personalInfo;
    if (!dialog)
        return;
    const GeoPosition listed = player ? player->data.geoPosition : GeoPosition();
    // The server staff see the votes' counts.
    const bool detailed = ownPlayer_ && ownPlayer_->data.rank.code > 9;
    bool ratingsWanted = false;
    {
        ModalGuard guard(*this);
        ratingsWanted = dialog(message, listed, detailed);
    }
    if (ratingsWanted && player)
        ShowPlayerRatings(player->userId, SString());
}

void LobbyManager::RouteTactics(const char* handler, SocketsMessage& m) {
    Pass(handler, m);
    if (!TacticGameSession::Route(GetSessionList(), m, sessionsAllowed_, tacticsSamples_))
        ReportDamaged(m);
}

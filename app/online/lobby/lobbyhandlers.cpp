// The lobby manager's handlers of server messages that need no session: notices and boxes,
// mail, the follow status, paid viewing and streams, the address and position reports, the
// rating and list answers and the two log-on reactions.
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
constexpr std::int32_t kMsgPayQuestion = 2805;
constexpr std::int32_t kMsgThalers = 2609;
constexpr std::int32_t kMsgPaid = 2806;
constexpr std::int32_t kMsgNotPaid = 2807;
constexpr std::int32_t kMsgNoViews = 2754;
constexpr std::int32_t kMsgNoStreams = 2755;
constexpr std::int32_t kMsgAccountCreated = 1921;
constexpr std::int32_t kMsgPasswordRejected = 1922;
constexpr std::int16_t kColourPaid = 15;
constexpr std::int16_t kColourLocated = 14;
constexpr std::int32_t kMaxServerText = 500;
constexpr std::int32_t kMaxFollowText = 200;
constexpr std::int32_t kMaxStreamName = 1000;

SString ReadText(DataBuffer& payload, std::int32_t maximum) {
    SString text;
    if (!payload.ReadString(text, maximum))
        return SString();
    return text;
}

} // namespace

// ---- Notices and boxes ----

void LobbyManager::HandleCountList(SocketsMessage& message) {
    Pass("HandleCountList", message);
    LobbyEvent event(19, &message, GetOwnId());
    Broadcast(event);
}

void LobbyManager::HandleAddressInfo(SocketsMessage& message) {
    Pass("HandleAddressInfo", message);
    SocketAddress address;
    if (!address.Read(message.GetReadStream()))
        return;
    reportedAddress_ = address;
    AddOutputLine(address.Describe(), kColourSystem, kBold);
}

void LobbyManager::HandleGeoPosition(SocketsMessage& message) {
    Pass("HandleGeoPosition", message);
    GeoPosition position;
    if (position.Read(message.GetReadStream()))
        winLink_->ShowGeoPosition(position.nation);
}

void LobbyManager::HandleLocatedText(SocketsMessage& message) {
    Pass("HandleLocatedText", message);
    DataBuffer& payload = message.GetReadStream();
    const SString place = ReadText(payload, 50);
    AddOutputLine(place, kColourLocated, kBold);
    ReadText(payload, 100);
    GeoPosition position;
    position.Read(payload);
    // A position of the country table is not at hand for a bare country name: without
    // coordinates no point is posted.
    if (position.latitude == 0.0 || position.longitude == 0.0)
        return;
    PostRoutePoint(position.nation);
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

// ---- Paid viewing and streams ----

void LobbyManager::HandlePaidViewOffer(SocketsMessage& message) {
    Pass("HandlePaidViewOffer", message);
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t sessionId = payload.ReadInt();
    const std::int32_t price = payload.ReadInt();
    ReadText(payload, kMaxServerText);
    // The session's stream waits while the user decides, and stops unless he pays.
    GameSession* session = FindSession(sessionId);
    if (session && session->IsStreamPlaying())
        session->StopStream();
    bool yes = false;
    if (!IsGuest()) {
        SString question = GetUiMessageText(kMsgPayQuestion);
        question += " ";
        question += price;
        question += " ";
        question += GetUiMessageText(kMsgThalers);
        yes = AskYesNo(question);
    }
    if (!yes && session)
        session->StopStream();
    SocketsMessage reply = OwnRouted(RoutedType::PaidViewAnswer);
    reply.GetStream().WriteByte(yes ? 1 : 0);
    reply.GetStream().WriteInt(sessionId);
    reply.GetStream().WriteInt(price);
    Send(reply);
}

void LobbyManager::HandlePaidViewResult(SocketsMessage& message) {
    Pass("HandlePaidViewResult", message);
    DataBuffer& payload = message.GetReadStream();
    payload.ReadInt();
    if (payload.ReadChar() != 0)
        AddOutputLine(GetUiMessageText(kMsgPaid), kColourPaid, kBold);
    else
        ShowInfoBox(GetUiMessageText(kMsgNotPaid));
}

void LobbyManager::HandleAllowanceRequest(SocketsMessage& message) {
    Pass("HandleAllowanceRequest", message);
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t sessionId = payload.ReadInt();
    const std::int32_t count = payload.ReadInt();
    const int counter = count <= 0 ? 4 : 5;
    bool granted = false;
    if (accountLimits_.Get(counter) > 0) {
        if (counter == 4)
            accountLimits_.UseCounter4();
        else
            accountLimits_.UseCounter5();
        granted = true;
    } else {
        // The viewing stops: a session without its own player leaves the stream's player.
        if (count <= 0 && !HasSession(sessionId) && streaming_)
            streaming_->player.SetViewingAllowed(false);
        ShowInfoBox(GetUiMessageText(count <= 0 ? kMsgNoViews : kMsgNoStreams));
    }
    SocketsMessage reply = OwnRouted(RoutedType::AllowanceAnswer);
    reply.GetStream().WriteByte(granted ? 1 : 0);
    reply.GetStream().WriteInt(sessionId);
    reply.GetStream().WriteInt(count);
    Send(reply);
}

void LobbyManager::HandlePublishingPoint(SocketsMessage& message) {
    Pass("HandlePublishingPoint", message);
    RZPubPointData point;
    if (!point.ReadPayload(message.GetReadStream())) {
        ReportDamaged(message);
        return;
    }
    const auto& edit = LobbyDialogs::Get().pubPoint;
    if (!edit || !edit(point))
        return;
    SocketsMessage reply = OwnRouted(RoutedType::PublishingPoint);
    point.WritePayload(reply.GetStream());
    Send(reply);
}

void LobbyManager::HandleStreamQuery(SocketsMessage& message) {
    Pass("HandleStreamQuery", message);
    const SString stream = ReadText(message.GetReadStream(), kMaxStreamName);
    // No stream plays here: the answer is "not playing".
    SocketsMessage reply = OwnRouted(RoutedType::StreamQueryAnswer);
    reply.GetStream().WriteString(stream);
    reply.GetStream().WriteString(ownPlayer_->GetName());
    reply.GetStream().WriteByte(0);
    reply.GetStream().WriteInt(0);
    Send(reply);
}

void LobbyManager::HandleStreamCheck(SocketsMessage& message) {
    Pass("HandleStreamCheck", message);
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t a = payload.ReadInt();
    const std::int32_t b = payload.ReadInt();
    const SString text = ReadText(payload, kMaxStreamName);
    const auto& ask = LobbyDialogs::Get().liveStreamPayment;
    const bool accepted = ask && ask(a, b);
    SocketsMessage reply = OwnRouted(RoutedType::StreamCheckAnswer);
    reply.GetStream().WriteByte(accepted ? 1 : 0);
    reply.GetStream().WriteString(text);
    reply.GetStream().WriteInt(a);
    Send(reply);
}

void LobbyManager::HandleStreamStop(SocketsMessage& message) {
    Pass("HandleStreamStop", message);
    DataBuffer& payload = message.GetReadStream();
    ReadText(payload, kMaxStreamName);
    const bool charged = payload.ReadChar() != 0;
    const std::int32_t amount = payload.ReadInt();
    if (charged) {
        SString text = GetUiMessageText(kMsgPaid);
        text += " ";
        text += amount;
        ShowInfoBox(text);
    } else {
        ShowInfoBox(GetUiMessageText(kMsgNotPaid));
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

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
#include "app/online/models/namedvalueentry.h"
#include "app/online/models/tacticgamesession.h"
#include "app/online/records/toplistentry.h"
#include "app/sound/soundmanager.h"

namespace {

constexpr std::int32_t kMsgFirstServerNotice = 2491;
constexpr std::int32_t kMsgFirstNumberedNotice = 2484;
constexpr std::int32_t kNotices = 7;
constexpr std::int32_t kMsgAlert1 = 1918;
constexpr std::int32_t kMsgAlert2 = 1919;
constexpr std::int32_t kMsgNotFound = 1043;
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
constexpr std::int32_t kMsgTextListTitle = 3350;
constexpr std::int32_t kMsgTextListHeading = 3353;
constexpr std::int16_t kColourNotice = 11;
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

void LobbyManager::HandleServerNotice(SocketsMessage& message) {
    Pass("HandleServerNotice", message);
    const std::int32_t notice = message.GetReadStream().ReadInt();
    if (notice >= 0 && notice < kNotices)
        AddOutputLine(GetUiMessageText(kMsgFirstServerNotice + notice), kColourSystem, kBold);
}

void LobbyManager::HandleNumberedNotice(SocketsMessage& message) {
    Pass("HandleNumberedNotice", message);
    const std::int32_t notice = message.GetReadStream().ReadInt();
    if (notice >= 0 && notice < kNotices)
        AddOutputLine(GetUiMessageText(kMsgFirstNumberedNotice + notice), kColourNotice, kBold);
}

void LobbyManager::HandleServerBox(SocketsMessage& message) {
    Pass("HandleServerBox", message);
    DataBuffer& payload = message.GetReadStream();
    const SString text = ReadText(payload, kMaxServerText);
    if (payload.ReadInt() != 0)
        ShowErrorBox(text);
    else
        ShowInfoBox(text);
}

void LobbyManager::HandleServerAlert(SocketsMessage& message) {
    Pass("HandleServerAlert", message);
    switch (message.aux2) {
    case 1:
        ShowInfoBox(GetMessageText(kMsgAlert1));
        break;
    case 2:
        ShowInfoBox(GetMessageText(kMsgAlert2));
        break;
    case 3:
        AddOutputLine(GetMessageText(kMsgNotFound), kColourSystem, kBold);
        break;
    default:
        break;
    }
}

void LobbyManager::HandleServerStatistics(SocketsMessage& message) {
    Pass("HandleServerStatistics", message);
    const auto& dialog = LobbyDialogs::Get().serverStatistics;
    if (dialog)
        RunModal([&] {
            dialog(message);
            return true;
        });
}

void LobbyManager::HandleCountList(SocketsMessage& message) {
    Pass("HandleCountList", message);
    LobbyEvent event(19, &message, GetOwnId());
    Broadcast(event);
}

void LobbyManager::ClearStoredServerText(SocketsMessage& message) {
    Pass("ClearStoredServerText", message);
    storedServerText = SString();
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

// ---- Rating data and lists ----

void LobbyManager::HandleRatingData(SocketsMessage& message) {
    Pass("HandleRatingData", message);
    if (message.aux2 == GetOwnId() && GetOwnId() != 0)
        ratingData_ = std::make_unique<SocketsMessage>(message);
    ratingRequestsEnabled_ = true;
    if (ratingData_) {
        LobbyEvent event(34, GetOwnId());
        Broadcast(event);
    }
    if (ratingResultsFor_ >= 0 && (ratingResultsFor_ == 0 || message.aux2 == ratingResultsFor_)) {
        ratingResultsFor_ = -1;
        RunRatingResults(message);
    }
}

namespace {

LobbyManager::RatingResultsRunner& RatingResults() {
    static LobbyManager::RatingResultsRunner runner;
    return runner;
}

LobbyManager::TopRatingsRunner& InstalledTopRatingsRunner() {
    static LobbyManager::TopRatingsRunner runner;
    return runner;
}

LobbyManager::TextListRunner& InstalledTextListRunner() {
    static LobbyManager::TextListRunner runner;
    return runner;
}

} // namespace

void LobbyManager::SetTopRatingsRunner(TopRatingsRunner runner) {
    InstalledTopRatingsRunner() = std::move(runner);
}

void LobbyManager::SetTextListRunner(TextListRunner runner) {
    InstalledTextListRunner() = std::move(runner);
}

void LobbyManager::SetRatingResultsRunner(RatingResultsRunner runner) {
    RatingResults() = std::move(runner);
}

void LobbyManager::RunRatingResults(const SocketsMessage& message) {
    if (!RatingResults())
        return;
    const std::int32_t userId = message.aux2;
    const int answer = RatingResults()(message, userId, GetUserName(userId), *playerIds_);
    if (answer == 99)
        QueryPlayerById(userId);
    else if (answer < 0)
        QueryPlayer(playerIds_->GetName(-answer));
}

void LobbyManager::HandleTopRatings(SocketsMessage& message) {
    Pass("HandleTopRatings", message);
    TopList list;
    if (!list.FromMessage(message)) {
        ReportDamaged(message);
        return;
    }
    if (!topRatingsRequested_)
        return;
    topRatingsRequested_ = false;
    handled_.push_back({"TopRatingsDialog " + std::to_string(list.listKind), message.type,
                        message.subType, static_cast<std::int32_t>(list.entries.size())});
    if (InstalledTopRatingsRunner())
        InstalledTopRatingsRunner()(*this, list);
}

void LobbyManager::HandleTextList(SocketsMessage& message) {
    Pass("HandleTextList", message);
    // The ranking lists' entries: a name and a value each, read until one is cut short.
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t count = payload.ReadInt();
    std::vector<NamedValueEntry> entries;
    for (std::int32_t k = 0; k < count && payload.Available() >= 4; ++k) {
        NamedValueEntry entry;
        if (!entry.Read(payload))
            break;
        entries.push_back(entry);
    }
    if (!textListRequested_)
        return;
    textListRequested_ = false;
    const std::int32_t kind = (message.subType - 506) / 2;
    const SString title = GetMessageText(kMsgTextListTitle + kind);
    handled_.push_back({std::string("TextListDialog ") + title.GetStr(), message.type,
                        message.subType, static_cast<std::int32_t>(entries.size())});
    if (InstalledTextListRunner())
        InstalledTextListRunner()(*this, title, GetMessageText(kMsgTextListHeading + kind),
                                  entries);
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

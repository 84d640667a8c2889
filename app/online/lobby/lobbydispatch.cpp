// The lobby manager's dispatch: pre-handlers first, then the message type, and for the routed
// user-data container of type 1000 its sub-type.
#include "app/online/lobby/lobbymanager.h"

#include "app/core/log/programlog.h"
#include "app/online/channellist.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/lobbybase/lobbyevent.h"

bool LobbyManager::Dispatch(SocketsMessage& message) {
    if (roomHelper_.PreDispatch(message))
        return true;
    if (streaming_)
        if (const int taken = streaming_->PreHandle(message))
            return taken != 0;
    switch (message.Type()) {
    case MessageType::KeepAliveAnswer:
    case MessageType::AccountLogon:
    case MessageType::OwnRecord:
        connectionHandler_.Handle(message);
        return true;
    case MessageType::RoomReturn:
        rooms_.Handle(message);
        return true;
    case MessageType::Redirect:
    case MessageType::ServerClose:
    case MessageType::UpgradeOffer:
    case MessageType::PlayerPing:
    case MessageType::PlayerPingReply:
    case MessageType::ProgramRequest:
    case MessageType::ProgramRequestAlike:
        connectionHandler_.Handle(message);
        return true;
    case MessageType::ServerNotice:
        administration_.Handle(message);
        return true;
    case MessageType::SessionPubPoint:
        media_.Handle(message);
        return true;
    case MessageType::ServerStatistics:
        administration_.Handle(message);
        return true;
    case MessageType::PeerAddressOffer:
    case MessageType::PeerRequest:
        if (peers_)
            peers_->Handle(message);
        return true;
    case MessageType::ClientList:
    case MessageType::ClientsLeft:
    case MessageType::RoomClientList:
    case MessageType::StatusRecord:
    case MessageType::StatusRecords:
        rooms_.Handle(message);
        return true;
    case MessageType::GameStatusList:
        gamesHandler_.Handle(message);
        return true;
    case MessageType::RoomEntry:
    case MessageType::CountList:
        rooms_.Handle(message);
        return true;
    case MessageType::CountListEx:
        HandleCountListEx(message);
        return true;
    case MessageType::ChannelList:
        HandleChannelList(message);
        return true;
    case MessageType::MemberList:
    case MessageType::MemberListView:
        rooms_.Handle(message);
        return true;
    case MessageType::Mail:
    case MessageType::ServerMail:
        mail_.Handle(message);
        return true;
    case MessageType::NumberedNotice:
        administration_.Handle(message);
        return true;
    case MessageType::PersonalInfo:
        if (RoutePlayerInfoToSessions(message))
            return true;
        rooms_.Handle(message);
        return true;
    case MessageType::SystemInfo:
        connectionHandler_.Handle(message);
        return true;
    case MessageType::ResetUserNames:
        rooms_.Handle(message);
        return true;
    case MessageType::ClearStoredServerText:
        administration_.Handle(message);
        return true;
    case MessageType::Ignored:
        return true;
    case MessageType::Chat:
        HandleChat(message);
        return true;
    case MessageType::ServerBox:
        administration_.Handle(message);
        return true;
    case MessageType::ServerAlert:
        administration_.Handle(message);
        return true;
    case MessageType::ChatRecord:
        Pass("HandleTypingNotice", message);
        chat_->HandleChatRecord(message);
        return true;
    case MessageType::LocatedText:
        media_.Handle(message);
        return true;
    case MessageType::AddressInfo:
        media_.Handle(message);
        return true;
    case MessageType::GeoPosition:
        media_.Handle(message);
        return true;
    case MessageType::UserData:
        DispatchUserData(message);
        return true;
    default:
        return false;
    }
}

bool LobbyManager::DispatchUserData(SocketsMessage& message) {
    if (eventHandler_.Offer(message))
        return true;
    if (payments_ && payments_->Dispatch(message))
        return true;
    if (premiumThalers_)
        premiumThalers_->PreHandle(message);
    if (streaming_ && streaming_->PreHandleRouted(message) != 0)
        return true;
    switch (message.Routed()) {
    case RoutedType::Challenge:
        challengeHandler_.Handle(message);
        break;
    case RoutedType::StartGame:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::RestartGame:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::NewGame:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::GameRemoved:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::GameList:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::SessionGame:
    case RoutedType::SessionGameSaved:
    case RoutedType::SessionGameAction:
        sessions_->Handle(message, games_->items);
        break;
    case RoutedType::OpenGame:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::SessionRecordA:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::SessionRecordB:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::FollowStatus:
        rooms_.Handle(message);
        break;
    case RoutedType::RegistrationAnswer:
    case RoutedType::RegistrationEnd:
        eventHandler_.Handle(message);
        break;
    case RoutedType::SessionObservers:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::ManualRestart:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::BroadcastStart:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::SessionAction:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::GameStatus:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::PaidViewOffer:
        media_.Handle(message);
        break;
    case RoutedType::PaidViewResult:
        media_.Handle(message);
        break;
    case RoutedType::AllowanceRequest:
        media_.Handle(message);
        break;
    case RoutedType::PublishingPoint:
        media_.Handle(message);
        break;
    case RoutedType::StreamQuery:
        media_.Handle(message);
        break;
    case RoutedType::StreamCheck:
        media_.Handle(message);
        break;
    case RoutedType::StreamStop:
        media_.Handle(message);
        break;
    case RoutedType::RatingData:
        administration_.Handle(message);
        break;
    case RoutedType::TopRatings:
        administration_.Handle(message);
        break;
    case RoutedType::UserNames:
        rooms_.Handle(message);
        break;
    case RoutedType::TextList506:
    case RoutedType::TextList508:
    case RoutedType::TextList510:
        administration_.Handle(message);
        break;
    case RoutedType::GeoList:
        media_.Handle(message);
        break;
    case RoutedType::AreaAnswer:
    case RoutedType::OwnAreaAnswer:
    case RoutedType::OwnWeatherAnswer:
    case RoutedType::MapPictureAnswer:
    case RoutedType::GeoIgnoredAnswer:
        if (geoData_)
            geoData_->Handle(message);
        break;
    case RoutedType::OwnPicture:
        media_.Handle(message);
        break;
    case RoutedType::PhotoAnswer:
        media_.Handle(message);
        break;
    case RoutedType::TacticsStart:
    case RoutedType::TacticsOffered:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::TacticsGame:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::TacticsResult:
        gamesHandler_.Handle(message);
        break;
    default:
        // PeerMove, 37, 605, 607 (not handled here), WatchSessionNotice (accepted, nothing
        // done) and any unknown sub-type.
        break;
    }
    return false;
}

void LobbyManager::HandleChat(SocketsMessage& message) {
    // A payload that is no chat line shows nothing.
    if (!chat_->HandleChat(message)) {
        ReportDamaged(message);
        return;
    }
    Pass("HandleChat", message);
}

void LobbyManager::HandleCountListEx(SocketsMessage& message) {
    ValueTriplesRecord record;
    record.Read(message.GetReadStream());
    Pass("HandleCountListEx", message);
    // The channel pane takes the member counts.
    LobbyEvent event(ChatChannelKernel::kMemberCountsEvent, &record, GetOwnId());
    Broadcast(event);
}

void LobbyManager::HandleChannelList(SocketsMessage& message) {
    ChannelListRecord record;
    record.Read(message.GetReadStream());
    Pass("HandleChannelList", message);
    LobbyEvent event(ChatChannelKernel::kChannelListEvent, &record, GetOwnId());
    Broadcast(event);
}

void LobbyManager::ResetUserNameCache() {
    playerIds_->Clear();
    markedIds_.clear();
}

void LobbyManager::Pass(const char* handler, SocketsMessage& message) {
    HandledMessage entry{handler, message.type, message.subType,
                         message.HasPayload() ? message.GetStream().GetDataLength() : 0};
    // The record is for looking back at the latest messages; it never grows without end.
    if (handled_.size() >= kHandledKept)
        handled_.erase(handled_.begin(), handled_.begin() + kHandledKept / 2);
    handled_.push_back(std::move(entry));
}

void LobbyManager::ReportDamaged(const SocketsMessage& message) {
    ++damagedCount_;
    SString text = "Damaged server message ignored: ";
    text += static_cast<int>(message.type);
    text += "/";
    text += static_cast<int>(message.subType);
    LogAdd(text);
}

// The lobby manager's dispatch: pre-handlers first, then the message type, and for the routed
// user-data container of type 1000 its sub-type.
#include "app/online/lobby/lobbymanager.h"

#include "app/core/log/programlog.h"
#include "app/online/channellist.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/lobbybase/lobbyevent.h"

// Answers false only for a type without a case below; a message that a pre-handler or a case took
// gives true. The order matters: the room helper looks first, then the streaming part if there is
// one, and what either takes never reaches the switch. A new case must end in its own return,
// since nothing follows the switch.
bool LobbyManager::Dispatch(SocketsMessage& message) {
    if (roomHelper_.PreDispatch(message))
        return true;
    // Zero lets the message go on to the switch; any other value ends the dispatch here as
    // handled.
    if (streaming_)
        if (const int taken = streaming_->PreHandle(message))
            return taken != 0;
    switch (message.Type()) {
    case MessageType::KeepAliveAnswer:
        HandleKeepAliveAnswer(message);
        return true;
    case MessageType::AccountLogon:
        HandleLogonOutcome(message);
        return true;
    case MessageType::OwnRecord:
        HandleOwnRecord(message);
        return true;
    case MessageType::RoomReturn:
        rooms_.Handle(message);
        return true;
    case MessageType::Redirect:
        HandleRedirect(message);
        return true;
    case MessageType::ServerClose:
        HandleServerClose(message);
        return true;
    case MessageType::UpgradeOffer:
        HandleUpgradeOffer(message);
        return true;
    case MessageType::PlayerPing:
        connectionHandler_.Handle(message);
        return true;
    case MessageType::PlayerPingReply:
        HandlePingReply(message);
        return true;
    case MessageType::ProgramRequest:
    case MessageType::ProgramRequestAlike:
        HandleProgramRequest(message);
        return true;
    case MessageType::ServerNotice:
        HandleServerNotice(message);
        return true;
    case MessageType::SessionPubPoint:
        media_.Handle(message);
        return true;
    case MessageType::ServerStatistics:
        HandleServerStatistics(message);
        return true;
    case MessageType::PeerAddressOffer:
    case MessageType::PeerRequest:
        // Without a peers object the message is dropped, yet it still counts as handled, so the
        // caller does not see it as an unknown type.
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
        HandleGameStatusList(message);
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
        rooms_.Handle(message);
        return true;
    case MessageType::MemberListView:
        HandleMemberListView(message);
        return true;
    case MessageType::Mail:
        HandleMailMessage(message);
        return true;
    case MessageType::ServerMail:
        mail_.Handle(message);
        return true;
    case MessageType::NumberedNotice:
        HandleNumberedNotice(message);
        return true;
    case MessageType::PersonalInfo:
        // The open sessions are asked first; the rooms handler gets the record only when no
        // session took it.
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
    // Accepted without any work and without an entry in the record of handled messages; leaving
    // the case out would turn the answer into false.
    case MessageType::Ignored:
        return true;
    case MessageType::Chat:
        HandleChat(message);
        return true;
    case MessageType::ServerBox:
        HandleServerBox(message);
        return true;
    case MessageType::ServerAlert:
        HandleServerAlert(message);
        return true;
    case MessageType::ChatRecord:
        // Noted before the chat reads the message, so the entry is there whatever the chat makes
        // of it; HandleChat notes its message only after the chat accepted it.
        Pass("HandleTypingNotice", message);
        chat_->HandleChatRecord(message);
        return true;
    case MessageType::LocatedText:
        HandleLocatedText(message);
        return true;
    case MessageType::AddressInfo:
        HandleAddressInfo(message);
        return true;
    case MessageType::GeoPosition:
        HandleGeoPosition(message);
        return true;
    case MessageType::UserData:
        // The answer is dropped on purpose of the type: each message of this type counts as
        // handled, even when its sub-type is unknown.
        DispatchUserData(message);
        return true;
    default:
        return false;
    }
}

// Offers a routed message to the pre-handlers in a fixed order and then chooses by sub-type. True
// means that the event handler, the payments or the streaming part took it whole. Whatever reaches
// the switch ends in false, handled or not, so the result does not tell a known sub-type from an
// unknown one.
bool LobbyManager::DispatchUserData(SocketsMessage& message) {
    if (eventHandler_.Offer(message))
        return true;
    // The payments exist only at times; without them the message simply goes on. What they take is
    // seen neither by the thalers part nor by the streaming part.
    if (payments_ && payments_->Dispatch(message))
        return true;
    // This part only looks on: its answer is not used, so the message goes on to the streaming
    // part and the switch even after it acted.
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
        RestartGame(message);
        break;
    case RoutedType::NewGame:
        HandleNewGame(message);
        break;
    case RoutedType::GameRemoved:
        HandleGameRemoved(message);
        break;
    case RoutedType::GameList:
        HandleGameList(message);
        break;
    case RoutedType::SessionGame:
    case RoutedType::SessionGameSaved:
    case RoutedType::SessionGameAction:
        // The sessions get the games handler's list together with the message, as it stands at
        // this moment, including changes from messages dispatched earlier.
        sessions_->Handle(message, gamesHandler_.GetGames().items);
        break;
    case RoutedType::OpenGame:
        HandleOpenGame(message);
        break;
    case RoutedType::SessionRecordA:
        HandleSessionRecordA(message);
        break;
    case RoutedType::SessionRecordB:
        HandleSessionRecordB(message);
        break;
    case RoutedType::FollowStatus:
        rooms_.Handle(message);
        break;
    case RoutedType::RegistrationAnswer:
    case RoutedType::RegistrationEnd:
        // Reached only when the tournament assistant did not take the message in Offer above; one
        // that it takes leaves the registration rooms as they were.
        eventHandler_.Handle(message);
        break;
    case RoutedType::SessionObservers:
        HandleSessionObservers(message);
        break;
    case RoutedType::ManualRestart:
        HandleManualRestart(message);
        break;
    case RoutedType::BroadcastStart:
        HandleBroadcastStart(message);
        break;
    case RoutedType::SessionAction:
        gamesHandler_.Handle(message);
        break;
    case RoutedType::GameStatus:
        // One status change, applied as each of a status list's.
        gamesHandler_.Handle(message);
        break;
    case RoutedType::PaidViewOffer:
        HandlePaidViewOffer(message);
        break;
    case RoutedType::PaidViewResult:
        HandlePaidViewResult(message);
        break;
    case RoutedType::AllowanceRequest:
        HandleAllowanceRequest(message);
        break;
    case RoutedType::PublishingPoint:
        HandlePublishingPoint(message);
        break;
    case RoutedType::StreamQuery:
        HandleStreamQuery(message);
        break;
    case RoutedType::StreamCheck:
        HandleStreamCheck(message);
        break;
    case RoutedType::StreamStop:
        HandleStreamStop(message);
        break;
    case RoutedType::RatingData:
        HandleRatingData(message);
        break;
    case RoutedType::TopRatings:
        HandleTopRatings(message);
        break;
    case RoutedType::UserNames:
        rooms_.Handle(message);
        break;
    case RoutedType::TextList506:
    case RoutedType::TextList508:
    case RoutedType::TextList510:
        HandleTextList(message);
        break;
    case RoutedType::GeoList:
        HandleGeoList(message);
        break;
    case RoutedType::AreaAnswer:
    case RoutedType::OwnAreaAnswer:
    case RoutedType::OwnWeatherAnswer:
    case RoutedType::MapPictureAnswer:
    case RoutedType::GeoIgnoredAnswer:
        // Without the geographic data object these five answers are dropped silently.
        if (geoData_)
            geoData_->Handle(message);
        break;
    case RoutedType::OwnPicture:
        HandleOwnPicture(message);
        break;
    case RoutedType::PhotoAnswer:
        HandlePhotoAnswer(message);
        break;
    case RoutedType::TacticsStart:
    case RoutedType::TacticsOffered:
        OpenTacticsGame(message);
        break;
    case RoutedType::TacticsGame:
        HandleTacticsGame(message);
        break;
    case RoutedType::TacticsResult:
        HandleTacticsResult(message);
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

// Reads the whole record and notes the message before looking for the channels, so the entry in
// the handled record does not depend on whether there are any.
void LobbyManager::HandleCountListEx(SocketsMessage& message) {
    ValueTriplesRecord record;
    record.Read(message.GetReadStream());
    Pass("HandleCountListEx", message);
    // The chat may have no channels; the counts just read are then discarded and not kept for
    // later.
    if (ChatChannelKernel* channels = chat_->GetChannels())
        channels->ApplyMemberCounts(record);
}

// Takes the same course as HandleCountListEx: read, note, then apply if the chat has channels. A
// list that comes while there are none is lost.
void LobbyManager::HandleChannelList(SocketsMessage& message) {
    ChannelListRecord record;
    record.Read(message.GetReadStream());
    Pass("HandleChannelList", message);
    if (ChatChannelKernel* channels = chat_->GetChannels())
        channels->ApplyChannelList(record);
}

// Empties the known ids and the marked ids together, so that no mark outlives the entry it belongs
// to. There is no null check: playerIds_ must exist before this is called.
void LobbyManager::ResetUserNameCache() {
    playerIds_->Clear();
    markedIds_.clear();
}

// Adds one entry to the record of handled messages. Handlers here and the host adapters call it
// with the handler's name; it does not act on the message itself.
void LobbyManager::Pass(const char* handler, SocketsMessage& message) {
    // The length is asked for only when there is a payload; a message without one is recorded with
    // length 0.
    HandledMessage entry{handler, message.type, message.subType,
                         message.HasPayload() ? message.GetStream().GetDataLength() : 0};
    // The record is for looking back at the latest messages; it never grows without end.
    if (handled_.size() >= kHandledKept)
        handled_.erase(handled_.begin(), handled_.begin() + kHandledKept / 2);
    // Added after the trimming, so the record never exceeds kHandledKept entries. If that were
    // 100, a call finding 100 entries would drop the oldest 50 and end with 51; the next trimming
    // would come 50 calls later.
    handled_.push_back(std::move(entry));
}

// Counts and logs a message whose payload could not be used, then lets the lobby carry on; it adds
// nothing to the record that Pass keeps. Type 1000 with sub-type 7 gives a line ending in
// "1000/7".
void LobbyManager::ReportDamaged(const SocketsMessage& message) {
    ++damagedCount_;
    SString text = "Damaged server message ignored: ";
    text += static_cast<int>(message.type);
    text += "/";
    text += static_cast<int>(message.subType);
    LogAdd(text);
}

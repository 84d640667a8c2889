// The lobby manager's dispatch: pre-handlers first, then the message type, and for the routed
// user-data container of type 1000 its sub-type.
#include "app/online/lobby/lobbymanager.h"

#include "app/core/log/programlog.h"
#include "app/online/channellist.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/playerstatusrecord.h"
#include "app/online/userlistsrecord.h"

bool LobbyManager::Dispatch(SocketsMessage& message) {
    if (roomHelper_.PreDispatch(message))
        return true;
    if (streaming_)
        if (const int taken = streaming_->PreHandle(message))
            return taken != 0;
    switch (message.type) {
    case 13:
        HandleKeepAliveAnswer(message);
        return true;
    case 18:
        HandleLogonOutcome(message);
        return true;
    case 22:
        HandleOwnRecord(message);
        return true;
    case 25:
        HandleRoomReturn(message);
        return true;
    case 26:
        HandleRedirect(message);
        return true;
    case 27:
        HandleServerClose(message);
        return true;
    case 29:
        HandleUpgradeOffer(message);
        return true;
    case 31:
        AnswerPlayerPing(message);
        return true;
    case 32:
        HandlePingReply(message);
        return true;
    case 33:
    case 34:
        HandleProgramRequest(message);
        return true;
    case 38:
        HandleServerNotice(message);
        return true;
    case 851:
        HandleSessionPubPoint(message);
        return true;
    case 41:
        HandleServerStatistics(message);
        return true;
    case 50:
    case 51:
        if (peers_)
            peers_->Handle(message);
        return true;
    case 100:
        HandleClientList(message);
        return true;
    case 101:
        HandleClientIds(message);
        return true;
    case 102:
        HandleRoomClientList(message);
        return true;
    case 103:
        HandleStatusRecord(message);
        return true;
    case 104:
        HandleStatusRecords(message);
        return true;
    case 106:
        HandleGameStatusList(message);
        return true;
    case 112:
        HandleRoomEntry(message);
        return true;
    case 114:
        HandleCountList(message);
        return true;
    case 140:
        HandleCountListEx(message);
        return true;
    case 141:
        HandleChannelList(message);
        return true;
    case 147:
        HandleMemberList(message);
        return true;
    case 151:
        HandleMemberListView(message);
        return true;
    case 175:
        HandleMailMessage(message);
        return true;
    case 416:
        CompleteServerMail(message);
        return true;
    case 176:
        HandleNumberedNotice(message);
        return true;
    case 201:
        if (RoutePlayerInfoToSessions(message))
            return true;
        HandlePersonalInfo(message);
        return true;
    case 202:
        AnswerSystemInfoRequest(message);
        return true;
    case 203:
        ResetUserNames(message);
        return true;
    case 204:
        ClearStoredServerText(message);
        return true;
    case 800:
        return true;
    case 900:
        HandleChat(message);
        return true;
    case 901:
        HandleServerBox(message);
        return true;
    case 902:
        HandleServerAlert(message);
        return true;
    case 903:
        Pass("HandleTypingNotice", message);
        chat_->HandleChatRecord(message);
        return true;
    case 912:
        HandleLocatedText(message);
        return true;
    case 918:
        HandleAddressInfo(message);
        return true;
    case 922:
        HandleGeoPosition(message);
        return true;
    case kUserData:
        DispatchUserData(message);
        return true;
    default:
        return false;
    }
}

bool LobbyManager::DispatchUserData(SocketsMessage& message) {
    if (tournament_ && tournament_->OfferMessage(message))
        return true;
    if (payments_ && payments_->Dispatch(message))
        return true;
    if (premiumThalers_)
        premiumThalers_->PreHandle(message);
    if (streaming_ && streaming_->PreHandleRouted(message) != 0)
        return true;
    switch (message.subType) {
    case 1:
        HandleChallengeRecord(message);
        break;
    case 10:
        StartGame(message);
        break;
    case 11:
        RestartGame(message);
        break;
    case 13:
        HandleNewGame(message);
        break;
    case 14:
        HandleGameRemoved(message);
        break;
    case 16:
        HandleGameList(message);
        break;
    case 17:
    case 41:
    case 200:
        sessions_->Handle(message, games_->items);
        break;
    case 18:
        HandleOpenGame(message);
        break;
    case 21:
        HandleSessionRecordA(message);
        break;
    case 38:
        HandleSessionRecordB(message);
        break;
    case 28:
        HandleFollowStatus(message);
        break;
    case 30:
        HandleRegistrationAnswer(message);
        break;
    case 35:
        HandleRegistrationEnd(message);
        break;
    case 36:
        HandleSessionObservers(message);
        break;
    case 43:
        HandleManualRestart(message);
        break;
    case 151:
        HandleBroadcastStart(message);
        OpenBroadcastSession(message);
        break;
    case 220:
        HandleSessionAction(message);
        break;
    case 400:
        HandleGameStatus(message);
        break;
    case 455:
        HandlePaidViewOffer(message);
        break;
    case 457:
        HandlePaidViewResult(message);
        break;
    case 458:
        HandleAllowanceRequest(message);
        break;
    case 461:
        HandlePublishingPoint(message);
        break;
    case 462:
        HandleStreamQuery(message);
        break;
    case 464:
        HandleStreamCheck(message);
        break;
    case 466:
        HandleStreamStop(message);
        break;
    case 501:
        HandleRatingData(message);
        break;
    case 503:
        HandleTopRatings(message);
        break;
    case 504:
        HandleUserNames(message);
        break;
    case 506:
    case 508:
    case 510:
        HandleTextList(message);
        break;
    case 602:
        HandleGeoList(message);
        ShowGeoList(message);
        break;
    case 676:
    case 678:
    case 680:
    case 686:
    case 688:
        if (geoData_)
            geoData_->Handle(message);
        break;
    case 701:
        HandleOwnPicture(message);
        break;
    case 703:
        HandlePhotoAnswer(message);
        break;
    case 800:
    case 806:
        OpenTacticsGame(message);
        break;
    case 804:
        HandleTacticsGame(message);
        break;
    case 805:
        HandleTacticsResult(message);
        break;
    default:
        // 12, 37, 605, 607 (not handled here), 152 and 688 (accepted, nothing done) and any
        // unknown sub-type.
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

void LobbyManager::HandleStatusRecord(SocketsMessage& message) {
    PlayerStatusRecord record;
    if (!record.FromMessage(message.GetReadStream())) {
        ReportDamaged(message);
        return;
    }
    Pass("HandleStatusRecord", message);
    ApplyPlayerStatus(record, true);
}

void LobbyManager::HandleStatusRecords(SocketsMessage& message) {
    PlayerStatusList list;
    // A list cut short still applies the records read before the damage.
    const bool complete = list.FromMessage(message.GetReadStream());
    if (!complete)
        ReportDamaged(message);
    Pass("HandleStatusRecords", message);
    BusyGuard busy(*this);
    for (const auto& record : list.records)
        ApplyPlayerStatus(*record, true);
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

void LobbyManager::HandleMemberList(SocketsMessage& message) {
    UserListsRecord record;
    if (!record.FromMessage(message.GetReadStream())) {
        ReportDamaged(message);
        return;
    }
    Pass("HandleMemberList", message);
    ShowMemberList(record, 1);
}

void LobbyManager::HandleMemberListView(SocketsMessage& message) {
    UserListsRecord record;
    if (!record.FromMessage(message.GetReadStream())) {
        ReportDamaged(message);
        return;
    }
    Pass("HandleMemberListView", message);
    ShowMemberList(record, 0);
}

void LobbyManager::ResetUserNames(SocketsMessage& message) {
    Pass("ResetUserNames", message);
    ResetUserNameCache();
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

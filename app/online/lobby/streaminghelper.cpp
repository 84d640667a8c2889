/*
 * Turns the server's media messages into calls on the lobby's streaming panes and sends the
 * requests for streams and ratings. PreHandle chooses a handler by message type, and its 1 or 0
 * tells the caller whether the message was taken. The handlers rewind the payload before reading,
 * and a string or list that cannot be read leaves a note in the record and changes nothing else.
 * Channels go to the player, pictures to the picture pane, a media host to the settings and then
 * to the encoder or a lobby event. The manager and the panes are borrowed and may be null, so they
 * are tested before use.
 */
#include "app/online/lobby/streaminghelper.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/base/datetime.h"

namespace {

// One dialog serves all helpers. As a function-local static it is built on the first call, so it
// can be installed before a helper exists.
StreamingHelper::RatingDialog& InstalledRatingDialog() {
    static StreamingHelper::RatingDialog dialog;
    return dialog;
}

} // namespace

StreamingHelper::StreamingHelper(LobbyManager* manager) : manager(manager) {
    player.SetLobbyManager(manager);
    // The test captures this helper, so the helper must stay at its address for as long as the
    // player may ask.
    player.SetRecordingTest([this] { return IsEncoderRecording(); });
}

void StreamingHelper::SetRatingDialog(RatingDialog dialog) {
    InstalledRatingDialog() = std::move(dialog);
}

int StreamingHelper::PreHandle(SocketsMessage& message) {
    switch (message.type) {
    case kMsgRoomStreams:
        TakeRoomStreams(message);
        return 1;
    case kMsgPicture:
        TakePicture(message);
        return 1;
    case kMsgMediaHost:
        TakeMediaHost(message, false);
        return 1;
    case kMsgBroadcastHost:
        TakeMediaHost(message, true);
        return 1;
    default:
        return 0;
    }
}

int StreamingHelper::PreHandleRouted(SocketsMessage& message) {
    if (message.subType != kSubRatingRequest)
        return 0;
    AnswerRating(message);
    return 1;
}

void StreamingHelper::CloseWindows() {
    record.Note("CloseWindows");
    LeaveStream();
}

bool StreamingHelper::IsEncoderRecording() const {
    return recorderPane && recorderPane->IsRecording();
}

void StreamingHelper::SendStreamRequest(std::int32_t gameId) {
    record.Note("SendStreamRequest " + std::to_string(gameId));
    if (!manager)
        return;
    SocketsMessage request(kMsgStreamRequest, manager->GetOwnId(), 1);
    request.GetStream().WriteInt(gameId);
    manager->Send(request, 0);
}

void StreamingHelper::RequestRoomStreams() {
    if (!manager || (manager->GetCurrentRoom().flags & kRoomMediaFlag) == 0)
        return;
    SocketsMessage request(kMsgRoomStreamsRequest, manager->GetOwnId(), 1);
    request.aux2 = manager->GetCurrentRoom().roomId;
    manager->Send(request, 0);
}

void StreamingHelper::NoteStreamsInRoom() {
    if (!manager)
        return;
    manager->AddOutputLine(GetUiMessageText(kMsgStreamsInRoom), LobbyManager::kColourSystem,
                           LobbyManager::kBold);
    if (LobbyManagerWinLink* link = manager->GetWinLink())
        link->ShowStreaming(false);
}

void StreamingHelper::TakeRoomStreams(SocketsMessage& message) {
    DataBuffer& payload = message.GetStream();
    payload.Rewind();
    // Steps over the leading integer; without this read the list would be parsed four bytes too
    // early.
    payload.ReadInt();
    MediaServerUrlList points;
    if (!points.ReadPayload(payload)) {
        record.Note("Damaged 120");
        return;
    }
    // An empty list adds no output line but still reaches the player, which then has no channels
    // to fill in.
    if (points.GetCount() > 0)
        NoteStreamsInRoom();
    player.FillChannels(points);
}

void StreamingHelper::TakePicture(SocketsMessage& message) {
    DataBuffer& payload = message.GetStream();
    payload.Rewind();
    payload.ReadInt();
    SString url;
    SString caption;
    // The address comes before the caption in the payload, and the caption is not read once the
    // address has failed.
    if (!payload.ReadString(url, kMaxPictureText) ||
        !payload.ReadString(caption, kMaxPictureText)) {
        record.Note("Damaged 123");
        return;
    }
    NoteStreamsInRoom();
    if (picturePane)
        picturePane->ShowPicture(url, caption);
}

void StreamingHelper::TakeMediaHost(SocketsMessage& message, bool forBroadcasting) {
    DataBuffer& payload = message.GetStream();
    payload.Rewind();
    SString host;
    if (!payload.ReadString(host, kMaxPictureText)) {
        record.Note("Damaged media host");
        return;
    }
    // The host is stored before the manager is tested, so the settings have it even when there is
    // no one to tell.
    if (ChessParams* settings = GetChessSettings()) {
        settings->mediaHost = host;
        Date login;
        login += kLoginDays;
        settings->LastLogin = login.GetDate();
    }
    if (!manager)
        return;
    if (forBroadcasting) {
        if (LobbyManagerWinLink* link = manager->GetWinLink())
            link->ShowEncoder();
        return;
    }
    // Listeners read the host from the settings, since the event carries just its number and 0;
    // storing the host must come first.
    LobbyEvent event(kMediaHostEvent, 0);
    manager->Broadcast(event);
}

void StreamingHelper::AnswerRating(SocketsMessage& message) {
    DataBuffer& payload = message.GetStream();
    payload.Rewind();
    const std::int32_t sessionId = payload.ReadInt();
    std::int32_t rating = kFirstRating;
    const RatingDialog& dialog = InstalledRatingDialog();
    // The tests run in this order because calling an empty std::function throws. The dialog
    // changes rating in place, starting from 2; when it returns false nothing is sent.
    if (!manager || !dialog || !dialog(rating))
        return;
    SocketsMessage answer(MessageType::UserData, manager->GetOwnId(), 1);
    answer.subType = kSubRating;
    // The session id goes back as it was received, followed by a byte 1 and the rating, so the
    // write order matters.
    answer.GetStream().WriteInt(sessionId);
    answer.GetStream().WriteByte(1);
    answer.GetStream().WriteInt(rating);
    manager->Send(answer, 0);
}

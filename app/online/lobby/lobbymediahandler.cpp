#include "app/online/lobby/lobbymediahandler.h"

#include "app/core/data/databuffer.h"
#include "app/core/nations/geoposition.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/accountlimits.h"
#include "app/online/cues/geoitem.h"
#include "app/online/lobby/lobbyphotolistener.h"
#include "app/online/lobby/photoiconmanager.h"
#include "app/online/models/sessionpubpointdata.h"
#include "app/online/pubpointdata.h"
#include "app/online/records/picturerecords.h"

#include <algorithm>

namespace {

constexpr std::int32_t kMsgPayQuestion = 2805;
constexpr std::int32_t kMsgThalers = 2609;
constexpr std::int32_t kMsgPaid = 2806;
constexpr std::int32_t kMsgNotPaid = 2807;
constexpr std::int32_t kMsgNoViews = 2754;
constexpr std::int32_t kMsgNoStreams = 2755;
constexpr std::int32_t kMaxOfferText = 500;
constexpr std::int32_t kMaxStreamName = 1000;
constexpr std::int32_t kMaxPlace = 50;
constexpr std::int32_t kMaxPlaceDetail = 100;
// The bytes of a geographic item's block length, the least an item takes.
constexpr std::int32_t kGeoItemLeast = 4;
constexpr std::int32_t kGeoListMark = 1;

// The text at the payload's position; empty when it is cut short or longer than the maximum.
SString ReadMediaText(DataBuffer& payload, std::int32_t maximum) {
    SString text;
    if (!payload.ReadString(text, maximum))
        return SString();
    return text;
}

// The geographic list: the two corners of the query, the mark 1, the count and the items.
// False when the mark differs or the list is cut short.
bool ReadGeoItems(DataBuffer& payload, std::vector<GeoItem>& items) {
    GeoPosition cornerA;
    GeoPosition cornerB;
    cornerA.Read(payload);
    cornerB.Read(payload);
    if (payload.Available() < 8 || payload.ReadInt() != kGeoListMark)
        return false;
    const std::int32_t count = payload.ReadInt();
    if (count < 0 || count > payload.Available() / kGeoItemLeast)
        return false;
    items.resize(static_cast<std::size_t>(count));
    for (GeoItem& item : items) {
        if (payload.Available() < kGeoItemLeast)
            return false;
        item.Read(payload);
    }
    return true;
}

} // namespace

bool LobbyMediaHandler::Handle(SocketsMessage& message) {
    switch (message.Type()) {
    case MessageType::SessionPubPoint:
        OpenSessionStream(message);
        return true;
    case MessageType::LocatedText:
        ShowLocatedText(message);
        return true;
    case MessageType::AddressInfo:
        ShowAddressInfo(message);
        return true;
    case MessageType::GeoPosition:
        ShowGeoPosition(message);
        return true;
    case MessageType::UserData:
        return HandleRouted(message);
    default:
        return false;
    }
}

bool LobbyMediaHandler::HandleRouted(SocketsMessage& message) {
    switch (message.Routed()) {
    case RoutedType::PaidViewOffer:
        AnswerPaidViewOffer(message);
        return true;
    case RoutedType::PaidViewResult:
        ShowPaidViewResult(message);
        return true;
    case RoutedType::AllowanceRequest:
        AnswerAllowanceRequest(message);
        return true;
    case RoutedType::PublishingPoint:
        AnswerPublishingPoint(message);
        return true;
    case RoutedType::StreamQuery:
        AnswerStreamQuery(message);
        return true;
    case RoutedType::StreamCheck:
        AnswerStreamCheck(message);
        return true;
    case RoutedType::StreamStop:
        ShowStreamStop(message);
        return true;
    case RoutedType::GeoList:
        host_.NoteMediaHandled("HandleGeoList", message);
        ShowGeoList(message);
        return true;
    case RoutedType::OwnPicture:
        HandleOwnPicture(message);
        return true;
    case RoutedType::PhotoAnswer:
        HandlePhotoAnswer(message);
        return true;
    default:
        return false;
    }
}

void LobbyMediaHandler::OpenSessionStream(SocketsMessage& message) {
    host_.NoteMediaHandled("HandleSessionPubPoint", message);
    const SessionPubPointData point(message);
    if (!host_.OpenSessionStream(point))
        host_.AddMediaLine("Session not found", kColourSystem);
}

void LobbyMediaHandler::AnswerPaidViewOffer(SocketsMessage& message) {
    host_.NoteMediaHandled("HandlePaidViewOffer", message);
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t sessionId = payload.ReadInt();
    const std::int32_t price = payload.ReadInt();
    ReadMediaText(payload, kMaxOfferText);
    // The session's stream waits while the user decides, and stops unless he pays.
    if (host_.IsSessionStreamPlaying(sessionId))
        host_.StopSessionStream(sessionId);
    bool yes = false;
    if (!host_.IsMediaGuest()) {
        SString question = GetUiMessageText(kMsgPayQuestion);
        question += " ";
        question += price;
        question += " ";
        question += GetUiMessageText(kMsgThalers);
        yes = host_.AskMediaQuestion(question);
    }
    if (!yes)
        host_.StopSessionStream(sessionId);
    SocketsMessage reply = Reply(RoutedType::PaidViewAnswer);
    reply.GetStream().WriteByte(yes ? 1 : 0);
    reply.GetStream().WriteInt(sessionId);
    reply.GetStream().WriteInt(price);
    host_.SendMedia(reply);
}

void LobbyMediaHandler::ShowPaidViewResult(SocketsMessage& message) {
    host_.NoteMediaHandled("HandlePaidViewResult", message);
    DataBuffer& payload = message.GetReadStream();
    payload.ReadInt();
    if (payload.ReadChar() != 0)
        host_.AddMediaLine(GetUiMessageText(kMsgPaid), kColourPaid);
    else
        host_.ShowMediaBox(GetUiMessageText(kMsgNotPaid));
}

void LobbyMediaHandler::AnswerAllowanceRequest(SocketsMessage& message) {
    host_.NoteMediaHandled("HandleAllowanceRequest", message);
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t sessionId = payload.ReadInt();
    const std::int32_t count = payload.ReadInt();
    // A count of 0 or less asks for a session's viewing, any other for a stream.
    const bool viewing = count <= 0;
    AccountLimits& limits = host_.GetMediaLimits();
    const bool granted = limits.Get(viewing ? kViewingCounter : kStreamCounter) > 0;
    if (granted && viewing) {
        limits.UseCounter4();
    } else if (granted) {
        limits.UseCounter5();
    } else {
        // The viewing stops: a session without its own player leaves the stream's player.
        if (viewing && !host_.HasMediaSession(sessionId))
            host_.StopStreamViewing();
        host_.ShowMediaBox(GetUiMessageText(viewing ? kMsgNoViews : kMsgNoStreams));
    }
    SocketsMessage reply = Reply(RoutedType::AllowanceAnswer);
    reply.GetStream().WriteByte(granted ? 1 : 0);
    reply.GetStream().WriteInt(sessionId);
    reply.GetStream().WriteInt(count);
    host_.SendMedia(reply);
}

void LobbyMediaHandler::AnswerPublishingPoint(SocketsMessage& message) {
    host_.NoteMediaHandled("HandlePublishingPoint", message);
    RZPubPointData point;
    if (!point.ReadPayload(message.GetReadStream())) {
        host_.ReportDamagedMedia(message);
        return;
    }
    if (!host_.EditPublishingPoint(point))
        return;
    SocketsMessage reply = Reply(RoutedType::PublishingPoint);
    point.WritePayload(reply.GetStream());
    host_.SendMedia(reply);
}

void LobbyMediaHandler::AnswerStreamQuery(SocketsMessage& message) {
    host_.NoteMediaHandled("HandleStreamQuery", message);
    const SString stream = ReadMediaText(message.GetReadStream(), kMaxStreamName);
    // No stream plays here: the answer is "not playing".
    SocketsMessage reply = Reply(RoutedType::StreamQueryAnswer);
    reply.GetStream().WriteString(stream);
    reply.GetStream().WriteString(host_.GetMediaUserName());
    reply.GetStream().WriteByte(0);
    reply.GetStream().WriteInt(0);
    host_.SendMedia(reply);
}

void LobbyMediaHandler::AnswerStreamCheck(SocketsMessage& message) {
    host_.NoteMediaHandled("HandleStreamCheck", message);
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t first = payload.ReadInt();
    const std::int32_t second = payload.ReadInt();
    const SString text = ReadMediaText(payload, kMaxStreamName);
    const bool accepted = host_.AskLiveStreamPayment(first, second);
    SocketsMessage reply = Reply(RoutedType::StreamCheckAnswer);
    reply.GetStream().WriteByte(accepted ? 1 : 0);
    reply.GetStream().WriteString(text);
    reply.GetStream().WriteInt(first);
    host_.SendMedia(reply);
}

void LobbyMediaHandler::ShowStreamStop(SocketsMessage& message) {
    host_.NoteMediaHandled("HandleStreamStop", message);
    DataBuffer& payload = message.GetReadStream();
    ReadMediaText(payload, kMaxStreamName);
    const bool charged = payload.ReadChar() != 0;
    const std::int32_t amount = payload.ReadInt();
    if (!charged) {
        host_.ShowMediaBox(GetUiMessageText(kMsgNotPaid));
        return;
    }
    SString text = GetUiMessageText(kMsgPaid);
    text += " ";
    text += amount;
    host_.ShowMediaBox(text);
}

void LobbyMediaHandler::ShowLocatedText(SocketsMessage& message) {
    host_.NoteMediaHandled("HandleLocatedText", message);
    DataBuffer& payload = message.GetReadStream();
    host_.AddMediaLine(ReadMediaText(payload, kMaxPlace), kColourLocated);
    ReadMediaText(payload, kMaxPlaceDetail);
    GeoPosition position;
    position.Read(payload);
    // A position of the country table is not at hand for a bare country name: without
    // coordinates no point is posted.
    if (position.latitude == 0.0 || position.longitude == 0.0)
        return;
    host_.PostMediaRoutePoint(position);
}

void LobbyMediaHandler::ShowAddressInfo(SocketsMessage& message) {
    host_.NoteMediaHandled("HandleAddressInfo", message);
    SocketAddress address;
    if (!address.Read(message.GetReadStream()))
        return;
    reportedAddress_ = address;
    host_.AddMediaLine(address.Describe(), kColourSystem);
}

void LobbyMediaHandler::ShowGeoPosition(SocketsMessage& message) {
    host_.NoteMediaHandled("HandleGeoPosition", message);
    GeoPosition position;
    if (position.Read(message.GetReadStream()))
        host_.ShowMediaGeoPosition(position.nation);
}

void LobbyMediaHandler::ShowGeoList(SocketsMessage& message) {
    std::vector<GeoItem> items;
    if (!message.HasPayload() || !ReadGeoItems(message.GetReadStream(), items)) {
        host_.ReportDamagedMedia(message);
        return;
    }
    host_.ShowGeoItems(items);
}

void LobbyMediaHandler::HandleOwnPicture(SocketsMessage& message) {
    host_.NoteMediaHandled("HandleOwnPicture", message);
    PictureUpload picture;
    if (picture.FromMessage(message) && picture.hasPicture != 0 && !picture.pictureBytes.empty())
        host_.SetOwnPhoto(picture.pictureBytes);
    host_.NoteOwnPictureReceived();
}

void LobbyMediaHandler::HandlePhotoAnswer(SocketsMessage& message) {
    host_.NoteMediaHandled("HandlePhotoAnswer", message);
    if (!photos_.HandlePhoto(message)) {
        host_.ReportDamagedMedia(message);
        return;
    }
    PostPhotoEvents();
}

void LobbyMediaHandler::AskForPhoto(const SString& name, bool member) {
    photos_.SetCurrentName(name);
    // A guest has no photo, and a name the server said has none is not asked again.
    if (!member || photos_.IsKnownWithoutPhoto(name) || photos_.IsPhotoFresh(name)) {
        PostPhotoEvents();
        return;
    }
    const PackedDate known =
        photos_.HasPhoto() ? photos_.GetPhotoDate() : PackedDate(PhotoIconManager::kNoPhotoDate);
    PictureRequest request(name, known);
    request.userId = host_.GetMediaUserId();
    request.value = 1;
    host_.SendMedia(request.ToMessage());
}

void LobbyMediaHandler::AddPhotoListener(LobbyPhotoListener& listener) {
    if (std::find(photoListeners_.begin(), photoListeners_.end(), &listener) ==
        photoListeners_.end())
        photoListeners_.push_back(&listener);
}

void LobbyMediaHandler::RemovePhotoListener(LobbyPhotoListener& listener) {
    photoListeners_.erase(std::remove(photoListeners_.begin(), photoListeners_.end(), &listener),
                          photoListeners_.end());
}

void LobbyMediaHandler::PostPhotoEvents() {
    // A copy: a window told may remove itself.
    const std::vector<LobbyPhotoListener*> listeners = photoListeners_;
    for (LobbyPhotoListener* listener : listeners)
        listener->OnPhotoSettled();
    host_.BroadcastMediaEvent(kPhotoSettled);
    host_.BroadcastMediaEvent(kPhotoRedraw);
}

SocketsMessage LobbyMediaHandler::Reply(RoutedType kind) const {
    return SocketsMessage(kind, host_.GetMediaUserId(), 1);
}

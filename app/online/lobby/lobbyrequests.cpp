// The lobby manager's requests: one server message each, queued with Send; and the player
// queries and displays that go with their answers.
#include "app/core/texts/messagecatalog.h"
#include "app/online/chatstreamdata.h"
#include "app/online/connection/logonclientconnection.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/namerequests.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/sessionaction.h"
#include "app/online/models/startgamedata.h"
#include "app/online/records/georequests.h"
#include "app/online/records/namenotice.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"

namespace {

constexpr std::int32_t kMsgEloPrompt = 2276;
constexpr std::int32_t kMsgQueryPrompt = 2274;
constexpr std::int32_t kMsgQueryLine = 502;
constexpr std::int32_t kMsgMessageTwo = 2330;
// Names of these many characters and more are not asked for.
constexpr std::int32_t kMaxQueryName = 20;
// The password change: the log-on identity with the new password and hint.
constexpr std::uint16_t kPasswordChange = Wire(MessageType::NewMemberRequest);
constexpr std::int16_t kColourLeft = 12;
constexpr std::uint32_t kTournamentRoom = 0x10000;

} // namespace

// ---- Room and lobby requests ----

void LobbyManager::SendEditionNotice() {
    // Only the editions the server counts apart announce themselves: those whose client
    // version record carries 28, 29 or 53 and above as its fifth value.
    const std::uint16_t edition = GetLogonClientVersion().values[4];
    if (edition == 28 || edition == 29 || edition >= 53)
        Send(OwnRequest(MessageType::EditionNotice));
}

// Sends the record's payload to the current room behind a leading zero int. Only the payload
// travels: the record's own type, user id and value are replaced by those of the new message. A
// payload of 10 bytes goes out as the int 0 and then those 10 bytes; a record without a payload
// goes out as the int 0 alone.
void LobbyManager::SendTacticsRoomRecord(const SocketsMessage& record) {
    SocketsMessage message = OwnRouted(RoutedType::RoomMoves, currentRoom_.roomId);
    message.GetStream().WriteInt(0);
    // The record is const and GetReadStream is called on a changeable message, hence the copy.
    SocketsMessage copy = record;
    if (copy.HasPayload()) {
        DataBuffer& source = copy.GetReadStream();
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(source.Available()));
        // An empty vector may have a null data pointer, so nothing is read into it.
        if (!bytes.empty())
            source.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        message.GetStream().Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    Send(message);
}

void LobbyManager::SendRequest27() {
    Send(OwnRouted(RoutedType::Request27));
}

// The value goes along as an argument of OwnRouted; unlike in the ValueRequest senders below,
// nothing is written to the stream.
void LobbyManager::SendRequest40(std::int32_t value) {
    Send(OwnRouted(RoutedType::Request40, value));
}

void LobbyManager::SendRequest177() {
    Send(OwnRequest(MessageType::MailboxOpened));
}

// Uses the same routed type as RequestTopRatingList, with both ints written in argument order, and
// likewise makes the administration handler expect top ratings.
void LobbyManager::SendEventRequest(std::int32_t a, std::int32_t b) {
    SocketsMessage message = OwnRouted(RoutedType::TopRatingsRequest);
    message.GetStream().WriteInt(a);
    message.GetStream().WriteInt(b);
    // Set before the send, so the handler is already waiting when the answer comes.
    administration_.ExpectTopRatings();
    Send(message);
}

namespace {

// Takes the message by value, so a freshly built request can be passed in, extended by one int and
// handed straight on to Send.
SocketsMessage ValueRequest(SocketsMessage message, std::int32_t value) {
    message.GetStream().WriteInt(value);
    return message;
}

} // namespace

// This request and the two after it differ only in their routed type: each carries one int and has
// the administration handler expect a text list, not top ratings.
void LobbyManager::SendEventRequest505(std::int32_t value) {
    Send(ValueRequest(OwnRouted(RoutedType::TopListRequest505), value));
    administration_.ExpectTextList();
}

void LobbyManager::SendEventRequest507(std::int32_t value) {
    Send(ValueRequest(OwnRouted(RoutedType::TopListRequest507), value));
    administration_.ExpectTextList();
}

void LobbyManager::SendEventRequest509(std::int32_t value) {
    Send(ValueRequest(OwnRouted(RoutedType::TopListRequest509), value));
    administration_.ExpectTextList();
}

void LobbyManager::SendValue921(std::int32_t value) {
    Send(ValueRequest(OwnRequest(MessageType::Value921), value));
}

void LobbyManager::SendTacticsNext() {
    Send(OwnRouted(RoutedType::TacticsNext));
}

// Start and stop exclude each other through HasTacticsSession: start needs that there is no
// tactics session and no play session either, stop needs a tactics session. Both are refused when
// the room's category flag is not 0. False means that nothing was sent; true means only that the
// request was handed to Send, since no session is opened here.
bool LobbyManager::SendTacticsStart(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (GetRoomCategoryFlag() != 0 || HasPlaySession() || HasTacticsSession())
        return false;
    SocketsMessage message = OwnRouted(RoutedType::TacticsStart);
    for (const std::int32_t value : {a, b, c})
        message.GetStream().WriteInt(value);
    Send(message);
    return true;
}

bool LobbyManager::SendTacticsStop() {
    if (GetRoomCategoryFlag() != 0 || !HasTacticsSession())
        return false;
    Send(OwnRouted(RoutedType::TacticsStop));
    return true;
}

// The action fills the message first and the header fields are set afterwards, so type, user and
// value are the ones given here whatever ToMessage wrote. With the order reversed, the action
// could overwrite them.
void LobbyManager::SendTacticsAction(const SessionAction& action, std::int32_t sendFlag) {
    SocketsMessage record;
    action.ToMessage(record);
    record.type = Wire(MessageType::UserData);
    record.subType = Wire(RoutedType::TacticsAction);
    record.userId = GetOwnId();
    record.value = 1;
    Send(record, sendFlag);
}

// The record is the method's own copy: broadcaster and room are overwritten with the user's id and
// the current room, whatever the caller put there. This has to happen before ToMessage turns the
// record into the message.
void LobbyManager::SendBroadcastStart(RZStartBroadcastData start) {
    start.broadcasterId = GetOwnId();
    start.roomId = currentRoom_.roomId;
    SocketsMessage message = start.ToMessage(RZStartBroadcastData::kStartSubType);
    message.userId = GetOwnId();
    message.value = 1;
    Send(message);
}

// ---- Players, friends and ratings ----

void LobbyManager::SendPlayerQuery(const SString& name) {
    // Without a name there is nothing to ask, so no message goes out.
    if (name.Len() == 0)
        return;
    SocketsMessage message = OwnRequest(MessageType::PlayerQuery);
    message.GetStream().WriteString(name);
    Send(message);
}

// Either the id or the name is enough. For id 7 without a name the message carries an empty string
// and the chat line shows GetUserName(7); for id 0 with a name the line shows that name and its
// reply id stays 0.
void LobbyManager::QueryElo(std::int32_t userId, const SString& name) {
    if (userId == 0 && name.Len() == 0)
        return;
    SocketsMessage message = OwnRouted(RoutedType::EloQuery, userId);
    message.GetStream().WriteString(name);
    Send(message);
    ClientChatData line(SString("Elo: ") + (name.Len() > 0 ? name : GetUserName(userId)), 1, 0);
    line.colour = RZChatStreamData::kDefaultColour;
    line.weight = RZChatStreamData::kNormalWeight;
    line.replyToId = userId;
    PostChatData(line);
}

// Returns true even when the prompt is cancelled or the name is refused, so the result does not
// tell whether a query was sent.
bool LobbyManager::AskEloQuery() {
    SString name;
    // A name of 19 characters passes and one of 20 is dropped without a message. An empty name
    // passes too, but QueryElo turns it away because the id is 0 as well.
    if (AskText(GetMessageText(kMsgEloPrompt), name) && name.Len() < kMaxQueryName)
        QueryElo(0, name);
    return true;
}

// An exact comparison with the rooms handler's own text: any addition to the line makes it false.
bool LobbyManager::IsNotFollowingText(const SString& text) {
    return text == LobbyRoomsHandler::NotFollowingText();
}

void LobbyManager::SendFriendsFoes() {
    SendFriendsList();
}

// Needs the own player record, as does SendOwnName700, which sends the same notice in its routed
// form.
void LobbyManager::SendOwnName21() {
    NameNotice notice;
    notice.userId = GetLocalPlayerId();
    notice.value = 1;
    notice.name = ownPlayer_->GetName();
    Send(notice.ToMessage());
}

void LobbyManager::SendOwnName700() {
    NameNotice notice;
    notice.userId = GetLocalPlayerId();
    notice.value = 1;
    notice.name = ownPlayer_->GetName();
    Send(notice.ToRoutedMessage());
}

void LobbyManager::SendGeoRequest(const GeoPosition& cornerA, const GeoPosition& cornerB) {
    SocketsMessage message =
        RZRequestGeoData(RZRequestGeoData::kAreaKind, cornerA, cornerB).ToMessage();
    // Here sender and value are stamped on the finished message; SendGeoRecord sets them in the
    // record before it is converted.
    message.userId = GetOwnId();
    message.value = 1;
    Send(message);
}

void LobbyManager::SendGeoRecord(GeoPlaceRecord record) {
    record.userId = GetLocalPlayerId();
    record.value = 1;
    Send(record.ToMessage());
}

// Sends two messages: first the record's data, then the picture with the name it belongs to. The
// own player record must exist.
void LobbyManager::SendOwnProfile() {
    SocketsMessage record = OwnRequest(MessageType::OwnRecord);
    ownPlayer_->data.Write(record.GetStream());
    Send(record);
    SocketsMessage picture = OwnRouted(RoutedType::OwnPicture);
    DataBuffer& out = picture.GetStream();
    out.WriteString(ownPlayer_->GetName());
    const std::vector<std::uint8_t>& photo = ownPlayer_->photo;
    // The flag and the size are written even without a photo, so the layout stays the same: no
    // photo gives 0 and 0, a photo of 1200 bytes gives 1, 1200 and then the bytes.
    out.WriteByte(photo.empty() ? 0 : 1);
    out.WriteInt(static_cast<std::int32_t>(photo.size()));
    if (!photo.empty())
        out.Write(photo.data(), static_cast<std::int32_t>(photo.size()));
    Send(picture);
}

// The guard flag turns away a second call while the dialog is still open. False stands for three
// cases: already running, no dialog installed, or cancelled.
bool LobbyManager::SendNewMemberRequest() {
    if (newMemberGuard_)
        return false;
    newMemberGuard_ = true;
    const auto& dialog = LobbyDialogs::Get().serverLogin;
    bool confirmed = false;
    {
        // The inner block ends the modal guard with the dialog, before the message is built and
        // sent.
        ModalGuard guard(*this);
        // The dialog gets identity_ itself, and the request is then built from it. ChangePassword
        // hands out a copy instead.
        confirmed = dialog && dialog(identity_);
    }
    if (confirmed) {
        SocketsMessage message = identity_.ToMessage(Wire(MessageType::NewMemberRequest));
        message.userId = GetOwnId();
        message.value = 1;
        Send(message);
    }
    newMemberGuard_ = false;
    return confirmed;
}

bool LobbyManager::ChangePassword() {
    const auto& dialog = LobbyDialogs::Get().setPassword;
    // The missing dialog is tested before the flag is set, so this early return cannot leave
    // passwordGuard_ standing and block later calls.
    if (passwordGuard_ || !dialog)
        return false;
    passwordGuard_ = true;
    // The dialog works on this copy, so a cancelled change leaves the identity used for log-on as
    // it was.
    LogonIdentity changed = identity_;
    bool confirmed = false;
    {
        ModalGuard guard(*this);
        confirmed = dialog(identity_.password, changed);
    }
    if (confirmed) {
        SocketsMessage message = changed.ToMessage(kPasswordChange);
        message.userId = GetOwnId();
        message.value = 1;
        Send(message);
        // A reconnection logs on with the new password, in the same log-on kind as before.
        identity_.password = changed.password;
        identity_.hint = changed.hint;
        // The remembered password is the old one: the program no longer offers it.
        if (FrameParams* frame = GetFrameSettings()) {
            frame->storePassword = false;
            frame->password.Set(SString());
        }
    }
    passwordGuard_ = false;
    return confirmed;
}

void LobbyManager::SendSystemChat(const SString& text, std::int32_t value) {
    RZChatStreamData line(text, GetOwnId(), value);
    // Sets 0x1000 and 0x2000 and clears 0x4000, 0x8000, 0x10000 and 0x20000, which together make
    // 0x3C000. Flags of 0x8001 become 0x3001. SendChatToUsers treats the same group of bits but
    // leaves 0x10000 set in place of 0x2000.
    line.flags = (line.flags | 0x2000 | 0x1000) & ~0x3C000u;
    line.contextId = currentRoom_.roomId;
    SendChatRecord(line);
}

// Keeps the offer's payload but replaces its type, subtype, user and value, so callers need to
// fill in only the stream.
void LobbyManager::SendItemOffer(std::int32_t amount0, std::int32_t amount1,
                                 const SocketsMessage& offer) {
    SocketsMessage message = offer;
    message.type = Wire(MessageType::UserData);
    message.subType = Wire(RoutedType::ItemOffer);
    message.userId = GetOwnId();
    message.value = 1;
    Send(message);
    // The amounts change places here: a call with amounts 0 and 1 becomes Deduct(1, 0). They are
    // deducted right after the send, without waiting for an answer, and are narrowed to 16 bits,
    // so they must fit that range.
    accountLimits_.Deduct(static_cast<std::int16_t>(amount1), static_cast<std::int16_t>(amount0));
}

void LobbyManager::RequestUserNames(const std::vector<std::int32_t>& userIds) {
    SocketsMessage request;
    // RequestNamesForIds builds the request from the ids and the known names; when it returns
    // false, nothing is sent.
    if (RequestNamesForIds(userIds, *playerIds_, request)) {
        request.userId = GetOwnId();
        Send(request);
    }
}

// ---- Player queries and displays ----

void LobbyManager::QueryPlayer(const SString& name, void* context) {
    if (name.Len() == 0)
        return;
    SendPlayerQuery(name);
    // RoutePlayerInfoToSessions asks the same rooms handler whether personal info is requested
    // before it reports a profile as used up. An empty name returns above, so no wait begins
    // without a query.
    rooms_.AwaitPersonalInfo(context);
    const PlayerItem* player = FindPlayerByName(name);
    ClientChatData line(GetMessageText(kMsgQueryLine) + SString(": ") + name, 1, 0);
    line.colour = kColourSystem;
    line.weight = kBold;
    // The player need not be in the list: the query goes out by name all the same, and the chat
    // line then carries reply id 0.
    line.replyToId = player ? player->userId : 0;
    PostChatData(line);
}

bool LobbyManager::QueryPlayerDialog() {
    SString name;
    if (AskText(GetMessageText(kMsgQueryPrompt), name))
        QueryPlayer(name);
    // True even after a cancelled prompt, as in AskEloQuery.
    return true;
}

// Returns the listed player, or null when the id is not listed; in that case nothing is asked.
PlayerItem* LobbyManager::QueryPlayerById(std::int32_t userId) {
    PlayerItem* player = FindPlayer(userId);
    if (player)
        QueryPlayer(player->GetName());
    return player;
}

void LobbyManager::RequestTopRatingList(std::int32_t listWord, std::int32_t count) {
    SocketsMessage request(RoutedType::TopRatingsRequest, GetOwnId(), 1);
    request.GetStream().WriteInt(listWord);
    request.GetStream().WriteInt(count);
    administration_.ExpectTopRatings();
    Send(request, 0);
}

PlayerItem* LobbyManager::ShowOpponentInfo(std::int32_t userId) {
    PlayerItem* player = FindPlayer(userId);
    // The player must be listed and his name must also have an id in playerIds_; otherwise no
    // dialog opens and the caller gets null.
    if (!player || playerIds_->FindId(player->GetName()) < 0)
        return nullptr;
    // Without rating data the user's own ratings are asked for first. The dialog is then built
    // from whatever GetRatingData returns, with no second test.
    if (!HasRatingData()) {
        administration_.HoldRatingRequests();
        ShowPlayerRatings(GetOwnId(), SString());
    }
    handled_.push_back({"OpponentInfoDialog", 0, 0, userId});
    OpponentInfoDia dialog(player->GetName(), GetRatingData(), userId);
    dialog.lobby = this;
    ModalGuard guard(*this);
    dialog.DoModal();
    return player;
}

// Sends one text to two players by name, and one of them being listed is enough. If only the first
// is, he gets the private chat while the output shows that the second left. The typed text is then
// put out once, however many received it.
void LobbyManager::MessageTwoPlayers(const SString& first, const SString& second,
                                     StringList* history) {
    const PlayerItem* a = FindPlayerByName(first);
    const PlayerItem* b = FindPlayerByName(second);
    if (!a && !b)
        return;
    SString text;
    if (!AskText(GetMessageText(kMsgMessageTwo) + SString(": ") + first + SString(", ") + second,
                 text) ||
        text.Len() == 0)
        return;
    for (const auto& [name, player] : {std::pair{first, a}, std::pair{second, b}}) {
        if (player)
            chat_->SendPrivateChat(player->userId, text, 1, 0);
        else
            AddOutputLine(name + SString(" left"), kColourLeft, kBold);
    }
    AddOutputLine(text, RZChatStreamData::kDefaultColour, kNormal);
    // The history is optional; it is given a heap copy, because the local text ends with this
    // method.
    if (history)
        history->Append(new SString(text));
}

void LobbyManager::SendChatToUsers(const std::vector<std::int32_t>& userIds, const SString& text,
                                   std::int16_t weight) {
    RZChatStreamData line(text, GetOwnId(), 1);
    // Clears 0x2000, 0x4000, 0x8000 and 0x20000, then sets 0x10000 and 0x1000: flags of 0x8001
    // become 0x11001.
    line.flags = (line.flags & ~(0x2000u | 0x4000u | 0x8000u | 0x20000u)) | 0x10000u | 0x1000u;
    for (const std::int32_t id : userIds)
        line.recipients.Append(id);
    // Must match the recipients appended above. Repeated ids are neither merged nor left out, so
    // they count as well.
    line.recipientCount = static_cast<std::int32_t>(userIds.size());
    line.weight = weight;
    SendChatRecord(line);
}

// Guests may not evaluate, and others only while allowance counter 0 is above zero.
bool LobbyManager::MayEvaluatePlayers() const {
    return !IsGuest() && accountLimits_.Get(0) > 0;
}

void LobbyManager::RequestPlayerEvaluation(std::int32_t userId) {
    const PlayerItem* player = FindPlayer(userId);
    if (!player || userId == GetOwnId() || !MayEvaluatePlayers())
        return;
    handled_.push_back({"PlayerEvaluationDialog", 0, 0, userId});
}

void LobbyManager::RequestQuickEvaluation(std::int32_t userId) {
    if (!FindPlayer(userId) || !MayUseSessionFeatures())
        return;
    // The offer of one evaluation item, the first that counts against allowance counter 1.
    SocketsMessage offer(MessageType::UserData, GetOwnId(), 1);
    offer.GetStream().WriteInt(userId);
    offer.GetStream().WriteInt(2);
    // The header given to the offer above is written again by SendItemOffer; what matters is the
    // stream with the user id and the 2. The amounts 0 and 1 end as Deduct(1, 0).
    SendItemOffer(0, 1, offer);
}

void LobbyManager::WriteMailTo(std::int32_t userId) {
    const PlayerItem* player = FindPlayer(userId);
    if (!player || !MayUseMessaging())
        return;
    MessagingItem mail;
    mail.recipient = player->GetName();
    PostMessageItem(mail);
}

void LobbyManager::EndTournamentView() {
    if (tournament_)
        tournament_->record.Note("CloseEventView");
    // The own status is sent even when there is no tournament to note the closing.
    SendOwnStatus();
}

// Does nothing unless the own rank is at least 2, the current room has the tournament bit and a
// tournament exists.
void LobbyManager::OpenTournamentWindow() {
    if (ownPlayer_->GetMemberRank() > 1 && (currentRoom_.flags & kTournamentRoom) != 0 &&
        tournament_)
        tournament_->OpenEventWindow();
}

// Returns the page itself as HTML text around the server-down message, not an address to load.
SString LobbyManager::GetOutagePageAddress() const {
    SString page = "<html><body><p>";
    page += GetMessageText(kMsgServerDown);
    page += "</p></body></html>";
    return page;
}

// False means either that the user cancelled or that no text dialog is installed; callers treat
// both as no input. The modal guard lasts until the dialog has returned.
bool LobbyManager::AskText(const SString& prompt, SString& text) {
    const auto& dialog = LobbyDialogs::Get().textInput;
    ModalGuard guard(*this);
    return dialog && dialog(prompt, text);
}

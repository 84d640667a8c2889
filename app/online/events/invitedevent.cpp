/*
 * Keeps the data that events hosted by a user have in common and turns it into lobby messages, an
 * invitation page and a stored record. The lobby pointer is borrowed and may be null: the sending
 * methods then return without effect, while building texts and storing still work. Outgoing text
 * passes through MakeChatData and becomes either a direct line or the head of an announcement. The
 * category decides the game flags, and these decide which rating UpdatePlayers copies into the
 * list. WriteBase and ReadBase must keep the same field order.
 */
#include "app/online/events/invitedevent.h"

#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/html/htmlpage.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/events/eventlobby.h"
#include "app/online/models/playeritem.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
// The lobby's colour of the event's notices.
constexpr std::int16_t kEventNoticeColour = 10;

// Matches the two typed characters backslash and n, not a real line feed, which passes through.
// The four characters a, backslash, n, b thus become "a b".
SString WithoutTypedLineBreaks(const SString& text) {
    SString plain(text);
    plain.ReplaceAllPhrases(SString("\\n"), SString(" "));
    return plain;
}

} // namespace

// The player list is created here, and the other methods dereference it without a check.
InvitedEvent::InvitedEvent(EventLobby* lobbyManager, const SString& organiserName)
    : organiser(organiserName), players(std::make_unique<PlayerCollector>()), lobby(lobbyManager) {}

InvitedEvent::~InvitedEvent() = default;

std::uint32_t InvitedEvent::GetGameFlags() const {
    // The category is a plain integer, so values outside the enum can occur; they give no flags at
    // all.
    switch (category) {
    case EventCategoryLobby:
        return static_cast<std::uint32_t>(clock.GetRatingFlags(0));
    case EventCategoryRoom:
        return static_cast<std::uint32_t>(clock.GetEngineRatingFlags(false));
    case EventCategoryFixed:
        return 16;
    default:
        return 0;
    }
}

void InvitedEvent::UpdatePlayers() {
    if (lobby) {
        const std::uint32_t flags = GetGameFlags();
        for (std::int32_t i = 0; i < players->GetCount(); ++i) {
            const PlayerItem* item = lobby->FindPlayerByName(players->GetName(i));
            // A listed player whom the lobby can't find keeps the values from the last refresh.
            if (!item)
                continue;
            players->SetRating(i, item->data.ratings.GetForGameFlags(flags));
            const MemberRank rank = item->data.GetMemberRank();
            // A rank code outside this range leaves the entry's earlier rank in place.
            if (rank.code >= 0 && rank.code <= MemberRank::kServerStaff)
                players->SetRank(i, rank);
            if (category == EventCategoryRoom)
                players->SetAddition(i, item->text);
            // Only the low byte of the nation is stored: 0x0131 would become 0x31.
            players->SetCountry(i, item->data.GetGeoPosition().nation & 0xFF);
        }
    }
    // Sorting waits until the loop is done, because it reorders the entries that the index runs
    // over. It also happens without a lobby.
    if (SortsByRating())
        players->SortByRating();
}

void InvitedEvent::OnPlayerStatus(const PlayerStatusRecord&, std::int32_t) {}

SString InvitedEvent::GetInvitationHtml() const {
    HtmlPage page;
    page.SetDefaultBgColor();
    SString body("<h3>");
    body += GetUiMessageText(kOrganiserText, true);
    body += " ";
    body += organiser;
    body += ":</h3>";
    body += kLineEnd;
    body += "<br>";
    body += kLineEnd;
    body += "<h2>";
    body += title;
    body += "</h2>";
    body += kLineEnd;
    body += "<br>";
    body += kLineEnd;
    body += "<p>";
    body += invitation;
    body += "</p>";
    if (privateEvent)
        body += "<p>Private Invitation</p>";
    page.Append(body);
    return BuildHtmlPage(page);
}

SString InvitedEvent::GetEventPageHtml(std::int32_t) const {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString("Not implemented yet"));
    return SString("NOTIMPL");
}

void InvitedEvent::Announce() {
    SendAnnouncement(invitation);
}

void InvitedEvent::WriteBase(DataBuffer& buffer) const {
    players->Write(buffer);
    buffer.WriteString(title);
    buffer.WriteString(invitation);
    buffer.WriteString(organiser);
    // The empty block is part of the record: ReadBase enters and leaves it before it reads the
    // clock, so dropping it on one side would break the other.
    buffer.BeginBlock();
    buffer.EndBlock();
    clock.Write(buffer);
}

bool InvitedEvent::ReadBase(DataBuffer& buffer) {
    // Values are read straight into the members, so after a false some of them may already be
    // replaced and the event should not be used further.
    if (!players->Read(buffer))
        return false;
    if (!buffer.ReadString(title, kMaxTitle) || !buffer.ReadString(invitation, kMaxInvitation) ||
        !buffer.ReadString(organiser, kMaxOrganiser))
        return false;
    buffer.EnterBlock();
    buffer.LeaveBlock();
    return clock.Read(buffer);
}

RZChatStreamData InvitedEvent::MakeChatData(const SString& text) const {
    // Without a lobby the sender id is 0, so a line can still be built offline.
    RZChatStreamData line(WithoutTypedLineBreaks(text), lobby ? lobby->GetOwnId() : 0, 0);
    line.colour = kEventNoticeColour;
    return line;
}

void InvitedEvent::SendTextToUser(const SString& text, std::int32_t userId, bool echo) {
    if (!lobby)
        return;
    RZChatStreamData line = MakeChatData(text);
    // The two ids are set in the chat record and again in the draft, so the content and the
    // message around it name the same sender and addressee.
    line.senderId = lobby->GetOwnId();
    line.addresseeId = userId;
    MessageDraft draft;
    line.ToMessage(draft);
    draft.userId = lobby->GetOwnId();
    draft.value = userId;
    lobby->Send(SocketsMessage(draft), 0);
    // The echo takes the text from the record, so the user sees the line with the same replaced
    // breaks as the addressee.
    if (echo)
        lobby->AddOutputLine(line.text, kEventNoticeColour, RZChatStreamData::kNormalWeight);
}

void InvitedEvent::SendAnnouncement(const SString& text) {
    if (!lobby)
        return;
    SocketsMessage message(RoutedType::EventInvitation, lobby->GetOwnId(), Duelhall::kServerId);
    DataBuffer& payload = message.GetStream();
    MessageDraft chat;
    MakeChatData(text).ToMessage(chat);
    // Only the payload of the chat draft is embedded, since the routed message has its own sender
    // and target. The three integers follow it directly, and a reader must take them in this
    // order.
    payload.Write(chat.payload.GetData(), chat.payload.GetDataLength());
    payload.WriteInt(2);
    payload.WriteInt(category);
    payload.WriteInt(GetEventType());
    lobby->Send(message, 0);
}

void InvitedEvent::SendNotice(std::int32_t userId, std::uint8_t code) {
    if (!lobby)
        return;
    SocketsMessage message(RoutedType::RegistrationAnswer, lobby->GetOwnId(), userId);
    message.GetStream().WriteByte(code);
    lobby->Send(message, 0);
}

void InvitedEvent::SendClearToAll() {
    // The list only decides whether anything is sent; the recipients are the ids the lobby
    // returns, without the user's own.
    if (!lobby || players->GetCount() == 0)
        return;
    const std::int32_t own = lobby->GetOwnId();
    for (const std::int32_t userId : lobby->GetPlayerIds()) {
        if (userId == own)
            continue;
        SocketsMessage message(RoutedType::RegistrationEnd, own, userId);
        lobby->Send(message, 0);
    }
}

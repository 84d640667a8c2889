/*
 * Addresses outgoing chat lines to one session's observers and filters and colours the incoming
 * ones. The session is asked of the link anew at each use, so a missing session simply reads as id
 * 0 and as no right to talk to the players. PrepareObserverLine stamps that id on a line as
 * contextId; AcceptLine and StyleIncoming compare the same field with the pane's own id.
 */
#include "app/playwindow/sessionwin/sessionchatwin.h"

#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/gamesession.h"
#include "app/onlinewin/chatwin/receiverswinex.h"

#include <algorithm>

SessionChatWin::SessionChatWin(std::unique_ptr<SessionChatWinLink> link, Window* parent)
    : ChessChatWin(parent, GetMessageText(kMsgTitle), true), link_(std::move(link)) {}

std::int32_t SessionChatWin::GetContextId() {
    GameSession* session = link_->GetSession();
    return session ? session->GetId() : 0;
}

void SessionChatWin::CreateChildren() {
    ChessChatWin::CreateChildren();
    FillReceivers();
}

SString SessionChatWin::ObserversAndPlayersText() {
    return GetMessageText(kMsgObservers) + " & " + GetPlainMessageText(kMsgPlayers);
}

void SessionChatWin::FillReceivers() {
    GameSession* session = link_->GetSession();
    const bool withPlayers = session && session->MayTalkToPlayers();
    // The mode is set before the chooser is looked for, so a pane without a chooser still talks in
    // the right mode.
    SetMode(withPlayers ? kModeObserversAndPlayers : kModeObservers);
    ReceiversWinEx* chooser = GetChooser();
    if (!chooser)
        return;
    ReceiversDropList& list = chooser->GetDropList();
    list.AddItem(ReceiversItem(GetMessageText(kMsgObservers), ReceiversItem::kObservers));
    if (!withPlayers) {
        list.SelectKind(ReceiversItem::kObservers);
        return;
    }
    list.AddItem(ReceiversItem(ObserversAndPlayersText(), ReceiversItem::kObserversAndPlayers));
    list.SelectKind(ReceiversItem::kObserversAndPlayers);
}

void SessionChatWin::PrepareObserverLine(ClientChatData& line, bool withPlayers) {
    ChessChatWin::PrepareObserverLine(line, withPlayers);
    std::vector<std::int32_t> observers;
    link_->CopyAllObservers(observers);
    // Starts from an empty list, so recipients the base step may have put in do not stay beside
    // the observers.
    line.recipients = SortedLONGArr();
    for (const std::int32_t id : observers)
        line.recipients.Append(id);
    line.recipientCount = static_cast<std::int32_t>(observers.size());
    // The group kind gives way to the session's kinds. With players the bits added are 0x20000 |
    // 0x40000 = 0x60000, without them 0x4000 | 0x40000 = 0x44000.
    line.flags &= ~RZStreamData::kKindGroup;
    line.flags |= (withPlayers ? kPlayersLine : kObserverLine) | kSessionLine;
    line.contextId = GetContextId();
}

void SessionChatWin::ShowPlayer(std::int32_t id) {
    // Cleared for both outcomes: clicking an observer leaves no single receiver set, while another
    // player becomes the sole one.
    SetRecipients({});
    std::vector<std::int32_t> observers;
    link_->CopyAllObservers(observers);
    if (std::find(observers.begin(), observers.end(), id) == observers.end()) {
        SetRecipients({id});
        return;
    }
    LobbyEvent event(kEventShowPlayer, id);
    event.sender = this;
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(event, this);
}

void SessionChatWin::StyleIncoming(ClientChatData& line) {
    GameSession* session = link_->GetSession();
    if (session && session->IsChairman()) {
        line.colour = kChairmanColour;
        line.weight = RZChatStreamData::kNormalWeight;
    } else if (!line.IsFromServer()) {
        line.colour = kMemberColour;
    }
    constexpr std::uint32_t kKinds =
        RZStreamData::kKindNote | kObserverLine | RZStreamData::kKindTextA | kPlayersLine;
    const std::int32_t own = GetContextId();
    // A line with none of these kinds loses the colour given above: 14 becomes 10, unless 14 is
    // the default colour. Otherwise a member's session line from elsewhere is marked, for example
    // contextId 9 in a pane whose own id is 7. Both ids must be positive, so a missing session
    // does not count as a different one.
    if ((line.flags & kKinds) == 0 && line.colour != RZChatStreamData::kDefaultColour &&
        line.colour != 8)
        line.colour = kPlainColour;
    else if (!line.IsFromServer() && (line.flags & kSessionLine) != 0 && line.contextId > 0 &&
             own > 0 && line.contextId != own)
        line.colour = kOtherSessionColour;
}

bool SessionChatWin::AcceptLine(const ClientChatData& line) {
    const std::int32_t own = GetContextId();
    // The test for a positive id keeps a pane without a session from matching lines whose
    // contextId is 0.
    return (own > 0 && line.contextId == own) || ChessChatWin::AcceptLine(line);
}

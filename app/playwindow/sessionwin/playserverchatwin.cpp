/*
 * Adds the opponent of a played game to the session chat, both as an entry of the receiver chooser
 * and as the fallback when no recipient is left. The opponent is read from the play session at
 * each use, and an id of 0 counts as no opponent. FillReceivers sets up the chooser, NameOpponent
 * exchanges the person in it, and ValidateRecipients lets the base class work first and then fills
 * an empty list.
 */
#include "app/playwindow/sessionwin/playserverchatwin.h"

#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/models/playgamesession.h"
#include "app/onlinewin/chatwin/emoticonbar.h"
#include "app/onlinewin/chatwin/receiverswinex.h"
#include "framework/window/inputevent.h"

#include <algorithm>

PlayServerChatWin::PlayServerChatWin(std::unique_ptr<SessionChatWinLink> link, Window* parent)
    : SessionChatWin(std::move(link), parent) {}

PlayGameSession* PlayServerChatWin::GetPlaySession() const {
    // Null for a session of another kind as well as for none, so callers need just one check.
    return dynamic_cast<PlayGameSession*>(GetLink().GetSession());
}

std::int32_t PlayServerChatWin::GetOpponentId() const {
    const PlayGameSession* play = GetPlaySession();
    return play ? play->GetOpponentId() : 0;
}

void PlayServerChatWin::FillReceivers() {
    SetMode(kModePlayers);
    const PlayGameSession* play = GetPlaySession();
    // Without an opponent the recipients stay as they are, whereas NameOpponent empties them.
    if (play && play->GetOpponentId() != 0)
        SetRecipients({play->GetOpponentId()});
    ReceiversWinEx* chooser = GetChooser();
    if (!chooser)
        return;
    ReceiversDropList& list = chooser->GetDropList();
    if (play)
        list.AddItem(ReceiversItem(play->GetOpponentName(), ReceiversItem::kPerson));
    list.AddItem(ReceiversItem(GetMessageText(kMsgObservers), ReceiversItem::kObservers));
    list.AddItem(ReceiversItem(ObserversAndPlayersText(), ReceiversItem::kObserversAndPlayers));
    // The selected kind must be one added above: the person exists only with a play session, the
    // observers in either case.
    list.SelectKind(play ? ReceiversItem::kPerson : ReceiversItem::kObservers);
}

void PlayServerChatWin::NameOpponent() {
    SetMode(kModePlayers);
    const PlayGameSession* play = GetPlaySession();
    SetRecipients(play && play->GetOpponentId() != 0
                      ? std::vector<std::int32_t>{play->GetOpponentId()}
                      : std::vector<std::int32_t>{});
    ReceiversWinEx* chooser = GetChooser();
    if (!chooser || !play)
        return;
    ReceiversDropList& list = chooser->GetDropList();
    // Removed before the new entry is added, so the chooser does not keep the former opponent
    // beside the new one. The two observer entries stay.
    list.RemoveKind(ReceiversItem::kPerson);
    list.AddItem(ReceiversItem(play->GetOpponentName(), ReceiversItem::kPerson));
    list.SelectKind(ReceiversItem::kPerson);
}

void PlayServerChatWin::ResolveReceivers() {
    // A choice that is still there wins; the opponent is added only to an empty list.
    if (!recipients_.empty())
        return;
    if (const std::int32_t opponent = GetOpponentId(); opponent != 0)
        recipients_.push_back(opponent);
}

SString PlayServerChatWin::GetPlayerName(std::int32_t id) {
    const PlayGameSession* play = GetPlaySession();
    // The test for 0 keeps an unset id from matching an opponent who is not known yet.
    if (play && id != 0 && id == play->GetOpponentId())
        return play->GetOpponentName();
    return SessionChatWin::GetPlayerName(id);
}

void PlayServerChatWin::ValidateRecipients() {
    // The base class goes first, since its check may leave the list empty, which is the case
    // ResolveReceivers fills.
    SessionChatWin::ValidateRecipients();
    ResolveReceivers();
}

void PlayServerChatWin::StampRecord(ClientChatData& line, bool toObservers) {
    // The old receiver bits are cleared first, so that two kinds cannot stand together: flags
    // 0x20001 stamped for the opponent become 0x1 and then 0x4001. Bits outside the mask survive.
    line.flags &= ~kReceiverBits;
    line.flags |= toObservers ? kToObservers : kToOpponent;
    line.contextId = GetContextId();
}

void PlayServerChatWin::PrepareObserverLine(ClientChatData& line, bool withPlayers) {
    SessionChatWin::PrepareObserverLine(line, withPlayers);
    // The observers with the opponent: the opponent is one more receiver of the line.
    if (const std::int32_t opponent = GetOpponentId(); withPlayers && opponent != 0) {
        line.recipients.Append(opponent);
        // The count is kept beside the list and must grow with it.
        line.recipientCount += 1;
    }
    StampRecord(line, withPlayers);
}

bool PlayServerChatWin::KeyInput(const KeyEvent& event) {
    if (event.GetCharCode() == ' ')
        return true;
    if (event.GetCharCode() == '%') {
        // The key is taken even when there is no emoticon bar to toggle.
        if (GetEmoticonBar())
            ToggleEmoticonBar();
        return true;
    }
    return SessionChatWin::KeyInput(event);
}

/*
 * Builds a tab pane around five windows, which it owns while the tab strip gets bare pointers to
 * them. Four become tabs here; the second chat is made as a child of the tab window but not added
 * as a tab. The mailbox maker and the mail fetcher are shared by all panes of this kind: the maker
 * is read while a pane is built, so it has to be set before, the fetcher when the mail tab first
 * shows. Filter switches travel from the settings into the chats at the start and back in the
 * destructor.
 */
#include "app/onlinewin/chatwin/lobbychattabwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/onlinewin/channelwin/chatchannelwin.h"
#include "app/onlinewin/chatwin/chatsettings.h"
#include "app/onlinewin/chatwin/lobbychatwin.h"
#include "app/onlinewin/chatwin/receiverswinex.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/settings/gameserverparams.h"
#include "framework/base/link.h"

namespace {

LobbyChatTabWin::MailboxMaker mailboxMaker;
LobbyChatTabWin::MailFetcher mailFetcher;

// Interface text with its first letter upper-cased.
SString Capitalised(std::int32_t text) {
    return GetUiMessageText(text, true, 2);
}

} // namespace

LobbyChatTabWin::LobbyChatTabWin(Window* parent, std::function<LobbyManager*()> lobbyManager, int)
    : TabInGridWindow(parent, SString()), lobbyManager_(std::move(lobbyManager)) {
    TabWindow& tabs = *GetTabWindow();
    // The children get copies of the member, since the parameter was moved from in the initialiser
    // list.
    firstChat_ = std::make_unique<LobbyChatWin>(&tabs, lobbyManager_);
    firstChat_->CreateChildren();
    channels_ = std::make_unique<ChatChannelWin>(&tabs, lobbyManager_);
    for (const int mode : {kInbox, kOutbox}) {
        // Without a maker, or when it returns null, an empty child window takes the place. Neither
        // slot stays null, which GetMailbox and ChangeBackgroundTexture need, as they dereference
        // without a test.
        std::unique_ptr<Window> made = mailboxMaker ? mailboxMaker(&tabs, mode) : nullptr;
        mailboxes_[static_cast<std::size_t>(mode)] =
            made ? std::move(made) : std::make_unique<Window>(&tabs, 0, WinKindChild);
    }
    secondChat_ = std::make_unique<LobbyChatWinEx>(&tabs, lobbyManager_);
    secondChat_->CreateChildren();
    // The order of these calls has to match kChatTab to kSentMailTab, because the hooks and
    // SetCurSel below address the tabs by those numbers.
    tabs.AddTab(firstChat_.get(), GetPlainMessageText(kMsgChat));
    tabs.AddTab(channels_.get(), GetPlainMessageText(kMsgChannels));
    tabs.AddTab(mailboxes_[kInbox].get(), GetUiMessageText(kMsgMail, true));
    tabs.AddTab(mailboxes_[kOutbox].get(), Capitalised(kMsgSentMail));
    tabs.OnTabShown[kChannelsTab] =
        Link(this, static_cast<Link::Function>(&LobbyChatTabWin::OnChannelsShown));
    tabs.OnTabShown[kMailTab] =
        Link(this, static_cast<Link::Function>(&LobbyChatTabWin::OnMailShown));
    if (GameServerParams* settings = GetChatSettings()) {
        ReadFilters(*firstChat_, settings->chat1);
        ReadFilters(*secondChat_, settings->chat2);
    }
    tabs.SetCurSel(kChatTab);
}

LobbyChatTabWin::~LobbyChatTabWin() {
    // The filters are read from the live chats, so this has to come before the windows are reset.
    if (GameServerParams* settings = GetChatSettings()) {
        WriteFilters(*firstChat_, settings->chat1);
        WriteFilters(*secondChat_, settings->chat2);
    }
    // The tab hooks point at this pane; they go first so that taking the windows down cannot call
    // back into it.
    if (TabWindow* tabs = GetTabWindow())
        tabs->ClearCallbacks();
    // The windows go in the reverse order of their making, ahead of the base class that provides
    // their tab window.
    secondChat_.reset();
    for (auto& mailbox : mailboxes_)
        mailbox.reset();
    channels_.reset();
    firstChat_.reset();
}

void LobbyChatTabWin::SetMailboxMaker(MailboxMaker maker) {
    mailboxMaker = std::move(maker);
}

void LobbyChatTabWin::SetMailFetcher(MailFetcher fetcher) {
    mailFetcher = std::move(fetcher);
}

// The positions are public, private, friends, channels. WriteFilters has to keep the same order,
// or the switches would change places between two sessions.
void LobbyChatTabWin::ReadFilters(ChatWin& chat, const std::array<bool, 4>& filters) {
    chat.publicFilter = filters[0];
    chat.privateFilter = filters[1];
    chat.friendsFilter = filters[2];
    chat.channelsFilter = filters[3];
}

void LobbyChatTabWin::WriteFilters(const ChatWin& chat, std::array<bool, 4>& filters) {
    filters = {chat.publicFilter, chat.privateFilter, chat.friendsFilter, chat.channelsFilter};
}

void LobbyChatTabWin::AddLineToBoth(const SString& text, std::int16_t weight, std::int16_t colour) {
    firstChat_->AddLine(text, weight, colour);
    secondChat_->AddLine(text, weight, colour);
}

void LobbyChatTabWin::SetBroadcastAllowed(bool allowed) {
    // The entry follows the permission in both directions; the steps after it run just when
    // writing to the room is allowed and the user, in player mode, has no recipients, so an
    // existing choice is kept.
    firstChat_->ShowRoomEntry(allowed);
    // A user who has chosen nobody yet writes to the room he may write to.
    ReceiversWinEx* chooser = firstChat_->GetChooser();
    if (!allowed || !chooser || firstChat_->GetMode() != ChatWin::kModePlayers ||
        !firstChat_->GetRecipients().empty())
        return;
    chooser->SetEntry(
        ReceiversItem(GetMessageText(ReceiversWinEx::kMsgRoomEntry), ReceiversItem::kRoom));
    firstChat_->ChooseRoom(true);
}

bool LobbyChatTabWin::IsChatShown() {
    const Window* shown = GetTabWindow()->GetSelectedWindow();
    // The second chat counts while it is the selected tab; shown in a pane of its own it does not
    // make this true.
    return shown == firstChat_.get() || shown == secondChat_.get();
}

void LobbyChatTabWin::OnRoomChanged() {
    firstChat_->ValidateRecipients();
    secondChat_->ValidateRecipients();
}

void LobbyChatTabWin::ChangeBackgroundTexture(const Texture& texture) {
    TabInGridWindow::ChangeBackgroundTexture(texture);
    firstChat_->ChangeBackgroundTexture(texture);
    channels_->ChangeBackgroundTexture(texture);
    for (auto& mailbox : mailboxes_)
        mailbox->ChangeBackgroundTexture(texture);
    secondChat_->ChangeBackgroundTexture(texture);
}

long LobbyChatTabWin::OnChannelsShown(void*) {
    channels_->OnBroughtIntoView();
    return 0;
}

long LobbyChatTabWin::OnMailShown(void*) {
    if (mailFetched_)
        return 0;
    // Set before the fetcher runs, so that showing the tab again during the fetch does not ask
    // twice.
    mailFetched_ = true;
    LobbyManager* manager = lobbyManager_ ? lobbyManager_() : nullptr;
    if (manager && mailFetcher)
        mailFetcher(*manager);
    return 0;
}

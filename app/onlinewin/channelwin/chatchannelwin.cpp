/*
 * Each route into the pane, whether a tool bar command, a list link, the log-on event or a
 * listener call, looks the channels up through GetKernel or asks for a redraw of the list.
 * GetKernel also opens the channels and moves the listener registration, so even a mere lookup can
 * change listened_. Commands redraw the list at once, while news from the channels goes through
 * the delay timer. The destructor must undo the registration, the timer and the base's two slots
 * before the list goes.
 */
#include "app/onlinewin/channelwin/chatchannelwin.h"

#include "app/online/chat/chatassistant.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/onlinewin/channelwin/channellistcontrol.h"
#include "framework/window/commandids.h"
#include "framework/window/toolbar.h"

namespace {

// One asker shared by all panes of the program, null until SetTextAsker is called.
ChatChannelWin::TextAsker textAsker = nullptr;

// The tool bar's buttons with their catalog captions and tips.
struct ToolButton {
    unsigned long command;
    std::int32_t caption;
    // The caption of a button without a catalog text of its own (caption 0).
    const char* ownCaption;
    std::int32_t tip;
};
// The table feeds both the tool bar and IsPaneCommand. A command added here without a case of its
// own in RunCommand falls into the default branch and creates a channel.
constexpr ToolButton kButtons[] = {
    {ChatChannelWin::kCmdJoin, 2505, nullptr, 2634},
    {ChatChannelWin::kCmdLeave, 2506, nullptr, 2635},
    {ChatChannelWin::kCmdTalk, 2507, nullptr, 2636},
    {ChatChannelWin::kCmdRefresh, 2209, nullptr, 2637},
    {ChatChannelWin::kCmdMembers, 2552, nullptr, 2638},
    {ChatChannelWin::kCmdCreate, 0, "New", 3463},
};

bool IsPaneCommand(unsigned long command) {
    for (const ToolButton& button : kButtons)
        if (button.command == command)
            return true;
    return false;
}

// The caption of a button. The creating button has no catalog text of its own yet (the
// catalog's number 48 says "Open"), so its English caption stands.
SString Caption(const ToolButton& button) {
    return button.caption != 0 ? ChannelText(button.caption) : SString(button.ownCaption);
}

} // namespace

ChatChannelWin::ChatChannelWin(Window* parent, std::function<LobbyManager*()> lobbyManager)
    : ListParentInGridWin(parent, ChannelText(kMsgTitle)), lobbyManager_(std::move(lobbyManager)),
      list_(std::make_unique<ChannelListControl>(this)) {
    ChannelListItems& items = list_->GetItems();
    // The list gets a way to find the channels, not a pointer to keep, so a kernel that has ended
    // is not read through a stale address. Null stands for no channels.
    items.source = [this]() -> const ChannelItemList* {
        ChatChannelKernel* kernel = GetKernel();
        return kernel ? &kernel->GetList() : nullptr;
    };
    items.talkLink = [this](std::int32_t id) {
        if (ChatChannelKernel* kernel = GetKernel())
            kernel->TalkIn(id);
        UpdateList();
    };
    list_->commandLink = [this](unsigned long command) { RunCommand(command); };
    // The base gets plain pointers into what list_ owns, and they are set before UpdateList runs
    // below.
    GetListSlot() = list_.get();
    GetItemsSlot() = &items;
    SetTitleShown(false);
    CreateToolBar();
    UpdateList();
}

ChatChannelWin::~ChatChannelWin() {
    // Null once OnChannelsGone was called, so channels that have ended are not touched here.
    if (listened_)
        listened_->RemoveListener(*this);
    refresh_.Stop();
    // Members are destroyed before the base's destructor runs; without these two lines the base
    // would hold pointers to a deleted list.
    GetListSlot() = nullptr;
    GetItemsSlot() = nullptr;
}

void ChatChannelWin::SetTextAsker(TextAsker asker) {
    textAsker = asker;
}

void ChatChannelWin::CreateToolBar() {
    auto* bar = new ToolBar(this, 0);
    CommandIds ids;
    for (const ToolButton& button : kButtons)
        ids.Add(static_cast<unsigned>(button.command), Caption(button), Bitmap(),
                ChannelText(button.tip));
    bar->AddCommandIds(ids);
    SetToolBar(bar);
}

ChatChannelKernel* ChatChannelWin::GetKernel() {
    LobbyManager* manager = lobbyManager_ ? lobbyManager_() : nullptr;
    ChatAssistant* assistant = manager ? manager->GetChatAssistant() : nullptr;
    if (!assistant)
        return nullptr;
    if (!assistant->GetChannels() && manager->IsLoggedOn())
        assistant->OpenChannels();
    // Asked again because OpenChannels may just have made the channels that were null above.
    ChatChannelKernel* kernel = assistant->GetChannels();
    // Registers once per kernel: repeated calls find it equal to listened_ and skip this. When the
    // provider leads to another manager's channels, the old ones are left first, so the pane
    // listens to one kernel at most.
    if (kernel && kernel != listened_) {
        if (listened_)
            listened_->RemoveListener(*this);
        kernel->AddListener(*this);
        listened_ = kernel;
    }
    return kernel;
}

void ChatChannelWin::OnBroughtIntoView() {
    if (ChatChannelKernel* kernel = GetKernel())
        kernel->RequestChannelList();
    UpdateList();
}

void ChatChannelWin::FillItems() {
    list_->GetItems().Refill();
}

// True means the command belongs to the pane, not that something was done: 1201 while offline
// returns true, 40001 returns false and is left to the base.
bool ChatChannelWin::RunCommand(unsigned long command) {
    if (!IsPaneCommand(command))
        return false;
    // Offline the commands do nothing.
    ChatChannelKernel* kernel = GetKernel();
    if (!kernel)
        return true;
    switch (command) {
    case kCmdJoin:
        kernel->JoinChannels(list_->GetSelectedIds());
        break;
    case kCmdLeave:
        kernel->LeaveChannels(list_->GetSelectedIds());
        break;
    case kCmdTalk:
        // An id of 0 counts as no current channel, and nothing is sent.
        if (const std::int32_t id = list_->GetCurrentId(); id != 0)
            kernel->TalkIn(id);
        break;
    case kCmdRefresh:
        kernel->Refresh();
        break;
    case kCmdMembers:
        if (const std::int32_t id = list_->GetCurrentId(); id != 0)
            kernel->RequestMembers(id);
        break;
    default:
        // Only kCmdCreate gets here, as IsPaneCommand let six commands in and five have cases
        // above.
        CreateChannel(*kernel);
        break;
    }
    UpdateList();
    return true;
}

void ChatChannelWin::CreateChannel(ChatChannelKernel& kernel) {
    // Permission is checked before the name is asked for, so a user who may not create channels
    // does not type one in vain.
    if (!textAsker || !kernel.MayCreateChannel())
        return;
    SString name;
    if (textAsker(SString(kCreateTitle), name) && name.Len() > 0)
        kernel.CreateChannel(name);
}

bool ChatChannelWin::ProcessMenuCommand(unsigned long command) {
    return RunCommand(command) || ListParentInGridWin::ProcessMenuCommand(command);
}

void ChatChannelWin::OnAppEvent(AppEvent& appEvent) {
    auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
    // Lobby events end in this method, whatever their kind; the base sees only the others.
    if (!event || !event->IsLobbyEvent()) {
        ListParentInGridWin::OnAppEvent(appEvent);
        return;
    }
    // The log-on opens the channels, which the list shows anew.
    if (event->lobbyKind != LobbyEvent::kLoggedOn)
        return;
    // Called for its effect: it opens the channels and registers the pane, so that their later
    // changes are heard.
    GetKernel();
    RefreshSoon();
}

void ChatChannelWin::OnChannelsChanged() {
    RefreshSoon();
}

void ChatChannelWin::OnChannelChosen(const ClientChannelItem&) {
    RefreshSoon();
}

void ChatChannelWin::OnChannelsGone() {
    // Only the pointer is dropped, with no RemoveListener call on channels that are going away.
    listened_ = nullptr;
}

void ChatChannelWin::RefreshSoon() {
    // A waiting timer is left alone, not restarted. Changes after 0, 5 and 15 ms thus share one
    // update at about 20 ms, and a steady stream of changes cannot keep putting it off.
    if (refresh_.IsActive())
        return;
    refresh_.Start(Link(this, static_cast<Link::Function>(&ChatChannelWin::OnRefreshTimer)),
                   kRefreshDelay);
}

long ChatChannelWin::OnRefreshTimer(void*) {
    UpdateList();
    return 0;
}

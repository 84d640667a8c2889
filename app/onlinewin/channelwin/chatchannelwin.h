#pragma once
// ChatChannelWin: the lobby's channel pane. It lists the server's chat channels with their
// member counts and the user's status in each, and lets the user join, leave, talk in, ask for
// the members of and create channels, from its tool bar, a row's menu or a double click. The
// channels themselves are the lobby manager's (the chat assistant's ChatChannelKernel, opened
// once the user is logged on), so that the pane holds nothing that outlives the manager: it
// finds them through its provider each time and shows a copy, refreshed soon after the
// channels tell it of a change or another pane chose a channel. It listens to the channels it
// found last until they go.
#include "app/online/chat/chatchannellistener.h"
#include "app/panegrid/panes/listparentingridwin.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <functional>
#include <memory>

class ChannelListControl;
class ChatChannelKernel;
class LobbyManager;

class ChatChannelWin : public ListParentInGridWin, public ChatChannelListener {
public:
    // The tool bar's commands: join, leave, talk, the refresh request, members, create.
    static constexpr unsigned long kCmdJoin = 1201;
    static constexpr unsigned long kCmdLeave = 1202;
    static constexpr unsigned long kCmdTalk = 1203;
    static constexpr unsigned long kCmdRefresh = 1031;
    static constexpr unsigned long kCmdMembers = 1204;
    static constexpr unsigned long kCmdCreate = 1205;
    // Catalog texts: the pane's title and the title of the new channel's name.
    static constexpr std::int32_t kMsgTitle = 2509;
    static constexpr const char* kCreateTitle = "Create new chat channel";
    // The list shows a change this many milliseconds later, once the channels took it (a
    // channel chosen elsewhere reaches the channels after the pane).
    static constexpr unsigned long kRefreshDelay = 20;

    // Asks for a line of text under the title; true and the text set when confirmed.
    using TextAsker = bool (*)(const SString& title, SString& text);

    // A pane of the parent; the lobby manager comes from the provider each time (none while
    // offline).
    ChatChannelWin(Window* parent, std::function<LobbyManager*()> lobbyManager);
    ~ChatChannelWin() override;

    // The program's text entry for a new channel's name; none: channels cannot be created.
    static void SetTextAsker(TextAsker asker);

    // The manager's channels, opened when the manager has a logged-on user, and listened to;
    // null otherwise.
    ChatChannelKernel* GetKernel();
    ChannelListControl& GetListControl() const { return *list_; }
    // The pane was brought into view: the channel list is asked for when the last request is
    // old enough (the channels decide).
    void OnBroughtIntoView();
    // Runs a command of the tool bar or the row menu; false for others.
    bool RunCommand(unsigned long command);

    // ---- ListParentInGridWin ----
    // The pane stands in the place of the chat, under the chat pane's title.
    bool SuppressesTitle() override { return true; }
    // Copies the channels into the list.
    void FillItems() override;
    // The tool bar's commands.
    bool ProcessMenuCommand(unsigned long command) override;
    // A channel chosen elsewhere and the log-on refresh the list.
    void OnAppEvent(AppEvent& event) override;

    // ---- ChatChannelListener ----
    // The list shows the channels anew soon: a changed list, counts or status, or a channel
    // chosen on this pane or another one.
    void OnChannelsChanged() override;
    void OnChannelChosen(const ClientChannelItem& channel) override;
    void OnChannelsGone() override;

private:
    // The list shows the channels soon, unless a refresh waits already.
    void RefreshSoon();
    void CreateToolBar();
    void CreateChannel(ChatChannelKernel& kernel);
    long OnRefreshTimer(void*);

    std::function<LobbyManager*()> lobbyManager_;
    std::unique_ptr<ChannelListControl> list_;
    Timer refresh_;
    // The channels the pane listens to (the manager's); null before they open and once gone.
    ChatChannelKernel* listened_ = nullptr;
};

#pragma once
// ChatChannelListener: what the lobby's chat channels tell the channel panes that show them and
// the chat windows that talk in them. A window implements it and registers with the channels of
// its lobby (ChatChannelKernel::AddListener).
class ClientChannelItem;

class ChatChannelListener {
public:
    virtual ~ChatChannelListener() = default;
    // The channel list, the member counts or a channel's status changed.
    virtual void OnChannelsChanged() = 0;
    // The user chose the channel to talk in on a channel pane; the channel is the list's own,
    // valid during the call.
    virtual void OnChannelChosen(const ClientChannelItem& channel) = 0;
    // The channels go (the lobby closes): they tell no more, and need not be removed from.
    virtual void OnChannelsGone() = 0;
};

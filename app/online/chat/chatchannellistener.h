#pragma once
// ChatChannelListener: what the lobby's chat channels tell the channel pane that shows them. The
// pane implements it and registers with the channels it shows (ChatChannelKernel::AddListener).
class ChatChannelListener {
public:
    virtual ~ChatChannelListener() = default;
    // The channel list or the member counts changed.
    virtual void OnChannelsChanged() = 0;
    // The channels go (the lobby closes): they tell no more, and need not be removed from.
    virtual void OnChannelsGone() = 0;
};

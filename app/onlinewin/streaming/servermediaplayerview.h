#pragma once
// The lobby's player of live streams on the streaming pane's media tab: the room's channels
// in a drop list (StreamingDropList), the picture of the channel playing and the play, pause
// and stop buttons. It shows the streaming helper's ServerMediaPlayerWin, which keeps the
// channels and the watching state, and plays what that one plays from the media host; a
// broadcast's script commands go to that player, which replays them on the game's board.
#include "app/online/lobby/mediaplayerwin.h"
#include "framework/window/combobox.h"
#include "framework/window/window.h"
#include "platform/media/streamplayback.h"

#include <memory>

class FixedText;
class MediaFrameWin;
class PushButton;
class Timer;

// The channels' drop list: one entry per channel, its text host + "/" + point name.
class StreamingDropList : public ComboBox {
public:
    explicit StreamingDropList(Window* parent);
    // The player's channels, its selected one selected.
    void Fill(const ServerMediaPlayerWin& player);
};

class ServerMediaPlayerView : public Window {
public:
    // The play, pause and stop buttons' texts.
    static constexpr int kMsgPlay = 2801;
    static constexpr int kMsgPause = 911;
    static constexpr int kMsgStop = 633;
    static constexpr int kControlHeight = 24;
    // How often the picture follows the stream.
    static constexpr unsigned long kFramePeriod = 66;

    ServerMediaPlayerView(Window* parent, ServerMediaPlayerWin& player);
    ~ServerMediaPlayerView() override;

    void Resize() override;
    StreamingDropList* GetChannelList() const { return channels.get(); }
    bool HasPicture() const;
    MediaFrameWin* GetVideo() const { return video.get(); }
    // The level of the sound the stream plays, 0 (silence) to 1 (see plat::StreamPlayback).
    double GetSoundLevel() const { return stream.GetSoundLevel(); }
    SString GetStatusText() const { return statusText; }

private:
    // The player changed: the list, and the stream to play or stop.
    void Follow();
    long OnFrameTimer(void*);
    long OnChannelSelected(void*);
    long OnPlay(void*);
    long OnPause(void*);
    long OnStop(void*);
    void ShowStatus(const SString& text);

    ServerMediaPlayerWin& player;
    std::unique_ptr<StreamingDropList> channels;
    std::unique_ptr<MediaFrameWin> video;
    std::unique_ptr<PushButton> play;
    std::unique_ptr<PushButton> pause;
    std::unique_ptr<PushButton> stop;
    std::unique_ptr<FixedText> status;
    std::unique_ptr<Timer> frameTimer;
    plat::StreamPlayback stream;
    SString streaming; // the address playing
    SString statusText;
    bool filling = false;
};

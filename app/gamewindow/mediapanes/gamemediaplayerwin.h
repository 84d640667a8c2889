#pragma once
// GameMediaPlayerWin: the player pane of a game window. It plays a recording (its sound to the
// system's output) and hands the script commands of the recording's text track to the kernel
// as the playback reaches them, so that the board follows the recorded game; a jump replays
// the whole game up to there. GameStreamingTabWin: the game window's player tab pane, the
// player on its tab "Audio/Video" and the playback log on its tab "Log".
#include "app/game/gamekernel/mediaplayback.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "app/onlinewin/streaming/streamingtabwin.h"
#include "framework/draw/bitmap.h"
#include "framework/window/window.h"
#include "platform/media/mediaplayback.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>

class FixedText;
class PushButton;
class StreamingLogWin;
class Timer;
namespace GameDocument {
class GameKernel;
}

class GameMediaPlayerWin : public Window, public MediaPlayer {
public:
    // How often the pane hands the arrived commands to the kernel and updates the position.
    static constexpr unsigned long kPollPeriod = 40;

    // The sound goes to the output element description (see plat::MediaPlayback).
    GameMediaPlayerWin(Window* parent, std::string audioOutput = "autoaudiosink");
    ~GameMediaPlayerWin() override;

    void Resize() override;

    // Opens the recording and starts playing it; false (with the reason in the log and the
    // status line) when it does not open.
    bool OpenMedia(const SString& path);
    void Play();
    void Pause();
    const SString& GetMediaPath() const { return mediaPath; }

    // MediaPlayer: the kernel's view of the playback.
    bool IsPlaying() const override { return playing; }
    double GetPosition() const override;
    // Jumps to the time; the kernel's board shows the whole game up to there.
    void Seek(double seconds) override;
    bool IsWaiting() const override { return false; }
    void LeaveWaiting() override {}

    // The kernel whose board follows the playback (not owned), or null.
    void SetPlayKernel(GameDocument::GameKernel* kernel);
    void SetLogPane(StreamingLogWin* log) { logPane = log; }
    SString GetStatusText() const;
    MediaFrameWin* GetVideo() const { return video.get(); }
    // The commands handed to the kernel since the media was opened.
    int GetCommandsPlayed() const { return commandsPlayed; }

private:
    long OnPlayClicked(void*);
    long OnPoll(void*);
    // Takes a command on the playback thread: queued for the pane's timer.
    void TakeCue(const plat::TimedScriptCue& cue);
    // Hands one command to the kernel.
    void PlayCue(const plat::TimedScriptCue& cue);
    void ShowStatus(const SString& text);
    void UpdatePlayButton();

    std::unique_ptr<MediaFrameWin> video;
    std::unique_ptr<FixedText> status;
    std::unique_ptr<PushButton> playButton;
    std::unique_ptr<Timer> poll;
    plat::MediaPlayback playback;
    std::mutex queueLock;
    std::deque<plat::TimedScriptCue> arrived;
    // The commands of the whole recording, for a jump.
    std::vector<plat::TimedScriptCue> allCues;
    SString mediaPath;
    StreamingLogWin* logPane = nullptr;         // not owned
    GameDocument::GameKernel* kernel = nullptr; // not owned
    bool playing = false;
    int commandsPlayed = 0;
};

class GameStreamingTabWin : public StreamingTabWin {
public:
    explicit GameStreamingTabWin(Window* parent, std::string audioOutput = "autoaudiosink");
    ~GameStreamingTabWin() override;

    // The player and the log as tabs; the player writes to the log.
    void CreateTabs() override;
    bool IsMediaRunning() const override { return player && player->IsPlaying(); }
    void StopMedia() override;
    GameMediaPlayerWin* GetPlayer() const { return player.get(); }

protected:
    void CreateMediaTab() override;

private:
    Window* grid; // not owned
    std::string audioOutput;
    std::unique_ptr<GameMediaPlayerWin> player;
};

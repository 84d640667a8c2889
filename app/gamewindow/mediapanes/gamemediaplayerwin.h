#pragma once
// GameMediaPlayerWin: the player pane of a game window. It plays a recording through its
// player host (CWMPHost; its sound to the system's output) and hands the script commands of
// the recording's text track to the kernel as the playback reaches them, so that the board follows
// the recorded game; a jump replays the whole game up to there. Its position slider moves the
// playback: the pane then waits, and the kernel ignores single moves, until the next whole game
// or 7.5 s; its volume slider and mute button (a speaker picture, crossed while muted) set the
// sound. PlayerSlider and VolumeSlider: its two sliders. GameStreamingTabWin: the game window's
// player tab pane, the player on its tab "Audio/Video" and the playback log on its tab "Log".
#include "app/game/gamekernel/mediaplayback.h"
#include "app/gamewindow/mediapanes/cwmphost.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "app/onlinewin/streaming/streamingtabwin.h"
#include "framework/draw/bitmap.h"
#include "framework/window/slider.h"
#include "framework/window/window.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>

class ClickableBitmap;
class FixedText;
class GameWin;
class PushButton;
class StreamingLogWin;
class Timer;
namespace GameDocument {
class GameKernel;
}

class GameMediaPlayerWin;

// The position slider, in whole seconds of the recording.
class PlayerSlider : public Slider {
public:
    explicit PlayerSlider(GameMediaPlayerWin* pane);
    void OnPositionChanged(int position) override;
    void OnLButtonDown() override;
    void OnLButtonUp() override;

private:
    GameMediaPlayerWin* pane; // not owned
};

// The volume slider, 0 to 100.
class VolumeSlider : public Slider {
public:
    explicit VolumeSlider(GameMediaPlayerWin* pane);
    void OnPositionChanged(int position) override;

private:
    GameMediaPlayerWin* pane; // not owned
};

class GameMediaPlayerWin : public Window, public MediaPlayer {
public:
    // How often the pane hands the arrived commands to the kernel and updates the position.
    static constexpr unsigned long kPollPeriod = 40;
    // How long the pane waits for a whole game after a move of the position: 15 passes of
    // 500 ms.
    static constexpr unsigned long kWaitingMs = 15 * 500;
    // The media last opened resumes this far before where it was left ("LastStreamingPos").
    static constexpr double kResumeLead = 20.0;
    // The waiting text, and the mute button's tool tip.
    static constexpr int kMsgWaiting = 2808;
    static constexpr int kMsgMute = 3578;
    // The mute button's pictures: the sound on, and muted.
    static constexpr unsigned kSoundOnPicture = 5107;
    static constexpr unsigned kMutedPicture = 5108;
    // The play states the log tells, as the player reports them.
    static constexpr int kStateStopped = 1;
    static constexpr int kStatePaused = 2;
    static constexpr int kStatePlaying = 3;
    static constexpr int kStateMediaEnded = 8;
    static constexpr int kStateReady = 10;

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
    bool IsWaiting() const override { return waiting; }
    void LeaveWaiting() override { EndWaiting(); }

    // Moves to the time, plays and waits for the next whole game.
    void SetPositionAndPlay(double seconds);
    // Ends the waiting; a waiting that was on is told to the game window.
    void EndWaiting();
    // The position slider: a move seeks; a press remembers whether it played; the release
    // plays again and waits.
    void OnPositionChanged(int seconds);
    void OnPositionPressed();
    void OnPositionReleased();

    // The volume, 0 to 100 (setting "MediaPlayerVolume"); a move of the slider unmutes.
    void SetVolume(int percent);
    int GetVolume() const { return volume; }
    void OnVolumeChanged(int percent);
    // Lowers the volume by the step, not below 0.
    void VolumeDown(int step);
    // Mutes, keeping the volume, or gives the kept volume back; the mute button shows which.
    void ToggleMute();
    bool IsMuted() const { return muted; }
    // Writes the play state's text into the log.
    void PlayerStatusThreadHdl(int state);
    static const char* StateText(int state);
    PlayerSlider* GetPositionSlider() const { return positionSlider.get(); }
    VolumeSlider* GetVolumeSlider() const { return volumeSlider.get(); }
    ClickableBitmap* GetMuteButton() const { return muteButton.get(); }

    // The kernel whose board follows the playback (not owned), or null.
    void SetPlayKernel(GameDocument::GameKernel* kernel);
    // The game window told when the waiting ends (not owned), or null.
    void SetGameWindow(GameWin* window) { gameWindow = window; }
    GameWin* GetGameWindow() const { return gameWindow; }
    void SetLogPane(StreamingLogWin* log) { logPane = log; }
    SString GetStatusText() const;
    MediaFrameWin* GetVideo() const { return video.get(); }
    // The commands handed to the kernel since the media was opened.
    int GetCommandsPlayed() const { return commandsPlayed; }

private:
    long OnPlayClicked(void*);
    long OnMuteClicked(void*);
    // The host closed its playback: the volume is kept in "MediaPlayerVolume" and the commands
    // that arrived before are dropped.
    void OnHostGone();
    void ShowMutePicture();
    long OnPoll(void*);
    void ShowWaiting();
    void ShowPosition();
    // While playing: a pending resume goes to "LastStreamingPos"; else a position past the
    // lead keeps the position less the lead there.
    void FollowResumePosition();
    // Takes a command on the playback thread: queued for the pane's timer.
    void TakeCue(const plat::TimedScriptCue& cue);
    // Hands one command to the kernel.
    void PlayCue(const plat::TimedScriptCue& cue);
    void ShowStatus(const SString& text);
    void UpdatePlayButton();

    std::unique_ptr<MediaFrameWin> video;
    std::unique_ptr<FixedText> status;
    std::unique_ptr<PushButton> playButton;
    std::unique_ptr<PlayerSlider> positionSlider;
    std::unique_ptr<ClickableBitmap> muteButton;
    std::unique_ptr<VolumeSlider> volumeSlider;
    std::unique_ptr<Timer> poll;
    CWMPHost host;
    std::mutex queueLock;
    std::deque<plat::TimedScriptCue> arrived;
    // The commands of the whole recording, for a jump.
    std::vector<plat::TimedScriptCue> allCues;
    SString mediaPath;
    StreamingLogWin* logPane = nullptr;         // not owned
    GameDocument::GameKernel* kernel = nullptr; // not owned
    GameWin* gameWindow = nullptr;              // not owned
    bool playing = false;
    int commandsPlayed = 0;
    bool waiting = false;
    // The media opened is "LastStreamingFile": it resumes at the first pass of playing.
    bool resumePending = false;
    unsigned long waitedMs = 0;
    bool playedBeforeDrag = false;
    int volume = 100;
    bool muted = false;
    int volumeBeforeMute = 0;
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
    void CreatePlayer() override;

private:
    Window* grid; // not owned
    std::string audioOutput;
    std::unique_ptr<GameMediaPlayerWin> player;
};

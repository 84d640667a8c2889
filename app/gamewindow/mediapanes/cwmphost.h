#pragma once
// CWMPHost: the media player the player pane hosts, on the program's media layer
// (plat::MediaPlayback). It offers the pane a narrow set of player operations: open a
// recording, play, pause, stop and restart it, its position and duration in seconds, its
// volume and its play state. Before anything is opened the player operations do nothing and
// answer 0, false or 0.0. Closing it is its end: the playback is torn down, no command or picture
// arrives after it, and OnFinalMessage tells the owner that the host is gone.
#include "framework/base/sstring.h"
#include "platform/media/mediaplayback.h"

#include <functional>
#include <string>
#include <utility>

class CWMPHost {
public:
    // How much VolumeDown lowers the volume.
    static constexpr int kVolumeStep = 5;

    // The sound goes to the output element description (see plat::MediaPlayback).
    explicit CWMPHost(std::string audioOutput = "autoaudiosink");

    // Opens the recording, paused at its start; false with the reason in error.
    bool PutUrl(const SString& path, std::string& error);
    bool IsOpen() const { return open; }
    bool Play();
    bool Pause();
    // Stops and goes back to the start.
    bool Stop();
    // Stops, then plays from the start.
    bool Restart();
    // Seconds; 0.0 when unknown.
    double GetDuration() const;
    double GetCurrentPosition() const;
    void SetCurrentPosition(double seconds);
    // 0 to 100, kept for the next recording too.
    int GetVolume() const { return media.GetVolume(); }
    void SetVolume(int percent) { media.SetVolume(percent); }
    // The volume less kVolumeStep, not below 0.
    void VolumeDown();
    bool IsPlaying() const { return open && playing; }
    bool IsPaused() const { return open && !playing && started; }
    // Closes the recording, then OnFinalMessage; the volume stays.
    void Close();
    // Called with nothing once the host closed its playback (the owner's last word from it).
    void SetFinalHandler(std::function<void()> handler) { finalHandler = std::move(handler); }

    // What the pane reads of the playback besides: its script commands, its pictures and
    // whether it ended or failed.
    void SetCueHandler(plat::MediaPlayback::CueHandler handler);
    bool GetLatestFrame(plat::MediaFrame& frame) const { return media.GetLatestFrame(frame); }
    // Whether the playback ended or failed, or nothing is open.
    bool IsFinished();
    const std::string& LastError() const { return media.LastError(); }

private:
    // Tells the owner, if it asked, that the host is gone.
    void OnFinalMessage();

    plat::MediaPlayback media;
    std::function<void()> finalHandler;
    bool open = false;
    bool playing = false;
    // Whether it played since it was opened or stopped (a pause then holds it).
    bool started = false;
};

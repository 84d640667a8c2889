#pragma once
// MediaPlayerWin: the player of a game's recorded media and of server streams, and its server
// kind ServerMediaPlayerWin, which plays only while the server allows the viewing (a paid
// broadcast or stream). No media control is hosted here: the player keeps whether it was told
// to play and records nothing.
class MediaPlayerWin {
public:
    virtual ~MediaPlayerWin() = default;

    bool IsPlaying() const { return playing_; }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    // Pauses when playing, else starts playing.
    void PauseOrResume() { playing_ = !playing_; }

private:
    bool playing_ = false;
};

class ServerMediaPlayerWin : public MediaPlayerWin {
public:
    // Remembers whether the viewing is paid for; a refused viewing stops the playback.
    void SetViewingAllowed(bool allowed);
    bool IsViewingAllowed() const { return viewingAllowed_; }

private:
    bool viewingAllowed_ = true;
};

#pragma once
// BackgroundMusic: the music played behind a game, bound to a window (null: none). It plays until
// it is stopped; a new game asks for the next piece of a style. Until the music's own item brings
// the pieces, it records the pieces it was asked for and counts the stops.
#include "app/play/quarn/talkrecorder.h"
#include "platform/system/messagequeue.h"

class BackgroundMusic : public TalkRecorder {
public:
    explicit BackgroundMusic(plat::HWND window = nullptr) : window(window) {}
    plat::HWND GetWindow() const { return window; }
    bool IsPlaying() const { return playing; }
    // Starts the next piece of the style (the setting "Music" above 1).
    void PlayNextPiece(int style) {
        Record("PlayNextPiece", style);
        playing = true;
    }
    // Clears the playing flag without stopping anything.
    void ClearPlaying() { playing = false; }
    // Stops every piece of music; counted.
    void CloseAll() {
        playing = false;
        ++stops;
    }
    int GetStopCount() const { return stops; }

private:
    plat::HWND window;
    bool playing = true;
    int stops = 0;
};

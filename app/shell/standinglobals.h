#pragma once
// The least forms of the global objects whose subsystems come later: start-up creates them
// in their places and shut-down deletes them in order, so that the order is right from the
// start. Each is empty, except that the media loader answers that its library is
// unavailable. The dialog factory, the 3-D run-time object and the MIDI context have their
// own headers.
#include "app/game/direct3d/dxruntime.h"
#include "app/music/midi/midicontext.h"
#include "app/shell/frameworkdialogs.h"
#include "app/sound/speechvoice.h"

// The loader of the media library: no library exists, so its entry points stay empty.
class MediaLibraryLoader {
public:
    bool IsAvailable() const { return false; }
};

// The player of the name tunes of the music composer. Until the composer exists it only
// records whether a tune plays, so that the start portal's idle timer and its actions can be
// followed.
class NameTunePlayer {
public:
    // Starts the tune (again when it plays).
    void StartPlayback() {
        if (shutDown_)
            return;
        playing_ = true;
        ++starts_;
    }
    // Composes the tune of a name for a member rank and a mode and plays it. Until the
    // composer exists it records what was asked and starts playback.
    void ComposeAndPlay(const SString& name, int rank, int mode) {
        composedName_ = name;
        composedRank_ = rank;
        composedMode_ = mode;
        StartPlayback();
    }
    // Stops the tune; nothing when none plays.
    void Stop() { playing_ = false; }
    // Stops for good: StartPlayback does nothing afterwards.
    void Shutdown() {
        Stop();
        shutDown_ = true;
    }
    bool IsPlaying() const { return playing_ && !shutDown_; }
    // How often a tune was started.
    int GetStartCount() const { return starts_; }
    // The name, rank and mode of the last composed tune (empty name: none yet).
    const SString& GetComposedName() const { return composedName_; }
    int GetComposedRank() const { return composedRank_; }
    int GetComposedMode() const { return composedMode_; }

private:
    bool playing_ = false;
    bool shutDown_ = false;
    int starts_ = 0;
    SString composedName_;
    int composedRank_ = 0;
    int composedMode_ = 0;
};

// The name-tune player of the process; null when none exists.
NameTunePlayer* GetNameTunePlayer();
// Makes the player the one of the process (null: none); the caller keeps ownership.
void SetNameTunePlayer(NameTunePlayer* player);

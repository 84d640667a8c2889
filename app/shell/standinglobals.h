#pragma once
// The least forms of the global objects whose subsystems come later: start-up creates them
// in their places and shut-down deletes them in order, so that the order is right from the
// start. Each is empty, except that the media loader answers that its library is
// unavailable. The dialog factory has its own header.
#include "app/shell/frameworkdialogs.h"

// The 3D graphics device (none yet).
class DXRuntime {};
// The speaking voice of the talking opponent (none yet).
class SpeechVoice {};
// The loader of the media library: no library exists, so its entry points stay empty.
class MediaLibraryLoader {
public:
    bool IsAvailable() const { return false; }
};
// The shared MIDI context of the music composer (empty until first use).
class MidiContext {};

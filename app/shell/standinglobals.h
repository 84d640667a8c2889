#pragma once
// The least forms of the global objects whose subsystems come later: start-up creates them
// in their places and shut-down deletes them in order, so that the order is right from the
// start. Each is empty, except that the media loader answers that its library is
// unavailable. The dialog factory, the 3-D run-time object, the MIDI context and the name-tune
// player (with GetNameTunePlayer) have their own headers.
#include "app/game/direct3d/dxruntime.h"
#include "app/music/midi/midicontext.h"
#include "app/music/player/nametuneplayer.h"
#include "app/shell/frameworkdialogs.h"
#include "app/sound/speechvoice.h"

// The loader of the media library: no library exists, so its entry points stay empty.
class MediaLibraryLoader {
public:
    bool IsAvailable() const { return false; }
};

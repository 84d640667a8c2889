#pragma once
// BackgroundMusic: the music played behind a game, by style. This form records the pieces it
// was asked for.
#include "app/play/quarn/talkrecorder.h"

class BackgroundMusic : public TalkRecorder {
public:
    // Starts the next piece of the style (the setting "Music" above 1).
    void PlayNextPiece(int style) { Record("PlayNextPiece", style); }
};

#pragma once
// Sound: the platform's standard alert sounds.

// The alert sounds of Sound::Beep.
enum SoundType : int {
    SoundDefault = 0,
    SoundInformation = 1,
    SoundWarning = 2,
    SoundError = 3,
    SoundQuestion = 4,
};

class Sound {
public:
    // Plays the platform's message sound of the type; unknown values play the default sound.
    static void Beep(SoundType type);
};

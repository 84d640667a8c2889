#pragma once
// The least forms of the global objects whose subsystems come later: start-up creates them
// in their places and shut-down deletes them in order, so that the order is right from the
// start. Each is empty, except that the random generator draws numbers and the media loader
// answers that its library is unavailable.
#include <cstdint>
#include <random>

// The program's random numbers.
class RandomGenerator {
public:
    // Seeded from the clock.
    RandomGenerator();
    // A uniform integer from 0 to n - 1; 0 for n below 1.
    int GetNumber(int n);

private:
    std::mt19937 engine_;
};

// The cache of decoded bitmaps (empty until the boards use it).
class BitmapCache {};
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
// The dialog factory; its one operation, the about box, comes with the dialogs.
class FrameWorkDialogs {
public:
    virtual ~FrameWorkDialogs() = default;
};

#pragma once
// The positional sound device (in the manner of DirectSound 3D) on the program's OpenAL output:
// sounds placed in space around one listener. SoundDevice hands out its listener and makes
// Sound3D objects from wave files.
#include "platform/sound/audiooutput.h"

#include <memory>
#include <string>

namespace plat {

// The listener of the device: its position, and the factors of distance and Doppler effect.
class Listener3D {
public:
    Vector3 GetPosition() const;
    float GetRolloff() const { return rolloff; }
    // Writes the position and the two factors at once.
    void SetParameters(const Vector3& position, float rolloff, float doppler);
    // How often the parameters were written (the listener moves only when they change).
    int GetWriteCount() const { return writes; }

private:
    float rolloff = 1;
    int writes = 0;
};

// A wave sound that plays at a place around the listener.
class Sound3D {
public:
    explicit Sound3D(PcmSound sound) : sound(std::move(sound)) {}
    // Plays once at the placement; false when the output cannot play it.
    bool Play(const Placement& placement) const;

private:
    PcmSound sound;
};

class SoundDevice {
public:
    // Opens the output; false when there is no sound output.
    bool Initialize();
    void Shutdown();
    bool IsInitialized() const { return initialized; }
    // The sound of the wave file (mixed down to mono so that it can be placed); none when the
    // file is missing, unplayable or the device is not initialised.
    std::unique_ptr<Sound3D> CreateSound(const std::string& path) const;
    // The listener; null when the device is not initialised.
    Listener3D* Get3DListener() { return initialized ? &listener : nullptr; }

private:
    bool initialized = false;
    Listener3D listener;
};

} // namespace plat

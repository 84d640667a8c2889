#pragma once
// DirectSoundClient: a user of the program's sound system (the run-time object's), which
// makes sounds from wave files; the sound system goes when its last registered client goes.
// Create3DListener makes the listener that places the user.
#include "platform/sound/csound.h"

#include <cstdint>
#include <memory>

class DirectSoundClient {
public:
    DirectSoundClient() = default;
    ~DirectSoundClient();
    DirectSoundClient(const DirectSoundClient&) = delete;
    DirectSoundClient& operator=(const DirectSoundClient&) = delete;

    // Registers with the sound system; kSoundFalse, registering nothing, without one.
    plat::SoundResult Initialize(std::uintptr_t window, std::uint32_t level);
    // The sound of the wave file as count buffers; a file that cannot be read gives E_FAIL
    // and an error box naming it.
    plat::SoundResult CreateSound(std::unique_ptr<plat::CSound>& sound, const char* fileName,
                                  std::uint32_t flags, std::uint32_t count);
    bool IsRegistered() const { return registered; }
    // The number of registered clients of the program.
    static int GetUserCount();

private:
    bool registered = false;
};

// The listener of the sound system; CO_E_NOTINITIALIZED without one.
plat::SoundResult Create3DListener(std::unique_ptr<plat::SoundListener>& listener);

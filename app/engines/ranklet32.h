#pragma once
// The outside engine runner, as the program sees it: it maps its thread messages to reply
// codes, makes runner engines and starts them. No runner ships with this program: while none
// is installed, runner engines cannot be loaded and no message is the runner's.
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

#include <cstdint>

class Engine32;

class Ranklet32 {
public:
    virtual ~Ranklet32() = default;
    // The reply code of a thread message (304-350), 0 when the message is not the runner's.
    virtual int Func1(std::uint32_t message) = 0;
    // A new engine object for the engine library (and companion file) with the hash size;
    // null when none can be made. Its load state tells whether it can run.
    virtual Engine32* CreateEngine(plat::HWND window, const SString& path, const SString& companion,
                                   std::int32_t hashKB) = 0;
    // Starts the engine's thread: the runner's UCI start for a UCI descriptor, its library
    // start otherwise.
    virtual void Start(Engine32& engine) = 0;
};

// The installed runner (not owned), or null.
Ranklet32* GetRanklet32();
// Installs the runner (null removes it); answers the previous one.
Ranklet32* SetRanklet32(Ranklet32* runner);

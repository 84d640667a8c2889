#include "platform/system/sound.h"

#include <mutex>

namespace plat {

namespace {

struct Played {
    std::mutex mutex;
    std::vector<UINT> kinds;
};

Played& AllPlayed() {
    static Played played;
    return played;
}

} // namespace

BOOL MessageBeep(UINT type) {
    Played& played = AllPlayed();
    const std::lock_guard lock(played.mutex);
    played.kinds.push_back(type);
    return 1;
}

std::vector<UINT> GetPlayedSounds() {
    Played& played = AllPlayed();
    const std::lock_guard lock(played.mutex);
    return played.kinds;
}

void ClearPlayedSounds() {
    Played& played = AllPlayed();
    const std::lock_guard lock(played.mutex);
    played.kinds.clear();
}

} // namespace plat

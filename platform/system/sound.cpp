/*
 * Appends the kind of each sound asked for to one mutex-guarded record shared by the whole
 * process, then calls the installed player, if there is one.
 */
#include "platform/system/sound.h"

#include <mutex>

namespace plat {

namespace {

struct Played {
    std::mutex mutex;
    std::vector<UINT> kinds;
    AlertPlayer player = nullptr;
};

Played& AllPlayed() {
    static Played played;
    return played;
}

} // namespace

BOOL MessageBeep(UINT type) {
    Played& played = AllPlayed();
    AlertPlayer player = nullptr;
    {
        const std::lock_guard lock(played.mutex);
        played.kinds.push_back(type);
        player = played.player;
    }
    // The player runs after the lock is released, so it may itself call these functions; the mutex
    // is not recursive.
    if (player)
        player(type);
    return 1;
}

void SetAlertPlayer(AlertPlayer player) {
    Played& played = AllPlayed();
    const std::lock_guard lock(played.mutex);
    played.player = player;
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

#pragma once
// PlaySound: the system's simple player of one wave file at a time. A new sound replaces the one
// that plays; a null name stops it.
#include "platform/system/messagequeue.h"

#include <string>
#include <vector>

namespace plat {

constexpr UINT SND_SYNC = 0x0000;      // returns when the sound has ended
constexpr UINT SND_ASYNC = 0x0001;     // returns at once
constexpr UINT SND_NODEFAULT = 0x0002; // a missing file plays nothing (always so here)
constexpr UINT SND_LOOP = 0x0008;      // repeats until stopped (with SND_ASYNC)
constexpr UINT SND_NOSTOP = 0x0010;    // fails instead of replacing a playing sound
constexpr UINT SND_PURGE = 0x0040;     // stops the sound that plays
constexpr UINT SND_FILENAME = 0x00020000;
constexpr UINT SND_NOWAIT = 0x00002000;

// Plays the wave file; with a null name (or SND_PURGE) stops the playing sound and answers
// true. False when the file is missing or unplayable, or, with SND_NOSTOP, a sound plays.
BOOL PlaySound(const char* name, UINT flags);
// Whether a PlaySound sound is playing now.
bool IsPlaySoundPlaying();
// The files PlaySound started since the last ClearPlaySoundLog, oldest first.
std::vector<std::string> GetPlaySoundLog();
void ClearPlaySoundLog();

} // namespace plat

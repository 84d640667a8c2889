#pragma once
// The system's alert sounds. Each sound asked for is recorded, so that callers can be tested,
// and handed to the alert player that the sound output installs (none: nothing is heard).
#include "platform/system/messagequeue.h"
#include "platform/system/uiservice.h"

#include <vector>

namespace plat {

// The sound kinds of MessageBeep are the message-box type bits of uiservice.h: MB_OK (the
// default sound), MB_ICONERROR, MB_ICONQUESTION, MB_ICONWARNING and MB_ICONINFORMATION.
// Plays the alert sound of the kind; always true.
BOOL MessageBeep(UINT type);
// The kinds played since the last ClearPlayedSounds, oldest first.
std::vector<UINT> GetPlayedSounds();
// Forgets the sounds played so far.
void ClearPlayedSounds();
// What plays an alert sound of a kind; installed by the sound output (null: none).
using AlertPlayer = void (*)(UINT type);
void SetAlertPlayer(AlertPlayer player);

} // namespace plat

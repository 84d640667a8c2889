#pragma once
// The alert sounds of MessageBeep on the sound output: a short tone whose pitch tells the kind
// (the default, error, question, warning and information sounds).
#include "platform/sound/pcmsound.h"
#include "platform/system/messagequeue.h"

namespace plat {

// The tone of the kind (the message-box icon bits of MessageBeep).
PcmSound MakeAlertTone(UINT type);
// Plays the tone of the kind without waiting.
void PlayAlertSound(UINT type);
// Makes MessageBeep play its tones through the sound output (or, with false, only record them).
void InstallAlertSounds(bool on);

} // namespace plat

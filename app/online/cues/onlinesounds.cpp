/*
 * The bound settings pointers and the four play counters are file-level state behind the static
 * methods, so callers share one binding and one set of counts. The challenge and chat cues test
 * their conditions first, then count, then ask the effects player, so a count rises even when no
 * player exists. The beep and the new-game sound test no switch here.
 */
#include "app/online/cues/onlinesounds.h"

#include "app/online/chatstreamdata.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/sound/gamesoundeffects.h"

namespace {

// Borrowed pointers: the bound objects must live until Bind replaces or clears them.
const GameServerParams* soundParams = nullptr;
const GameServerParams::SettingsModel* soundModel = nullptr;
int beeps = 0;
int newGameSounds = 0;
int challengeSounds = 0;
int chatSounds = 0;

void PlayServerSound(const char* name) {
    if (GameSoundEffects* effects = GameSoundEffects::Get())
        effects->PlayServerSound(name, false);
}

} // namespace

void OnlineSounds::Bind(const GameServerParams* params,
                        const GameServerParams::SettingsModel* model) {
    soundParams = params;
    soundModel = model;
}

bool OnlineSounds::IsSoundOn(int sound) {
    return soundParams != nullptr && soundParams->IsSoundOn(sound);
}

// A 0 stands for unbound as well as for a 0 from the model; the caller cannot tell them apart.
std::int32_t OnlineSounds::GetModelInt(const char* name) {
    return soundModel != nullptr ? soundModel->GetInt(name) : 0;
}

void OnlineSounds::Beep() {
    ++beeps;
    if (GameSoundEffects* effects = GameSoundEffects::Get())
        effects->Beep();
}

int OnlineSounds::GetBeepCount() {
    return beeps;
}

void OnlineSounds::PlayNewGameSound() {
    ++newGameSounds;
    if (GameSoundEffects* effects = GameSoundEffects::Get())
        effects->PlayNewGame();
}

int OnlineSounds::GetNewGameSoundCount() {
    return newGameSounds;
}

void OnlineSounds::ChallengeReceived() {
    if (!IsSoundOn(GameServerParams::SoundChallenge))
        return;
    ++challengeSounds;
    PlayServerSound("ChallengeReceived");
}

int OnlineSounds::GetChallengeSoundCount() {
    return challengeSounds;
}

void OnlineSounds::ChatReceived(const ClientChatData& line) {
    // One quiet bit is enough to silence a line: 0x2E000 holds 0x20000, 0x8000, 0x4000 and 0x2000.
    if (line.senderId == kServerId || (line.flags & kQuietChatFlags) != 0 ||
        !UserIdleOverAMinute() || !IsSoundOn(GameServerParams::SoundChatReceived))
        return;
    ++chatSounds;
    PlayServerSound("ChatReceived");
}

int OnlineSounds::GetChatSoundCount() {
    return chatSounds;
}

bool OnlineSounds::UserIdleOverAMinute() {
    // Strictly above the limit: 60 idle seconds do not count as away, 61 do.
    return LobbyClock::Get().UserIdleSeconds() > kIdleSeconds;
}

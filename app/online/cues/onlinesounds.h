#pragma once
// OnlineSounds: the sound cues of online events, each played through the program's effects
// player when its switch of the stored online settings is on: a challenge to the user, a chat
// line while the user is away from the keyboard, the new-game sound, and the lobby's beep. The
// program binds the stored settings at start-up; unbound, every switch is off. Each cue also
// counts how often it played, which the lobby's status lines and tests read.
#include "app/settings/gameserverparams.h"

#include <cstdint>

class ClientChatData;

class OnlineSounds {
public:
    // Idle seconds above which the user counts as away.
    static constexpr std::int32_t kIdleSeconds = 60;
    // The chat flags of lines that never sound (lines of the server's lists and notices).
    static constexpr std::uint32_t kQuietChatFlags = 0x2E000;
    // The server's user id.
    static constexpr std::int32_t kServerId = 1;

    // Binds the stored settings and their model (neither owned; null unbinds).
    static void Bind(const GameServerParams* params, const GameServerParams::SettingsModel* model);
    // Whether the sound switch (GameServerParams::Sound) is on; false unbound.
    static bool IsSoundOn(int sound);
    // An integer of the settings model by name; 0 when unbound.
    static std::int32_t GetModelInt(const char* name);

    // The system beep.
    static void Beep();
    static int GetBeepCount();
    // The new-game sound (its switch is tested by the caller).
    static void PlayNewGameSound();
    static int GetNewGameSoundCount();
    // "ChallengeReceived" when "ChallengeSnd" is on.
    static void ChallengeReceived();
    static int GetChallengeSoundCount();
    // "ChatReceived" for a line not from the server, with none of the quiet flags, while the
    // user is idle over a minute and "ChatRcvdSnd" is on.
    static void ChatReceived(const ClientChatData& line);
    static int GetChatSoundCount();
    // Whether the user has not touched keyboard or mouse for more than a minute.
    static bool UserIdleOverAMinute();
};

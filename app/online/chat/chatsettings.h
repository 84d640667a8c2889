#pragma once
// ChatSettings: where the chat parts read the user's chat settings each time they need them:
// the stored online settings (GameServerParams: speech, automatic answers, the minimum rank and
// its answer, the received-chat sound) and the online settings model's switches of emoticons,
// the bad-word filter and smiley translation. The program binds both at start-up; unbound, every
// switch is off, every text empty and the minimum rank 0, so that nothing is filtered.
#include "app/settings/gameserverparams.h"
#include "framework/base/sstring.h"

#include <cstdint>

class ChatSettings {
public:
    // Names of the online settings model's switches.
    static constexpr const char* kEmosToAll = "V_EMOS_TO_ALL";
    static constexpr const char* kEmosToMe = "V_EMOS_TO_ME";
    static constexpr const char* kFilterBad = "V_CHAT_FILTERBAD";
    static constexpr const char* kAutoTranslate = "V_EMOS_AUTO_TRANSLATE";

    // Binds the stored settings and the settings model (neither owned; null unbinds).
    static void Bind(const GameServerParams* params, const GameServerParams::SettingsModel* model);

    // A switch of the settings model by name; false when absent or unbound.
    static bool GetSwitch(const char* name);
    // "ChatToSpeech".
    static bool GetChatToSpeech();
    // "AutoReply" and its text "StrIdleReply".
    static bool GetAutoReply();
    static SString GetIdleReplyText();
    // "GameReply" and its text "StrGameReply".
    static bool GetGameReply();
    static SString GetGameReplyText();
    // "MinRankChat": lines of lower ranks are hidden; 0 or less shows all.
    static std::int32_t GetMinRank();
    // "MinRankReplay": the answer a hidden writer receives.
    static SString GetMinRankReply();
    // "ChatRcvdSnd".
    static bool GetChatReceivedSound();
};

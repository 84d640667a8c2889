/*
 * Reads the user's chat settings through two pointers shared by the whole program, which Bind
 * sets. The getters store nothing, so each call asks the bound object anew.
 */
#include "app/online/chat/chatsettings.h"

namespace {

// Not owned: the bound objects must stay alive until Bind replaces them or sets null.
const GameServerParams* boundParams = nullptr;
const GameServerParams::SettingsModel* boundModel = nullptr;

} // namespace

void ChatSettings::Bind(const GameServerParams* params,
                        const GameServerParams::SettingsModel* model) {
    // Both pointers are replaced on each call, so passing null for one unbinds it even when the
    // other is given.
    boundParams = params;
    boundModel = model;
}

bool ChatSettings::GetSwitch(const char* name) {
    // Any value other than 0 counts as on, so 2 does too.
    return boundModel != nullptr && boundModel->GetInt(name) != 0;
}

bool ChatSettings::GetChatToSpeech() {
    return boundParams != nullptr && boundParams->GetChatToSpeech();
}

bool ChatSettings::GetAutoReply() {
    return boundParams != nullptr && boundParams->GetAutoReply();
}

SString ChatSettings::GetIdleReplyText() {
    return boundParams != nullptr ? boundParams->GetIdleReplyText() : SString();
}

bool ChatSettings::GetGameReply() {
    return boundParams != nullptr && boundParams->GetGameReply();
}

SString ChatSettings::GetGameReplyText() {
    return boundParams != nullptr ? boundParams->GetGameReplyText() : SString();
}

std::int32_t ChatSettings::GetMinRank() {
    return boundParams != nullptr ? boundParams->GetChatRankLimit() : 0;
}

SString ChatSettings::GetMinRankReply() {
    return boundParams != nullptr ? boundParams->GetRankLimitReply() : SString();
}

bool ChatSettings::GetChatReceivedSound() {
    return boundParams != nullptr && boundParams->IsSoundOn(GameServerParams::SoundChatReceived);
}

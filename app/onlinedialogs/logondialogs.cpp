/*
 * Hands the log-on and password dialogs to the start portal and the lobby as function pointers,
 * and wraps the general text prompt for log-on questions.
 */
#include "app/onlinedialogs/logondialogs.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/onlinedialogs/serverlogindia.h"
#include "app/onlinedialogs/servernewmember.h"
#include "app/shell/edition/portalconnection.h"

namespace {

constexpr std::int32_t kLogonTextTitle = 2518;

} // namespace

void InstallLogonDialogs() {
    SetServerLoginDialog(&RunServerLoginDialog);
    LobbyDialogs::Get().serverLogin = &ShowServerLoginDialog;
    LobbyDialogs::Get().setPassword = &ShowSetPasswordDialog;
}

bool AskLogonText(const SString& prompt, SString& result) {
    // The colon is added here, so callers pass the prompt without one.
    return AskForTextWithTitle(GetPlainMessageText(kLogonTextTitle), prompt + SString(":"), result);
}

/*
 * Routes the lobby manager's text questions to AskTextInput and passes its answer straight back.
 */
#include "app/onlinedialogs/lobbytextinput.h"

#include "app/dialogs/askdialogs.h"
#include "app/online/lobby/lobbydialogs.h"

void InstallLobbyTextInput() {
    LobbyDialogs::Get().textInput = [](const SString& prompt, SString& text) {
        return AskTextInput(prompt, text);
    };
}

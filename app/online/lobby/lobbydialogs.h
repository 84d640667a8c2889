#pragma once
// The dialogs the lobby manager runs (the server log-on, the user data of a new account and the
// new-member dialog) until the log-on windows come: each answers what a caller installed (the
// program's windows, or a test's script) and is cancelled when nothing is installed.
#include "app/online/lobby/lobbyroommodel.h"

#include <functional>

struct LobbyDialogs {
    // The server log-on dialog over the identity; true when confirmed.
    std::function<bool(LogonIdentity&)> serverLogin;
    // The user-data dialog in its new-account mode over the own player; true when confirmed.
    std::function<bool(LocalPlayerItem&)> userData;
    // The new-member dialog over the own player; true when confirmed.
    std::function<bool(LocalPlayerItem&)> newMember;

    // The installed answers.
    static LobbyDialogs& Get();
};

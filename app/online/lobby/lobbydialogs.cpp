/*
 * Holds the one set of installed dialogs, built on the first Get.
 */
#include "app/online/lobby/lobbydialogs.h"

LobbyDialogs& LobbyDialogs::Get() {
    static LobbyDialogs dialogs;
    return dialogs;
}

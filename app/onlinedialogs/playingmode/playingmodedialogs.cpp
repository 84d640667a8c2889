/*
 * Stores a captureless callable in the object from LobbyDialogs::Get(); calling it runs the modal
 * dialog and returns true on OK.
 */
#include "app/onlinedialogs/playingmode/playingmodedialogs.h"

#include "app/online/lobby/lobbydialogs.h"
#include "app/onlinedialogs/playingmode/serverplayingmodedia.h"

void InstallPlayingModeDialogs() {
    LobbyDialogs::Get().playingMode = [](PlayingModeSettings& mode, PlayingModeHost& host) {
        return playingmode::RunServerPlayingModeDialog(mode, host);
    };
}

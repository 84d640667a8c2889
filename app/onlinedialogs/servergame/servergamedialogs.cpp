/*
 * Puts two functions into the shared LobbyDialogs, replacing those set before. The stake function
 * blocks until the user has answered; the rematch function returns with its dialog still open, or
 * null when none could open.
 */
#include "app/onlinedialogs/servergame/servergamedialogs.h"

#include "app/online/lobby/lobbydialogs.h"
#include "app/online/models/challengeitem.h"
#include "app/onlinedialogs/servergame/cconfirmthalersstake.h"
#include "app/onlinedialogs/servergame/lobbyrematchanswerer.h"

void InstallServerGameDialogs() {
    LobbyDialogs::Get().confirmStakes = [](const ChallengeItem& challenge,
                                           const SString& opponent) {
        return ConfirmThalersStake(nullptr, challenge.stakes, opponent);
    };
    LobbyDialogs::Get().rematch = [](LobbyManager& lobby, const ChallengeItem& challenge,
                                     const SString& challenger) -> LobbyRematchDialog* {
        return LobbyRematchAnswerer::Open(lobby, challenge, challenger);
    };
}

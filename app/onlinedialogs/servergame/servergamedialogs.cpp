#include "app/onlinedialogs/servergame/servergamedialogs.h"

#include "app/online/lobby/lobbydialogs.h"
#include "app/online/models/challengeitem.h"
#include "app/onlinedialogs/servergame/cconfirmthalersstake.h"

void InstallServerGameDialogs() {
    LobbyDialogs::Get().confirmStakes = [](const ChallengeItem& challenge,
                                           const SString& opponent) {
        return ConfirmThalersStake(nullptr, challenge.stakes, opponent);
    };
}

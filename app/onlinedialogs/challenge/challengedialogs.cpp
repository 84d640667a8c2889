#include "app/onlinedialogs/challenge/challengedialogs.h"

#include "app/online/lobby/lobbydialogs.h"
#include "app/onlinedialogs/challenge/cchallengeformuladia.h"

void InstallChallengeDialogs() {
    LobbyDialogs::Get().challengeFormula = &RunChallengeFormulaDialog;
}

/*
 * Fills three entries of the LobbyDialogs singleton with the formula editor, the challenge sheet
 * and the seek sheet, so they can be opened through that object.
 */
#include "app/onlinedialogs/challenge/challengedialogs.h"

#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/onlinedialogs/challenge/cchallengeformuladia.h"
#include "app/onlinedialogs/challenge/challengesheets.h"

void InstallChallengeDialogs() {
    LobbyDialogs& dialogs = LobbyDialogs::Get();
    dialogs.challengeFormula = &RunChallengeFormulaDialog;
    dialogs.challenge = [](ChallengeItem& item, std::int16_t rank) {
        // The parent helper is a local, so it lives until the sheet has closed and its result is
        // known.
        CurrentFrameParent parent;
        return ShowChallengeSheet(parent.Get(), item, MemberRank(rank, 0));
    };
    dialogs.seek = [](ChallengeItem& item, std::int16_t rank) {
        CurrentFrameParent parent;
        return ShowSeekSheet(parent.Get(), item, MemberRank(rank, 0));
    };
}

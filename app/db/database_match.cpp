#include "app/db/database.h"

// The criterion tests of a search mask belong to the search subsystem; without them no game
// can be said to match.
int Database::MatchGame(GameSearchMask* /*mask*/, GameReplayBuffer* /*info*/, RZGame* /*work*/,
                        int /*n*/) {
    return kNoMatch;
}


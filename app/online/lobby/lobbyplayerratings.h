#pragma once
// LobbyPlayerRatings: the administration handler's side that the rooms handler reaches: the
// rating results of a player, which the user may ask for from his personal record's dialog.
#include "framework/base/sstring.h"

#include <cstdint>

class LobbyPlayerRatings {
public:
    // Shows the player's rating results (see LobbyAdministrationHandler::ShowPlayerRatings).
    virtual void ShowPlayerRatings(std::int32_t userId, const SString& name) = 0;

protected:
    ~LobbyPlayerRatings() = default;
};

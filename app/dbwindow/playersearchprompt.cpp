/*
 * Resets the mask before setting the player criterion and updates its combined state last, once
 * the fields are filled.
 */
#include "app/dbwindow/playersearchprompt.h"

#include "app/db/search/gamesearchmask.h"

void SetPlayerSearch(GameSearchMask& mask, const char* lastName) {
    mask.Reset();
    mask.players.Set(SString(lastName), SString(""), SString(""), SString(""), true, false);
    mask.gameDataOn = 1;
    mask.UpdateCombined();
}

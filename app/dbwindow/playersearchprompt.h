#pragma once
// The program's answer to the search-mask dialog of the database window while the full search
// form is missing: it asks for a player's name and sets the mask to find the games in which
// that player plays either colour.
class GameSearchMask;

// The mask reset to the games of the player (either colour; the name's start must match).
void SetPlayerSearch(GameSearchMask& mask, const char* lastName);
// Makes the player question answer the search-mask dialog.
void InstallPlayerSearchPrompt();

#pragma once
// The players the user selected in the lobby window's player list: by name, what the event
// director's dialogs add to their lists; as copies, what the lobby's window link answers.
#include "framework/base/sstring.h"

#include <vector>

class LobbyWin;
class PlayerItemList;

// The names of the selected players of the newest lobby window; empty without one.
std::vector<SString> SelectedLobbyPlayerNames();
// Appends copies of the players selected in the lobby window's player list who did not leave.
void CopySelectedLobbyPlayers(LobbyWin& lobby, PlayerItemList& target);

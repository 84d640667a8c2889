#pragma once
// The players the user selected in the lobby window's player list, by name: what the event
// director's dialogs add to their lists.
#include "framework/base/sstring.h"

#include <vector>

// The names of the selected players of the newest lobby window; empty without one.
std::vector<SString> SelectedLobbyPlayerNames();

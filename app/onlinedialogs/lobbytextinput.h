#pragma once
// The lobby's text questions (a player's name to look up, to search or to ask the ratings of)
// answered by the program's ready-made text entry dialog.

// Makes the entry dialog answer the lobby manager's text questions.
void InstallLobbyTextInput();

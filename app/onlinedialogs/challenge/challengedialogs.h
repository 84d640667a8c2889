#pragma once
// Installs the challenge dialogs for the lobby: the challenge and seek sheets and the challenge
// formula editor.
void InstallChallengeDialogs();

#pragma once
// Installs the challenge dialogs for the lobby: the challenge formula editor.
void InstallChallengeDialogs();

#pragma once
// The chat windows' dialogs as the program installs them: the chat windows choose the minimum
// rank of private lines in the minimum-rank dialog and open the chat settings sheet from their
// list's menu.

// Installs the minimum-rank dialog and the chat settings sheet for every chat window.
void InstallChatDialogs();

#pragma once
// The chat windows' dialogs as the program installs them: the chat windows choose the minimum
// rank of private lines in the minimum-rank dialog and open the chat settings sheet from their
// list's menu; the channel pane asks for a new channel's name in a text entry.

// Installs the minimum-rank dialog, the chat settings sheet and the channel name's entry.
void InstallChatDialogs();

#pragma once
// Makes the lobby manager's staff answers open the program's administration dialogs: the
// users dialogs of answers 437, 439 and 454, which then receive the accounts of answer 403;
// the full statistics of answer 414, the greeting (411) and broadcast entries (449) editors,
// every member's statistics summary of message 41, and the director's game start.
void InstallAdminDialogs();

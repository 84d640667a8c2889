#pragma once
// Makes the lobby manager's staff answers open the program's administration dialogs: the
// users dialogs of answers 437, 439 and 454, which then receive the accounts of answer 403;
// the full statistics of answer 414, the greeting (411) and broadcast entries (449) editors,
// and every member's statistics summary of message 41.
void InstallAdminDialogs();

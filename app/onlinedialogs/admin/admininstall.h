#pragma once
// Makes the lobby manager's staff answers open the program's administration dialogs: the
// users dialogs of answers 437, 439 and 454, which then receive the accounts of answer 403;
// the full statistics of answer 414 and every member's statistics summary of message 41.
void InstallAdminDialogs();

#pragma once
// The installation of the played games' dialogs for the lobby manager: the thalers stake of a
// challenge the user accepts is confirmed in CConfirmThalersStake.
void InstallServerGameDialogs();

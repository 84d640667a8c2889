#pragma once
// The installation of the played games' dialogs for the lobby manager: the thalers stake of a
// challenge the user accepts is confirmed in CConfirmThalersStake, and a rematch offer of the
// opponent of an open played game is answered in CRematchDia.
void InstallServerGameDialogs();

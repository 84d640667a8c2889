#pragma once
// The services the program's watch sessions get at start-up: the live control of a watched
// game, the live PGN transmission of a chairman's session, and the questions of the transmit
// command (a file on this computer or an internet address with its account), and the watch
// frames' commands.

// Installs them for every watch session and watch frame.
void InstallWatchSessionServices();

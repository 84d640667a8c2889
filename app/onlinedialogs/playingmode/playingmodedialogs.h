#pragma once
// The installation of the playing-mode dialog for the lobby manager: the playing mode command
// runs CServerPlayingModeDia over the current frame.
void InstallPlayingModeDialogs();

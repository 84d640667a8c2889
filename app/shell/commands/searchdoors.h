#pragma once
// Binds the questions of the search dialogs that need the program's frames: the positions
// page's copy-board button takes the board and ply of the last game window.
void InstallSearchDoors();

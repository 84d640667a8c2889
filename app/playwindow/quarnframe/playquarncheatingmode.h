#pragma once
// The product play window during the database window's engine-assistance analysis: its further
// engine panes close and it shows the analyses' layout (mode 5) with the frame's tool bars as
// the analyses have them; afterwards the layout, the notation's tabs and the tool bars come
// back. Windows of other kinds are left as they are.
class GameWin;

// Enters (entering) or leaves the analysis mode on the window.
void SwitchPlayCheatingMode(GameWin& window, bool entering);

// Makes the engine-assistance analysis use SwitchPlayCheatingMode.
void InstallPlayCheatingMode();

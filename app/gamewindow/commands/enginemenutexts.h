#pragma once
// The texts of the engine pane's menu entries that stand for the game's engine commands: the
// entry's command gives them, with its shortcut in the main engine's pane.

namespace GameDocument {

// Binds the engine pane's entries to the commands' texts; the program calls it once at start.
void InstallEngineMenuTexts();

} // namespace GameDocument

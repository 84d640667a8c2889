#pragma once
// The play window's test-suite command with its dialogs: the user chooses a test suite (a
// native database of set-up positions), sets the time per position and the title of the results
// in "Solve Tests", and the window's main engine solves the positions one by one. Each position
// shows on the board, its line and the running summary go to the message list and the message
// bar, and the engine's result is stored in the position's game.
namespace ChessEngine64 {
class EngineWrapper;
}
namespace GameDocument {
class PlayGameKernel;
}

// The whole command on the kernel's main engine handle; true when positions were run.
bool RunTestSuiteCommand(GameDocument::PlayGameKernel& kernel,
                         ChessEngine64::EngineWrapper& engine);

// Makes RunTestSuiteCommand the play window's test-suite command.
void InstallTestSuiteCommand();

#pragma once
// The play window's test-suite command: the main engine solves the positions of a test suite
// the user chooses. The command with its dialogs and settings lives above the automatic play;
// the program installs it at start, and the play window runs it through here.
#include <functional>

namespace ChessEngine64 {
class EngineWrapper;
}
namespace GameDocument {
class PlayGameKernel;
}

namespace TestSuiteCommand {

// The whole command on the kernel with its main engine handle (not owned); true when a run
// took place.
using Command =
    std::function<bool(GameDocument::PlayGameKernel& kernel, ChessEngine64::EngineWrapper& engine)>;

// Installs the command (unset: the command does nothing).
void Install(Command command);
// Runs the installed command; false without one or without an engine handle.
bool Run(GameDocument::PlayGameKernel& kernel, ChessEngine64::EngineWrapper* engine);

} // namespace TestSuiteCommand

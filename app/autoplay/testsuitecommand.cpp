/*
 * Holds one command for the whole program in a function-local static, built on first use, so
 * Install can be called before Run whatever the initialization order.
 */
#include "app/autoplay/testsuitecommand.h"

#include <utility>

namespace {

TestSuiteCommand::Command& InstalledTestSuiteCommand() {
    static TestSuiteCommand::Command command;
    return command;
}

} // namespace

namespace TestSuiteCommand {

void Install(Command command) {
    InstalledTestSuiteCommand() = std::move(command);
}

bool Run(GameDocument::PlayGameKernel& kernel, ChessEngine64::EngineWrapper* engine) {
    const Command& command = InstalledTestSuiteCommand();
    return command && engine != nullptr && command(kernel, *engine);
}

} // namespace TestSuiteCommand

/*
 * Supplies the wording of the engine pane's menu. A menu entry number is turned into a short-lived
 * command object, and that object's own text becomes the entry's text. EngineCommandTexts receives
 * one function for this, so the command classes are named here alone in that exchange. No command
 * is executed on this path.
 */
#include "app/gamewindow/commands/enginemenutexts.h"

#include "app/gamewindow/commands/enginecommands.h"
#include "app/panes/engine/enginecommandtexts.h"
#include "app/panes/engine/engineoutputwindow.h"

#include <memory>

namespace GameDocument {

namespace {

// The command behind an entry of the engine pane's menu; null for an entry of the pane's own.
std::unique_ptr<Command> EntryCommand(unsigned entry) {
    // A command entry needs a case here; without one it falls to the default and its text comes
    // back empty.
    switch (entry) {
    case EngineOutputWindow::kABAnalysis:
        return std::make_unique<ABAnalysisCmd>();
    case EngineOutputWindow::kLock:
        return std::make_unique<LockEngineCmd>();
    case EngineOutputWindow::kGotoLock:
        return std::make_unique<GotoLockCmd>();
    case EngineOutputWindow::kMoreLines:
        return std::make_unique<IncreaseNLinesCmd>();
    case EngineOutputWindow::kFewerLines:
        return std::make_unique<DecreaseNLinesCmd>();
    case EngineOutputWindow::kSearchSettings:
        return std::make_unique<EditSearchOptionsCmd>();
    case EngineOutputWindow::kNextBest:
        return std::make_unique<NextBestCmd>();
    case EngineOutputWindow::kSearchBetter:
        return std::make_unique<SearchBetter0Cmd>();
    case EngineOutputWindow::kSearchBetterMargin:
        return std::make_unique<SearchBetter1Cmd>();
    case EngineOutputWindow::kThreat:
        return std::make_unique<AnalyseThreatCmd>();
    case EngineOutputWindow::kAnalysisToClipboard:
        return std::make_unique<AnalysisToClipboardCmd>();
    default:
        return nullptr;
    }
}

// The command lives only until this call returns. That suffices because the text is returned by
// value.
SString EntryText(unsigned entry, bool main) {
    const std::unique_ptr<Command> command = EntryCommand(entry);
    if (!command)
        return SString();
    // For kLock, main set to true asks LockEngineCmd for GetMenuText, and false asks the same
    // object for GetText.
    return main ? command->GetMenuText() : command->GetText();
}

} // namespace

void InstallEngineMenuTexts() {
    EngineCommandTexts::Bind(EntryText);
}

} // namespace GameDocument

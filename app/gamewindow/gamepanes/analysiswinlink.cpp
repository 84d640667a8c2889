/*
 * Passes the pane kernel and its notation refreshes on to the pane set of the main link; without
 * such panes both calls do nothing.
 */
#include "app/gamewindow/gamepanes/analysiswinlink.h"

#include "app/game/kernel/minigamekernel.h"
#include "app/panes/notation/notationpaneset.h"

AnalysisWinLink::AnalysisWinLink(GameKernelWinLink& mainLink) : mainLink(mainLink) {}

std::intptr_t AnalysisWinLink::SetPaneKernel(GameDocument::MiniGameKernel* kernel) {
    if (NotationPaneSet* panes = GetNotationPanes())
        panes->SetKernel(kernel);
    return 0;
}

void AnalysisWinLink::ShowNotation(bool relayout) {
    if (NotationPaneSet* panes = GetNotationPanes())
        panes->Refresh(relayout);
}

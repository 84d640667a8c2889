/*
 * Forwards the application's dialog requests to the dialog library; the factory holds no state,
 * and each Run method hands back the result of the one call it makes.
 */
#include "app/gamewindow/headerdialogs/dialogfactory.h"

#include "app/dialogs/dialogtexture.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/gamewindow/matedialogs/mateproblemsolver.h"
#include "app/panes/enginedialogs/enginemanagementdialog.h"
#include "app/panes/enginedialogs/ucienginesetup.h"
#include "app/shell/shellversion.h"

void DialogFactory::SetDialogBackground(const Texture& texture) {
    if (texture.IsBMP() || texture.IsColor() || texture.IsGradient())
        SetDialogTexture(texture);
}

bool DialogFactory::RunMateSearch(GameDocument::MiniGameKernel& kernel) {
    return MateProblemSolver::Run(kernel);
}

bool DialogFactory::RunEngineManagement() {
    // A named local, so the parent it supplies stays held until the dialog returns.
    CurrentFrameParent parent;
    return RunEngineManagementDialog(parent.Get());
}

bool DialogFactory::RunUciEngineSetup() {
    return EditUCIEngine(nullptr);
}

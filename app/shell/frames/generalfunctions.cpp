/*
 * Keeps the program-wide pointer to the shared services and carries out the common factory reset,
 * which skips the steps of a manager that is null.
 */
#include "app/shell/frames/generalfunctions.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/settings/frameparams.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/shell/chessapp.h"
#include "app/shell/rzframewinmgr.h"

namespace {

// Not owned: after the object is deleted this dangles until SetGeneralFunctions(nullptr) is
// called.
GeneralFunctions* generalFunctions = nullptr;

} // namespace

GeneralFunctions* GetGeneralFunctions() {
    return generalFunctions;
}

void SetGeneralFunctions(GeneralFunctions* functions) {
    generalFunctions = functions;
}

void ResetAllSettings() {
    RZFrameWinMgr* frames = GetFrameWinMgr();
    FeedBackManager* feedback = GetFeedBackManager();
    if (frames)
        frames->RefreshFrames();
    // Paired with the call at the end; a return added between them would leave the hourglass
    // showing.
    if (feedback)
        feedback->ShowHourGlass(true);
    ChessApp* app = GetChessApp();
    if (app)
        for (Params* set : app->GetFactoryResetSets())
            set->SetDefaults();
    if (frames) {
        frames->ApplyEditionDesign();
        frames->ResetLayouts();
    }
    if (app) {
        app->ResetShortcuts();
        if (KeyboardCommandTable* keys = app->GetKeyboardTable())
            keys->SetDefaults();
        // Comes after the loop above, so that no SetDefaults there can undo the increment.
        if (FrameParams* frame = app->GetFrameParams())
            ++frame->life;
    }
    if (feedback)
        feedback->ShowHourGlass(false);
}

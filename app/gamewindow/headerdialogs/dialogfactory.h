#pragma once
// DialogFactory: the program's dialog factory once the dialog library is linked: the
// application-wide commands open the real dialogs through it.
#include "app/shell/frameworkdialogs.h"

class DialogFactory : public FrameWorkDialogs {
public:
    // Makes the texture the background every dialog and property page paints; an empty
    // texture leaves the background as it was.
    void SetDialogBackground(const Texture& texture) override;
    // Runs the mate problem solver on the kernel's game.
    bool RunMateSearch(GameDocument::MiniGameKernel& kernel) override;
    // The engine management dialog over the current frame.
    bool RunEngineManagement() override;
    // The UCI engine setup of a new engine over the current frame.
    bool RunUciEngineSetup() override;
};

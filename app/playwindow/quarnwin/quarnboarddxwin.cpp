/*
 * Puts the product's scene into the device window and handles failure at two levels. CreateScene
 * falls back to the base's plain scene when the static InitScene answers null, while the public
 * InitScene reports a failure of TryMakeScene as a whole.
 */
#include "app/playwindow/quarnwin/quarnboarddxwin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/playwindow/quarnwin/quarnd3scene.h"

QuarnD3Scene* QuarnBoardDXWin::GetQuarnScene() const {
    return dynamic_cast<QuarnD3Scene*>(&GetScene());
}

std::unique_ptr<D3Scene> QuarnBoardDXWin::CreateScene(D3SceneLink* link, D3DesignSettings* settings,
                                                      const DeviceCaps* caps,
                                                      RenderParams* params) {
    std::unique_ptr<D3Scene> scene = InitScene(link, settings, caps, params);
    // After this fallback GetQuarnScene answers null although a scene exists.
    return scene ? std::move(scene) : BoardDXWin::CreateScene(link, settings, caps, params);
}

std::unique_ptr<D3Scene> QuarnBoardDXWin::InitScene(D3SceneLink* link, D3DesignSettings* settings,
                                                    const DeviceCaps* caps, RenderParams* params) {
    try {
        return std::make_unique<QuarnD3Scene>(link, settings, caps, 0, params);
    } catch (...) {
        // Exceptions end here, so that CreateScene sees a null pointer and can go on.
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("Ardenix InitScene failed"));
        return nullptr;
    }
}

void QuarnBoardDXWin::InitScene() {
    if (TryMakeScene())
        return;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString("Quarn app InitScene failed"));
}

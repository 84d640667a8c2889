#include "app/playwindow/quarnwin/quarnboarddxwin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/playwindow/quarnwin/quarnd3scene.h"

QuarnD3Scene* QuarnBoardDXWin::GetQuarnScene() const {
    return dynamic_cast<QuarnD3Scene*>(&GetScene());
}

std::unique_ptr<D3Scene> QuarnBoardDXWin::CreateScene(D3SceneLink* link, D3DesignSettings* settings,
                                                      const DeviceCaps* caps,
                                                      RenderParams* params) {
    return std::make_unique<QuarnD3Scene>(link, settings, caps, 0, params);
}

void QuarnBoardDXWin::InitScene() {
    if (TryMakeScene())
        return;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString("Quarn app InitScene failed"));
}

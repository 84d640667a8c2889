#include "app/shell/rzframewinmgr.h"

#include "app/core/feedback/feedbackmanager.h"

namespace {

RZFrameWinMgr* globalManager = nullptr;

} // namespace

RZFrameWinMgr::RZFrameWinMgr() {
    if (globalManager == nullptr)
        globalManager = this;
}

RZFrameWinMgr::~RZFrameWinMgr() {
    if (globalManager == this)
        globalManager = nullptr;
}

bool RZFrameWinMgr::SetReady(bool on) {
    ready = on;
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->SetReady(on);
    return on;
}

void RZFrameWinMgr::SetActiveFrameHandle(plat::HWND handle) {
    activeFrameHandle = handle;
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->SetQuestionOwner(handle);
}

RZFrameWinMgr* GetFrameWinMgr() {
    return globalManager;
}

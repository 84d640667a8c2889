#include "app/shell/rzframewinmgr.h"

#include "app/core/feedback/feedbackmanager.h"
#include "platform/window/window.h"

#include <algorithm>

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

void RZFrameWinMgr::AddFrame(plat::HWND frame) {
    if (std::find(frames.begin(), frames.end(), frame) == frames.end())
        frames.push_back(frame);
}

void RZFrameWinMgr::RemoveFrame(plat::HWND frame) {
    frames.erase(std::remove(frames.begin(), frames.end(), frame), frames.end());
}

void RZFrameWinMgr::RegisterDialog(bool open) {
    openDialogs = std::max(0, openDialogs + (open ? 1 : -1));
}

void RZFrameWinMgr::DialogOpened(plat::HWND parent, bool open) {
    RegisterDialog(open);
    if (open) {
        dialogParents.push_back(parent);
        return;
    }
    const auto found = std::find(dialogParents.begin(), dialogParents.end(), parent);
    if (found != dialogParents.end())
        dialogParents.erase(found);
}

void RZFrameWinMgr::ShowAllFrames() {
    for (plat::HWND frame : frames)
        plat::ShowWindow(frame, plat::SW_SHOWNORMAL);
}

#include "app/shell/frames/rzitemcommandmgr.h"

#include "app/shell/frames/rzitemframewnd.h"
#include "app/shell/rzframewinmgr.h"

namespace {

// The item frame the command acts on: the active frame when it is one.
RZItemFrameWnd* ActiveItemFrame() {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    return manager ? dynamic_cast<RZItemFrameWnd*>(manager->GetActiveFrame()) : nullptr;
}

} // namespace

bool RZItemCommand::Bind() {
    return Command::Bind() && dynamic_cast<RZItemFrameWnd*>(frame) != nullptr;
}

RZItemFrameWnd* RZItemCommand::GetItemFrame() {
    return Bind() ? dynamic_cast<RZItemFrameWnd*>(frame) : nullptr;
}

bool LoadNextItemCmd::IsEnabled() const {
    RZItemFrameWnd* item = ActiveItemFrame();
    return Command::IsEnabled() && (!item || item->CanLoadNextItem());
}

bool LoadNextItemCmd::Execute() {
    RZItemFrameWnd* item = GetItemFrame();
    return item && item->LoadNextItem();
}

bool LoadPreviousItemCmd::IsEnabled() const {
    RZItemFrameWnd* item = ActiveItemFrame();
    return Command::IsEnabled() && (!item || item->CanLoadPreviousItem());
}

bool LoadPreviousItemCmd::Execute() {
    RZItemFrameWnd* item = GetItemFrame();
    return item && item->LoadPreviousItem();
}

RZItemCommandMgr::RZItemCommandMgr() {
    AddCommand(std::make_unique<LoadNextItemCmd>());
    AddCommand(std::make_unique<LoadPreviousItemCmd>());
}

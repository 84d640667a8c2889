#include "app/shell/frames/rzframetoolbar.h"

#include "app/shell/commandmanager.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"

#include <string>

RZFrameToolBar::RZFrameToolBar(Window* parent) : ToolBar(parent, 0) {
    EnableToolTips();
}

RZFrameToolBar::~RZFrameToolBar() = default;

SString RZFrameToolBar::GetToolTipText(unsigned id) {
    const RZFrameWnd* frame = GetFrameOfWindow(this);
    const CommandManager* manager = frame ? frame->GetCommandManager() : nullptr;
    if (manager)
        return manager->GetTextById(id);
    return SString(std::to_string(id).c_str());
}

void RZFrameToolBar::OnHotItemChange(unsigned id) {
    RZFrameWnd* frame = GetFrameOfWindow(this);
    if (!frame)
        return;
    const CommandManager* manager = frame->GetCommandManager();
    frame->SetInfoText(manager ? manager->GetToolTipById(id) : SString());
}

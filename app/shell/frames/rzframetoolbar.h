#pragma once
// RZFrameToolBar: the tool bar of a frame window, which takes its tool tips and status
// prompts from the frame's command manager.
#include "framework/window/toolbar.h"

class Window;

class RZFrameToolBar : public ToolBar {
public:
    // The framework tool bar inside the parent, with its tool tips on.
    explicit RZFrameToolBar(Window* parent);
    ~RZFrameToolBar() override;
    // The text of the command in the frame's manager; the number in decimal when the bar
    // lies in no frame or the frame has no manager.
    SString GetToolTipText(unsigned id) override;
    // Shows the command's prompt (its tool tip, else its text) on the frame's info line; an
    // empty prompt clears the line.
    void OnHotItemChange(unsigned id) override;
};

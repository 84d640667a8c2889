#pragma once
// ToolWindow: a ready-made top-level tool window with a caption.
#include "framework/window/window.h"

class ToolWindow : public Window {
public:
    // A tool window of kind 0x8000 owned by the parent's platform window.
    ToolWindow(Window* parent, int style);
    // The same under a bare platform parent.
    ToolWindow(CWnd* parent, int style);
};

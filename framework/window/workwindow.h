#pragma once
// WorkWindow: a ready-made top-level window with caption, system menu, sizing frame and
// minimize and maximize boxes.
#include "framework/window/window.h"

class WorkWindow : public Window {
public:
    // A top-level window of kind 2 owned by the parent's platform window.
    WorkWindow(Window* parent, int style);
    // The same under a bare platform parent.
    WorkWindow(CWnd* parent, int style);
};

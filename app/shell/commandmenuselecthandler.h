#pragma once
// CommandMenuSelectHandler: a frame's answer to a hovered menu item: the help text of the
// item's command (its tool tip, else its menu text) in the active frame's info line.
#include "framework/window/inputevent.h"

class RZFrameWnd;

class CommandMenuSelectHandler : public MenuSelectHandler {
public:
    // The handler of the frame's commands (the frame outlives it).
    explicit CommandMenuSelectHandler(RZFrameWnd& frame) : frame(frame) {}
    // Shows the help text of the command with the id; false (the info line stays) for no
    // command manager, id 0 or a command without text.
    bool OnMenuSelect(unsigned commandId);
    // The window's menu-select entry: the hovered item's number is its command id.
    bool SelectMenuItem(unsigned item) override { return OnMenuSelect(item); }

private:
    RZFrameWnd& frame;
};

#pragma once
// The commands of the item windows (a game or text of a database in a window of its own):
// step to the next or previous item of the list the item came from. Their manager holds the
// application-wide commands too; the game windows' managers derive from it.
#include "app/shell/rzframewndcommandmgr.h"

class RZItemFrameWnd;

// A command that acts on an item frame: it binds only there.
class RZItemCommand : public AppCommand {
public:
    // The base binding, and only to an item frame.
    bool Bind() override;
    // Binds, then answers the bound item frame; null in any other frame.
    RZItemFrameWnd* GetItemFrame();

protected:
    using AppCommand::AppCommand;
};

class LoadNextItemCmd : public RZItemCommand {
public:
    LoadNextItemCmd() : RZItemCommand("LoadNextItem", 32824, 1611, 1612, 314, false) {}
    // The base test and the item frame's consent.
    bool IsEnabled() const override;
    // True when the item frame loaded the next item.
    bool Execute() override;
};

class LoadPreviousItemCmd : public RZItemCommand {
public:
    LoadPreviousItemCmd() : RZItemCommand("LoadPreviousItem", 33034, 1613, 1614, 315, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Holds the application-wide commands and the two item commands under the name "All
// Windows".
class RZItemCommandMgr : public RZFrameWndCommandMgr {
public:
    RZItemCommandMgr();
};

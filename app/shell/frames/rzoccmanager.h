#pragma once
// The program's hosting of embedded controls (the web view and media player of later
// windows). Linux has no OLE, so nothing is hosted through it: what stays is the bookkeeping
// of which hosted control is UI-active in a window, so that activating one deactivates the
// one before it. RZOccManager makes the container of each window; one object serves the
// program.
#include <memory>

namespace plat {
class CWnd;
}

// A hosted control as its container sees it.
class OleControlSite {
public:
    virtual ~OleControlSite() = default;
    // The control gives up its active user interface (menus, tool bars, focus).
    virtual void UIDeactivate() {}
};

// The container of the hosted controls of one window; it remembers the UI-active one.
class RZOleControlContainer {
public:
    explicit RZOleControlContainer(plat::CWnd* window) : window_(window) {}
    virtual ~RZOleControlContainer() = default;
    RZOleControlContainer(const RZOleControlContainer&) = delete;
    RZOleControlContainer& operator=(const RZOleControlContainer&) = delete;

    // The site becomes the UI-active one; the one active before is deactivated first. Nothing
    // happens when the site is active already.
    virtual void OnUIActivate(OleControlSite* site);
    // The site leaves; when it was the UI-active one, none is.
    void OnSiteRemoved(const OleControlSite* site);
    OleControlSite* GetUIActiveSite() const { return uiActiveSite_; }
    plat::CWnd* GetWindow() const { return window_; }

private:
    plat::CWnd* window_;
    OleControlSite* uiActiveSite_ = nullptr;
};

// Makes the control containers of the program's windows.
class RZOccManager {
public:
    virtual ~RZOccManager() = default;
    // A new container for the window (owned by the caller).
    virtual std::unique_ptr<RZOleControlContainer> CreateContainer(plat::CWnd* window);
};

// The program's manager of control containers.
RZOccManager& GetOccManager();

#pragma once
// TabWindow: a tab strip at the top and one window per tab below it, at most 50 tabs; only
// the selected tab's window is visible. Every tab carries three callbacks (selected without a
// window, shown, hidden) that move with it when tabs are inserted or removed, and the strip
// offers a close command. The tab windows stay owned by their creators.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/window/window.h"
#include "platform/window/font.h"

#include <array>

class RZTabCtrl;

class TabWindow : public Window {
public:
    // Most tabs of one tab window.
    static constexpr int kMaxTabs = 50;
    // Height of the strip.
    static constexpr int kTabHeight = 26;
    // Most characters of a caption.
    static constexpr int kMaxCaption = 99;
    // The close command of the strip's menu.
    static constexpr unsigned long kCloseCommand = 1;
    // Runtime-error numbers of failing callbacks: hidden, shown, select.
    static constexpr int kHiddenCallbackError = 10400;
    static constexpr int kShownCallbackError = 10401;
    static constexpr int kSelectCallbackError = 10402;

    // A tab window on the parent with no tabs and the strip shown.
    explicit TabWindow(Window* parent);
    // Deletes the tab control; the tab windows are not deleted.
    ~TabWindow() override;

    // Adds a tab for the window (re-parented to the tab window) with the caption at the
    // position (-1: at the end). The index of the window when it is a tab already; -1 when
    // 50 tabs exist; otherwise the new count - 1.
    int AddTab(Window* window, const SString& caption, int position = -1);
    // Inserts a tab item with the caption cut to 99 characters; -1 appends. Its index.
    int InsertTabItem(const SString& caption, int position);
    // Removes the window's tab (the window stays); a removed selected tab selects tab 0.
    void RemoveTab(Window* window);
    // Removes the tab at a valid index.
    void RemoveTabAt(int index);
    // Stores the window in an existing tab, places it below the strip and selects the tab.
    void SetTabWindow(int index, Window* window);
    // The tab index of the window; 0 when it is not a tab.
    int IndexOf(Window* window);
    // The selected tab; -1 when none.
    int GetCurSel();
    // The selected tab's window; null when no valid tab is selected.
    Window* GetSelectedWindow();
    // Selects the tab (a too large index: the last); nothing without tabs.
    void SetCurSel(int index);
    // Selects the next / previous tab, wrapping at the ends; nothing without tabs.
    void NextTab();
    void PrevTab();
    // The caption of the tab; empty outside the tabs.
    SString GetTabText(int index);
    // Left clicks on the tabs are ignored / accepted again.
    void LockTabs();
    void UnlockTabs();
    // Hides / shows the strip; the tab windows then fill the window / start below the strip.
    // The strip is not shown again while the tabs are locked.
    void HideTabStrip();
    void ShowTabStrip();
    // Unbinds the callbacks of every tab and the close link.
    void ClearCallbacks();
    // Hides the other tabs' windows and shows the tab's window (or calls its select
    // callback); failing callbacks are reported and the selection goes on.
    void SelectTab(int index);
    // Shows the close menu at the client point.
    void ShowCloseMenu(const Point& point);

    // The tab control takes the texture (screens of more than 8 bits), then the window.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // Sizes the strip and places every tab window below it.
    void Resize() override;
    // Makes the tab control again with the same captions; false.
    bool ProcessThemeChanged() override;
    // A right click shows the close menu.
    void MouseButtonDown(const MouseEvent& event) override;
    // Wheel and keys go to the selected tab's window; false without one.
    bool MouseWheel(const MouseEvent& event) override;
    bool KeyInput(const KeyEvent& event) override;
    // The close command calls the close link; always false.
    bool ProcessMenuCommand(unsigned long command) override;

    // The number of tabs.
    int GetTabCount() const { return tabCount; }
    // The window of a tab; null outside the tabs or for a tab without window.
    Window* GetTabWindow(int index) const;
    // The strip.
    RZTabCtrl* GetTabControl() const { return tabControl; }
    // Whether the tab windows start below the strip.
    bool IsTabStripShown() const { return stripShown; }

    // Per tab: called with the tab window when the tab is selected and has no window.
    std::array<Link, kMaxTabs> OnTabSelected;
    // Per tab: called with the tab window after the tab's window was shown / hidden.
    std::array<Link, kMaxTabs> OnTabShown;
    std::array<Link, kMaxTabs> OnTabHidden;
    // Called with the tab window when the user picks the close command.
    Link closeLink;

protected:
    // Tab height, no tabs, the font, the tab control, the strip shown.
    void Init();
    // A visible tab control at (0, 0)-(10, 10) whose clicks select tabs.
    void CreateTabControl();

private:
    // Destroys the tab control's window and deletes it.
    void DestroyTabControl();
    // The tab of the window; -1 when none.
    int FindTab(const Window* window) const;
    // The strip's size: the window's width, one row of tabs.
    void SizeTabControl();
    // Runs a tab's callback, reporting a failure under the number.
    void CallTabLink(const Link& link, int errorNumber, int index);
    // The tab control's select link: selects the clicked tab unless input is blocked.
    long OnTabClick(void* control);
    // The tab control's right-click link: right clicks on the strip do nothing.
    long OnStripRightClick(void* point);

    int tabCount = 0;
    std::array<Window*, kMaxTabs> tabWindows{};
    RZTabCtrl* tabControl = nullptr;
    plat::CFont tabFont;
    int tabHeight = kTabHeight;
    bool stopFlag = false;
    bool resizing = false;
    bool nested = false;
    bool stripShown = true;
};

#pragma once
// Q11MainFrameWnd: the program's main frame, the start portal. A fixed-size window with no
// title bar, menus, tool bars or status line, centred on the work area, whose client area is
// exactly the portal picture (Q11PortalWin).
#include "app/core/events/appeventbus.h"
#include "app/shell/rzmainframewnd.h"
#include "framework/draw/geometry.h"

class Q11PortalWin;

class Q11MainFrameWnd : public RZMainFrameWnd, public AppEventBusDevice {
public:
    // System menu, dialog frame and minimise box: no sizing border, no maximise box.
    static constexpr plat::DWORD kPortalStyle = 0x4A0000;
    // The menu the frame is loaded with (the portal shows none).
    static constexpr unsigned kPortalMenu = 102;

    explicit Q11MainFrameWnd(RZApp& app);

    bool HasStatusBar() const override { return false; }
    bool HasComboBar() const override { return false; }
    unsigned GetMenuResourceId() const override { return kPortalMenu; }
    // The edition's icon.
    unsigned GetIconResourceId() const override;
    // The portal style, without the caption when the frame has no menu bar.
    plat::DWORD GetFrameStyle() const override;
    // Never maximised: the client area is the portal picture, centred on the work area.
    CRectangle GetFrameRect(bool& maximize) const override;
    // The portal page.
    std::unique_ptr<Window> CreateFirstChild(Window* parent) override;
    // The portal is never maximised.
    void ShowMaximized() override {}
    // The titles of the menus the portal would show, and its tool bar's name.
    void UpdateTexts() override;
    // Stops the name tune; false while an online window is open; then the base.
    bool CanClose() override;
    // The portal asks the other frames to close.
    bool QueryCloseFrame() override;
    // The portal's command manager.
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // A design change that only switched the edition renames the frame after the new
    // edition and retitles its window; other events are not the frame's.
    void OnAppEvent(AppEvent& event) override;

    // The portal page; null before the frame parts exist.
    Q11PortalWin* GetPortal() const { return portal; }

    // The client rectangle of a picture of the size centred on the work area (both edges
    // counted), in screen coordinates.
    static CRectangle PortalClientRect(const plat::RECT& workArea, const Size& picture);

private:
    Q11PortalWin* portal = nullptr;
};

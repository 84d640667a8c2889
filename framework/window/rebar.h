#pragma once
// ReBar: the band container at the top of a frame window; the main program puts its tool
// bars into it, one band each, sized to the tool bar.
#include "framework/window/control.h"
#include "platform/controls/rebarcontrol.h"

class ToolBar;

// The platform rebar of a ReBar: asks for item notifications and draws the default.
class RZReBarCtrl : public plat::CReBar {
public:
    // The reflected custom-draw notification.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;
};

class ReBar : public Control {
public:
    // A rebar under the parent's platform window; advances the parent's control counter but
    // takes the identifier 0.
    ReBar(Window* parent, int style);
    // The same over a platform window, with no parent Window.
    ReBar(CWnd* parent, int style);

    // Sizes the tool bar to its largest size (2 pixels higher) and adds it as a new band with
    // the band style; nothing when the tool bar reports no size.
    void AddBar(ToolBar* toolBar, unsigned long bandStyle);
    // The same for a platform tool bar (the alpha tool bar is one).
    void AddBar(CWnd* toolBar, unsigned long bandStyle);
    // The platform rebar.
    RZReBarCtrl* GetPCReBar() const { return reBarCtrl; }
    // The background texture of the device only.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // False: the native rebar paints itself.
    bool OwnPaintingAllowed() const override;

protected:
    // Creation over the platform parent.
    void InitReBar(CWnd* parentWnd, int style);
    void CreateReBar(CWnd* parentWnd, int style);

private:
    void AddBand(CWnd* toolBar, unsigned long bandStyle);

    RZReBarCtrl* reBarCtrl = nullptr;
};

#pragma once
// RZProgressCtrl: the platform progress control as the main program's progress dialogs use
// it: its background is erased with a texture, and it can write the percentage done over the
// bar.
#include "framework/draw/texture.h"
#include "platform/controls/progresscontrol.h"

#include <string>

class RZProgressCtrl : public plat::CProgressCtrl {
public:
    // A control that shows the percentage when asked; the default shows none.
    explicit RZProgressCtrl(bool showPercentage = false) : showPercentage(showPercentage) {}

    // Creates the control and lets its messages pass through this object; false on failure.
    bool Create(plat::DWORD style, const plat::RECT& rect, plat::CWnd* parent, plat::UINT id);
    // Keeps the texture for erasing.
    void ChangeBackgroundTexture(const Texture& texture) { background = texture; }
    // The platform's default processing; after painting, the percentage is drawn over the bar.
    plat::LRESULT DefWindowProc(plat::UINT message, plat::WPARAM wParam,
                                plat::LPARAM lParam) override;
    // The percentage text for the current range and position, "%02d%%" formatted; "100%"
    // for an empty range.
    std::string PercentText() const;
    // Erasing with the texture, and painting through DefWindowProc.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

private:
    void DrawPercentage();
    void EraseBackground(plat::HDC dc);

    Texture background;
    bool showPercentage = false;
};
